// The framework's camera and input hooks: free flight from the held keys,
// or one step of a playing camera path.
#include "app/demo_app.h"
#include "app/camera.h"
#include "app/camera_path.h"
#include "app/demo_playback.h"
#include "platform/virtual_keys.h"

void DemoApp::ResetCamera() {}

void DemoApp::OnKey(std::int32_t key, bool pressed) {
    // A key held down repeats; the toggle acts once per press.
    const bool repeat = pressed && keys[key & 0xff] != 0;
    cameraOnKey(*this, key, pressed);
    if (!pressed || repeat)
        return;
    if (key == toggleDemoKey.load())
        toggleDemoFlight(*this);
    else if (key == techniquePanelKey.load())
        ToggleScenePanel();
    else if (key == platform::VK_ESCAPE && benchmark.active)
        benchmark.interruptRequested = true;
}

void DemoApp::RotateCamera(float dPitch, float dYaw, float dRoll) {
    cameraRotate(*this, dPitch, dYaw, dRoll);
}

void DemoApp::ProcessControls() {
    if (playing)
        playbackStep(*this);
    else
        cameraFreeFlight(*this);
}

void DemoApp::SetCameraPosition(const Vector3 &v) { position = v; }

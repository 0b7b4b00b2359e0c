// The framework's camera and input hooks: free flight from the held keys,
// or one step of a playing camera path.
#include "app/demo_app.h"
#include "app/camera.h"
#include "app/camera_path.h"

void DemoApp::ResetCamera() {}

void DemoApp::OnKey(std::int32_t key, bool pressed) { cameraOnKey(*this, key, pressed); }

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

// The framework's own camera and input hooks: key bookkeeping and the angle
// deltas. A demo overrides them with its free-flight camera.
#include "app/demo_app.h"

void DemoApp::ResetCamera() {}

void DemoApp::OnKey(std::int32_t key, bool pressed) {
    keys[key & 0xff] = pressed ? 1 : 0;
    if (!pressed)
        return;
    if (key == showFpsKey.load())
        showFps = !showFps;
    else if (key == screenshotKey.load())
        TakeScreenshot();
}

void DemoApp::RotateCamera(float dPitch, float dYaw, float dRoll) {
    pitch += dPitch;
    yaw += dYaw;
    roll += dRoll;
}

void DemoApp::ProcessControls() {}

void DemoApp::SetCameraPosition(const Vector3 &v) { position = v; }

/*
 * Applies key and rotation input to the camera state in DemoApp; cameraOnKey records the held keys
 * that cameraFreeFlight later reads to move.
 */
#include "app/camera.h"

#include "app/demo_app.h"
#include "app/camera_motion.h"

void cameraOnKey(DemoApp &app, std::int32_t key, bool pressed) {
    // The mask keeps the index within 0 to 255, so 0x141 shares the slot of 0x41.
    app.keys[key & 0xff] = pressed ? 1 : 0;
    if (!pressed)
        return;
    if (key == app.showFpsKey.load())
        app.showFps = !app.showFps;
    else if (key == app.screenshotKey.load())
        app.TakeScreenshot();
}

void cameraRotate(DemoApp &app, float dPitch, float dYaw, float dRoll) {
    app.pitch += dPitch;
    app.yaw += dYaw;
    app.roll += dRoll;
}

void cameraFreeFlight(DemoApp &app) {
    const MovementKeys keys{app.leftKey.load(),  app.rightKey.load(),    app.upKey.load(),
                            app.downKey.load(), app.forwardsKey.load(), app.backwardsKey.load()};
    const Vector3 dir = heldDirection(app.viewMatrix, app.keys, keys);
    // The reset precedes the reading of app.position, so the step starts from the position it
    // leaves.
    if (isKeyHeld(app.keys, app.resetKey.load()))
        app.ResetCamera();
    app.SetCameraPosition(app.position + movementStep(dir, app.speed, app.motionStep));
}

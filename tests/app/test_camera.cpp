#include <gtest/gtest.h>

#include <cmath>

#include "app/demo_app.h"
#include "app/camera.h"
#include "app/camera_motion.h"

namespace {

// The application object with a known start pose and a screenshot counter.
class CameraApp : public DemoApp {
public:
    int screenshots = 0;
    int resets = 0;
    void ResetCamera() override {
        ++resets;
        position = Vector3(500, -220, -500);
        pitch = 0;
        yaw = 0.785398f;
        roll = 0;
    }
    void TakeScreenshot() override { ++screenshots; }

    // What the frame's drawing leaves for the next frame's controls.
    void buildView() {
        viewMatrix.setRotation(-pitch, -yaw, -roll);
        viewMatrix.translate(-position);
    }
};

float distance(const Vector3 &a, const Vector3 &b) { return std::sqrt(squaredLength(a - b)); }

} // namespace

TEST(Camera, KeysAreRecordedAndReleased) {
    CameraApp app;
    cameraOnKey(app, 38, true);
    EXPECT_EQ(app.keys[38], 1);
    cameraOnKey(app, 38 + 256, false); // only the low byte indexes the table
    EXPECT_EQ(app.keys[38], 0);
}

TEST(Camera, CounterKeyTogglesOnEveryRepeatAndWinsOverScreenshot) {
    CameraApp app;
    ASSERT_TRUE(app.showFps);
    for (int i = 0; i < 3; ++i)
        cameraOnKey(app, 32, true); // auto-repeat arrives as key-downs
    EXPECT_FALSE(app.showFps);
    cameraOnKey(app, 32, false);
    EXPECT_FALSE(app.showFps);

    cameraOnKey(app, 120, true);
    cameraOnKey(app, 120, true);
    EXPECT_EQ(app.screenshots, 2);

    app.screenshotKey = 32; // same key for both: only the counter toggles
    cameraOnKey(app, 32, true);
    EXPECT_TRUE(app.showFps);
    EXPECT_EQ(app.screenshots, 2);
}

TEST(Camera, RotateAddsWithoutLimits) {
    CameraApp app;
    app.ResetCamera();
    for (int i = 0; i < 1000; ++i)
        cameraRotate(app, 0.01f, -0.02f, 0.001f);
    EXPECT_NEAR(app.pitch, 10.0f, 1e-3f); // past pi/2: upside down is allowed
    EXPECT_NEAR(app.yaw, 0.785398f - 20.0f, 1e-3f);
    EXPECT_NEAR(app.roll, 1.0f, 1e-4f);
}

TEST(Camera, FlightFollowsTheFiguresAndTheLiveBindings) {
    CameraApp app;
    app.ResetCamera();
    app.buildView();
    app.motionStep = 0.5f;
    const Vector3 start = app.position;

    cameraFreeFlight(app); // nothing held
    EXPECT_FALSE(app.position != start);

    app.keys[38] = 1;
    cameraFreeFlight(app);
    EXPECT_NEAR(distance(app.position, start), 1022.27f * 0.5f, 0.01f);

    app.keys[39] = 1;
    Vector3 before = app.position;
    cameraFreeFlight(app);
    EXPECT_NEAR(distance(app.position, before), 1023.74f * 0.5f, 0.01f);

    app.keys[40] = 1; // forwards and backwards cancel; right remains
    app.keys[39] = 0;
    before = app.position;
    cameraFreeFlight(app);
    EXPECT_FALSE(app.position != before);

    // A binding changed by the dialog counts at the next frame.
    app.keys[38] = app.keys[40] = 0;
    app.keys[0x57] = 1; // 'W'
    app.forwardsKey = 0x57;
    before = app.position;
    cameraFreeFlight(app);
    EXPECT_NEAR(distance(app.position, before), 1022.27f * 0.5f, 0.01f);
}

TEST(Camera, ResetKeyHeldWithMovementStaysOneStepFromTheStart) {
    CameraApp app;
    app.ResetCamera();
    app.buildView();
    app.motionStep = 0.1f;
    app.keys[13] = 1;
    app.keys[38] = 1;
    const Vector3 start(500, -220, -500);
    const Vector3 forward = cameraForward(app.viewMatrix);
    for (int frame = 0; frame < 3; ++frame) {
        app.pitch += 0.5f; // whatever happened since is undone by the reset
        cameraFreeFlight(app);
        app.buildView();
        EXPECT_NEAR(distance(app.position, start), 102.227f, 0.01f);
        const Vector3 moved = normalized(app.position - start);
        EXPECT_NEAR(dot(moved, forward), 1.0f, 1e-5f);
        EXPECT_EQ(app.pitch, 0.0f);
    }
    EXPECT_EQ(app.resets, 4);
}

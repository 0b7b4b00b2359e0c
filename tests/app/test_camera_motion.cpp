/*
 * Checks the arithmetic that turns held keys and pointer movement into camera motion, without an
 * application object. A view matrix built from a pose supplies the forward, right and up axes;
 * heldDirection combines them according to a 256-entry key table and a set of bindings, and
 * movementStep turns the result into a distance for a speed and frame time. Mouse look is tested
 * apart, as a function of two pointer positions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/camera_motion.h"

namespace {

// In order: left, right, up, down, forwards, backwards.
const MovementKeys arrows{37, 39, 17, 16, 38, 40};

// A view matrix undoes the camera's pose, hence the negated angles and position. The rotation is
// set first and the translation then applied to it.
Matrix4 viewFor(float pitch, float yaw, float roll, const Vector3 &position) {
    Matrix4 m;
    m.setRotation(-pitch, -yaw, -roll);
    m.translate(-position);
    return m;
}

float length(const Vector3 &v) { return std::sqrt(squaredLength(v)); }

struct Pose {
    float pitch, yaw, roll;
};
const Pose poses[] = {{0, 0, 0}, {0, 0.785398f, 0}, {0.3f, -1.2f, 0}, {-0.7f, 2.5f, 0.4f}};

} // namespace

TEST(CameraMotion, AxesAreTheViewRows) {
    const Matrix4 view = viewFor(0.2f, 0.785398f, 0, Vector3(5, 6, 7));
    // With yaw at 45 degrees and pitch 0.2 the direction is about (-0.693, -0.199, 0.693). The
    // position (5, 6, 7) must not show in it.
    const Vector3 f = cameraForward(view);
    EXPECT_NEAR(f.x, -std::sin(0.785398f) * std::cos(0.2f), 1e-6f);
    EXPECT_NEAR(f.y, -std::sin(0.2f), 1e-6f);
    EXPECT_NEAR(f.z, std::cos(0.785398f) * std::cos(0.2f), 1e-6f);
    const Vector3 straight = cameraForward(viewFor(0, 0, 0, Vector3(0, 0, 0)));
    EXPECT_FLOAT_EQ(straight.z, 1.0f); // angles 0 look along +Z
    EXPECT_FLOAT_EQ(cameraRight(viewFor(0, 0, 0, Vector3(0, 0, 0))).x, 1.0f);
    EXPECT_FLOAT_EQ(cameraUp(viewFor(0, 0, 0, Vector3(0, 0, 0))).y, 1.0f);
}

TEST(CameraMotion, NoKeyNoMotionWhateverTheFrameTime) {
    std::uint8_t keys[256] = {};
    const Matrix4 view = viewFor(0.1f, 0.2f, 0, Vector3(1, 2, 3));
    for (float dt : {0.0f, 0.016f, 5.0f}) {
        // An exact zero is required: dividing a zero-length direction by its length would give
        // NaN, which fails this comparison.
        const Vector3 step = movementStep(heldDirection(view, keys, arrows), 1024, dt);
        EXPECT_EQ(squaredLength(step), 0.0f);
    }
}

TEST(CameraMotion, ForwardsMoves1022UnitsPerSecondInEveryPose) {
    std::uint8_t keys[256] = {};
    keys[38] = 1;
    for (const Pose &p : poses) {
        const Matrix4 view = viewFor(p.pitch, p.yaw, p.roll, Vector3(0, 0, 0));
        const Vector3 step = movementStep(heldDirection(view, keys, arrows), 1024, 1.0f);
        // Not quite 1024: the direction is normalised with an approximate root, whose result for
        // length 1 is about 0.99831, and 1024 * 0.99831 is about 1022.27.
        EXPECT_NEAR(length(step), 1022.27f, 0.01f);
        const Vector3 f = cameraForward(view);
        EXPECT_NEAR(dot(step, f) / length(step), 1.0f, 1e-6f); // along the view
    }
}

TEST(CameraMotion, DiagonalIsAsFastWithinTheFastRoot) {
    std::uint8_t keys[256] = {};
    keys[38] = keys[39] = 1;
    for (const Pose &p : poses) {
        const Matrix4 view = viewFor(p.pitch, p.yaw, p.roll, Vector3(0, 0, 0));
        const Vector3 step = movementStep(heldDirection(view, keys, arrows), 1024, 1.0f);
        // Two perpendicular unit axes add up to length 1.414, so without normalising the step
        // would be near 1448. The approximate root comes closer here, at about 0.99975 of full
        // speed.
        EXPECT_NEAR(length(step), 1023.74f, 0.01f);
    }
}

TEST(CameraMotion, OppositeKeysCancel) {
    const int pairs[3][2] = {{38, 40}, {37, 39}, {17, 16}};
    const Matrix4 view = viewFor(0.3f, -1.2f, 0, Vector3(0, 0, 0));
    for (const auto &pair : pairs) {
        std::uint8_t keys[256] = {};
        keys[pair[0]] = keys[pair[1]] = 1;
        EXPECT_EQ(squaredLength(movementStep(heldDirection(view, keys, arrows), 1024, 1.0f)), 0.0f);
    }
}

TEST(CameraMotion, EachKeyMovesAlongItsAxis) {
    const Matrix4 view = viewFor(0.3f, -1.2f, 0.1f, Vector3(0, 0, 0));
    const struct {
        int key;
        Vector3 axis;
    } table[] = {
        {37, -cameraRight(view)},  {39, cameraRight(view)}, {17, cameraUp(view)},
        {16, -cameraUp(view)},     {38, cameraForward(view)}, {40, -cameraForward(view)},
    };
    for (const auto &row : table) {
        std::uint8_t keys[256] = {};
        keys[row.key] = 1;
        const Vector3 d = heldDirection(view, keys, arrows);
        EXPECT_FALSE(d != row.axis) << row.key;
    }
}

TEST(CameraMotion, AZeroMatrixLeavesTheFirstFrameStill) {
    std::uint8_t keys[256] = {};
    keys[38] = keys[39] = keys[17] = 1;
    const Matrix4 zero{};
    EXPECT_EQ(squaredLength(movementStep(heldDirection(zero, keys, arrows), 1024, 0.5f)), 0.0f);
}

TEST(CameraMotion, BindingsOutsideTheTableWrapIntoIt) {
    std::uint8_t keys[256] = {};
    keys[38] = 1;
    // 38 + 768 = 806, and 806 modulo 256 is 38 again, so the held key is found; unwrapped, the
    // index would run past the array.
    const MovementKeys odd{37, 39, 17, 16, 38 + 256 * 3, 40};
    const Matrix4 view = viewFor(0, 0, 0, Vector3(0, 0, 0));
    EXPECT_GT(heldDirection(view, keys, odd).z, 0.0f);
}

TEST(CameraMotion, MouseLookFollowsThePointer) {
    // Default speed 5: 0.0025 radians per pixel; down looks down, right turns right.
    LookDelta d = mouseLookDelta(5, false, 400, 300, 410, 304);
    // The pointer moved 10 pixels right and 4 down, giving pitch 0.01 and yaw -0.025. The flag set
    // in the second call reverses the pitch.
    EXPECT_FLOAT_EQ(d.pitch, 0.0025f * 4);
    EXPECT_FLOAT_EQ(d.yaw, -0.0025f * 10);
    d = mouseLookDelta(5, true, 400, 300, 410, 304);
    EXPECT_FLOAT_EQ(d.pitch, -0.0025f * 4);
    d = mouseLookDelta(5, false, 400, 300, 400, 300);
    EXPECT_EQ(d.pitch, 0.0f);
    EXPECT_EQ(d.yaw, 0.0f);
}

// The built-in demo flight as the generator makes it and as the build ships
// it: its length, smoothness, the room it stays in, the slab's shadow it
// passes through and the halo it turns to.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/camera_motion.h"
#include "app/camera_path.h"
#include "foundation/growable_array.h"
#include "scene/room.h"
#include "tools/flight_gen/demo_flight.h"

namespace {

float distance(const CameraPathRecord &a, const CameraPathRecord &b) {
    return std::sqrt(squaredLength(Vector3(a.x - b.x, a.y - b.y, a.z - b.z)));
}

Vector3 positionOf(const CameraPathRecord &r) {
    return Vector3(r.x, r.y, r.z);
}

// Where the camera looks, through the camera's own view matrix.
Vector3 forwardOf(const CameraPathRecord &r) {
    Matrix4 view;
    view.setRotation(-r.pitch, -r.yaw, 0.0f);
    return cameraForward(view);
}

float angleBetween(Vector3 a, Vector3 b) {
    a.normalize();
    b.normalize();
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, dot(a, b))));
}

// The light at the times a playback could show it: wherever it wanders.
std::vector<Vector3> lightPositions() {
    std::vector<Vector3> lights;
    for (int i = 0; i < 2000; i++)
        lights.push_back(lightPositionAt(0.05f * static_cast<float>(i)));
    return lights;
}

class DemoFlight : public ::testing::Test {
protected:
    std::vector<CameraPathRecord> poses = makeDemoFlight();
};

TEST_F(DemoFlight, LastsTwentyToThirtySecondsAtAHundredPosesPerSecond) {
    EXPECT_EQ(DEMO_FLIGHT_POSES_PER_SECOND, 100);
    EXPECT_GE(poses.size(), 2000u);
    EXPECT_LE(poses.size(), 3000u);
}

TEST_F(DemoFlight, IsASmoothClosedLoopAtASteadySpeed) {
    const std::size_t n = poses.size();
    float shortest = 1e9f, longest = 0.0f, biggestTurn = 0.0f;
    for (std::size_t i = 0; i < n; i++) {
        // The pair (last, first) closes the loop and must look like any other.
        const CameraPathRecord &a = poses[i], &b = poses[(i + 1) % n];
        const float d = distance(a, b);
        shortest = std::fmin(shortest, d);
        longest = std::fmax(longest, d);
        biggestTurn = std::fmax(biggestTurn, angleBetween(forwardOf(a), forwardOf(b)));
    }
    EXPECT_GT(shortest, 0.3f);
    EXPECT_LT(longest / shortest, 1.25f) << "speed jumps";
    // At 100 poses a second: under 3 degrees a pose, 300 degrees a second at most.
    EXPECT_LT(biggestTurn, 0.05f);
}

TEST_F(DemoFlight, StaysInTheRoomAndClearOfTheSlab) {
    float lowest = 1e9f, highest = -1e9f;
    for (const CameraPathRecord &r : poses) {
        EXPECT_LT(std::fabs(r.x), 480.0f);
        EXPECT_LT(std::fabs(r.z), 480.0f);
        EXPECT_GT(r.y, -230.0f);
        EXPECT_LT(r.y, 480.0f);
        const bool overSlab = std::fabs(r.x) < 140.0f && std::fabs(r.z) < 140.0f;
        EXPECT_FALSE(overSlab && r.y > -30.0f && r.y < 30.0f)
            << "through the slab at (" << r.x << ", " << r.y << ", " << r.z << ")";
        lowest = std::fmin(lowest, r.y);
        highest = std::fmax(highest, r.y);
    }
    // Through the fog high and low, not along one level.
    EXPECT_LT(lowest, -140.0f);
    EXPECT_GT(highest, 200.0f);
}

TEST_F(DemoFlight, PassesThroughTheSlabsShadowWhereverTheLightIs) {
    GrowableArray<QuadRecord> quads;
    ASSERT_TRUE(appendRoomQuads(quads, -1, -1));
    const QuadRecord &caster = quads[CASTER_QUAD];
    const std::vector<Vector3> lights = lightPositions();
    int alwaysInShadow = 0;
    for (const CameraPathRecord &r : poses) {
        bool inside = true;
        for (const Vector3 &light : lights)
            inside = inside && caster.isCameraInShadow(positionOf(r), light);
        alwaysInShadow += inside ? 1 : 0;
    }
    // At least a second of the flight, whatever the frame rate did to the
    // light's wandering.
    EXPECT_GE(alwaysInShadow, DEMO_FLIGHT_POSES_PER_SECOND);
}

TEST_F(DemoFlight, TurnsTowardsTheHalo) {
    const std::vector<Vector3> lights = lightPositions();
    Vector3 middle(0.0f, 0.0f, 0.0f);
    for (const Vector3 &light : lights)
        middle += (1.0f / static_cast<float>(lights.size())) * light;
    // Poses that look straight at where the light wanders (within 15
    // degrees of its middle), with the light in view (45 degrees off the
    // axis at most) wherever it has wandered to.
    int facing = 0;
    for (const CameraPathRecord &r : poses) {
        const Vector3 forward = forwardOf(r);
        bool inView = angleBetween(forward, middle - positionOf(r)) < 0.26f;
        for (std::size_t i = 0; i < lights.size() && inView; i += 10)
            inView = angleBetween(forward, lights[i] - positionOf(r)) < 0.78f;
        facing += inView ? 1 : 0;
    }
    EXPECT_GE(facing, DEMO_FLIGHT_POSES_PER_SECOND / 2);
}

TEST_F(DemoFlight, TheBuildShipsItBesideTheTextures) {
    const std::string file = std::string(SHADOWFOG_BINARY_DIR) + "/Textures/demo.path";
    CameraPathRecord *shipped = nullptr;
    std::int32_t count = 0;
    ASSERT_TRUE(readCameraPath(file.c_str(), &shipped, &count)) << file;
    ASSERT_EQ(static_cast<std::size_t>(count), poses.size());
    for (std::int32_t i = 0; i < count; i++) {
        ASSERT_FALSE(cameraPoseChanged(shipped[i], poses[static_cast<std::size_t>(i)]))
            << "pose " << i;
    }
    std::free(shipped);
}

} // namespace

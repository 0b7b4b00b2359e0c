#include "tools/flight_gen/demo_flight.h"

#include <cmath>

#include "foundation/vector_math.h"

namespace {

// Where the flight passes, in order; the loop closes back to the first. The
// room is 1024 x 768 x 1024 (floor at -256), the slab hangs at height 0 with
// sides of 240, and the light wanders 140 to 280 units above its centre.
const Vector3 waypoints[] = {
    {420.0f, -150.0f, -420.0f}, // the corner the free camera starts in
    {300.0f, 120.0f, 150.0f},   // up through the fog
    {-330.0f, 260.0f, 340.0f},  // the far corner, high
    {-380.0f, -40.0f, 80.0f},   // down the far wall
    {-170.0f, -110.0f, 10.0f},  // in under the slab, close below it where
    {0.0f, -60.0f, 0.0f},       // its shadow holds wherever the light is...
    {170.0f, -110.0f, -10.0f},  // ...and out
    {380.0f, -60.0f, -160.0f},  // along the near wall
    {260.0f, 200.0f, -330.0f},  // climbing, the halo in view
};
constexpr int WAYPOINT_COUNT = sizeof waypoints / sizeof waypoints[0];
// The climb's waypoint, where the camera looks furthest towards the halo.
constexpr int HALO_WAYPOINT = 8;
// Where the halo is on average: above the slab's centre.
const Vector3 haloCentre(0.0f, 170.0f, 0.0f);
constexpr float LOOK_AHEAD = 80.0f; // units along the path the camera looks at
constexpr float PI = 3.14159265358979f;

const Vector3 &waypoint(int i) {
    return waypoints[((i % WAYPOINT_COUNT) + WAYPOINT_COUNT) % WAYPOINT_COUNT];
}

// Catmull-Rom through the waypoints: u in [0, WAYPOINT_COUNT) goes once round.
Vector3 loopPoint(float u) {
    const int i = static_cast<int>(std::floor(u));
    const float t = u - static_cast<float>(i);
    const Vector3 &p0 = waypoint(i - 1), &p1 = waypoint(i), &p2 = waypoint(i + 1),
                  &p3 = waypoint(i + 2);
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// The loop sampled densely, with the length travelled to each sample, so
// poses can be spaced evenly by distance (a steady speed).
struct SampledLoop {
    std::vector<Vector3> points;
    std::vector<float> lengths; // lengths[i]: from the start to points[i]
    std::vector<float> params;  // the spline parameter of points[i]
};

SampledLoop sampleLoop() {
    constexpr int PER_SEGMENT = 2000;
    SampledLoop loop;
    const int n = WAYPOINT_COUNT * PER_SEGMENT;
    float length = 0.0f;
    for (int i = 0; i <= n; i++) {
        const float u = static_cast<float>(i) / PER_SEGMENT;
        const Vector3 p = loopPoint(u);
        if (i > 0) length += std::sqrt(squaredLength(p - loop.points.back()));
        loop.points.push_back(p);
        loop.lengths.push_back(length);
        loop.params.push_back(u);
    }
    return loop;
}

// The point at distance s along the loop (wrapping round), and the spline
// parameter there.
struct LoopPlace {
    Vector3 point;
    float param;
};

LoopPlace placeAt(const SampledLoop &loop, float s) {
    const float total = loop.lengths.back();
    s = std::fmod(s, total);
    if (s < 0.0f) s += total;
    std::size_t lo = 0, hi = loop.lengths.size() - 1;
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        (loop.lengths[mid] <= s ? lo : hi) = mid;
    }
    const float span = loop.lengths[hi] - loop.lengths[lo];
    const float t = span > 0.0f ? (s - loop.lengths[lo]) / span : 0.0f;
    return LoopPlace{loop.points[lo] + t * (loop.points[hi] - loop.points[lo]),
                     loop.params[lo] + t * (loop.params[hi] - loop.params[lo])};
}

// How much the camera looks at the halo rather than ahead: a smooth bump
// round the climb's waypoint, nothing a third of the loop away.
float haloWeight(float u) {
    float d = std::fabs(u - static_cast<float>(HALO_WAYPOINT));
    d = std::fmin(d, static_cast<float>(WAYPOINT_COUNT) - d);
    const float reach = 1.6f;
    if (d >= reach) return 0.0f;
    return 0.85f * 0.5f * (1.0f + std::cos(PI * d / reach));
}

} // namespace

std::vector<CameraPathRecord> makeDemoFlight() {
    const SampledLoop loop = sampleLoop();
    const int count = static_cast<int>(DEMO_FLIGHT_SECONDS * DEMO_FLIGHT_POSES_PER_SECOND);
    const float step = loop.lengths.back() / static_cast<float>(count);
    std::vector<CameraPathRecord> poses;
    float lastYaw = 0.0f;
    for (int i = 0; i < count; i++) {
        const float s = step * static_cast<float>(i);
        const LoopPlace place = placeAt(loop, s);
        const Vector3 &p = place.point;
        Vector3 ahead = placeAt(loop, s + LOOK_AHEAD).point - p;
        ahead.normalize();
        Vector3 toHalo = haloCentre - p;
        toHalo.normalize();
        const float w = haloWeight(place.param);
        Vector3 look = (1.0f - w) * ahead + w * toHalo;
        look.normalize();
        // The camera looks along (-cos p sin y, -sin p, cos p cos y).
        const float pitch = -std::asin(look.y);
        float yaw = std::atan2(-look.x, look.z);
        // No jump of 2 pi between poses: the loop turns smoothly through it.
        while (i > 0 && yaw - lastYaw > PI)
            yaw -= 2.0f * PI;
        while (i > 0 && yaw - lastYaw < -PI)
            yaw += 2.0f * PI;
        lastYaw = yaw;
        poses.push_back(CameraPathRecord{p.x, p.y, p.z, pitch, yaw});
    }
    return poses;
}

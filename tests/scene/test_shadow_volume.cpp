/*
 * Checks the shadow volume built from the slab's upper face and a light, and the separate test for
 * whether a camera stands in that shadow. buildShadowVolume lays its vertices out as a near cap, a
 * closed strip for the sides and a far cap, and the tests walk that array to check position,
 * winding and texture coordinates. The camera cases at the end call the quad directly and need no
 * volume.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

#include "scene/room.h"
#include "scene/shadow_volume.h"

namespace {

// Returned by value, since the array it comes from is gone when this function ends.
QuadRecord caster() {
    GrowableArray<QuadRecord> quads;
    appendRoomQuads(quads, -1, -1);
    return quads[CASTER_QUAD];
}

const Vector3 lightAbove(0, 200, 0);
const Vector3 camera(500, -220, -500);

// Left at its raw length, as the callers look only at the sign of a product or of y.
Vector3 triangleNormal(const Vector3 &a, const Vector3 &b, const Vector3 &c) {
    return cross(b - a, c - a);
}

} // namespace

TEST(ShadowVolume, FarCornersLie1000UnitsAwayFromTheLight) {
    const QuadRecord q = caster();
    ShadowVolume v;
    buildShadowVolume(q, camera, lightAbove, v);
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        const Vector3 c = q.corners[j];
        const Vector3 f = v.vertices[ShadowVolume::NEAR_CAP + 2 * j + 1].position;
        EXPECT_NEAR(std::sqrt(squaredLength(f - c)), 1000.0f, 1e-2f);
        const Vector3 along = normalized(f - c);
        // The direction is the corner minus the light, and its y part is 0 - 200. For the corner
        // (-120, 0, 120) its length is about 262.3, so the far corner lies near (-577.5, -762.5,
        // 577.5).
        const Vector3 expected = normalized(Vector3(c.x, -200.0f, c.z));
        EXPECT_NEAR(along.x, expected.x, 1e-5f);
        EXPECT_NEAR(along.y, expected.y, 1e-5f);
        EXPECT_NEAR(along.z, expected.z, 1e-5f);
    }
}

TEST(ShadowVolume, SequenceIsNearCapClosedStripAndReversedFarCap) {
    const QuadRecord q = caster();
    ShadowVolume v;
    buildShadowVolume(q, camera, lightAbove, v);
    ASSERT_EQ(ShadowVolume::VERTEX_COUNT, 18);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(v.vertices[i].hasTexCoord);
        EXPECT_FALSE(v.vertices[i].position != q.corners[i]);
    }
    const ShadowVolumeVertex *strip = v.vertices + ShadowVolume::NEAR_CAP;
    // Five pairs of a near and a far vertex for four corners: the fifth repeats corner 0 and
    // closes the strip. With four vertices in each cap that makes 4 + 10 + 4 = 18.
    for (int i = 0; i < 5; ++i) {
        const int j = i % 4;
        EXPECT_TRUE(strip[2 * i].hasTexCoord);
        EXPECT_TRUE(strip[2 * i + 1].hasTexCoord);
        EXPECT_FALSE(strip[2 * i].position != q.corners[j]);
        EXPECT_FALSE(strip[2 * i + 1].position != extrudedCorner(q.corners[j], lightAbove));
    }
    const ShadowVolumeVertex *farCap = strip + ShadowVolume::SIDES;
    // The near cap's order turned round, so that the far cap's front faces away from the light.
    const int order[4] = {0, 3, 2, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(farCap[i].hasTexCoord);
        EXPECT_FALSE(farCap[i].position != extrudedCorner(q.corners[order[i]], lightAbove));
    }
}

TEST(ShadowVolume, EveryFaceTurnsItsFrontOutwards) {
    const QuadRecord q = caster();
    ShadowVolume v;
    buildShadowVolume(q, camera, lightAbove, v);
    Vector3 centre(0, 0, 0);
    // The average of the vertices lies inside this convex body, so a face looks outwards when its
    // normal points away from that average. The strip's repeated vertices shift the average but
    // cannot push it outside.
    for (const ShadowVolumeVertex &x : v.vertices)
        centre += x.position;
    centre *= 1.0f / ShadowVolume::VERTEX_COUNT;

    const auto outward = [&](const Vector3 &a, const Vector3 &b, const Vector3 &c) {
        const Vector3 mid = (1.0f / 3.0f) * (a + b + c);
        return dot(triangleNormal(a, b, c), mid - centre) > 0.0f;
    };
    const ShadowVolumeVertex *s = v.vertices + ShadowVolume::NEAR_CAP;
    // A strip's odd triangles are wound in reverse.
    for (int k = 0; k < ShadowVolume::SIDES - 2; ++k) {
        SCOPED_TRACE(k);
        const Vector3 &a = s[k].position, &b = s[k + 1].position, &c = s[k + 2].position;
        EXPECT_TRUE(k % 2 == 0 ? outward(a, b, c) : outward(b, a, c));
    }
    EXPECT_GT(triangleNormal(v.vertices[0].position, v.vertices[1].position,
                             v.vertices[2].position).y, 0.0f); // near cap faces the light
    const ShadowVolumeVertex *f = s + ShadowVolume::SIDES;
    EXPECT_LT(triangleNormal(f[0].position, f[1].position, f[2].position).y, 0.0f);
}

TEST(ShadowVolume, ViewCoordinatesDependOnlyOnDistanceToTheCamera) {
    const QuadRecord q = caster();
    ShadowVolume v;
    buildShadowVolume(q, camera, lightAbove, v);
    for (int i = ShadowVolume::NEAR_CAP; i < ShadowVolume::NEAR_CAP + ShadowVolume::SIDES; ++i) {
        const ShadowVolumeVertex &x = v.vertices[i];
        // The camera itself sits at 0.5 on each axis; what is left after subtracting that is as
        // long as the distance to the camera times the scale. The caps carry no coordinates, so
        // the loop covers the sides only.
        const Vector3 centred = x.texCoord - Vector3(0.5f, 0.5f, 0.5f);
        const float d = std::sqrt(squaredLength(x.position - camera)) * VIEW_COORDINATE_SCALE;
        EXPECT_NEAR(std::sqrt(squaredLength(centred)), d, 1e-5f);
    }
}

struct ShadowCase {
    const char *what;
    Vector3 camera, light;
    bool inside;
};

// Listed test names show what a case is, not its bytes.
void PrintTo(const ShadowCase &c, std::ostream *out) { *out << c.what; }

// "past the edge x = 120" -> "past_the_edge_x_120": a name GoogleTest accepts.
std::string caseName(const ::testing::TestParamInfo<ShadowCase> &info) {
    std::string name;
    // A run of other characters becomes one underscore, and none is put at the start. The results
    // must differ from case to case, as GoogleTest refuses duplicate names. The cast is there
    // because isalnum is undefined for negative char values.
    for (const char *p = info.param.what; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name += *p;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    return name;
}

class CameraInShadow : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(CameraInShadow, Answers) {
    const ShadowCase &c = GetParam();
    EXPECT_EQ(caster().isCameraInShadow(c.camera, c.light), c.inside) << c.what;
}

// With the light at y = 200 and the camera at y = -100, the slab's half width of 120 spreads to
// 120 * 300 / 200 = 180, so x = 200 is outside. The camera at y = -1500 is inside although the
// built volume ends near y = -762: the answer follows the shadow itself, not the 1000 unit sides.
// A camera level with the light, or a light in the slab's plane, gives no shadow.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraInShadow,
    ::testing::Values(
        ShadowCase{"under the centre", {0, -100, 0}, {0, 200, 0}, true},
        ShadowCase{"past the edge x = 120", {200, -100, 0}, {0, 200, 0}, false},
        ShadowCase{"above the caster, light higher", {0, 100, 0}, {0, 200, 0}, false},
        ShadowCase{"start pose at time 0", {500, -220, -500}, {0, 155.66f, 181.60f}, false},
        ShadowCase{"far beyond the volume's end", {0, -1500, 0}, {0, 200, 0}, true},
        ShadowCase{"camera and light both in the plane", {0, 0, 0}, {50, 0, 0}, false},
        ShadowCase{"camera level with the light", {0, 200, 50}, {0, 200, 0}, false}),
    caseName);

/*
 * Checks the scene's quads, from one record up to the whole room, and the path of the light above
 * the slab. makeQuadRecord takes three corners and works out the fourth and the tangent frame;
 * appendRoomQuads fills an array with eight such records, the six room surfaces first and the
 * slab's two faces after them. The tests compare these with a table written by hand, and pin the
 * record's layout word by word.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/quad_record.h"
#include "scene/room.h"

namespace {

void expectVector(const Vector3 &v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

// The third corner in a row is c3 and the fourth c2, so a row reads like text, left to right and
// top to bottom, while the record's own corners go round the quad.
struct RoomRow {
    Vector3 c0, c1, c3, c2, normal;
    float s, t;
};

// The room as a viewer would describe it: corners, inward normals, repeats.
const RoomRow roomTable[ROOM_QUAD_COUNT] = {
    {{-512, 512, 512}, {512, 512, 512}, {-512, -256, 512}, {512, -256, 512}, {0, 0, -1}, 2, 2},
    {{-512, 512, -512}, {512, 512, -512}, {-512, 512, 512}, {512, 512, 512}, {0, -1, 0}, 2, 2},
    {{512, 512, 512}, {512, 512, -512}, {512, -256, 512}, {512, -256, -512}, {-1, 0, 0}, 2, 2},
    {{512, 512, -512}, {-512, 512, -512}, {512, -256, -512}, {-512, -256, -512}, {0, 0, 1}, 2, 2},
    {{-512, 512, -512}, {-512, 512, 512}, {-512, -256, -512}, {-512, -256, 512}, {1, 0, 0}, 2, 2},
    {{-512, -256, 512}, {512, -256, 512}, {-512, -256, -512}, {512, -256, -512}, {0, 1, 0}, 2, 2},
    {{-120, 0, 120}, {120, 0, 120}, {-120, 0, -120}, {120, 0, -120}, {0, 1, 0}, 1, 1},
    {{-120, -2, -120}, {120, -2, -120}, {-120, -2, 120}, {120, -2, 120}, {0, -1, 0}, 1, 1},
};

} // namespace

TEST(QuadRecord, DerivesCornerTwoAndTheFrame) {
    const QuadRecord q = makeQuadRecord(Vector3(-512, 512, 512), Vector3(512, 512, 512),
                                        Vector3(-512, -256, 512), 7, 9, 2, 3);
    // Corner 2 is corner 1 + corner 3 - corner 0: x is 512 - 512 + 512 = 512 and y is 512 - 256 -
    // 512 = -256. The normal is tangent cross bitangent, (1, 0, 0) x (0, -1, 0) = (0, 0, -1).
    expectVector(q.corners[2], 512, -256, 512);
    expectVector(q.tangent, 1, 0, 0);
    expectVector(q.bitangent, 0, -1, 0);
    expectVector(q.normal, 0, 0, -1);
    EXPECT_EQ(q.baseTexture, 7);
    EXPECT_EQ(q.bumpTexture, 9);
    EXPECT_EQ(q.repeatS, 2.0f);
    EXPECT_EQ(q.repeatT, 3.0f);
}

TEST(QuadRecord, WordsSitWhereTheRendererReadsThem) {
    const QuadRecord q = makeQuadRecord(Vector3(1, 2, 3), Vector3(4, 2, 3), Vector3(1, 5, 3), 11,
                                        12, 0.5f, 0.25f);
    // Words 0 to 11 are the four corners, 12 and 13 the texture numbers as integers, 14 to 22 the
    // tangent, bitangent and normal, 23 and 24 the repeats. Adding or moving a field in the record
    // shifts these places.
    const float *words = reinterpret_cast<const float *>(&q);
    const std::int32_t *ints = reinterpret_cast<const std::int32_t *>(&q);
    EXPECT_EQ(words[0], 1.0f);
    EXPECT_EQ(words[6], 4.0f); // corner 2 = (4, 5, 3)
    EXPECT_EQ(words[7], 5.0f);
    EXPECT_EQ(words[9], 1.0f); // corner 3
    EXPECT_EQ(ints[12], 11);
    EXPECT_EQ(ints[13], 12);
    EXPECT_EQ(words[14], 1.0f); // tangent x
    EXPECT_EQ(words[18], 1.0f); // bitangent y
    EXPECT_EQ(words[22], 1.0f); // normal z
    EXPECT_EQ(words[23], 0.5f);
    EXPECT_EQ(words[24], 0.25f);
}

TEST(Room, EightQuadsWithTheirCornersNormalsAndRepeats) {
    GrowableArray<QuadRecord> quads;
    ASSERT_TRUE(appendRoomQuads(quads, 3, 4));
    ASSERT_EQ(quads.count, 8u);
    for (int i = 0; i < ROOM_QUAD_COUNT; ++i) {
        SCOPED_TRACE(i);
        const RoomRow &row = roomTable[i];
        const QuadRecord &q = quads[i];
        expectVector(q.corners[0], row.c0.x, row.c0.y, row.c0.z);
        expectVector(q.corners[1], row.c1.x, row.c1.y, row.c1.z);
        expectVector(q.corners[2], row.c2.x, row.c2.y, row.c2.z);
        expectVector(q.corners[3], row.c3.x, row.c3.y, row.c3.z);
        expectVector(q.normal, row.normal.x, row.normal.y, row.normal.z);
        EXPECT_EQ(q.repeatS, row.s);
        EXPECT_EQ(q.repeatT, row.t);
        EXPECT_EQ(q.baseTexture, 3);
        EXPECT_EQ(q.bumpTexture, 4);
    }
}

TEST(Room, ReloadAfterClearKeepsTheFirstAllocation) {
    GrowableArray<QuadRecord> quads;
    ASSERT_TRUE(appendRoomQuads(quads, 0, 1));
    quads.clear();
    ASSERT_TRUE(appendRoomQuads(quads, 0, 1));
    // Eight and not sixteen: clear drops the old quads, and the capacity of 32 serves both loads.
    EXPECT_EQ(quads.count, 8u);
    EXPECT_EQ(quads.capacity, 32u);
}

TEST(Room, RoomNormalsPointInwards) {
    GrowableArray<QuadRecord> quads;
    ASSERT_TRUE(appendRoomQuads(quads, -1, -1));
    const Vector3 centre(0, 128, 0);
    // The slab's faces stay out of this loop, as they face away from the slab: the lower one, at y
    // = -2 with normal (0, -1, 0), would give -130.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(dot(quads[i].normal, centre - quads[i].corners[0]), 0.0f);
    }
}

TEST(LightPath, StartsAboveTheSlabAtTheGivenPoint) {
    const Vector3 l = lightPositionAt(0.0f);
    EXPECT_NEAR(l.x, 0.0f, 1e-4f);
    EXPECT_NEAR(l.y, 155.66f, 0.01f);
    EXPECT_NEAR(l.z, 181.60f, 0.01f);
    EXPECT_NEAR(std::sqrt(squaredLength(l)), 239.18f, 0.01f);
}

TEST(LightPath, StaysBetween140And280UnitsAndAboveThePlane) {
    // Times 0 to 99.95 in steps of 0.05; the extra 0.01 on each limit below leaves room for
    // rounding.
    for (int i = 0; i < 2000; ++i) {
        const float t = i * 0.05f;
        const Vector3 l = lightPositionAt(t);
        const float d = std::sqrt(squaredLength(l));
        EXPECT_GE(d, 139.99f) << t;
        EXPECT_LE(d, 280.01f) << t;
        EXPECT_GT(l.y, 0.0f) << t;
    }
}

TEST(Room, InsideIsTheBoxItsSurfacesClose) {
    struct Point {
        Vector3 p;
        bool inside;
    };
    // The box runs from -512 to 512 in x and z and from -256 to 512 in y, limits included. The
    // corner points catch a comparison that shuts its limit out, the points half a unit beyond
    // catch one that is too loose.
    const Point points[] = {
        {Vector3(0, 0, 0), true},           {Vector3(500, -220, -500), true}, // the start pose
        {Vector3(512, 512, -512), true},    {Vector3(-512, -256, 512), true}, // on the corners
        {Vector3(512.5f, 0, 0), false},     {Vector3(0, 0, -513), false},
        {Vector3(0, -256.5f, 0), false},    {Vector3(0, 512.5f, 0), false},
        {Vector3(2000, 2000, 2000), false},
    };
    for (const Point &point : points)
        EXPECT_EQ(isInsideRoom(point.p), point.inside)
            << point.p.x << " " << point.p.y << " " << point.p.z;
}

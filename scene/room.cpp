/*
 * Holds the fixed geometry of the room and the slab, turns it into quad records, tests points
 * against the room's box and computes the light's path. The table, the box constants and the
 * header's CASTER_QUAD describe the same geometry, so they must change together.
 */
#include "scene/room.h"

#include <cmath>

namespace {

struct QuadCorners {
    Vector3 corner0, corner1, corner3;
    float repeatS, repeatT;
};

// Order matters: index 6, CASTER_QUAD, must stay the slab's top. In each row (corner1 - corner0) x
// (corner3 - corner0) points to the visible side; for the first wall, +x by -y gives -z, into the
// room.
const QuadCorners roomQuads[ROOM_QUAD_COUNT] = {
    {{-512, 512, 512}, {512, 512, 512}, {-512, -256, 512}, 2, 2},      // wall z = 512
    {{-512, 512, -512}, {512, 512, -512}, {-512, 512, 512}, 2, 2},     // ceiling
    {{512, 512, 512}, {512, 512, -512}, {512, -256, 512}, 2, 2},       // wall x = 512
    {{512, 512, -512}, {-512, 512, -512}, {512, -256, -512}, 2, 2},    // wall z = -512
    {{-512, 512, -512}, {-512, 512, 512}, {-512, -256, -512}, 2, 2},   // wall x = -512
    {{-512, -256, 512}, {512, -256, 512}, {-512, -256, -512}, 2, 2},   // floor
    {{-120, 0, 120}, {120, 0, 120}, {-120, 0, -120}, 1, 1},            // slab top
    {{-120, -2, -120}, {120, -2, -120}, {-120, -2, 120}, 1, 1},        // slab bottom
};

} // namespace

// The box the six surfaces above close.
constexpr float ROOM_HALF_WIDTH = 512.0f, ROOM_FLOOR = -256.0f, ROOM_CEILING = 512.0f;

bool isInsideRoom(const Vector3 &p) {
    return std::fabs(p.x) <= ROOM_HALF_WIDTH && std::fabs(p.z) <= ROOM_HALF_WIDTH &&
           p.y >= ROOM_FLOOR && p.y <= ROOM_CEILING;
}

bool appendRoomQuads(GrowableArray<QuadRecord> &quads, std::int32_t baseTexture,
                     std::int32_t bumpTexture) {
    // On failure the quads added so far stay in the array. CASTER_QUAD fits only if the array was
    // empty on entry.
    for (const QuadCorners &q : roomQuads) {
        if (quads.add(makeQuadRecord(q.corner0, q.corner1, q.corner3, baseTexture, bumpTexture,
                                     q.repeatS, q.repeatT)) < 0)
            return false;
    }
    return true;
}

Vector3 lightPositionAt(float t) {
    // y stays between 15 and 45 here, so the vector is never zero when it is normalized.
    Vector3 p(15.0f * std::sin(2.5f * t), 15.0f * std::sin(3.24f * t) + 30.0f,
              35.0f * std::cos(0.73f * t));
    p.normalize();
    // At t = 0 the vector (0, 30, 35) is stretched to a length of about 239, giving roughly (0,
    // 156, 182).
    p *= 70.0f * (std::sin(t + 0.43f) + 3.0f);
    return p;
}

#pragma once

#include <cstdint>

#include "foundation/growable_array.h"
#include "scene/quad_record.h"

// The room (six inward-facing surfaces) and the hanging slab (its top and
// bottom faces), 1024 x 768 x 1024 units.
constexpr int ROOM_QUAD_COUNT = 8;
// The slab's top face, which also casts the shadow volume.
constexpr int CASTER_QUAD = 6;

// Appends the eight surfaces in their fixed order; false when the array
// could not grow.
bool appendRoomQuads(GrowableArray<QuadRecord> &quads, std::int32_t baseTexture,
                     std::int32_t bumpTexture);

// True while a point is inside the room's box (its walls, floor and ceiling
// included): from there the surfaces cover every pixel of the view.
bool isInsideRoom(const Vector3 &point);

// Where the light wanders at `time` seconds: 140 to 280 units from the slab's
// centre, always above it.
Vector3 lightPositionAt(float time);

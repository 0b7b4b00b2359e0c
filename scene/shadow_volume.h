#pragma once

#include "foundation/vector_math.h"
#include "scene/quad_record.h"

// How far the caster's corners are pushed away from the light.
constexpr float SHADOW_EXTRUSION = 1000.0f;
// Scale of camera-to-point vectors into the distance texture.
constexpr float VIEW_COORDINATE_SCALE = 0.0003f;

// One vertex of the volume; cap vertices carry no coordinate of their own and
// reuse the last one sent.
struct ShadowVolumeVertex {
    Vector3 position;
    Vector3 texCoord;
    bool hasTexCoord;
};

// The volume as it is sent: near cap (quad), the ten-vertex side strip that
// closes on itself, and the far cap in reverse order.
struct ShadowVolume {
    static constexpr int NEAR_CAP = 4;
    static constexpr int SIDES = 10;
    static constexpr int FAR_CAP = 4;
    static constexpr int VERTEX_COUNT = NEAR_CAP + SIDES + FAR_CAP;
    ShadowVolumeVertex vertices[VERTEX_COUNT];
};

// The extruded corner i of the caster.
Vector3 extrudedCorner(const Vector3 &corner, const Vector3 &light);

void buildShadowVolume(const QuadRecord &caster, const Vector3 &camera, const Vector3 &light,
                       ShadowVolume &out, float viewScale = VIEW_COORDINATE_SCALE);

// Sends the volume to OpenGL: GL_QUADS, GL_TRIANGLE_STRIP, GL_QUADS, with the
// coordinates through glTexCoord3f.
void emitShadowVolume(const ShadowVolume &volume);

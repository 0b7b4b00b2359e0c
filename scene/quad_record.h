#pragma once

#include <cstdint>

#include "foundation/vector_math.h"

// One surface of the scene: a textured parallelogram with its tangent frame.
// The frame renderer indexes these words directly, so the layout is fixed:
// 25 consecutive 32-bit words.
struct QuadRecord {
    Vector3 corners[4];       // 0, 1, 2, 3 around the parallelogram
    std::int32_t baseTexture; // colour map, -1 none
    std::int32_t bumpTexture; // normal map, -1 none
    Vector3 tangent;          // direction of increasing s
    Vector3 bitangent;        // direction of increasing t
    Vector3 normal;           // cross(tangent, bitangent)
    float repeatS;
    float repeatT;

    // Emits the shadow volume this quad casts from `light`, with view
    // coordinates for the distance texture seen from `camera` (unit 0).
    void drawShadowVolume(const Vector3 &camera, const Vector3 &light) const;
    // True when this quad hides `light` from `camera`: the camera stands in
    // the quad's shadow volume (its far end ignored).
    bool isCameraInShadow(const Vector3 &camera, const Vector3 &light) const;
};

static_assert(sizeof(QuadRecord) == 25 * 4, "QuadRecord is 25 packed 32-bit words");

// Corner 2 is derived (corner 1 + corner 3 - corner 0), as is the frame.
QuadRecord makeQuadRecord(const Vector3 &corner0, const Vector3 &corner1, const Vector3 &corner3,
                          std::int32_t baseTexture, std::int32_t bumpTexture, float repeatS,
                          float repeatT);

// Texture coordinate of `p` in a quad's frame: offset * scale projected on the
// frame and shifted to the middle of a 3D texture.
Vector3 frameCoordinate(const QuadRecord &quad, const Vector3 &offset, float scale);

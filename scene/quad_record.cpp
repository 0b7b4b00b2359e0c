/*
 * Builds a parallelogram with its own tangent frame, maps offsets into that frame as texture
 * coordinates, and tests whether the quad stands between camera and light. The corners run around
 * the edge in order, which the inside test relies on.
 */
#include "scene/quad_record.h"

#include "scene/shadow_volume.h"

QuadRecord makeQuadRecord(const Vector3 &corner0, const Vector3 &corner1, const Vector3 &corner3,
                          std::int32_t baseTexture, std::int32_t bumpTexture, float repeatS,
                          float repeatT) {
    QuadRecord q;
    q.corners[0] = corner0;
    q.corners[1] = corner1;
    // Completes the parallelogram: (0,0,0), (4,0,0) and (0,3,0) give (4,3,0).
    q.corners[2] = corner1 + corner3 - corner0;
    q.corners[3] = corner3;
    q.baseTexture = baseTexture;
    q.bumpTexture = bumpTexture;
    q.tangent = corner1 - corner0;
    q.tangent.normalize();
    q.bitangent = corner3 - corner0;
    q.bitangent.normalize();
    // Has unit length only if the two edges are perpendicular.
    q.normal = cross(q.tangent, q.bitangent);
    q.repeatS = repeatS;
    q.repeatT = repeatT;
    return q;
}

Vector3 frameCoordinate(const QuadRecord &quad, const Vector3 &offset, float scale) {
    const Vector3 w = offset * scale;
    // A zero offset lands at the texture's centre. At scale 0.0006, 500 units along the normal
    // give 0.3 + 0.5 = 0.8.
    return Vector3(dot(w, quad.tangent) + 0.5f, dot(w, quad.bitangent) + 0.5f,
                   dot(w, quad.normal) + 0.5f);
}

void QuadRecord::drawShadowVolume(const Vector3 &camera, const Vector3 &light) const {
    ShadowVolume volume;
    buildShadowVolume(*this, camera, light, volume);
    emitShadowVolume(volume);
}

bool QuadRecord::isCameraInShadow(const Vector3 &camera, const Vector3 &light) const {
    const Plane plane(corners[0], corners[1], corners[3]);
    // Fraction of the way from camera to light at which the plane is crossed: 2 units before it
    // and 3 behind give 2 / 5 = 0.4.
    const float f = plane.distance(camera) / dot(plane.normal, camera - light);
    // Written so that a NaN (camera and light both in the plane) also counts
    // as "the segment does not cross".
    if (!(f >= 0.0f && f <= 1.0f))
        return false;
    const Vector3 s = camera + f * (light - camera);
    static const int edges[4][2] = {{3, 0}, {0, 1}, {1, 2}, {2, 3}};
    for (const auto &edge : edges) {
        const Vector3 &a = corners[edge[0]];
        const Vector3 &b = corners[edge[1]];
        // Lies in the plane, perpendicular to the edge. A negative side means outside; a point
        // exactly on an edge counts as inside.
        const Vector3 q = cross(plane.normal, b - a);
        if (dot(q, s) - dot(q, b) < 0.0f)
            return false;
    }
    return true;
}

/*
 * Builds the caster's shadow volume as 18 vertices and sends them to OpenGL in immediate mode.
 * buildShadowVolume fills the array and emitShadowVolume cuts it up by the same counts, so the two
 * must change together.
 */
#include "scene/shadow_volume.h"

#include "render/gl_extensions.h"

Vector3 extrudedCorner(const Vector3 &corner, const Vector3 &light) {
    // The distance is measured from the corner, not the light. A corner (-120, 0, 120) lit from
    // (0, 200, 0) lands near (-577, -762, 577), well below the floor.
    return corner + SHADOW_EXTRUSION * normalized(corner - light);
}

void buildShadowVolume(const QuadRecord &caster, const Vector3 &camera, const Vector3 &light,
                       ShadowVolume &out, float viewScale) {
    Vector3 far[4];
    for (int i = 0; i < 4; ++i)
        far[i] = extrudedCorner(caster.corners[i], light);

    ShadowVolumeVertex *v = out.vertices;
    const auto cap = [&v](const Vector3 &p) { *v++ = ShadowVolumeVertex{p, Vector3(0, 0, 0), false}; };
    const auto withCoord = [&](const Vector3 &p) {
        *v++ = ShadowVolumeVertex{
            p, frameCoordinate(caster, camera - p, viewScale), true};
    };

    for (int i = 0; i < 4; ++i)
        cap(caster.corners[i]);
    // Five rounds for four corners: i = 4 wraps to corner 0 and closes the strip, giving 5 * 2 =
    // 10 vertices.
    for (int i = 0; i <= 4; ++i) {
        withCoord(caster.corners[i % 4]);
        withCoord(far[i % 4]);
    }
    cap(far[0]);
    cap(far[3]);
    cap(far[2]);
    cap(far[1]);
}

static void emitVertices(const ShadowVolumeVertex *v, int count) {
    for (int i = 0; i < count; ++i) {
        // The coordinate must precede its vertex, because glVertex takes the one current at that
        // moment. The far cap therefore keeps the coordinate of far[0], the last side vertex.
        if (v[i].hasTexCoord)
            glTexCoord3f(v[i].texCoord.x, v[i].texCoord.y, v[i].texCoord.z);
        glVertex3fv(&v[i].position.x);
    }
}

void emitShadowVolume(const ShadowVolume &volume) {
    const ShadowVolumeVertex *v = volume.vertices;
    glBegin(GL_QUADS);
    emitVertices(v, ShadowVolume::NEAR_CAP);
    glEnd();
    glBegin(GL_TRIANGLE_STRIP);
    emitVertices(v + ShadowVolume::NEAR_CAP, ShadowVolume::SIDES);
    glEnd();
    glBegin(GL_QUADS);
    emitVertices(v + ShadowVolume::NEAR_CAP + ShadowVolume::SIDES, ShadowVolume::FAR_CAP);
    glEnd();
}

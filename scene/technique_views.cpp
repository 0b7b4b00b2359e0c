/*
 * Draws the technique's inspection views and overlays with fixed-function OpenGL. Blending is
 * selected in the renderer and takes effect at apply(), while depth test, culling and colour mask
 * are set directly. The grey views read the alpha already in the frame buffer, so they have to be
 * drawn before something overwrites it. The line overlays ignore depth and turn the depth test on
 * again at their end.
 */
#include "scene/technique_views.h"

#include "render/gl_extensions.h"
#include "render/renderer.h"
#include "scene/shadow_volume.h"

namespace {

constexpr float MARKER_HALF_SIZE = 24.0f;

// Fills in the selection only; it needs a following apply() to reach OpenGL.
void selectBlend(Renderer &renderer, std::int32_t src, std::int32_t dst) {
    renderer.selectedBlendEnabled = true;
    renderer.selectedSrcBlend = src;
    renderer.selectedDstBlend = dst;
    renderer.selectedBlendEquation = GL_FUNC_ADD;
}

// A quad over the whole viewport, without depth test, the matrices kept.
void drawFullScreenQuad() {
    // Under identity matrices the corners at -1 and 1 are the viewport's edges.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, 0);
    glVertex3f(1, -1, 0);
    glVertex3f(1, 1, 0);
    glVertex3f(-1, 1, 0);
    glEnd();
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void drawOverLines(Renderer &renderer) {
    renderer.apply(); // no texture, no blending
    glDisable(GL_DEPTH_TEST);
}

} // namespace

void showAlphaAsGrey(Renderer &renderer) {
    // white x destination alpha + 0
    selectBlend(renderer, GL_DST_ALPHA, GL_ZERO);
    renderer.apply();
    glColor3f(1, 1, 1);
    drawFullScreenQuad();
}

void showShadowDepth(Renderer &renderer, const QuadRecord &caster, const Vector3 &camera,
                     const Vector3 &light) {
    // Alpha is masked off, so the black quad wipes the colour and keeps the alpha that the
    // volume's faces show as grey below.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    renderer.apply();
    glColor3f(0, 0, 0);
    glDisable(GL_CULL_FACE);
    drawFullScreenQuad();
    glEnable(GL_CULL_FACE);
    // The darkening pass's faces and depth test, writing the alpha instead.
    if (caster.isCameraInShadow(camera, light)) {
        // From inside the volume its front faces are not ahead of the camera, so the back faces
        // are drawn, and without a depth test.
        glDisable(GL_DEPTH_TEST);
        glCullFace(GL_FRONT);
    } else {
        glCullFace(GL_BACK);
    }
    selectBlend(renderer, GL_DST_ALPHA, GL_ZERO);
    renderer.apply();
    glColor3f(1, 1, 1);
    caster.drawShadowVolume(camera, light);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void clearToBlack() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

void drawVolumeEdges(Renderer &renderer, const QuadRecord &caster, const Vector3 &light) {
    drawOverLines(renderer);
    Vector3 far[4];
    for (int i = 0; i < 4; ++i)
        far[i] = extrudedCorner(caster.corners[i], light);
    glColor3f(0.2f, 1.0f, 0.3f);
    glBegin(GL_LINES);
    // Each turn adds one edge of the caster, one of the far end and one joining them, 12 in all;
    // for i = 3, j wraps to 0.
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        glVertex3fv(&caster.corners[i].x);
        glVertex3fv(&caster.corners[j].x);
        glVertex3fv(&far[i].x);
        glVertex3fv(&far[j].x);
        glVertex3fv(&caster.corners[i].x);
        glVertex3fv(&far[i].x);
    }
    glEnd();
    glEnable(GL_DEPTH_TEST);
}

void drawLightMarker(Renderer &renderer, const Vector3 &light) {
    drawOverLines(renderer);
    glColor3f(1, 1, 1);
    glBegin(GL_LINES);
    // One line per axis through the light: for axis 0 and light.x = 100 it runs from 76 to 124.
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 d(axis == 0 ? MARKER_HALF_SIZE : 0, axis == 1 ? MARKER_HALF_SIZE : 0,
                  axis == 2 ? MARKER_HALF_SIZE : 0);
        const Vector3 a = light - d, b = light + d;
        glVertex3fv(&a.x);
        glVertex3fv(&b.x);
    }
    glEnd();
    glEnable(GL_DEPTH_TEST);
}

/*
 * Draws the steps of a frame: camera matrices, lit and fogged quads, the shadow volume's depth in
 * destination alpha, the darkening taken from that alpha, and the halo. The steps hand results on
 * through the colour, alpha and depth buffers and through GL state they leave set, so their order
 * counts. drawShadowDepthPasses leaves only alpha writable until drawDarkeningPass opens the mask
 * again; chooseDarkeningFaces belongs between them, and endShadowPasses undoes its culling and
 * depth settings.
 */
#include "scene/frame_passes.h"

#include "app/camera_motion.h"
#include "render/gl_extensions.h"
#include "render/renderer.h"
#include "scene/room.h"
#include "scene/shadow_volume.h"

namespace {

// Combine modes of the renderer (see the renderer's mode table).
enum : std::int32_t {
    COMBINE_MODULATE = 1,
    COMBINE_DOT3 = 2,
    COMBINE_TEXTURE = 5,
    COMBINE_PREVIOUS = 6,
    // With primary red 1.0, texture 0.25 and previous 0.8 this gives 1.0 x 0.25 + 0.8 x 0.75 =
    // 0.85.
    COMBINE_FOG = 8, // primary x texture + previous x (1 - texture)
};

// Texture coordinates of units 1 and 2 at the four corners, before the repeats.
const float cornerUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// Only records the choice; it takes effect at the caller's next renderer.apply().
void selectBlend(Renderer &renderer, std::int32_t src, std::int32_t dst, std::int32_t equation) {
    renderer.selectedBlendEnabled = true;
    renderer.selectedSrcBlend = src;
    renderer.selectedDstBlend = dst;
    renderer.selectedBlendEquation = equation;
}

// The light and view coordinates are left unnormalised. They change linearly with the position on
// the quad, so interpolating between the four corners gives the right value at each pixel.
void drawLitQuad(const QuadRecord &q, const Vector3 &light, const Vector3 &camera,
                 const LightingLook &look) {
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        const Vector3 &p = q.corners[i];
        const Vector3 l = frameCoordinate(q, light - p, look.lightScale);
        glMultiTexCoord3fARB(GL_TEXTURE0_ARB, l.x, l.y, l.z);
        // Bump and base texture share these, so the relief lines up with the picture. With repeats
        // 4 and 2, corner 2 gets (4, 2).
        const float s = cornerUV[i][0] * q.repeatS, t = cornerUV[i][1] * q.repeatT;
        glMultiTexCoord2fARB(GL_TEXTURE1_ARB, s, t);
        glMultiTexCoord2fARB(GL_TEXTURE2_ARB, s, t);
        const Vector3 v = frameCoordinate(q, camera - p, look.viewScale);
        glMultiTexCoord3fARB(GL_TEXTURE3_ARB, v.x, v.y, v.z);
        // Comes last, since glVertex takes the texture coordinates current at that moment. Reading
        // from &p.x needs x, y and z to lie next to each other in Vector3.
        glVertex3fv(&p.x);
    }
    glEnd();
}

// The four units: light direction, bump dot product, base colour, fog by
// distance. The other mixes leave out the fog, or everything but the base.
void selectLighting(Renderer &renderer, const QuadRecord &q, std::int32_t lightTexture,
                    std::int32_t distanceTexture, LightingMix mix) {
    // The base texture stays on unit 2, so drawLitQuad sends the same coordinates for every mix.
    if (mix == MIX_BASE_ONLY) {
        renderer.setTextures(-1, -1, q.baseTexture, -1);
        renderer.setColorModes(0, 0, COMBINE_TEXTURE, 0);
        renderer.setAlphaModes(0, 0, COMBINE_TEXTURE, 0);
        return;
    }
    renderer.setTextures(lightTexture, q.bumpTexture, q.baseTexture, distanceTexture);
    renderer.setColorModes(COMBINE_TEXTURE, COMBINE_DOT3, COMBINE_MODULATE,
                           mix == MIX_LIGHT_ONLY ? COMBINE_PREVIOUS : COMBINE_FOG);
    // The last unit takes its alpha from the distance texture, so destination alpha gets the fog
    // amount even when the mix leaves the fog out of the colour.
    renderer.setAlphaModes(COMBINE_TEXTURE, COMBINE_PREVIOUS, COMBINE_PREVIOUS, COMBINE_TEXTURE);
}

} // namespace

void loadCameraMatrices(const Matrix4 &projection, Matrix4 &view, float pitch, float yaw,
                        float roll, const Vector3 &position) {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection.m);
    // The view undoes the camera's placement, hence the negated angles and position. `view` is
    // also an output: drawHalo reads the camera's axes from it.
    view.setRotation(-pitch, -yaw, -roll);
    view.translate(-position);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(view.m);
}

void clearColourOutsideRoom(const Vector3 &camera) {
    if (isInsideRoom(camera))
        return;
    // glClear obeys the colour mask, so all channels must be writable here, as drawDarkeningPass
    // leaves them.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void beginSceneDepth() {
    glClear(GL_DEPTH_BUFFER_BIT);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
}

void drawLightingPass(Renderer &renderer, const GrowableArray<QuadRecord> &quads,
                      std::int32_t lightTexture, std::int32_t distanceTexture,
                      const Vector3 &light, const Vector3 &camera, const LightingLook &look) {
    for (std::uint32_t i = 0; i < quads.count; ++i) {
        const QuadRecord &q = quads[i];
        // The primary colour is what COMBINE_FOG blends in, so it has to be the fog's.
        glColor3f(look.fogColour[0], look.fogColour[1], look.fogColour[2]);
        selectLighting(renderer, q, lightTexture, distanceTexture, look.mix);
        renderer.apply();
        drawLitQuad(q, light, camera, look);
    }
}

// Needs the depth buffer and fog alpha of the lighting pass. Where a surface hides the back faces,
// the depth test rejects them and the surface's own distance stays in alpha as the far end. For
// that, viewScale must match the lighting pass's.
void drawShadowDepthPasses(Renderer &renderer, const QuadRecord &caster,
                           std::int32_t distanceTexture, const Vector3 &camera,
                           const Vector3 &light, float viewScale) {
    ShadowVolume volume;
    buildShadowVolume(caster, camera, light, volume, viewScale);

    // A: the back faces write their distance into alpha.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    renderer.selectedTextures[0] = distanceTexture;
    renderer.apply();
    // Keeps the lit colours untouched through both passes.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glCullFace(GL_FRONT);
    emitShadowVolume(volume);

    // B: the front faces subtract theirs, clamped at 0.
    glCullFace(GL_BACK);
    renderer.selectedTextures[0] = distanceTexture;
    // Reverse subtract is destination minus source: a back face at 0.7 and a front face at 0.3
    // leave 0.4 in alpha.
    selectBlend(renderer, GL_ONE, GL_ONE, GL_FUNC_REVERSE_SUBTRACT);
    renderer.apply();
    emitShadowVolume(volume);
}

bool chooseDarkeningFaces(const QuadRecord &caster, const Vector3 &camera, const Vector3 &light) {
    // From inside, the volume has no front faces: draw its back faces over
    // everything instead.
    const bool inside = caster.isCameraInShadow(camera, light);
    if (inside) {
        // The back faces can lie behind the room's surfaces, where the depth test would drop them
        // and leave those pixels undarkened.
        glDisable(GL_DEPTH_TEST);
        glCullFace(GL_FRONT);
    } else {
        glCullFace(GL_BACK);
    }
    return inside;
}

void drawDarkeningPass(Renderer &renderer, const QuadRecord &caster, const Vector3 &camera,
                       const Vector3 &light) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The source counts for nothing and only scales what is there: colour 0.8 under alpha 0.4
    // becomes 0.8 x 0.6 = 0.48.
    selectBlend(renderer, GL_ZERO, GL_ONE_MINUS_DST_ALPHA, GL_FUNC_ADD);
    renderer.apply();
    caster.drawShadowVolume(camera, light);
}

void endShadowPasses() {
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

void drawHalo(Renderer &renderer, std::int32_t haloTexture, const Matrix4 &view,
              const Vector3 &light, const float *colour) {
    selectBlend(renderer, GL_ONE, GL_ONE, GL_FUNC_ADD);
    renderer.selectedTextures[0] = haloTexture;
    renderer.apply();

    // The square still tests depth but leaves none, so its corners cannot hide things drawn later.
    glDepthMask(GL_FALSE);
    if (colour)
        glColor3f(colour[0], colour[1], colour[2]);
    else
        glColor3f(FOG_RED, FOG_GREEN, FOG_BLUE);
    // Offsets along the camera's own axes keep the square facing it, 60 units a side with the
    // light at its centre.
    const Vector3 right = HALO_HALF_SIZE * cameraRight(view);
    const Vector3 up = HALO_HALF_SIZE * cameraUp(view);
    const Vector3 corners[4] = {light - right - up, light + right - up, light + right + up,
                                light - right + up};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(cornerUV[i][0], cornerUV[i][1]);
        glVertex3fv(&corners[i].x);
    }
    glEnd();
    // glClear obeys the depth mask too, so without this the next beginSceneDepth would clear
    // nothing.
    glDepthMask(GL_TRUE);
}

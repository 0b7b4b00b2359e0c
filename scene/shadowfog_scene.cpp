/*
 * Runs the demo scene: it loads textures and quads, keeps the projection in step with the drawing
 * area, and draws each frame as the settings in `technique` ask. Load must succeed first, since
 * the frame needs its texture indices and quads. DrawFrame then sets up matrices, depth and the
 * light, and draws lighting, shadow passes, halo and overlays in that order. When lighting, shadow
 * depth or darkening is switched off, a clear or a state change takes its place, so that the
 * following steps find what they expect.
 */
#include "scene/shadowfog_scene.h"

#include "app/console_exec.h"
#include "app/working_directory.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "render/renderer.h"
#include "render/texture_options.h"
#include "scene/capabilities.h"
#include "scene/frame_passes.h"
#include "scene/room.h"
#include "scene/technique_timing.h"
#include "scene/technique_views.h"

namespace {
constexpr float PI = 3.14159265358979f;
// The sizes and the flags in LoadTextures equal those in scene_textures.cpp, which prepares the
// same textures.
constexpr std::int32_t VOLUME_TEXTURE_SIZE = 64;
constexpr std::int32_t HALO_TEXTURE_SIZE = 64;
// Built afresh for each lighting pass, so a changed setting shows in the next frame. Views other
// than lighting only and base texture get the fogged mix.
LightingLook lightingLookOf(const TechniqueSettings &t) {
    LightingLook look;
    for (int i = 0; i < 3; ++i)
        look.fogColour[i] = t.fogColour[i];
    look.lightScale = lightCoordinateScale(t);
    look.viewScale = viewCoordinateScale(t);
    look.mix = t.view == VIEW_LIGHTING_ONLY  ? MIX_LIGHT_ONLY
               : t.view == VIEW_BASE_TEXTURE ? MIX_BASE_ONLY
                                             : MIX_FOGGED;
    return look;
}

} // namespace

void ShadowfogScene::GetPixelFormatRequest(PixelFormatRequest &request) {
    // Alpha is needed: the shadow passes keep their running value there.
    request = PixelFormatRequest{8, 8, 8, 8, 16, 0};
}

void ShadowfogScene::ResetCamera() {
    // Near the floor in one corner, facing the room's centre.
    position = Vector3(500.0f, -220.0f, -500.0f);
    pitch = 0.0f;
    yaw = PI / 4.0f;
    roll = 0.0f;
}

bool ShadowfogScene::CheckCapabilities() {
    String message;
    // A true result means something is missing and `message` says what; without a renderer the
    // check runs with zero texture units.
    if (!describeMissingCapabilities(queryCapabilities(renderer ? renderer->nTextureUnits : 0),
                                     message))
        return true;
    platform::messageBox(platform::mainWindow(), message.str, "Missing extensions",
                         platform::MB_OK | platform::MB_ICONERROR);
    // The program ends because of this, so it ends as a failure.
    exitCode = 1;
    return false;
}

void ShadowfogScene::LoadTextures() {
    // A texture that cannot be made stays -1, which binds nothing.
    lightTexture = renderer->addNormalAttenuationTexture3D(VOLUME_TEXTURE_SIZE, TEX_NOMIPMAPS);
    distanceTexture = renderer->addDistanceTexture3D(VOLUME_TEXTURE_SIZE, TEX_NOMIPMAPS);
    baseTexture = renderer->addTexture(dataPath("16tile01.jpg").c_str(), 0);
    bumpTexture = renderer->addTexture(dataPath("16tile01Bump.png").c_str(), TEX_NORMALMAP | TEX_BITS_16);
    fontTexture = renderer->addTexture(dataPath("font2.dds").c_str(), 0);
    haloTexture = renderer->addFalloffTexture(HALO_TEXTURE_SIZE, 0);
}

bool ShadowfogScene::Load() {
    if (!renderer || !CheckCapabilities())
        return false;
    // The textures come before the quads, because appendRoomQuads copies the current baseTexture
    // and bumpTexture into every record.
    LoadTextures();
    // OpenGL returns x, y, width and height, so elements 2 and 3 are the size that
    // UpdateProjection needs.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    clientWidth = viewport[2];
    clientHeight = viewport[3];
    UpdateProjection();
    return appendRoomQuads(quads, baseTexture, bumpTexture);
}

// Load appends to the array, so quads left over here would keep index 6 pointing at a record with
// old texture indices.
void ShadowfogScene::Unload() {
    // Textures go with the renderer; the storage is kept for the next Load.
    quads.clear();
    stopGpuTimers(passTimers);
}

void ShadowfogScene::PreDrawFrame() {
    // keepAspectRatio can change without a resize, so it is compared with the value the projection
    // was last built with.
    if (keepAspectRatio != projectionKeepsAspect)
        UpdateProjection();
    updateTechniqueReadouts(*this);
}

void ShadowfogScene::SetSceneArea(std::int32_t width, std::int32_t height) {
    DemoApp::SetSceneArea(width, height);
    clientWidth = width;
    clientHeight = height;
    UpdateProjection();
}

void ShadowfogScene::OnResize(std::int32_t width, std::int32_t height) {
    DemoApp::OnResize(width, height);
    clientWidth = width;
    clientHeight = height;
    UpdateProjection();
}

void ShadowfogScene::UpdateProjection() {
    // The horizontal field of view stays pi/2; the ratio is height/width.
    // Without a client area yet, or with the preference off, the fixed 4:3.
    projectionKeepsAspect = keepAspectRatio;
    float ratio = 0.75f;
    // A 1280 x 720 area gives 0.5625. The size checks also keep the division away from a zero
    // width.
    if (keepAspectRatio && clientWidth > 0 && clientHeight > 0)
        ratio = static_cast<float>(clientHeight) / static_cast<float>(clientWidth);
    projectionMatrix.setPerspective(PI / 2.0f, ratio, 0.03f, 2000.0f);
}

void ShadowfogScene::SetFreezeLight(bool on) {
    // Only the step from off to on records the time, so a repeated "on" does not move the frozen
    // light. The old flag must be read before it is overwritten below.
    if (on && !technique.freezeLight)
        frozenLightTime = time;
    technique.freezeLight = on;
}

bool ShadowfogScene::DrawFrame() {
    loadCameraMatrices(projectionMatrix, viewMatrix, pitch, yaw, roll, position);
    clearColourOutsideRoom(position);
    beginSceneDepth();
    lightPosition = lightPositionAt(technique.freezeLight ? frozenLightTime : time);
    if (!renderer)
        return true;
    const TechniqueSettings &t = technique;
    if (t.passes[PASS_LIGHTING]) {
        beginGpuPass(passTimers, PASS_LIGHTING);
        drawLightingPass(*renderer, quads, lightTexture, distanceTexture, lightPosition, position,
                         lightingLookOf(t));
        endGpuPass(passTimers);
    } else {
        clearToBlack();
    }
    if (t.view == VIEW_FOG_AMOUNT)
        showAlphaAsGrey(*renderer);
    // Everything below reads quads[6], so at least seven quads must be present. The timed frame is
    // closed on this way out too.
    if (quads.count <= static_cast<std::uint32_t>(CASTER_QUAD)) {
        endGpuFrame(passTimers);
        return true;
    }
    const QuadRecord &caster = quads[CASTER_QUAD];
    // Worked out even when no shadow pass runs, so the stored answer is current in every view.
    cameraInShadow = caster.isCameraInShadow(position, lightPosition);
    if (t.view == VIEW_FINAL || t.view == VIEW_SHADOW_DEPTH)
        DrawShadowPasses(caster);
    // Called whether or not the shadow passes ran, so the halo and the overlays follow the same
    // call in each view.
    endShadowPasses();
    // The two excluded views display alpha values, which a halo drawn on top would cover.
    if (t.passes[PASS_HALO] && t.view != VIEW_FOG_AMOUNT && t.view != VIEW_SHADOW_DEPTH) {
        beginGpuPass(passTimers, PASS_HALO);
        drawHalo(*renderer, haloTexture, viewMatrix, lightPosition, t.fogColour);
        endGpuPass(passTimers);
    }
    DrawOverlays();
    endGpuFrame(passTimers);
    return true;
}

void ShadowfogScene::DrawShadowPasses(const QuadRecord &caster) {
    const TechniqueSettings &t = technique;
    if (t.passes[PASS_SHADOW_DEPTH]) {
        beginGpuPass(passTimers, PASS_SHADOW_DEPTH);
        drawShadowDepthPasses(*renderer, caster, distanceTexture, position, lightPosition,
                              viewCoordinateScale(t));
        endGpuPass(passTimers);
    } else {
        glEnable(GL_CULL_FACE); // which the depth passes would have turned on
    }
    // This view leaves before the darkening, so it shows what the depth passes left in alpha.
    if (t.view == VIEW_SHADOW_DEPTH) {
        showShadowDepth(*renderer, caster, position, lightPosition);
        return;
    }
    chooseDarkeningFaces(caster, position, lightPosition);
    if (t.passes[PASS_DARKENING]) {
        beginGpuPass(passTimers, PASS_DARKENING);
        drawDarkeningPass(*renderer, caster, position, lightPosition);
        endGpuPass(passTimers);
    } else {
        // The colour mask the darkening pass would have put back.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
}

void ShadowfogScene::DrawOverlays() {
    const TechniqueSettings &t = technique;
    // With no overlay asked for, the primary colour and the rest of the OpenGL state stay
    // untouched.
    if (!t.showVolumeEdges && !t.showLightMarker)
        return;
    // The index is valid because DrawFrame returns earlier when the caster is absent.
    if (t.showVolumeEdges)
        drawVolumeEdges(*renderer, quads[CASTER_QUAD], lightPosition);
    if (t.showLightMarker)
        drawLightMarker(*renderer, lightPosition);
    // The primary colour the frame leaves behind.
    glColor3f(t.fogColour[0], t.fogColour[1], t.fogColour[2]);
}

#include "scene/shadowfog_scene.h"

#include "app/working_directory.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "render/renderer.h"
#include "render/texture_options.h"
#include "scene/capabilities.h"
#include "scene/frame_passes.h"
#include "scene/room.h"

namespace {
constexpr float PI = 3.14159265358979f;
constexpr std::int32_t VOLUME_TEXTURE_SIZE = 64;
constexpr std::int32_t HALO_TEXTURE_SIZE = 64;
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
    LoadTextures();
    // Set only here: a window of another shape is stretched.
    projectionMatrix.setPerspective(PI / 2.0f, 0.75f, 0.03f, 2000.0f);
    return appendRoomQuads(quads, baseTexture, bumpTexture);
}

void ShadowfogScene::Unload() {
    // Textures go with the renderer; the storage is kept for the next Load.
    quads.clear();
}

bool ShadowfogScene::DrawFrame() {
    loadCameraMatrices(projectionMatrix, viewMatrix, pitch, yaw, roll, position);
    beginSceneDepth();
    lightPosition = lightPositionAt(time);
    if (!renderer)
        return true;
    drawLightingPass(*renderer, quads, lightTexture, distanceTexture, lightPosition, position);
    if (quads.count <= static_cast<std::uint32_t>(CASTER_QUAD))
        return true;
    const QuadRecord &caster = quads[CASTER_QUAD];
    drawShadowDepthPasses(*renderer, caster, distanceTexture, position, lightPosition);
    chooseDarkeningFaces(caster, position, lightPosition);
    drawDarkeningPass(*renderer, caster, position, lightPosition);
    drawHalo(*renderer, haloTexture, viewMatrix, lightPosition);
    return true;
}

/*
 * Prepares the scene's six textures, either directly or on a worker thread whose result is
 * collected later. start() launches the worker and take() joins it; until that join only the
 * worker touches `made`, so no lock is needed. Both are meant to be called from the same thread.
 */
#include "scene/scene_textures.h"

#include <system_error>
#include <utility>

#include "render/texture_options.h"

namespace {
constexpr std::int32_t VOLUME_TEXTURE_SIZE = 64;
constexpr std::int32_t HALO_TEXTURE_SIZE = 64;
} // namespace

SceneTextures prepareSceneTextures(const SceneTextureFiles &files, bool rgbOrder) {
    SceneTextures t;
    t.light = prepareNormalAttenuationVolume(VOLUME_TEXTURE_SIZE, TEX_NOMIPMAPS, rgbOrder);
    t.distance = prepareDistanceVolume(VOLUME_TEXTURE_SIZE, TEX_NOMIPMAPS);
    t.base = prepareTextureFile(files.base.c_str(), 0, rgbOrder);
    t.bump = prepareTextureFile(files.bump.c_str(), TEX_NORMALMAP | TEX_BITS_16, rgbOrder);
    t.font = prepareTextureFile(files.font.c_str(), 0, rgbOrder);
    t.halo = prepareFalloffTexture(HALO_TEXTURE_SIZE, 0, rgbOrder);
    return t;
}

void SceneTexturePreparation::start(const SceneTextureFiles &files, bool rgbOrder) {
    if (worker.joinable()) return;
    madeRgbOrder = rgbOrder;
    try {
        // The paths are captured by value, so the caller's strings may go away. `this` is captured
        // too, so the object must outlive the worker.
        worker = std::thread([this, files, rgbOrder] { made = prepareSceneTextures(files, rgbOrder); });
    } catch (const std::system_error &) {
        // No thread (a tight address-space limit, say): Load prepares them.
    }
}

SceneTextures SceneTexturePreparation::take(const SceneTextureFiles &files, bool rgbOrder) {
    if (!worker.joinable()) return prepareSceneTextures(files, rgbOrder);
    worker.join();
    // Only rgbOrder is compared, so the files must be the ones given to start().
    if (madeRgbOrder != rgbOrder) {
        made = SceneTextures{};
        return prepareSceneTextures(files, rgbOrder);
    }
    return std::exchange(made, SceneTextures{});
}

SceneTexturePreparation::~SceneTexturePreparation() {
    // Destroying a std::thread that is still joinable would terminate the program.
    if (worker.joinable()) worker.join();
}

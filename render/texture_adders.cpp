#include <string>

#include "image/image.h"
#include "platform/last_error.h"
#include "render/renderer.h"
#include "render/texture_options.h"
#include "render/texture_preparation.h"

namespace {

Texture blankTexture(std::int32_t type, void *image, std::uint32_t options) {
    Texture t{};
    t.type = type;
    t.images[0] = image;
    t.clampS = (options & TEX_CLAMP_S) != 0;
    t.clampT = (options & TEX_CLAMP_T) != 0;
    t.nearest = (options & TEX_NEAREST) != 0;
    return t;
}

// Creates, uploads and stores a filled record; on a refused upload the
// library object goes again and the caller frees the image.
bool storeTexture(Renderer &renderer, Texture &record, std::int32_t &index) {
    renderer.createTexture(record);
    if (!renderer.uploadTexture(record)) {
        renderer.destroyTexture(record);
        return false;
    }
    // insertTexture owns the record from here, also when it fails.
    index = renderer.insertTexture(record);
    return true;
}

} // namespace

std::int32_t Renderer::addPrepared(PreparedTexture &&prepared) {
    // A data file that did not come with the program is worth a line.
    if (!prepared.failure.empty()) platform::reportLastingError(prepared.failure);
    const std::uint32_t options = prepared.options;
    Texture record{};
    if (prepared.volume) {
        record = blankTexture(TEXTURE_3D, prepared.volume, options);
        record.clampR = (options & TEX_CLAMP_R) != 0;
    } else if (prepared.image) {
        record = blankTexture(TEXTURE_2D, prepared.image, options);
        record.precision = texturePrecision(options);
    } else {
        return -1;
    }
    std::int32_t index = -1;
    if (!storeTexture(*this, record, index)) return -1; // the prepared images go with it
    prepared.image = nullptr;
    prepared.volume = nullptr;
    return index;
}

std::int32_t Renderer::addTexture(Image *image, std::uint32_t options) {
    return addPrepared(prepareTextureImage(image, options, rgbOrder));
}

std::int32_t Renderer::addTexture(const char *fileName, std::uint32_t options) {
    return addPrepared(prepareTextureFile(fileName, options, rgbOrder));
}

std::int32_t Renderer::addTexture3D(VolumeImage *image, std::uint32_t options) {
    return addPrepared(prepareTextureVolume(image, options));
}

std::int32_t Renderer::addFalloffTexture(std::int32_t size, std::uint32_t options) {
    return addPrepared(prepareFalloffTexture(size, options, rgbOrder));
}

std::int32_t Renderer::addDistanceTexture3D(std::int32_t size, std::uint32_t options) {
    return addPrepared(prepareDistanceVolume(size, options));
}

std::int32_t Renderer::addNormalAttenuationTexture3D(std::int32_t size, std::uint32_t options) {
    return addPrepared(prepareNormalAttenuationVolume(size, options, rgbOrder));
}

/*
 * Turns a picture file, a caller's image or volume, or generated pixels into a PreparedTexture,
 * which owns the result until it is uploaded. The file and fall-off routes go on through
 * prepareTextureImage and the generated volumes through prepareTextureVolume, where most option
 * bits are acted on. When there is no image or volume to hand over, the record comes back with
 * both pointers null, and only a named file that did not load adds a failure text. Buffers and
 * images pass on as raw pointers, so an early return frees what it still holds.
 */
#include "render/texture_preparation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <utility>

#include "image/image.h"
#include "image/image_io.h"
#include "platform/memory_limit.h"
#include "platform/thread.h"
#include "render/procedural_textures.h"
#include "render/texture_options.h"

namespace {

// Why a texture file did not load, naming the file by its full path.
std::string textureLoadFailure(const char *fileName) {
    namespace fs = std::filesystem;
    // With an error code passed in, both calls report here instead of throwing filesystem_error.
    // status() overwrites what absolute() left, so the test further down sees the result of
    // status().
    std::error_code error;
    fs::path path = fs::absolute(fileName, error);
    if (!error) path = path.lexically_normal();
    const fs::file_status status = fs::status(path, error);
    std::string why;
    // Asked first, because such a file passes the checks below and would end up reported as not
    // being a picture.
    if (imageFileError() == ENOMEM) {
        why = std::strerror(ENOMEM); // a good file, and no memory for its pixels
    } else if (error) {
        why = error.message();
    } else if (!fs::is_regular_file(status)) {
        why = "not a regular file";
    } else if (std::FILE *file = std::fopen(path.c_str(), "rb")) {
        std::fclose(file);
        why = "not a picture the image readers take";
    } else {
        why = std::strerror(errno);
    }
    return "cannot load texture \"" + path.string() + "\": " + why;
}

// Takes over `pixels`, a cube of `size` voxels a side: they go into the volume, or are freed if it
// cannot be allocated. Null pixels give an empty record, so callers pass a generator's result on
// unchecked.
PreparedTexture generatedVolume(unsigned char *pixels, std::int32_t size, int components,
                                std::uint32_t options) {
    if (!pixels) return {};
    VolumeImage *volume = new (std::nothrow) VolumeImage();
    if (!volume) {
        imageFree(pixels);
        return {};
    }
    volume->setPixels(pixels, size, size, size, components, true, false);
    return prepareTextureVolume(volume, options | TEX_CLAMP_S | TEX_CLAMP_T | TEX_CLAMP_R);
}

} // namespace

// The source is left with null pointers, so its destructor frees nothing and each object keeps a
// single owner.
PreparedTexture::PreparedTexture(PreparedTexture &&other) noexcept
    : image(std::exchange(other.image, nullptr)), volume(std::exchange(other.volume, nullptr)),
      options(other.options), failure(std::move(other.failure)) {}

PreparedTexture &PreparedTexture::operator=(PreparedTexture &&other) noexcept {
    // Moving a record onto itself would otherwise delete its objects and then keep pointers to
    // them.
    if (this != &other) {
        delete image;
        delete volume;
        image = std::exchange(other.image, nullptr);
        volume = std::exchange(other.volume, nullptr);
        options = other.options;
        failure = std::move(other.failure);
    }
    return *this;
}

// After a successful upload addPrepared has set both pointers to null, and deleting null does
// nothing.
PreparedTexture::~PreparedTexture() {
    delete image;
    delete volume;
}

PreparedTexture prepareTextureImage(Image *image, std::uint32_t options, bool rgbOrder) {
    PreparedTexture prepared;
    prepared.options = options;
    if (!image) return prepared;
    if (options & TEX_NORMALMAP) {
        // Heights come from a single channel, so other formats are reduced first. The mip chain
        // follows the conversion, so its levels are made from normals, not from heights.
        if (image->getFormat() != FORMAT_I8) image->toGrayscale(rgbOrder, false);
        image->toNormalMap(rgbOrder);
        image->createMipMaps();
    }
    // Comes after the chain is built, because the alpha depends on the mip level.
    if (options & TEX_LEVELALPHA) image->addLevelAlpha();
    prepared.image = image;
    return prepared;
}

PreparedTexture prepareTextureFile(const char *fileName, std::uint32_t options, bool rgbOrder) {
    Image *image = new (std::nothrow) Image();
    if (!image) return {};
    // A normal map gets its chain later, in prepareTextureImage, so loading only reserves it;
    // other pictures get theirs while loading.
    const int mipMaps = (options & TEX_NORMALMAP) ? MIPMAPS_RESERVE : MIPMAPS_GENERATE;
    // textureLoadFailure tests this error for ENOMEM, which must come from this load and not from
    // an earlier one.
    clearImageFileError();
    // Named if memory runs out on the way (platform/memory_limit.h); the
    // line names what the main thread makes, which a worker leaves alone.
    const bool named = platform::isMainThread();
    // Put back on both returns below, so whatever was being made around this call is named again.
    const char *before = platform::making();
    static thread_local std::string making;
    making = std::string("texture \"") + (fileName ? fileName : "") + "\"";
    if (named) platform::setMaking(making.c_str());
    // A null name never reaches loadImage; it ends as a failed record without a text.
    if (!fileName || !image->loadImage(fileName, rgbOrder, mipMaps)) {
        delete image;
        if (named) platform::setMaking(before);
        PreparedTexture failed;
        failed.options = options;
        // A data file that did not come with the program is worth a line.
        if (fileName) failed.failure = textureLoadFailure(fileName);
        return failed;
    }
    // Runs while the name is still set, so running out of memory during the conversion is also
    // reported under this texture.
    PreparedTexture prepared = prepareTextureImage(image, options, rgbOrder);
    if (named) platform::setMaking(before);
    return prepared;
}

PreparedTexture prepareTextureVolume(VolumeImage *volume, std::uint32_t options) {
    PreparedTexture prepared;
    prepared.options = options;
    if (!volume) return prepared;
    if (!(options & TEX_NOMIPMAPS)) volume->createMipMaps();
    prepared.volume = volume;
    return prepared;
}

PreparedTexture prepareFalloffTexture(std::int32_t size, std::uint32_t options, bool rgbOrder) {
    unsigned char *pixels = makeFalloffPixels(size);
    if (!pixels) return {};
    Image *image = new (std::nothrow) Image();
    if (!image) {
        imageFree(pixels);
        return {};
    }
    image->setPixels(pixels, size, size, FORMAT_I8, true, false);
    // prepareTextureImage builds a chain only for normal maps, so the plain fall-off gets its
    // chain here, before any level alpha is added.
    if (!(options & TEX_NOMIPMAPS)) image->createMipMaps();
    return prepareTextureImage(image, options, rgbOrder);
}

PreparedTexture prepareDistanceVolume(std::int32_t size, std::uint32_t options) {
    return generatedVolume(makeDistancePixels(size), size, 1, options);
}

PreparedTexture prepareNormalAttenuationVolume(std::int32_t size, std::uint32_t options,
                                               bool rgbOrder) {
    return generatedVolume(makeNormalAttenuationPixels(size, rgbOrder), size, 4, options);
}

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>

#include "image/image.h"
#include "image/image_io.h"
#include "platform/last_error.h"
#include "platform/memory_limit.h"
#include "render/procedural_textures.h"
#include "render/renderer.h"
#include "render/texture_options.h"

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

// Why a texture file did not load, naming the file by its full path.
std::string textureLoadFailure(const char *fileName) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path path = fs::absolute(fileName, error);
    if (!error) path = path.lexically_normal();
    const fs::file_status status = fs::status(path, error);
    std::string why;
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

} // namespace

std::int32_t Renderer::addTexture(Image *image, std::uint32_t options) {
    if (!image) return -1;
    Texture record = blankTexture(TEXTURE_2D, image, options);
    record.precision = texturePrecision(options);
    if (options & TEX_NORMALMAP) {
        if (image->getFormat() != FORMAT_I8) image->toGrayscale(rgbOrder, false);
        image->toNormalMap(rgbOrder);
        image->createMipMaps();
    }
    if (options & TEX_LEVELALPHA) image->addLevelAlpha();

    std::int32_t index = -1;
    if (!storeTexture(*this, record, index)) {
        delete image;
        return -1;
    }
    return index;
}

std::int32_t Renderer::addTexture(const char *fileName, std::uint32_t options) {
    Image *image = new (std::nothrow) Image();
    if (!image) return -1;
    int mipMaps = (options & TEX_NORMALMAP) ? MIPMAPS_RESERVE : MIPMAPS_GENERATE;
    clearImageFileError();
    // Named if memory runs out on the way (platform/memory_limit.h).
    const char *before = platform::making();
    static thread_local std::string making;
    making = std::string("texture \"") + (fileName ? fileName : "") + "\"";
    platform::setMaking(making.c_str());
    if (!fileName || !image->loadImage(fileName, rgbOrder, mipMaps)) {
        delete image;
        platform::setMaking(before);
        // A data file that did not come with the program is worth a line.
        if (fileName) platform::reportLastingError(textureLoadFailure(fileName));
        return -1;
    }
    const std::int32_t index = addTexture(image, options);
    platform::setMaking(before);
    return index;
}

std::int32_t Renderer::addTexture3D(VolumeImage *image, std::uint32_t options) {
    if (!image) return -1;
    if (!(options & TEX_NOMIPMAPS)) image->createMipMaps();
    Texture record = blankTexture(TEXTURE_3D, image, options);
    record.clampR = (options & TEX_CLAMP_R) != 0;

    std::int32_t index = -1;
    if (!storeTexture(*this, record, index)) {
        delete image;
        return -1;
    }
    return index;
}

std::int32_t Renderer::addFalloffTexture(std::int32_t size, std::uint32_t options) {
    unsigned char *pixels = makeFalloffPixels(size);
    if (!pixels) return -1;
    Image *image = new (std::nothrow) Image();
    if (!image) {
        imageFree(pixels);
        return -1;
    }
    image->setPixels(pixels, size, size, FORMAT_I8, true, false);
    if (!(options & TEX_NOMIPMAPS)) image->createMipMaps();
    return addTexture(image, options);
}

// Hands a generated volume to addTexture3D, clamped in all three directions
// so the field does not wrap at its faces.
static std::int32_t addGeneratedVolume(Renderer &renderer, unsigned char *pixels, std::int32_t size,
                                       int components, std::uint32_t options) {
    if (!pixels) return -1;
    VolumeImage *volume = new (std::nothrow) VolumeImage();
    if (!volume) {
        imageFree(pixels);
        return -1;
    }
    volume->setPixels(pixels, size, size, size, components, true, false);
    return renderer.addTexture3D(volume, options | TEX_CLAMP_S | TEX_CLAMP_T | TEX_CLAMP_R);
}

std::int32_t Renderer::addDistanceTexture3D(std::int32_t size, std::uint32_t options) {
    return addGeneratedVolume(*this, makeDistancePixels(size), size, 1, options);
}

std::int32_t Renderer::addNormalAttenuationTexture3D(std::int32_t size, std::uint32_t options) {
    return addGeneratedVolume(*this, makeNormalAttenuationPixels(size, rgbOrder), size, 4, options);
}

#include "programs/texview/picture.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "foundation/regular_file.h"
#include "image/image.h"
#include "image/image_io.h"
#include "render/renderer.h"
#include "render/texture_options.h"
#include "programs/texview/picture_list.h"

namespace {

// Why the last read of `path` failed, in words.
std::string readProblem() {
    if (const int error = imageFileError())
        return error == FILE_NOT_REGULAR ? "not a regular file" : std::strerror(error);
    switch (imageReadFault()) {
    case READ_FAULT_NOT_ITS_TYPE: return "not a picture of the type its name says";
    case READ_FAULT_CUT_SHORT: return "cut short: the file ends before its picture does";
    case READ_FAULT_LAYOUT: return "a layout the reader does not take: " + imageReadLayout();
    default: return "damaged: not a picture the image readers take";
    }
}

// Face `face` of the file, all its stored levels; null with the reason in
// problem.
Image *readFace(const std::string &path, bool rgbOrder, int face, std::string &problem) {
    Image *image = new Image;
    clearImageFileError();
    const bool dds = hasExtension(path.c_str(), ".dds");
    const bool read = dds ? image->loadDDSFace(path.c_str(), rgbOrder, true, face)
                          : image->loadImage(path.c_str(), rgbOrder, MIPMAPS_NONE);
    if (read) return image;
    if (isPictureName(path)) problem = readProblem();
    else if (access(path.c_str(), F_OK) != 0) problem = std::strerror(errno);
    else problem = "not a file ending the image readers know";
    delete image;
    return nullptr;
}

// Grey pixels as RGB: the renderer takes grey for intensity, whose alpha is
// the grey too, where a grey picture is opaque. Null when memory runs out.
Image *greyAsRGB(Image *grey) {
    Image *rgb = new Image;
    if (!rgb->create(grey->getWidth(), grey->getHeight(), FORMAT_RGB8, grey->getMipMapCount() > 1)) {
        delete rgb;
        return nullptr;
    }
    rgb->nMipMaps = grey->getMipMapCount();
    for (int level = 0; level < rgb->nMipMaps; level++) {
        const unsigned char *from = grey->getPixels(level);
        unsigned char *to = rgb->getPixels(level);
        const size_t count = size_t(grey->getWidth(level)) * size_t(grey->getHeight(level));
        for (size_t i = 0; i < count; i++) to[3 * i] = to[3 * i + 1] = to[3 * i + 2] = from[i];
    }
    return rgb;
}

} // namespace

Picture loadPicture(Renderer &renderer, const std::string &path) {
    Picture picture;
    picture.path = path;
    DdsContents contents;
    const bool dds = hasExtension(path.c_str(), ".dds") && readDDSContents(path.c_str(), contents);
    const int faces = dds ? contents.faces : 1;
    for (int face = 0; face < faces; face++) {
        Image *image = readFace(path, renderer.rgbOrder, face, picture.problem);
        if (!image) break;
        if (face == 0) {
            picture.width = image->getWidth();
            picture.height = image->getHeight();
            picture.levels = image->getMipMapCount();
            picture.format = describeFormat(image->getFormat());
            // BC4 and BC5 come decoded: the readout says what the file holds.
            if (dds && picture.format.find(contents.storedFormat) == std::string::npos)
                picture.format += std::string("\nstored as ") + contents.storedFormat;
        }
        if (image->getFormat() == FORMAT_I8) {
            Image *rgb = greyAsRGB(image);
            delete image;
            if (!(image = rgb)) {
                picture.problem = std::strerror(ENOMEM);
                break;
            }
        }
        // The renderer owns the image from here; its filters are the view's.
        picture.textures[face] = renderer.addTexture(image, TEX_NEAREST | TEX_CLAMP_S | TEX_CLAMP_T);
        if (picture.textures[face] < 0) {
            picture.problem = "the OpenGL driver did not take its pixels";
            break;
        }
    }
    if (!picture.problem.empty()) releasePicture(renderer, picture);
    else picture.faces = faces;
    return picture;
}

void releasePicture(Renderer &renderer, Picture &picture) {
    for (std::int32_t &texture : picture.textures) {
        renderer.deleteTexture(texture);
        texture = -1;
    }
}

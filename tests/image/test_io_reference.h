#pragma once

// Reference decoders for the reader tests: ImageMagick's convert, and
// stb_image where it is built in. Each gives RGBA bytes, rows top first.

#include <string>

#include "tests/image/test_io_util.h"

#ifdef SHADOWFOG_HAVE_STB
#include <stb/stb_image.h>
#endif

// False when convert refuses the file.
inline bool imageMagickRGBA(const std::string &path, const TempFolder &dir, Bytes &rgba) {
    std::string ref = dir.file("reference.rgba");
    std::remove(ref.c_str());
    if (runCommand("convert '" + path + "' -depth 8 rgba:'" + ref + "' 2>/dev/null") != 0)
        return false;
    rgba = readBytes(ref);
    return !rgba.empty();
}

inline bool haveStbImage() {
#ifdef SHADOWFOG_HAVE_STB
    return true;
#else
    return false;
#endif
}

// False when stb_image refuses the file (or is not built in).
inline bool stbRGBA(const std::string &path, Bytes &rgba) {
#ifdef SHADOWFOG_HAVE_STB
    int w = 0, h = 0, n = 0;
    unsigned char *pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!pixels) return false;
    rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return true;
#else
    (void)path;
    (void)rgba;
    return false;
#endif
}

// A loaded 8-bit image as RGBA, red first (it must have been loaded so);
// opaque where it has no alpha.
inline Bytes asRGBA(const Image &image) {
    Bytes base = baseLevel(image);
    if (image.format == FORMAT_RGBA8) return base;
    int channels = image.format == FORMAT_RGB8 ? 3 : 1;
    Bytes rgba;
    rgba.reserve(base.size() / size_t(channels) * 4);
    for (size_t i = 0; i + size_t(channels) <= base.size(); i += size_t(channels)) {
        for (int c = 0; c < 3; c++)
            rgba.push_back(base[i + size_t(channels == 3 ? c : 0)]);
        rgba.push_back(255);
    }
    return rgba;
}

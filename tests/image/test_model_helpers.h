/*
 * Builds an image from the bytes of its levels and copies single levels back out, so tests can
 * compare them.
 */
#pragma once

#include <cstring>
#include <vector>

#include "image/image.h"

// Fills `img` (owned buffer) with `levels` stored levels whose bytes are `bytes`.
inline void makeTestImage(Image &img, int w, int h, int format,
                          const std::vector<unsigned char> &bytes, int levels = 1) {
    ASSERT_TRUE(img.create(w, h, format, levels > 1));
    // create leaves the count at 0, and levelBytes can reach the stored levels only once it is
    // set.
    img.nMipMaps = levels;
    ASSERT_EQ(bytes.size(), img.getMipMappedSize(0, levels, 0));
    std::memcpy(img.pixels, bytes.data(), bytes.size());
}

inline std::vector<unsigned char> levelBytes(const Image &img, int level) {
    const unsigned char *p = img.getPixels(level);
    return std::vector<unsigned char>(p, p + img.getMipMappedSize(level, 1, 0));
}

/*
 * Resizes a picture's buffer whether it is owned or borrowed, and clamps level counts for the
 * loops that walk it.
 */
#include "image/image_processing_buffer.h"

#include <cstring>

#include "image/image.h"

bool resizeOwnedBuffer(unsigned char **pixels, bool *ownsPixels, size_t bytes, size_t keep) {
    if (*ownsPixels) {
        unsigned char *grown = imageRealloc(*pixels, bytes);
        if (!grown) return false;
        *pixels = grown;
        return true;
    }
    unsigned char *copy = imageAlloc(bytes);
    if (!copy) return false;
    // A shrinking buffer takes just `bytes` bytes, even when `keep` is larger.
    if (*pixels) std::memcpy(copy, *pixels, keep < bytes ? keep : bytes);
    *pixels = copy;
    *ownsPixels = true;
    return true;
}

int storedLevelCount(int nMipMaps, int fullChain) {
    if (nMipMaps < 0) return 0;
    return nMipMaps < fullChain ? nMipMaps : fullChain;
}

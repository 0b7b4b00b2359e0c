/*
 * Rewrites the pixels of an Image as grey, as a normal map or with an alpha that falls from level
 * to level. The stored levels, limited by storedLevelCount, are walked as one contiguous run. Grey
 * conversion works in place, while the other two fill a new buffer and swap it in once it is
 * complete, so a refusal leaves the image as it was. A normal map needs FORMAT_I8 input, which
 * toGrayscale produces.
 */
#include <cstdint>
#include <cstring>
#include <vector>

#include "image/image.h"
#include "image/image_processing.h"
#include "image/image_processing_buffer.h"

bool Image::toGrayscale(bool rgbOrder, bool shrink) {
    if ((format != FORMAT_RGB8 && format != FORMAT_RGBA8) || !pixels) return false;
    const int c = getBytesPerPixel(format);
    const int red = rgbOrder ? 0 : 2, blue = 2 - red;
    const size_t count = getPixelCount(0, storedLevelCount(nMipMaps, computeMipMapCount()));
    // In place: pixel i is written to byte i, never ahead of what is read.
    const unsigned char *src = pixels;
    // The weights add up to 256, so white stays 255 and pure red gives (77 * 255 + 128) >> 8 = 77.
    for (size_t i = 0; i < count; i++, src += c)
        pixels[i] =
            static_cast<unsigned char>((77 * src[red] + 151 * src[1] + 28 * src[blue] + 128) >> 8);
    format = FORMAT_I8;
    // A borrowed buffer keeps its size: it is not ours to reallocate.
    if (shrink && ownsPixels) {
        unsigned char *smaller = imageRealloc(pixels, count);
        // A failed shrink is no error: the larger buffer stays, and its first `count` bytes
        // already hold the grey pixels.
        if (smaller) pixels = smaller;
    }
    return true;
}

namespace {

// 1/sqrt(s) by the bit-level first guess and one Newton step.
float approxInverseSqrt(float s) {
    int32_t bits;
    std::memcpy(&bits, &s, 4);
    bits = 0x5F3759DF - (bits >> 1);
    float y;
    std::memcpy(&y, &bits, 4);
    return y * (1.5f - 0.5f * s * y * y);
}

// One level of a tiling height map to normals.
void heightsToNormals(const unsigned char *src, int w, int h, bool rgbOrder, unsigned char *dst) {
    const int xi = rgbOrder ? 0 : 2, zi = 2 - xi;
    // Wrapped neighbour columns, computed once per level.
    std::vector<int> lefts(w), rights(w);
    for (int x = 0; x < w; x++) {
        // Adding w before the modulo keeps column 0 from going negative. With w = 1 both
        // neighbours are the pixel itself, so the slope is 0.
        lefts[x] = (x + w - 1) % w;
        rights[x] = (x + 1) % w;
    }
    for (int y = 0; y < h; y++) {
        const unsigned char *up = src + size_t((y + h - 1) % h) * w;
        const unsigned char *mid = src + size_t(y) * w;
        const unsigned char *down = src + size_t((y + 1) % h) * w;
        for (int x = 0; x < w; x++) {
            const int l = lefts[x], r = rights[x];
            const int left = up[l] + 2 * mid[l] + down[l];
            const int right = up[r] + 2 * mid[r] + down[r];
            const int top = up[l] + 2 * up[x] + up[r];
            const int bottom = down[l] + 2 * down[x] + down[r];
            unsigned char n[3];
            sobelToNormal(left - right, top - bottom, n);
            dst[xi] = n[0];
            dst[1] = n[1];
            dst[zi] = n[2];
            dst += 3;
        }
    }
}

} // namespace

void sobelToNormal(int l, int m, unsigned char out[3]) {
    // 65536 is 256 squared, the fixed Z part of the vector, and it keeps s above zero for the
    // inverse root. A flat spot has s = 65536 and u = 4073, a little under the exact 4080, which
    // gives 127, 127, 254.
    const float s = float(l * l + m * m + 65536);
    const int u = int(approxInverseSqrt(s) * 1044480.0f);
    out[0] = static_cast<unsigned char>((u * l + 1044480) >> 13);
    out[1] = static_cast<unsigned char>((u * m + 1044480) >> 13);
    out[2] = static_cast<unsigned char>((u + 4080) >> 5);
}

bool Image::toNormalMap(bool rgbOrder) {
    if (format != FORMAT_I8 || !pixels || width < 1 || height < 1) return false;
    const int levels = storedLevelCount(nMipMaps, computeMipMapCount());
    const size_t bytes = getMipMappedSize(0, levels, FORMAT_RGB8);
    unsigned char *out = bytes ? imageAlloc(bytes) : nullptr;
    if (!out) return false;
    size_t srcOffset = 0, dstOffset = 0;
    for (int i = 0; i < levels; i++) {
        const int w = getWidth(i), h = getHeight(i);
        heightsToNormals(pixels + srcOffset, w, h, rgbOrder, out + dstOffset);
        srcOffset += size_t(w) * h;
        dstOffset += size_t(w) * h * 3;
    }
    // The old heights are released after the last level has been read from them, and before
    // `pixels` takes the new buffer.
    freePixels();
    pixels = out;
    format = FORMAT_RGB8;
    nMipMaps = levels;
    return true;
}

bool Image::addLevelAlpha() {
    if ((format != FORMAT_RGB8 && format != FORMAT_RGBA8) || !pixels) return false;
    const int levels = storedLevelCount(nMipMaps, computeMipMapCount());
    // A single level would make the divisor levels - 1 below zero-valued.
    if (levels <= 1) return false;
    const size_t bytes = getMipMappedSize(0, levels, FORMAT_RGBA8);
    unsigned char *out = bytes ? imageAlloc(bytes) : nullptr;
    if (!out) return false;
    const int c = getBytesPerPixel(format);
    const unsigned char *src = pixels;
    unsigned char *dst = out;
    for (int level = 0; level < levels; level++) {
        // Five levels get 255, 192, 128, 64 and 0: the quotient is cut to an integer before the
        // subtraction, as 63.75 to 63 at level 1.
        const auto alpha =
            static_cast<unsigned char>(255 - int(double(level) * 255.0 / double(levels - 1)));
        const size_t count = size_t(getWidth(level)) * getHeight(level);
        for (size_t i = 0; i < count; i++, src += c, dst += 4) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = alpha;
        }
    }
    freePixels();
    pixels = out;
    format = FORMAT_RGBA8;
    nMipMaps = levels;
    return true;
}

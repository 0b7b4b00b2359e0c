/*
 * Builds the whole mip chain of a picture or a volume by averaging each level into the next. Both
 * createMipMaps methods first bring the buffer to the size of the full chain, then walk it from
 * the base, where the level just written becomes the source of the next. Levels lie back to back,
 * so a level starts where the one before it ends. The helpers and the walking loops must agree on
 * sizes: a side is halved rounding down and stays at 1.
 */
#include <cstdint>
#include <cstring>

#include "image/image.h"
#include "image/image_processing_buffer.h"
#include "image/little_endian.h"

namespace {

// One box-filtered level of an 8-bit format with C channels. In a dimension
// of size 1 the same source pixel is used twice.
template <int C> void halveBytes(const unsigned char *src, int w, int h, unsigned char *dst) {
    // An odd side drops its last column or row: w = 5 gives ow = 2, made from columns 0 to 3.
    const int ow = w > 1 ? w / 2 : 1, oh = h > 1 ? h / 2 : 1;
    const size_t rowBytes = size_t(w) * C;
    const int dx = w > 1 ? C : 0;
    for (int y = 0; y < oh; y++) {
        const unsigned char *r0 = src + size_t(h > 1 ? 2 * y : y) * rowBytes;
        const unsigned char *r1 = h > 1 ? r0 + rowBytes : r0;
        unsigned char *out = dst + size_t(y) * ow * C;
        for (int x = 0; x < ow; x++) {
            const int i = (w > 1 ? 2 * x : x) * C;
            // The added 2 rounds to nearest: 1, 2, 2, 2 sum to 7 and give 9 >> 2 = 2.
            for (int k = 0; k < C; k++)
                out[x * C + k] = static_cast<unsigned char>(
                    (r0[i + k] + r0[i + dx + k] + r1[i + k] + r1[i + dx + k] + 2) >> 2);
        }
    }
}

template <int C>
void halveFloats(const unsigned char *srcBytes, int w, int h, unsigned char *dstBytes) {
    const int ow = w > 1 ? w / 2 : 1, oh = h > 1 ? h / 2 : 1;
    const int dx = w > 1 ? C : 0;
    for (int y = 0; y < oh; y++) {
        const size_t sy = size_t(h > 1 ? 2 * y : y);
        const size_t dy = h > 1 ? size_t(w) * C : 0;
        for (int x = 0; x < ow; x++) {
            // Indices count floats here, and the factor 4 turns them into bytes at each copy.
            // memcpy is used because the byte buffers promise no float alignment.
            const size_t i = (sy * w + size_t(w > 1 ? 2 * x : x)) * C;
            for (int k = 0; k < C; k++) {
                float a, b, c, d;
                std::memcpy(&a, srcBytes + 4 * (i + k), 4);
                std::memcpy(&b, srcBytes + 4 * (i + dx + k), 4);
                std::memcpy(&c, srcBytes + 4 * (i + dy + k), 4);
                std::memcpy(&d, srcBytes + 4 * (i + dy + dx + k), 4);
                float v = (a + (b + c + d)) * 0.25f;
                std::memcpy(dstBytes + 4 * ((size_t(y) * ow + x) * C + k), &v, 4);
            }
        }
    }
}

void halve565(const unsigned char *src, int w, int h, unsigned char *dst) {
    const int ow = w > 1 ? w / 2 : 1, oh = h > 1 ? h / 2 : 1;
    const size_t dx = w > 1 ? 2 : 0, dy = h > 1 ? size_t(w) * 2 : 0;
    for (int y = 0; y < oh; y++) {
        for (int x = 0; x < ow; x++) {
            const unsigned char *p =
                src + (size_t(h > 1 ? 2 * y : y) * w + size_t(w > 1 ? 2 * x : x)) * 2;
            unsigned a = readLE16(p), b = readLE16(p + dx), c = readLE16(p + dy),
                     d = readLE16(p + dy + dx);
            // The fields are summed apart so that no carry spills into a neighbour. Unlike
            // halveBytes, the division rounds down: 31, 31, 31, 30 give 123 / 4 = 30.
            unsigned r = ((a >> 11) + (b >> 11) + (c >> 11) + (d >> 11)) / 4;
            unsigned g =
                (((a >> 5) & 63) + ((b >> 5) & 63) + ((c >> 5) & 63) + ((d >> 5) & 63)) / 4;
            unsigned bl = ((a & 31) + (b & 31) + (c & 31) + (d & 31)) / 4;
            unsigned v = r << 11 | g << 5 | bl;
            unsigned char *out = dst + (size_t(y) * ow + x) * 2;
            // Low byte first, the order in which readLE16 reads this level back as the next
            // source.
            out[0] = static_cast<unsigned char>(v);
            out[1] = static_cast<unsigned char>(v >> 8);
        }
    }
}

void halveLevel(int format, const unsigned char *src, int w, int h, unsigned char *dst) {
    switch (format) {
    case FORMAT_I8:
        halveBytes<1>(src, w, h, dst);
        break;
    case FORMAT_RGB8:
        halveBytes<3>(src, w, h, dst);
        break;
    case FORMAT_RGBA8:
        halveBytes<4>(src, w, h, dst);
        break;
    case FORMAT_I32F:
        halveFloats<1>(src, w, h, dst);
        break;
    case FORMAT_RGB32F:
        halveFloats<3>(src, w, h, dst);
        break;
    case FORMAT_RGBA32F:
        halveFloats<4>(src, w, h, dst);
        break;
    case FORMAT_RGB565:
        halve565(src, w, h, dst);
        break;
    default:
        break;
    }
}

// One level of a volume: 2x2x2 box of bytes, (sum + 4) / 8.
void halveVolume(const unsigned char *src, int w, int h, int d, int c, unsigned char *dst) {
    const int ow = w > 1 ? w / 2 : 1, oh = h > 1 ? h / 2 : 1, od = d > 1 ? d / 2 : 1;
    // A zero step makes both samples along a side of 1 the same, so there are eight terms for any
    // shape and the divisor stays right. A 2 x 2 x 1 box counts its four values twice.
    const size_t dx = w > 1 ? size_t(c) : 0;
    const size_t dy = h > 1 ? size_t(w) * c : 0;
    const size_t dz = d > 1 ? size_t(w) * h * c : 0;
    for (int z = 0; z < od; z++)
        for (int y = 0; y < oh; y++)
            for (int x = 0; x < ow; x++) {
                const size_t sx = size_t(w > 1 ? 2 * x : x), sy = size_t(h > 1 ? 2 * y : y),
                             sz = size_t(d > 1 ? 2 * z : z);
                const unsigned char *p = src + ((sz * h + sy) * w + sx) * c;
                for (int k = 0; k < c; k++) {
                    // Eight bytes of 255 sum to 2040, and (2040 + 4) >> 3 = 255, so the result
                    // fits a byte.
                    unsigned s = p[k] + p[k + dx] + p[k + dy] + p[k + dy + dx] + p[k + dz] +
                                 p[k + dz + dx] + p[k + dz + dy] + p[k + dz + dy + dx];
                    *dst++ = static_cast<unsigned char>((s + 4) >> 3);
                }
            }
}

} // namespace

bool Image::createMipMaps() {
    if (format < FORMAT_I8 || format > FORMAT_RGB565 || !pixels || width < 1 || height < 1)
        return false;
    const int full = computeMipMapCount();
    const size_t chain = getMipMappedSize(0, 0x7FFFFFFF, 0);
    if (full < 1 || chain == 0) return false;
    // A buffer that does not already hold exactly the full chain is grown
    // (or trimmed) to it, keeping the base level.
    if (nMipMaps != full) {
        // This can move the buffer, so `level` is taken from `pixels` afterwards. nMipMaps changes
        // after success, which keeps the count true to the buffer on failure.
        if (!resizeOwnedBuffer(&pixels, &ownsPixels, chain, getMipMappedSize(0, 1, 0)))
            return false;
        nMipMaps = full;
    }
    int w = width, h = height;
    unsigned char *level = pixels;
    // A 5 x 3 base gives 2 x 1 and then 1 x 1; a side that has reached 1 waits for the other.
    while (w > 1 || h > 1) {
        unsigned char *next = level + size_t(w) * h * getBytesPerPixel(format);
        halveLevel(format, level, w, h, next);
        level = next;
        if (w > 1) w >>= 1;
        if (h > 1) h >>= 1;
    }
    return true;
}

bool VolumeImage::createMipMaps() {
    if (!pixels || nComponents <= 0 || width < 1 || height < 1 || depth < 1) return false;
    const int full = computeMipMapCount();
    const size_t chain = getMipMappedSize(0, 0x7FFFFFFF);
    if (full < 1 || chain == 0) return false;
    // When the count already matches, the buffer is kept, borrowed or not, and the levels below
    // the base are overwritten in place.
    if (nMipMaps != full) {
        if (!resizeOwnedBuffer(&pixels, &ownsPixels, chain, getMipMappedSize(0, 1))) return false;
        nMipMaps = full;
    }
    int w = width, h = height, d = depth;
    unsigned char *level = pixels;
    // Runs until the longest side is 1: 4 x 2 x 1 gives 2 x 1 x 1, then 1 x 1 x 1.
    while (w > 1 || h > 1 || d > 1) {
        unsigned char *next = level + size_t(w) * h * d * nComponents;
        halveVolume(level, w, h, d, nComponents, next);
        level = next;
        if (w > 1) w >>= 1;
        if (h > 1) h >>= 1;
        if (d > 1) d >>= 1;
    }
    return true;
}

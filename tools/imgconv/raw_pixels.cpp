/*
 * Flattens an image to tightly packed 8-bit channels, taking one of three paths by pixel format:
 * 5-6-5 words, floats, or a plain copy of bytes.
 */
#include "tools/imgconv/raw_pixels.h"

#include <cstring>

#include "image/little_endian.h"

namespace {

// Widens a 5- or 6-bit field to 8 bits by repeating its top bits, so that
// full scale stays full scale.
unsigned char widen(unsigned value, int bits) {
    // For 5 bits, 16 gives 128 | 4 = 132 and 31 gives 248 | 7 = 255; plain shifting would stop at
    // 248.
    return static_cast<unsigned char>((value << (8 - bits)) | (value >> (2 * bits - 8)));
}

unsigned char toByte(float v) {
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<unsigned char>(v * 255.0f + 0.5f);
}

} // namespace

bool getRawPixels(Image &image, std::vector<unsigned char> &bytes) {
    if (!image.pixels || image.width < 1 || image.height < 1) return false;
    // Decoding comes before the channel count and the pixel pointer are read, since both must
    // describe the decoded pixels.
    if (isCompressedFormat(image.format) && !image.decompress()) return false;
    size_t count = size_t(image.width) * size_t(image.height);
    size_t channels = size_t(getChannelCount(image.format));
    if (channels == 0) return false;
    bytes.resize(count * channels);
    const unsigned char *src = image.pixels;
    if (image.format == FORMAT_RGB565) {
        for (size_t i = 0; i < count; i++) {
            unsigned v = readLE16(src + 2 * i);
            bytes[3 * i] = widen(v >> 11, 5);
            bytes[3 * i + 1] = widen((v >> 5) & 63, 6);
            bytes[3 * i + 2] = widen(v & 31, 5);
        }
    } else if (isFloatFormat(image.format)) {
        for (size_t i = 0; i < count * channels; i++) {
            float v;
            std::memcpy(&v, src + 4 * i, 4);
            bytes[i] = toByte(v);
        }
    } else {
        std::memcpy(bytes.data(), src, count * channels);
    }
    return true;
}

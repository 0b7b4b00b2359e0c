// RLE8 and RLE4 bitmaps. Each code is two bytes: a count n > 0 with a value
// is a run of n pixels (RLE4: the two nibbles of the value in turn); a count
// of 0 is an escape: 0 ends the row, 1 the bitmap, 2 moves right and up by
// the next two bytes, and 3 or more is that many literal pixels, padded to
// an even number of bytes.

#include <algorithm>
#include <cstring>

#include "image/bmp_pixels.h"

namespace {

// The pixels in file order, one row after the other: a run or literal that
// passes the right edge goes on at the start of the next row (as in the
// reference decoders), and one that passes the last row is cut there.
struct RunTarget {
    const BmpLayout &layout;
    const BmpPalette &palette;
    unsigned char *pixels;
    size_t total = size_t(layout.width) * size_t(layout.height);
    size_t x = 0, y = 0; // x may lie past the edge; y 0 is the first row stored

    size_t position() const { return y * size_t(layout.width) + x; }
    unsigned char *at(size_t p) const {
        size_t row = p / size_t(layout.width);
        size_t imageRow = layout.topFirst ? row : size_t(layout.height) - 1 - row;
        return pixels + (imageRow * size_t(layout.width) + p % size_t(layout.width)) * 3;
    }
    // x stays far below overflow, however long the data.
    void advance(size_t n) { x = x + n < total ? x + n : total; }
    template <typename Index> void write(size_t n, Index index) {
        size_t p = position();
        for (size_t i = 0; i < n && p + i < total;) {
            unsigned char *dst = at(p + i);
            size_t rowEnd = ((p + i) / size_t(layout.width) + 1) * size_t(layout.width);
            for (size_t end = std::min({n, rowEnd - p, total - p}); i < end; i++, dst += 3)
                std::memcpy(dst, palette[index(i)], 3);
        }
        advance(n);
    }
};

void fillWithFirstEntry(unsigned char *pixels, int width, int height, const BmpPalette &palette) {
    size_t rowBytes = size_t(width) * 3;
    for (size_t x = 0; x < rowBytes; x += 3)
        std::memcpy(pixels + x, palette[0], 3);
    for (int y = 1; y < height; y++)
        std::memcpy(pixels + size_t(y) * rowBytes, pixels, rowBytes);
}

} // namespace

bool decodeBmpRunLengths(const unsigned char *data, size_t size, const BmpLayout &l,
                         const BmpPalette &palette, unsigned char *pixels) {
    fillWithFirstEntry(pixels, l.width, l.height, palette);
    const bool nibbles = l.compression == BMP_RLE4;
    RunTarget t{l, palette, pixels};
    size_t at = 0;
    while (t.y < size_t(l.height)) {
        if (size - at < 2) return false;
        const int n = data[at], code = data[at + 1];
        at += 2;
        if (n > 0) {
            const unsigned char a = nibbles ? uint8_t(code >> 4) : uint8_t(code);
            const unsigned char b = nibbles ? uint8_t(code & 15) : uint8_t(code);
            t.write(size_t(n), [a, b](size_t i) { return i & 1 ? b : a; });
        } else if (code == 0) {
            t.x = 0;
            t.y++;
        } else if (code == 1) {
            return true;
        } else if (code == 2) {
            if (size - at < 2) return false;
            t.advance(data[at]);
            t.y += data[at + 1];
            at += 2;
        } else {
            size_t bytes = nibbles ? (size_t(code) + 1) / 2 : size_t(code);
            if (size - at < bytes) return false;
            const unsigned char *src = data + at;
            if (nibbles)
                t.write(size_t(code),
                        [src](size_t i) { return i & 1 ? src[i / 2] & 15 : src[i / 2] >> 4; });
            else
                t.write(size_t(code), [src](size_t i) { return src[i]; });
            // The padding byte may be missing at the very end.
            at += bytes + (bytes & 1);
            if (at > size) at = size;
        }
    }
    return true;
}

// RLE8 and RLE4 bitmaps. Each code is two bytes: a count n > 0 with a value
// is a run of n pixels (RLE4: the two nibbles of the value in turn); a count
// of 0 is an escape: 0 ends the row, 1 the bitmap, 2 moves right and up by
// the next two bytes, and 3 or more is that many literal pixels, padded to
// an even number of bytes.

#include <algorithm>
#include <cstring>

#include "image/bmp_pixels.h"

namespace {

struct RunTarget {
    const BmpLayout &layout;
    const BmpPalette &palette;
    unsigned char *pixels;
    int x = 0, y = 0; // in file order: y 0 is the first row stored
    unsigned char *row = nullptr;

    void selectRow() {
        int image = layout.topFirst ? y : layout.height - 1 - y;
        row = y < layout.height ? pixels + size_t(image) * size_t(layout.width) * 3 : nullptr;
    }
    // Pixels that land past the right edge are dropped.
    int room(int n) const { return x < layout.width ? std::min(n, layout.width - x) : 0; }
    void advance(int n) { x = n < layout.width - x ? x + n : layout.width; }
    void put(int n, unsigned char first, unsigned char second) {
        int k = room(n);
        for (int i = 0; i < k; i++)
            std::memcpy(row + 3 * size_t(x + i), palette[i & 1 ? second : first], 3);
        advance(n);
    }
    void literal(const unsigned char *src, int n, bool nibbles) {
        int k = room(n);
        for (int i = 0; i < k; i++) {
            unsigned char index = nibbles ? (i & 1 ? src[i / 2] & 15 : src[i / 2] >> 4) : src[i];
            std::memcpy(row + 3 * size_t(x + i), palette[index], 3);
        }
        advance(n);
    }
};

void fillWithFirstEntry(unsigned char *pixels, size_t count, const BmpPalette &palette) {
    for (size_t i = 0; i < count; i++)
        std::memcpy(pixels + 3 * i, palette[0], 3);
}

} // namespace

bool decodeBmpRunLengths(const unsigned char *data, size_t size, const BmpLayout &l,
                         const BmpPalette &palette, unsigned char *pixels) {
    fillWithFirstEntry(pixels, size_t(l.width) * size_t(l.height), palette);
    const bool nibbles = l.compression == BMP_RLE4;
    RunTarget t{l, palette, pixels};
    t.selectRow();
    size_t at = 0;
    while (t.y < l.height) {
        if (size - at < 2) return false;
        const int n = data[at], code = data[at + 1];
        at += 2;
        if (n > 0) {
            t.put(n, nibbles ? uint8_t(code >> 4) : uint8_t(code),
                  nibbles ? uint8_t(code & 15) : uint8_t(code));
        } else if (code == 0) {
            t.x = 0;
            t.y++;
            t.selectRow();
        } else if (code == 1) {
            return true;
        } else if (code == 2) {
            if (size - at < 2) return false;
            t.advance(data[at]);
            t.y += data[at + 1];
            at += 2;
            t.selectRow();
        } else {
            size_t bytes = nibbles ? (size_t(code) + 1) / 2 : size_t(code);
            if (size - at < bytes) return false;
            t.literal(data + at, code, nibbles);
            // The padding byte may be missing at the very end.
            at += bytes + (bytes & 1);
            if (at > size) at = size;
        }
    }
    return true;
}

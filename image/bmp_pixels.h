#pragma once

// Bitmap pixels into image rows: palette indices, bit fields and the
// run-length codes of RLE4 and RLE8.

#include <cstddef>
#include <cstdint>

#include "image/bmp_layout.h"

// Colours in the order the caller asked for.
using BmpPalette = unsigned char[256][3];

// Per output byte: where its 8 bits come from in a 16- or 32-bit pixel and
// how they widen to full scale.
struct FieldTables {
    int channels = 3; // 3, or 4 with alpha (32-bit pixels always have four)
    int shift[4] = {};
    uint32_t mask[4] = {};
    unsigned char scale[4][256] = {};
    // Whole bytes of a 32-bit pixel, -1 for an absent alpha; or all -2.
    int byteAt[4] = {-2, -2, -2, -2};
};

void makeFieldTables(const BmpLayout &layout, bool rgbOrder, FieldTables &tables);
void convertFieldRow(unsigned char *dst, const unsigned char *src, int width, int bits,
                     const FieldTables &tables);

// A row of 1-, 4- or 8-bit indices, leftmost pixel in the high bits.
void expandIndexedRow(unsigned char *dst, const unsigned char *src, int width, int bits,
                      const BmpPalette &palette);

// 32-bit BI_RGB files whose fourth bytes are all 0 have no alpha: opaque.
void makeOpaqueWithoutAlpha(unsigned char *rgba, size_t count);

// Decodes RLE8 (bits 8) or RLE4 (bits 4) data into the RGB8 base level of
// the layout's size. Pixels the codes skip take palette entry 0; runs and
// skips past the right edge are cut there. False when the data ends before
// the end-of-bitmap code or the last row.
bool decodeBmpRunLengths(const unsigned char *data, size_t size, const BmpLayout &layout,
                         const BmpPalette &palette, unsigned char *pixels);

#pragma once

// What the headers of a Windows or OS/2 bitmap say about its pixels, checked
// against the size of the file: every header version from OS/2 1.x (12 bytes)
// to Windows V5 (124 bytes).

#include <cstddef>
#include <cstdint>

#include "image/image_io.h"

constexpr uint32_t BMP_RGB = 0;
constexpr uint32_t BMP_RLE8 = 1;
constexpr uint32_t BMP_RLE4 = 2;
constexpr uint32_t BMP_BITFIELDS = 3;
constexpr uint32_t BMP_ALPHABITFIELDS = 6;

// One channel of a 16- or 32-bit pixel: a run of adjacent bits.
struct BmpField {
    int shift = 0; // its lowest bit
    int bits = 0;  // its width; 0 when the pixel has no such channel
};

struct BmpLayout {
    int width = 0;
    int height = 0;
    bool topFirst = false; // a negative height: rows stored top row first
    int bits = 0;          // per pixel: 1, 4, 8, 16, 24 or 32
    uint32_t compression = BMP_RGB;
    size_t paletteStart = 0;
    size_t paletteEntries = 0; // entries to read (bits 1-8), at most 256
    int paletteEntrySize = 4;  // 3 in OS/2 1.x files
    size_t pixelStart = 0;
    // Red, green, blue and alpha of 16- and 32-bit pixels.
    BmpField fields[4];
    // 32-bit BI_RGB: the fourth bytes are alpha unless every one of them is 0.
    bool alphaUnlessAllZero = false;
};

// Reads the headers from the start of `in`; false for a file that is no
// bitmap or one whose layout this library does not decode.
bool readBmpLayout(InputFile &in, BmpLayout &layout);

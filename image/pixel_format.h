#pragma once

#include <cstddef>
#include <cstdint>

// Pixel formats of Image. The numeric values are stored in files and
// switched on throughout the library; never renumber them.
enum PixelFormat : int32_t {
    FORMAT_NONE = 0,
    FORMAT_I8 = 1,
    FORMAT_RGB8 = 2,
    FORMAT_RGBA8 = 3,
    FORMAT_I32F = 4,
    FORMAT_RGB32F = 5,
    FORMAT_RGBA32F = 6,
    FORMAT_RGB565 = 7, // little-endian word: first channel bits 11-15, second 5-10, third 0-4
    FORMAT_DXT1 = 8,
    FORMAT_DXT3 = 9,
    FORMAT_DXT5 = 10,
};

// Channels of a format (0 outside 1-10).
int getChannelCount(int format);
// Bytes per pixel for formats 1-7, 0 otherwise (compressed formats use blocks).
int getBytesPerPixel(int format);
// Bytes per 4x4 block: 8 for DXT1, 16 for DXT3/DXT5, 0 otherwise.
int getBytesPerBlock(int format);
// True for every value of 8 and above.
bool isCompressedFormat(int format);
// True for formats 4-6.
bool isFloatFormat(int format);
// True for formats 1-3 (one byte per channel).
bool isByteFormat(int format);
// The format in words for messages, such as "RGBA, 8 bits a channel".
const char *describeFormat(int format);
// True for the formats 1-10 that the library knows.
bool isKnownFormat(int format);

// Exchanges byte 0 and byte 2 of `count` pixels, `stride` bytes apart:
// red-first <-> blue-first order.
void swapRB(unsigned char *bytes, size_t count, size_t stride);

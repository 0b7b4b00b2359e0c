#pragma once

#include <cstddef>
#include <cstdint>

// Building blocks of the Image processing operations, exposed for reuse and
// for tests.

// Integer cubic through p1 (t = 0) and p2 (t = 128), t in 0..127.
int cubicInterpolate(int p0, int p1, int p2, int p3, int t);

// Decodes one level of DXT1/DXT3/DXT5 blocks (`format` FORMAT_DXT1..5) of
// width x height pixels into red-first RGB8 (DXT1) or RGBA8 (DXT3/5) at
// `dest`. `src` holds ((width+3)/4) x ((height+3)/4) blocks. Pixels outside the
// level are not written. false for other formats or sizes below 1.
bool decodeDXTBlocks(unsigned char *dest, const unsigned char *src, int width, int height,
                     int format);

// The fixed-point normal of toNormalMap for Sobel sums l, m: writes X, Y, Z
// (each 0..255) into out[0..2].
void sobelToNormal(int l, int m, unsigned char out[3]);

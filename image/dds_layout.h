#pragma once

// What the header of a DirectDraw Surface file says about its surface: the
// old header's FourCC or bit count, or the DX10 header's DXGI format.

#include <cstddef>
#include <cstdint>

#include "image/image_io.h"

struct DdsLayout {
    int width = 0;
    int height = 0;
    uint32_t fileLevels = 0;  // the header's mip-map count
    int format = FORMAT_NONE; // as stored; BC4 and BC5 give the block sizes below
    bool redFirst = false;    // 8-bit channels stored red first (blue first otherwise)
    bool opaque = false;      // a fourth byte that is padding, not alpha
    int channels = 0;         // 1 for BC4, 2 for BC5 (decoded to FORMAT_RGB8); 0 otherwise
    int faces = 1;            // surfaces stored one after the other: a cube map's faces
    const char *stored = "";  // the stored format in words ("DXT5", "BC4", "32-bit BGRA")
};

// Reads the headers; the file is then at the first level's data. False for
// no DDS file, a surface that is not two-dimensional or a layout this
// library does not decode.
bool readDdsLayout(InputFile &in, DdsLayout &layout);

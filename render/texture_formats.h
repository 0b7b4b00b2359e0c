#pragma once

#include <cstdint>

#include "render/gl_types.h"

// How an image of one pixel format goes to the library.
struct TextureUploadFormat {
    GLenum internalFormat;
    GLenum pixelFormat; // 0 for compressed formats
    GLenum pixelType;   // 0 for compressed formats
    bool compressed;    // glCompressedTexImage2DARB with the stored blocks
};

// Upload format of a 2D or cube-map face in PixelFormat `format`. precision 16
// turns every uncompressed format into the 16-bit GL_RGB5. false for formats
// that have no upload (FORMAT_NONE, unknown values).
bool getTextureFormat(std::int32_t format, std::int32_t precision, TextureUploadFormat &out);

// Upload format of a volume of nComponents bytes per voxel (1 to 4); false
// otherwise.
bool getVolumeTextureFormat(std::int32_t nComponents, TextureUploadFormat &out);

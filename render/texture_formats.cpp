#include "render/texture_formats.h"

#include "image/pixel_format.h"

namespace {

// Indexed by PixelFormat. The packed 5-6-5 row keeps its 16 bits: the first
// channel sits in the top bits of the little-endian word, which is exactly
// what GL_RGB with GL_UNSIGNED_SHORT_5_6_5 reads on a little-endian host.
const TextureUploadFormat formats2D[] = {
    {0, 0, 0, false},                                          // FORMAT_NONE
    {GL_INTENSITY, GL_LUMINANCE, GL_UNSIGNED_BYTE, false},     // FORMAT_I8
    {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, false},                // FORMAT_RGB8
    {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, false},              // FORMAT_RGBA8
    {GL_INTENSITY_FLOAT32_ATI, GL_LUMINANCE, GL_FLOAT, false}, // FORMAT_I32F
    {GL_RGB_FLOAT32_ATI, GL_RGB, GL_FLOAT, false},             // FORMAT_RGB32F
    {GL_RGBA_FLOAT32_ATI, GL_RGBA, GL_FLOAT, false},           // FORMAT_RGBA32F
    {GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, false},         // FORMAT_RGB565
    {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 0, 0, true},             // FORMAT_DXT1
    {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, true},            // FORMAT_DXT3
    {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, true},            // FORMAT_DXT5
};

const TextureUploadFormat formats3D[] = {
    {GL_INTENSITY, GL_LUMINANCE, GL_UNSIGNED_BYTE, false},
    {GL_INTENSITY, GL_DUDV_ATI, GL_UNSIGNED_BYTE, false},
    {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, false},
    {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, false},
};

} // namespace

bool getTextureFormat(std::int32_t format, std::int32_t precision, TextureUploadFormat &out) {
    if (format <= FORMAT_NONE || format > FORMAT_DXT5) return false;
    out = formats2D[format];
    if (precision == 16 && !out.compressed) out.internalFormat = GL_RGB5;
    return true;
}

bool getVolumeTextureFormat(std::int32_t nComponents, TextureUploadFormat &out) {
    if (nComponents < 1 || nComponents > 4) return false;
    out = formats3D[nComponents - 1];
    return true;
}

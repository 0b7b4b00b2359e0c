#pragma once

#include <cstdint>

// Option bits passed to every texture adder of the Renderer.
enum TextureOption : uint32_t {
    TEX_NORMALMAP = 0x1,  // height map: grey-scale, normal map, mip-maps
    TEX_NOMIPMAPS = 0x2,  // no chain (volume and fall-off textures only)
    TEX_NEAREST = 0x4,    // point sampling
    TEX_LEVELALPHA = 0x8, // alpha falls with the mip level
    TEX_BITS_16 = 0x10,   // 16-bit internal format for uncompressed 2D uploads
    TEX_BITS_32 = 0x20,
    TEX_BITS_64 = 0x40,
    TEX_BITS_128 = 0x80,
    TEX_CLAMP_S = 0x100,
    TEX_CLAMP_T = 0x200,
    TEX_CLAMP_R = 0x400, // volume textures only
};

// The precision a texture record keeps: the largest TEX_BITS_* size set, or 0.
inline int texturePrecision(uint32_t options) {
    if (options & TEX_BITS_128) return 128;
    if (options & TEX_BITS_64) return 64;
    if (options & TEX_BITS_32) return 32;
    if (options & TEX_BITS_16) return 16;
    return 0;
}

#include "image/dds_layout.h"

#include <cstring>

namespace {

constexpr size_t HEADER_SIZE = 128;
constexpr size_t DX10_HEADER_SIZE = 20;
constexpr uint32_t DIMENSION_TEXTURE2D = 3;

bool fourCC(const unsigned char *p, const char *code) {
    return std::memcmp(p, code, 4) == 0;
}

// What the DX10 header's DXGI formats are, for those this library reads.
struct DxgiFormat {
    uint32_t dxgi;
    int format;
    bool redFirst;
    bool opaque;
    int channels;
};
const DxgiFormat DXGI_FORMATS[] = {
    {27, FORMAT_RGBA8, true, false, 0},   // R8G8B8A8_TYPELESS
    {28, FORMAT_RGBA8, true, false, 0},   // R8G8B8A8_UNORM
    {29, FORMAT_RGBA8, true, false, 0},   // R8G8B8A8_UNORM_SRGB
    {70, FORMAT_DXT1, false, false, 0},   // BC1_TYPELESS
    {71, FORMAT_DXT1, false, false, 0},   // BC1_UNORM
    {72, FORMAT_DXT1, false, false, 0},   // BC1_UNORM_SRGB
    {73, FORMAT_DXT3, false, false, 0},   // BC2_TYPELESS
    {74, FORMAT_DXT3, false, false, 0},   // BC2_UNORM
    {75, FORMAT_DXT3, false, false, 0},   // BC2_UNORM_SRGB
    {76, FORMAT_DXT5, false, false, 0},   // BC3_TYPELESS
    {77, FORMAT_DXT5, false, false, 0},   // BC3_UNORM
    {78, FORMAT_DXT5, false, false, 0},   // BC3_UNORM_SRGB
    {79, FORMAT_DXT1, false, false, 1},   // BC4_TYPELESS
    {80, FORMAT_DXT1, false, false, 1},   // BC4_UNORM
    {82, FORMAT_DXT5, false, false, 2},   // BC5_TYPELESS
    {83, FORMAT_DXT5, false, false, 2},   // BC5_UNORM
    {85, FORMAT_RGB565, false, false, 0}, // B5G6R5_UNORM
    {87, FORMAT_RGBA8, false, false, 0},  // B8G8R8A8_UNORM
    {88, FORMAT_RGBA8, false, true, 0},   // B8G8R8X8_UNORM
    {90, FORMAT_RGBA8, false, false, 0},  // B8G8R8A8_TYPELESS
    {91, FORMAT_RGBA8, false, false, 0},  // B8G8R8A8_UNORM_SRGB
    {92, FORMAT_RGBA8, false, true, 0},   // B8G8R8X8_TYPELESS
    {93, FORMAT_RGBA8, false, true, 0},   // B8G8R8X8_UNORM_SRGB
};

bool readDx10(InputFile &in, DdsLayout &l) {
    unsigned char h[DX10_HEADER_SIZE];
    if (!in.read(h, sizeof h) || readLE32(h + 4) != DIMENSION_TEXTURE2D) return false;
    // An array or a cube map gives its first surface, as the old header's
    // cube maps do; an array of none holds no picture.
    if (readLE32(h + 12) == 0) return false;
    for (const DxgiFormat &f : DXGI_FORMATS)
        if (f.dxgi == readLE32(h)) {
            l.format = f.format;
            l.redFirst = f.redFirst;
            l.opaque = f.opaque;
            l.channels = f.channels;
            return true;
        }
    return false;
}

// The old header's FourCCs, and its RGB bit counts where it has none of them.
struct FourCCFormat {
    const char *code;
    int format;
    int channels;
};
const FourCCFormat FOURCC_FORMATS[] = {
    {"DXT1", FORMAT_DXT1, 0}, {"DXT3", FORMAT_DXT3, 0}, {"DXT5", FORMAT_DXT5, 0},
    {"ATI1", FORMAT_DXT1, 1}, {"BC4U", FORMAT_DXT1, 1}, {"ATI2", FORMAT_DXT5, 2},
    {"BC5U", FORMAT_DXT5, 2},
};

bool readLegacyFormat(const unsigned char *h, DdsLayout &l) {
    for (const FourCCFormat &f : FOURCC_FORMATS)
        if (fourCC(h + 84, f.code)) {
            l.format = f.format;
            l.channels = f.channels;
            return true;
        }
    switch (readLE32(h + 88)) {
    case 16:
        l.format = FORMAT_RGB565;
        return true;
    case 24:
        l.format = FORMAT_RGB8;
        return true;
    case 32:
        l.format = FORMAT_RGBA8;
        return true;
    default:
        return false;
    }
}

int side(uint32_t v) {
    return v > 0x7FFFFFFF ? 0 : int(v);
}

} // namespace

bool readDdsLayout(InputFile &in, DdsLayout &l) {
    unsigned char h[HEADER_SIZE];
    if (!in.read(h, sizeof h) || !fourCC(h, "DDS ")) return false;
    l.height = side(readLE32(h + 12));
    l.width = side(readLE32(h + 16));
    l.fileLevels = readLE32(h + 28);
    bool known = fourCC(h + 84, "DX10") ? readDx10(in, l) : readLegacyFormat(h, l);
    return known && isImageSizeAllowed(l.width, l.height);
}

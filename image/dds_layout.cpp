/*
 * Reads the headers of a DirectDraw Surface file into a DdsLayout: size, mip levels, faces and
 * pixel format. readDdsLayout takes the fixed header first, then finds the format either through
 * the DX10 header that may follow it or through the old FourCC and bit count. On success the input
 * stands at the first byte of the first surface, which callers rely on to skip faces and read
 * pixels. Formats outside the two tables and the three bit counts are refused with a text that
 * names them.
 */
#include "image/dds_layout.h"

#include <cstring>
#include <string>

namespace {

// The 4 bytes of "DDS " and the 124-byte header, so offsets into the buffer are offsets into the
// file.
constexpr size_t HEADER_SIZE = 128;
constexpr size_t DX10_HEADER_SIZE = 20;
constexpr uint32_t DIMENSION_TEXTURE2D = 3;
constexpr uint32_t DX10_TEXTURECUBE = 0x4;
constexpr uint32_t DDSCAPS2_CUBEMAP = 0x200;
constexpr uint32_t DDSCAPS2_FACES = 0xFC00; // +X, -X, +Y, -Y, +Z, -Z

bool fourCC(const unsigned char *p, const char *code) {
    return std::memcmp(p, code, 4) == 0;
}

// What the DX10 header's DXGI formats are, for those this library reads.
struct DxgiFormat {
    uint32_t dxgi;
    // For BC4 and BC5 this is only the DXT format with blocks of the same size; channels tells
    // them apart.
    int format;
    // Red is in the first byte of a pixel; the loader swaps when this differs from the order asked
    // for.
    bool redFirst;
    // The fourth byte is padding, and the loader overwrites it with 255.
    bool opaque;
    // 0 for formats the image keeps as they are, 1 for BC4 and 2 for BC5, which are decoded to
    // RGB.
    int channels;
    const char *name;
};
// The sRGB and typeless variants share the layout of the plain ones. The signed BC4 and BC5
// formats, 81 and 84, are not listed and so are refused.
const DxgiFormat DXGI_FORMATS[] = {
    {27, FORMAT_RGBA8, true, false, 0, "R8G8B8A8_TYPELESS"},
    {28, FORMAT_RGBA8, true, false, 0, "R8G8B8A8_UNORM"},
    {29, FORMAT_RGBA8, true, false, 0, "R8G8B8A8_UNORM_SRGB"},
    {70, FORMAT_DXT1, false, false, 0, "BC1_TYPELESS"},
    {71, FORMAT_DXT1, false, false, 0, "BC1_UNORM"},
    {72, FORMAT_DXT1, false, false, 0, "BC1_UNORM_SRGB"},
    {73, FORMAT_DXT3, false, false, 0, "BC2_TYPELESS"},
    {74, FORMAT_DXT3, false, false, 0, "BC2_UNORM"},
    {75, FORMAT_DXT3, false, false, 0, "BC2_UNORM_SRGB"},
    {76, FORMAT_DXT5, false, false, 0, "BC3_TYPELESS"},
    {77, FORMAT_DXT5, false, false, 0, "BC3_UNORM"},
    {78, FORMAT_DXT5, false, false, 0, "BC3_UNORM_SRGB"},
    {79, FORMAT_DXT1, false, false, 1, "BC4_TYPELESS"},
    {80, FORMAT_DXT1, false, false, 1, "BC4_UNORM"},
    {82, FORMAT_DXT5, false, false, 2, "BC5_TYPELESS"},
    {83, FORMAT_DXT5, false, false, 2, "BC5_UNORM"},
    {85, FORMAT_RGB565, false, false, 0, "B5G6R5_UNORM"},
    {87, FORMAT_RGBA8, false, false, 0, "B8G8R8A8_UNORM"},
    {88, FORMAT_RGBA8, false, true, 0, "B8G8R8X8_UNORM"},
    {90, FORMAT_RGBA8, false, false, 0, "B8G8R8A8_TYPELESS"},
    {91, FORMAT_RGBA8, false, false, 0, "B8G8R8A8_UNORM_SRGB"},
    {92, FORMAT_RGBA8, false, true, 0, "B8G8R8X8_TYPELESS"},
    {93, FORMAT_RGBA8, false, true, 0, "B8G8R8X8_UNORM_SRGB"},
};

// Has to run directly after the 128-byte header is read, since it takes the next 20 bytes from the
// input.
bool readDx10(InputFile &in, DdsLayout &l) {
    unsigned char h[DX10_HEADER_SIZE];
    if (!in.read(h, sizeof h)) return false;
    const uint32_t dimension = readLE32(h + 4);
    if (dimension != DIMENSION_TEXTURE2D)
        return readFault(READ_FAULT_LAYOUT, dimension == 2   ? "a one-dimensional surface"
                                            : dimension == 4 ? "a volume (three-dimensional)"
                                                             : "a surface of no known dimension");
    // An array gives its first surface (a cube-map array its first cube);
    // an array of none holds no picture.
    if (readLE32(h + 12) == 0) return readFault(READ_FAULT_LAYOUT, "an array of no surfaces");
    // The DX10 flag stands for a full cube, so it replaces any count taken from the old caps.
    if (readLE32(h + 8) & DX10_TEXTURECUBE) l.faces = 6;
    for (const DxgiFormat &f : DXGI_FORMATS)
        if (f.dxgi == readLE32(h)) {
            l.format = f.format;
            l.redFirst = f.redFirst;
            l.opaque = f.opaque;
            l.channels = f.channels;
            // Points at a string literal, so it stays valid after the layout is gone.
            l.stored = f.name;
            return true;
        }
    return readFault(READ_FAULT_LAYOUT, "DXGI format " + std::to_string(readLE32(h)));
}

// The old header's FourCCs, and its RGB bit counts where it has none of them.
struct FourCCFormat {
    const char *code;
    int format;
    int channels;
    const char *name;
};
const FourCCFormat FOURCC_FORMATS[] = {
    {"DXT1", FORMAT_DXT1, 0, "DXT1"},        {"DXT3", FORMAT_DXT3, 0, "DXT3"},
    {"DXT5", FORMAT_DXT5, 0, "DXT5"},        {"ATI1", FORMAT_DXT1, 1, "BC4 (ATI1)"},
    {"BC4U", FORMAT_DXT1, 1, "BC4"},         {"ATI2", FORMAT_DXT5, 2, "BC5 (ATI2)"},
    {"BC5U", FORMAT_DXT5, 2, "BC5"},
};

bool readLegacyFormat(const unsigned char *h, DdsLayout &l) {
    // FourCCs go first; the bit count decides only when none of them matches.
    for (const FourCCFormat &f : FOURCC_FORMATS)
        if (fourCC(h + 84, f.code)) {
            l.format = f.format;
            l.channels = f.channels;
            l.stored = f.name;
            return true;
        }
    switch (readLE32(h + 88)) {
    case 16:
        l.format = FORMAT_RGB565;
        l.stored = "16-bit 5-6-5";
        return true;
    case 24:
        l.format = FORMAT_RGB8;
        l.stored = "24-bit BGR";
        return true;
    case 32:
        l.format = FORMAT_RGBA8;
        l.stored = "32-bit BGRA";
        return true;
    default:
        break;
    }
    // A FourCC of printable letters is named; otherwise the bit count.
    bool printable = true;
    // A zero byte is not printable, so an empty FourCC field falls through to the bit-count
    // message.
    for (int i = 84; i < 88; i++)
        printable = printable && h[i] >= 0x20 && h[i] < 0x7F;
    if (printable && readLE32(h + 84) != 0)
        return readFault(READ_FAULT_LAYOUT,
                         "the FourCC \"" + std::string(reinterpret_cast<const char *>(h + 84), 4) + "\"");
    return readFault(READ_FAULT_LAYOUT, std::to_string(readLE32(h + 88)) + "-bit pixels");
}

// Sides beyond the range of int become 0 instead of turning negative; the size check in
// readDdsLayout comes after this.
int side(uint32_t v) {
    return v > 0x7FFFFFFF ? 0 : int(v);
}

} // namespace

bool readDdsLayout(InputFile &in, DdsLayout &l) {
    unsigned char h[HEADER_SIZE];
    // The first four bytes are read alone, so that a short file of another type is reported as
    // such and not as a failed read.
    if (in.size < 4 || !in.read(h, 4) || !fourCC(h, "DDS "))
        return readFault(READ_FAULT_NOT_ITS_TYPE);
    if (!in.read(h + 4, sizeof h - 4)) return false;
    l.height = side(readLE32(h + 12));
    l.width = side(readLE32(h + 16));
    // Kept as stored, even 0; the loader takes 0 as one level and caps larger counts at the full
    // chain.
    l.fileLevels = readLE32(h + 28);
    // A cube map's faces, each with its chain; one missing from the file is
    // not stored at all. A cube map that names no face is read as one surface.
    if (readLE32(h + 112) & DDSCAPS2_CUBEMAP) {
        int faces = 0;
        // Walks the six bits from 0x400 to 0x8000 and stops when the shift leaves the mask. Caps
        // with 0xC00 set name +X and -X and give 2 faces.
        for (uint32_t bit = 0x400; bit & DDSCAPS2_FACES; bit <<= 1)
            faces += (readLE32(h + 112) & bit) != 0;
        l.faces = faces > 0 ? faces : 1;
    }
    // Comes after the face count because readDx10 may overwrite it.
    bool known = fourCC(h + 84, "DX10") ? readDx10(in, l) : readLegacyFormat(h, l);
    if (!known) return false;
    if (!isImageSizeAllowed(l.width, l.height))
        return readFault(READ_FAULT_LAYOUT, pictureSides(l.width, l.height));
    return true;
}

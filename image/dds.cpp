// DirectDraw Surface files: two-dimensional DXT1/3/5, 5-6-5, 24- and 32-bit
// surfaces with or without their mip-map chain.

#include <cstring>

#include "image/image_io.h"

namespace {

constexpr size_t DDS_HEADER_SIZE = 128;

bool fourCC(const unsigned char *p, const char *code) {
    return std::memcmp(p, code, 4) == 0;
}

int formatOf(const unsigned char *header) {
    if (fourCC(header + 84, "DXT1")) return FORMAT_DXT1;
    if (fourCC(header + 84, "DXT3")) return FORMAT_DXT3;
    if (fourCC(header + 84, "DXT5")) return FORMAT_DXT5;
    switch (readLE32(header + 88)) {
    case 16:
        return FORMAT_RGB565;
    case 24:
        return FORMAT_RGB8;
    case 32:
        return FORMAT_RGBA8;
    default:
        return FORMAT_NONE;
    }
}

bool readDDS(Image &image, InputFile &in, bool rgbOrder, bool withMipMaps) {
    unsigned char header[DDS_HEADER_SIZE];
    if (!in.read(header, sizeof header) || !fourCC(header, "DDS ")) return false;
    int height = int(readLE32(header + 12) > 0x7FFFFFFF ? 0 : readLE32(header + 12));
    int width = int(readLE32(header + 16) > 0x7FFFFFFF ? 0 : readLE32(header + 16));
    uint32_t fileLevels = readLE32(header + 28);
    int format = formatOf(header);
    if (format == FORMAT_NONE || !isImageSizeAllowed(width, height)) return false;

    Image probe; // level arithmetic before anything is allocated
    probe.width = width;
    probe.height = height;
    probe.format = format;
    int levels = 1;
    if (withMipMaps && fileLevels > 0) {
        // A chain shorter than the full one keeps the levels the file has.
        int full = probe.computeMipMapCount();
        levels = fileLevels < uint32_t(full) ? int(fileLevels) : full;
    }
    size_t bytes = probe.getMipMappedSize(0, levels, 0);
    if (bytes == 0 || in.remaining() < bytes) return false;
    // Uncompressed images get room for the whole chain, whatever the file has,
    // so that createMipMaps can rebuild it in place; a compressed one room for
    // the levels it brings.
    bool chain = withMipMaps && (levels > 1 || !isCompressedFormat(format));
    if (!image.create(width, height, format, chain)) return false;
    image.nMipMaps = levels;
    if (!in.read(image.pixels, bytes)) return false;
    if (rgbOrder && (format == FORMAT_RGB8 || format == FORMAT_RGBA8)) {
        size_t channels = size_t(getBytesPerPixel(format));
        swapRB(image.pixels, bytes / channels, channels);
    }
    return true;
}

} // namespace

bool Image::loadDDS(const char *path, bool rgbOrder, bool withMipMaps) {
    InputFile in;
    return in.open(path) && readDDS(*this, in, rgbOrder, withMipMaps);
}

bool Image::saveDDS(const char *path, bool rgbOrder) {
    if (format != FORMAT_RGB8 && format != FORMAT_RGBA8 && format != FORMAT_RGB565) return false;
    if (!pixels || width < 1 || height < 1 || nMipMaps < 1) return false;
    unsigned char header[DDS_HEADER_SIZE] = {};
    std::memcpy(header, "DDS ", 4);
    writeLE32(header + 4, 124);
    writeLE32(header + 8, 0x000A1007);
    writeLE32(header + 12, uint32_t(height));
    writeLE32(header + 16, uint32_t(width));
    writeLE32(header + 20, 0x00020EB6);
    writeLE32(header + 28, nMipMaps == 1 ? 0 : uint32_t(nMipMaps));
    writeLE32(header + 76, 32);
    writeLE32(header + 80, 0x40);
    int bits = getBytesPerPixel(format) * 8;
    writeLE32(header + 88, uint32_t(bits));
    if (format == FORMAT_RGB565) {
        // Masks that say what the words hold, for other readers' sake.
        writeLE32(header + 92, 0xF800);
        writeLE32(header + 96, 0x07E0);
        writeLE32(header + 100, 0x001F);
    } else {
        writeLE32(header + 92, 0x00FF0000);
        writeLE32(header + 96, 0x0000FF00);
        writeLE32(header + 100, 0x000000FF);
        writeLE32(header + 104, 0xFF000000);
    }
    writeLE32(header + 108, 0x00401008);

    size_t bytes = getMipMappedSize(0, nMipMaps, 0);
    bool swap = rgbOrder && format != FORMAT_RGB565;
    size_t channels = size_t(getBytesPerPixel(format));
    OutputFile out;
    bool ok = bytes > 0 && out.open(path) && out.write(header, sizeof header);
    if (!ok) return false;
    // The file is blue first; the image is put back as it was after the write.
    if (swap) swapRB(pixels, bytes / channels, channels);
    ok = out.write(pixels, bytes);
    if (swap) swapRB(pixels, bytes / channels, channels);
    return ok && out.commit();
}

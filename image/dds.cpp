// DirectDraw Surface files: two-dimensional DXT1/3/5 (BC1-BC3), 5-6-5, 24-
// and 32-bit surfaces with or without their mip-map chain, under the old
// header or the DX10 one; BC4 and BC5 surfaces are decoded to RGB bytes.

#include <cstring>

#include "image/dds_layout.h"
#include "image/dxt_block.h"
#include "image/image_io.h"

namespace {

constexpr uint32_t DDSD_FLAGS = 0x00021007; // caps, height, width, pixel format, mip-map count
constexpr uint32_t DDSD_PITCH = 0x8;
constexpr uint32_t DDPF_ALPHAPIXELS = 0x1;
constexpr uint32_t DDSCAPS_COMPLEX = 0x8, DDSCAPS_TEXTURE = 0x1000, DDSCAPS_MIPMAP = 0x400000;
constexpr uint32_t DDPF_RGB = 0x40;

// A level of BC4 (one block per 4x4 tile: grey) or BC5 (two: red, green)
// blocks into RGB pixels in the order asked for.
void decodeChannelBlocks(unsigned char *dst, const unsigned char *src, int width, int height,
                         int channels, bool rgbOrder) {
    int red = rgbOrder ? 0 : 2, blue = 2 - red;
    for (int by = 0; by < height; by += 4)
        for (int bx = 0; bx < width; bx += 4, src += 8 * size_t(channels)) {
            unsigned char values[2][16];
            decodeDxt5AlphaBlock(src, values[0]);
            if (channels == 2) decodeDxt5AlphaBlock(src + 8, values[1]);
            for (int i = 0; i < 16; i++) {
                int x = bx + i % 4, y = by + i / 4;
                if (x >= width || y >= height) continue;
                unsigned char *p = dst + (size_t(y) * size_t(width) + size_t(x)) * 3;
                p[red] = values[0][i];
                p[1] = channels == 2 ? values[1][i] : values[0][i];
                p[blue] = channels == 2 ? 0 : values[0][i];
            }
        }
}

bool readChannelBlocks(Image &image, InputFile &in, const DdsLayout &l, bool rgbOrder, int levels,
                       bool withMipMaps) {
    // The blocks are as large as DXT1's (BC4) or DXT5's (BC5).
    Image blocks;
    blocks.width = l.width;
    blocks.height = l.height;
    blocks.format = l.channels == 1 ? FORMAT_DXT1 : FORMAT_DXT5;
    size_t bytes = blocks.getMipMappedSize(0, levels, 0);
    if (bytes == 0) return false;
    if (in.remaining() < bytes) return readFault(READ_FAULT_CUT_SHORT);
    FileBytes data;
    if (!in.readRest(data) || !image.create(l.width, l.height, FORMAT_RGB8, withMipMaps))
        return false;
    image.nMipMaps = levels;
    for (int level = 0; level < levels; level++)
        decodeChannelBlocks(image.getPixels(level),
                            data.data + blocks.getMipMappedSize(0, level, 0), image.getWidth(level),
                            image.getHeight(level), l.channels, rgbOrder);
    return true;
}

void setOpaque(unsigned char *rgba, size_t count) {
    for (size_t i = 0; i < count; i++)
        rgba[4 * i + 3] = 255;
}

// Levels stored of each surface: what the header says, at most the full chain.
int storedLevels(const Image &probe, const DdsLayout &l) {
    int full = probe.computeMipMapCount();
    return l.fileLevels == 0 ? 1 : l.fileLevels < uint32_t(full) ? int(l.fileLevels) : full;
}

// Moves past the surfaces before `face`, each with its whole chain.
bool skipToFace(InputFile &in, const DdsLayout &l, const Image &probe, int face) {
    if (face == 0) return true;
    if (face < 0 || face >= l.faces) return false;
    Image blocks; // BC4 and BC5 take the room of DXT1 and DXT5 blocks
    blocks.width = l.width;
    blocks.height = l.height;
    blocks.format = l.channels == 1 ? FORMAT_DXT1 : l.channels == 2 ? FORMAT_DXT5 : l.format;
    size_t surface = blocks.getMipMappedSize(0, storedLevels(probe, l), 0);
    if (surface == 0) return false;
    if (in.remaining() / surface < size_t(face)) return readFault(READ_FAULT_CUT_SHORT);
    return in.seek(in.position() + surface * size_t(face));
}

bool readDDS(Image &image, InputFile &in, bool rgbOrder, bool withMipMaps, int face = 0) {
    DdsLayout l;
    if (!readDdsLayout(in, l)) return false;
    Image probe; // level arithmetic before anything is allocated
    probe.width = l.width;
    probe.height = l.height;
    probe.format = l.format;
    // A chain shorter than the full one keeps the levels the file has.
    int levels = withMipMaps ? storedLevels(probe, l) : 1;
    if (!skipToFace(in, l, probe, face)) return false;
    if (l.channels > 0) return readChannelBlocks(image, in, l, rgbOrder, levels, withMipMaps);
    size_t bytes = probe.getMipMappedSize(0, levels, 0);
    if (bytes == 0) return false;
    if (in.remaining() < bytes) return readFault(READ_FAULT_CUT_SHORT);
    // Uncompressed images get room for the whole chain, whatever the file has,
    // so that createMipMaps can rebuild it in place; a compressed one room for
    // the levels it brings.
    bool chain = withMipMaps && (levels > 1 || !isCompressedFormat(l.format));
    if (!image.create(l.width, l.height, l.format, chain)) return false;
    image.nMipMaps = levels;
    if (!in.read(image.pixels, bytes)) return false;
    if (l.format == FORMAT_RGB8 || l.format == FORMAT_RGBA8) {
        size_t channels = size_t(getBytesPerPixel(l.format));
        if (rgbOrder != l.redFirst) swapRB(image.pixels, bytes / channels, channels);
        if (l.opaque) setOpaque(image.pixels, bytes / channels);
    }
    return true;
}

} // namespace

bool Image::loadDDS(const char *path, bool rgbOrder, bool withMipMaps) {
    InputFile in;
    return in.open(path) && readDDS(*this, in, rgbOrder, withMipMaps);
}

bool Image::loadDDSFace(const char *path, bool rgbOrder, bool withMipMaps, int face) {
    InputFile in;
    return in.open(path) && readDDS(*this, in, rgbOrder, withMipMaps, face);
}

bool readDDSContents(const char *path, DdsContents &contents) {
    InputFile in;
    DdsLayout l;
    if (!in.open(path) || !readDdsLayout(in, l)) return false;
    contents.faces = l.faces;
    contents.storedFormat = l.stored;
    return true;
}

bool Image::saveDDS(const char *path, bool rgbOrder) {
    if (format != FORMAT_RGB8 && format != FORMAT_RGBA8 && format != FORMAT_RGB565) return false;
    if (!pixels || width < 1 || height < 1 || nMipMaps < 1) return false;
    unsigned char header[128] = {};
    std::memcpy(header, "DDS ", 4);
    writeLE32(header + 4, 124);
    // Caps, height, width, pixel format and mip-map count, and the pitch of
    // an uncompressed surface: the bytes of one row.
    writeLE32(header + 8, DDSD_FLAGS | DDSD_PITCH);
    writeLE32(header + 12, uint32_t(height));
    writeLE32(header + 16, uint32_t(width));
    writeLE32(header + 20, uint32_t(width) * uint32_t(getBytesPerPixel(format)));
    writeLE32(header + 28, nMipMaps == 1 ? 0 : uint32_t(nMipMaps));
    writeLE32(header + 76, 32);
    // RGB, and for 32 bits the alpha in the fourth byte, which other readers
    // otherwise take for padding.
    writeLE32(header + 80, format == FORMAT_RGBA8 ? DDPF_RGB | DDPF_ALPHAPIXELS : DDPF_RGB);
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
        // 24-bit pixels have no fourth byte: an alpha mask there would name
        // bits beyond the pixel.
        if (format == FORMAT_RGBA8) writeLE32(header + 104, 0xFF000000);
    }
    // A texture; a chain of levels is also complex and mip-mapped.
    writeLE32(header + 108, nMipMaps > 1 ? DDSCAPS_TEXTURE | DDSCAPS_COMPLEX | DDSCAPS_MIPMAP
                                         : DDSCAPS_TEXTURE);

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

// Windows bitmaps: uncompressed 8-bit paletted, 24-bit and 32-bit files, the
// latter also with byte-aligned bit fields.

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "image/image_io.h"

namespace {

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;

// Byte position (0-3) of an 8-bit field mask, -1 for an empty mask, -2 for
// anything else.
int maskByte(uint32_t mask) {
    if (mask == 0) return -1;
    for (int b = 0; b < 4; b++)
        if (mask == 0xFFu << (8 * b)) return b;
    return -2;
}

// 32-bit pixels with bit fields: the byte that holds each of red, green,
// blue and alpha (alpha -1: opaque).
bool readFieldBytes(const unsigned char *headers, size_t size, uint32_t infoSize, int order[4]) {
    if (size < 14 + 40 + 12) return false;
    const unsigned char *masks = headers + 14 + 40; // inside a V4/V5 header or just behind a V3 one
    for (int c = 0; c < 4; c++) {
        bool present = c < 3 || (infoSize >= 56 && size >= 14 + 40 + 16);
        order[c] = present ? maskByte(readLE32(masks + 4 * c)) : -1;
        if (order[c] == -2 || (c < 3 && order[c] < 0)) return false;
    }
    return true;
}

void convertFieldRow(unsigned char *dst, const unsigned char *src, int width, const int order[4],
                     bool rgbOrder) {
    int first = rgbOrder ? order[0] : order[2], last = rgbOrder ? order[2] : order[0];
    for (int x = 0; x < width; x++, dst += 4, src += 4) {
        dst[0] = src[first];
        dst[1] = src[order[1]];
        dst[2] = src[last];
        dst[3] = order[3] < 0 ? 255 : src[order[3]];
    }
}

bool readBMP(Image &image, InputFile &in, bool rgbOrder, bool withMipMaps) {
    // The headers, and the three or four masks behind (V3) or inside (V4, V5)
    // the information header.
    unsigned char h[54 + 16] = {};
    if (!in.read(h, 54) || !in.read(h + 54, in.remaining() < 16 ? in.remaining() : 16))
        return false;
    if (h[0] != 'B' || h[1] != 'M') return false;
    size_t size = in.size;
    uint32_t dataOffset = readLE32(h + 10), infoSize = readLE32(h + 14);
    int32_t width = int32_t(readLE32(h + 18)), height = int32_t(readLE32(h + 22));
    int bits = readLE16(h + 28);
    uint32_t compression = readLE32(h + 30), colorsUsed = readLE32(h + 46);
    if (infoSize < 40 || infoSize > size - 14) return false;
    bool topFirst = height < 0;
    if (topFirst) height = height == INT32_MIN ? 0 : -height;
    if (!isImageSizeAllowed(width, height)) return false;

    int order[4] = {2, 1, 0, 3};
    bool fields = false;
    size_t paletteStart = 14 + size_t(infoSize), paletteEntries = 0;
    int format;
    if (bits == 8) {
        if (compression != BI_RGB) return false;
        format = FORMAT_RGB8;
        paletteEntries = colorsUsed == 0 || colorsUsed > 256 ? 256 : colorsUsed;
    } else if (bits == 24 && compression == BI_RGB) {
        format = FORMAT_RGB8;
    } else if (bits == 32 && (compression == BI_RGB || compression == BI_BITFIELDS)) {
        format = FORMAT_RGBA8;
        fields = compression == BI_BITFIELDS;
        if (fields && !readFieldBytes(h, size, infoSize, order)) return false;
        if (fields && infoSize == 40) paletteStart += 12; // the masks follow a V3 header
    } else {
        return false;
    }
    unsigned char filePalette[1024];
    size_t paletteBytes = paletteEntries * 4;
    if (!in.seek(paletteStart) || !in.read(filePalette, paletteBytes)) return false;
    // Pixels start where the header says; writers that leave the field empty
    // put them directly behind the palette.
    size_t pixelStart =
        dataOffset >= paletteStart + paletteBytes ? dataOffset : paletteStart + paletteBytes;
    int bytesPerPixel = bits / 8;
    size_t rowBytes = size_t(width) * size_t(bytesPerPixel), stride = (rowBytes + 3) & ~size_t(3);
    // The last row's padding may be missing; its pixels may not.
    if (pixelStart > size || size - pixelStart < stride * size_t(height - 1) + rowBytes)
        return false;
    if (!in.seek(pixelStart) || !image.create(width, height, format, withMipMaps)) return false;
    if (bits != 8 && !fields && stride == rowBytes)
        return in.read(image.pixels, rowBytes * size_t(height)) &&
               orderRows(image.pixels, width, height, bytesPerPixel, !topFirst, rgbOrder);

    unsigned char palette[256][3] = {};
    for (size_t i = 0; i < paletteEntries; i++) {
        const unsigned char *p = filePalette + i * 4;
        palette[i][0] = rgbOrder ? p[2] : p[0];
        palette[i][1] = p[1];
        palette[i][2] = rgbOrder ? p[0] : p[2];
    }
    std::vector<unsigned char> row(stride);
    size_t outRow = size_t(width) * size_t(getBytesPerPixel(format));
    for (int y = 0; y < height; y++) {
        if (!in.read(row.data(), y == height - 1 ? rowBytes : stride)) return false;
        unsigned char *dst = image.pixels + outRow * size_t(topFirst ? y : height - 1 - y);
        if (bits == 8) {
            for (int x = 0; x < width; x++, dst += 3)
                std::memcpy(dst, palette[row[size_t(x)]], 3);
        } else if (fields) {
            convertFieldRow(dst, row.data(), width, order, rgbOrder);
        } else {
            copyPixelRow(dst, row.data(), size_t(width), bytesPerPixel, rgbOrder);
        }
    }
    return true;
}

} // namespace

bool Image::loadBMP(const char *path, bool rgbOrder, bool withMipMaps) {
    InputFile in;
    return in.open(path) && readBMP(*this, in, rgbOrder, withMipMaps);
}

bool Image::saveBMP(const char *path, bool rgbOrder) {
    if (!isWritableByteImage(*this, INT_MAX)) return false;
    int channels = getBytesPerPixel(format);
    size_t rowBytes = size_t(width) * size_t(channels), stride = (rowBytes + 3) & ~size_t(3);
    size_t imageBytes = stride * size_t(height);
    size_t offset = format == FORMAT_I8 ? 54 + 1024 : 54;
    if (offset + imageBytes > 0xFFFFFFFFu) return false; // the size fields are 32-bit

    unsigned char *body = static_cast<unsigned char *>(std::calloc(offset + imageBytes, 1));
    if (!body) return false;
    unsigned char *h = body;
    h[0] = 'B';
    h[1] = 'M';
    writeLE32(h + 2, uint32_t(offset + imageBytes));
    writeLE32(h + 10, uint32_t(offset));
    writeLE32(h + 14, 40);
    writeLE32(h + 18, uint32_t(width));
    writeLE32(h + 22, uint32_t(height));
    writeLE16(h + 26, 1);
    writeLE16(h + 28, unsigned(channels * 8));
    writeLE32(h + 34, uint32_t(imageBytes));
    writeLE32(h + 38, 2835);
    writeLE32(h + 42, 2835);
    if (format == FORMAT_I8)
        for (int k = 0; k < 256; k++)
            std::memset(body + 54 + 4 * k, k, 4);
    for (int y = 0; y < height; y++) {
        unsigned char *dst = body + offset + stride * size_t(height - 1 - y);
        const unsigned char *src = pixels + rowBytes * size_t(y);
        copyPixelRow(dst, src, size_t(width), channels, rgbOrder);
    }
    OutputFile out;
    bool ok = out.open(path) && out.write(body, offset + imageBytes) && out.commit();
    std::free(body);
    return ok;
}

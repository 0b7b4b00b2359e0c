// Windows and OS/2 bitmaps: 1-, 4- and 8-bit paletted pixels, also run-length
// encoded (RLE4, RLE8), 16- and 32-bit pixels with fixed or given bit fields,
// and 24-bit pixels. The writer stores 8-, 24- and 32-bit files.

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "image/bmp_layout.h"
#include "image/bmp_pixels.h"
#include "image/image_io.h"

namespace {

// Must agree with the channel count makeFieldTables picks: readRows spaces its rows by this
// format, while convertFieldRow steps by the tables' channels. So 16-bit pixels get a fourth byte
// only when they have an alpha field, and 32-bit pixels have one in either case.
int formatOf(const BmpLayout &l) {
    if (l.bits == 32) return FORMAT_RGBA8;
    return l.bits == 16 && l.fields[3].bits > 0 ? FORMAT_RGBA8 : FORMAT_RGB8;
}

bool readPalette(InputFile &in, const BmpLayout &l, bool rgbOrder, BmpPalette &palette) {
    // Fits the largest palette the layout allows, 256 entries of 4 bytes; OS/2 1.x entries take 3.
    unsigned char file[256 * 4];
    size_t entry = size_t(l.paletteEntrySize);
    if (!in.seek(l.paletteStart) || !in.read(file, l.paletteEntries * entry)) return false;
    std::memset(palette, 0, sizeof palette); // indices past the palette are black
    for (size_t i = 0; i < l.paletteEntries; i++) {
        const unsigned char *p = file + i * entry; // blue, green, red
        // Colours are put into the caller's order here, so that the row decoders can copy entries
        // as they are.
        palette[i][0] = rgbOrder ? p[2] : p[0];
        palette[i][1] = p[1];
        palette[i][2] = rgbOrder ? p[0] : p[2];
    }
    return true;
}

bool readRunLengths(Image &image, InputFile &in, const BmpLayout &l, const BmpPalette &palette,
                    bool withMipMaps) {
    FileBytes data;
    // Two bytes give at most 255 pixels: refuse pictures the data cannot
    // fill before allocating for them.
    size_t pixels = size_t(l.width) * size_t(l.height);
    // The seek comes first because remaining() has to count from the pixel data. A 1024 x 1024
    // picture then needs at least 1048576 / 256 = 4096 bytes.
    if (!in.seek(l.pixelStart)) return false;
    if (pixels / 256 > in.remaining()) return readFault(READ_FAULT_CUT_SHORT);
    if (!in.readRest(data) || !image.create(l.width, l.height, FORMAT_RGB8, withMipMaps))
        return false;
    return decodeBmpRunLengths(data.data, data.size, l, palette, image.pixels);
}

// 24- and 32-bit BI_RGB rows without padding, read straight into the image.
bool readPlainRows(Image &image, InputFile &in, const BmpLayout &l, bool rgbOrder) {
    int channels = l.bits / 8;
    size_t bytes = size_t(l.width) * size_t(l.height) * size_t(channels);
    // One read covers the picture because the caller has checked that stride and row bytes are
    // equal; rows and colours are put in order afterwards, in place.
    return in.read(image.pixels, bytes) &&
           orderRows(image.pixels, l.width, l.height, channels, !l.topFirst, rgbOrder);
}

bool readRows(Image &image, InputFile &in, const BmpLayout &l, const BmpPalette &palette,
              bool rgbOrder) {
    // Rows are rounded up to whole bytes, then to a multiple of four: 10 pixels of 1 bit take 2
    // bytes and a stride of 4, 5 pixels of 24 bits take 15 and 16.
    size_t rowBytes = (size_t(l.width) * size_t(l.bits) + 7) / 8;
    size_t stride = (rowBytes + 3) & ~size_t(3);
    FieldTables tables;
    if (l.bits == 16 || l.bits == 32) makeFieldTables(l, rgbOrder, tables);
    std::vector<unsigned char> row(stride);
    size_t outRow = size_t(l.width) * size_t(getBytesPerPixel(image.format));
    for (int y = 0; y < l.height; y++) {
        // The last row is read without its padding, which the size check in readBMP lets a file
        // leave out.
        if (!in.read(row.data(), y == l.height - 1 ? rowBytes : stride)) return false;
        // Unless the layout says top first, file row 0 is the bottom of the picture and lands in
        // image row height - 1.
        unsigned char *dst = image.pixels + outRow * size_t(l.topFirst ? y : l.height - 1 - y);
        if (l.bits <= 8)
            expandIndexedRow(dst, row.data(), l.width, l.bits, palette);
        else if (l.bits == 24)
            copyPixelRow(dst, row.data(), size_t(l.width), 3, rgbOrder);
        else
            convertFieldRow(dst, row.data(), l.width, l.bits, tables);
    }
    return true;
}

bool readBMP(Image &image, InputFile &in, bool rgbOrder, bool withMipMaps) {
    BmpLayout l;
    if (!readBmpLayout(in, l)) return false;
    BmpPalette palette;
    if (!readPalette(in, l, rgbOrder, palette)) return false;
    // Run-length data has no fixed size, so it leaves before the size check below and makes its
    // own.
    if (l.compression == BMP_RLE8 || l.compression == BMP_RLE4)
        return readRunLengths(image, in, l, palette, withMipMaps);

    size_t rowBytes = (size_t(l.width) * size_t(l.bits) + 7) / 8;
    // The subtraction below cannot wrap, since readBmpLayout keeps pixelStart within the file. A
    // 24-bit picture of 5 x 2 needs 16 + 15 = 31 bytes.
    size_t stride = (rowBytes + 3) & ~size_t(3), size = in.size;
    // The last row's padding may be missing; its pixels may not.
    if (size - l.pixelStart < stride * size_t(l.height - 1) + rowBytes)
        return readFault(READ_FAULT_CUT_SHORT);
    if (!in.seek(l.pixelStart) || !image.create(l.width, l.height, formatOf(l), withMipMaps))
        return false;
    // Without masks the bytes need at most reordering. 32-bit rows never have padding; 24-bit rows
    // lack it only when the width is a multiple of four.
    bool plain = l.compression == BMP_RGB && l.bits >= 24;
    bool ok = plain && stride == rowBytes ? readPlainRows(image, in, l, rgbOrder)
                                          : readRows(image, in, l, palette, rgbOrder);
    // Has to wait for the last row, as a single nonzero alpha byte anywhere keeps the alpha. The
    // flag is set for 32-bit pixels only, so the image is RGBA8 here.
    if (ok && l.alphaUnlessAllZero)
        makeOpaqueWithoutAlpha(image.pixels, size_t(l.width) * size_t(l.height));
    return ok;
}

} // namespace

bool Image::loadBMP(const char *path, bool rgbOrder, bool withMipMaps) {
    InputFile in;
    return in.open(path) && readBMP(*this, in, rgbOrder, withMipMaps);
}

// Builds the whole file in memory and writes it in one piece. The image itself is only read, and
// colours are reordered on the way into the copy.
bool Image::saveBMP(const char *path, bool rgbOrder) {
    if (!isWritableByteImage(*this, INT_MAX)) return false;
    int channels = getBytesPerPixel(format);
    size_t rowBytes = size_t(width) * size_t(channels), stride = (rowBytes + 3) & ~size_t(3);
    size_t imageBytes = stride * size_t(height);
    // 14 bytes of file header and 40 of information header; grey images add 256 palette entries of
    // 4 bytes, which puts their pixels at 1078.
    size_t offset = format == FORMAT_I8 ? 54 + 1024 : 54;
    if (offset + imageBytes > 0xFFFFFFFFu) return false; // the size fields are 32-bit

    // Zeroed memory supplies the row padding and the header fields not set below, among them
    // compression 0 (BI_RGB).
    unsigned char *body = static_cast<unsigned char *>(std::calloc(offset + imageBytes, 1));
    if (!body) return false;
    unsigned char *h = body;
    h[0] = 'B';
    h[1] = 'M';
    writeLE32(h + 2, uint32_t(offset + imageBytes));
    writeLE32(h + 10, uint32_t(offset));
    writeLE32(h + 14, 40);
    writeLE32(h + 18, uint32_t(width));
    // A positive height announces the bottom row first, which the row loop below has to match.
    writeLE32(h + 22, uint32_t(height));
    writeLE16(h + 26, 1);
    writeLE16(h + 28, unsigned(channels * 8));
    writeLE32(h + 34, uint32_t(imageBytes));
    writeLE32(h + 38, 2835);
    writeLE32(h + 42, 2835);
    // Entry k holds k in each byte, so an index is its own grey level and the colour order makes
    // no difference.
    if (format == FORMAT_I8)
        for (int k = 0; k < 256; k++)
            std::memset(body + 54 + 4 * k, k, 4);
    for (int y = 0; y < height; y++) {
        unsigned char *dst = body + offset + stride * size_t(height - 1 - y);
        const unsigned char *src = pixels + rowBytes * size_t(y);
        copyPixelRow(dst, src, size_t(width), channels, rgbOrder);
    }
    OutputFile out;
    // The commit is reached only after a complete write, and the buffer is freed whether or not
    // this succeeds.
    bool ok = out.open(path) && out.write(body, offset + imageBytes) && out.commit();
    std::free(body);
    return ok;
}

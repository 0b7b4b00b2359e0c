// Truevision TGA: uncompressed and run-length encoded, 8-bit colour-mapped or
// grey, 16-bit 5-5-5 with a one-bit alpha, 24- and 32-bit true colour.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "image/image_io.h"

namespace {

// parseHeader fills this by position, so the order of the fields must match its list. mapFirst is
// the palette index that the first stored entry goes to.
struct TgaHeader {
    int idLength, colorMapType, imageType, mapFirst, mapLength, mapEntryBits;
    int width, height, depth, descriptor;
};

// Reads up to byte 17, so `h` must hold all 18 header bytes. Bytes 8 to 11 are passed over.
TgaHeader parseHeader(const unsigned char *h) {
    return {h[0],
            h[1],
            h[2],
            readLE16(h + 3),
            readLE16(h + 5),
            h[7],
            readLE16(h + 12),
            readLE16(h + 14),
            h[16],
            h[17]};
}

// Palette of 256 entries in blue, green, red order (unused entries black).
// Entries of 15/16 bits are 5-5-5 words; 24 and 32 bits are B, G, R (, A).
bool readPalette(const TgaHeader &hd, const unsigned char *map, unsigned char palette[256][3]) {
    // Cleared before the width check, so the palette is defined even when the result is false.
    std::memset(palette, 0, 256 * 3);
    // Rounds up to whole bytes: 15-bit entries take (15 + 7) / 8 = 2.
    int entryBytes = (hd.mapEntryBits + 7) / 8;
    if (entryBytes < 2 || entryBytes > 4) return false;
    for (int e = 0; e < hd.mapLength; e++) {
        int index = hd.mapFirst + e;
        // A pixel byte cannot select an entry above 255, and storing one would overrun the
        // palette. With mapFirst 250 and ten entries, the first six are kept.
        if (index > 255) break;
        const unsigned char *p = map + size_t(e) * size_t(entryBytes);
        if (entryBytes == 2) {
            unsigned v = readLE16(p);
            // Five bits times 8 reach 248 at most: the word 0x7C00 gives red 248, green and blue
            // 0.
            palette[index][0] = uint8_t((v & 31) * 8);
            palette[index][1] = uint8_t(((v >> 5) & 31) * 8);
            palette[index][2] = uint8_t(((v >> 10) & 31) * 8);
        } else {
            std::memcpy(palette[index], p, 3);
        }
    }
    return true;
}

// Run-length packets into exactly `total` bytes of `bpp`-byte pixels. A run
// that would pass the end of the image is cut; data that ends before the
// image is complete refuses the file.
bool decodeRle(unsigned char *out, size_t total, const unsigned char *in, size_t inSize, int bpp) {
    const unsigned char *end = in + inSize;
    size_t done = 0;
    while (done < total) {
        if (in == end) return readFault(READ_FAULT_CUT_SHORT);
        int packet = *in++;
        // The low seven bits hold the pixel count less one: packet 0x83 at 3 bytes a pixel covers
        // 4 pixels, 12 bytes.
        size_t bytes = size_t((packet & 0x7F) + 1) * size_t(bpp);
        // `total` must be a multiple of `bpp`. The cut then falls between pixels, and the copies
        // of whole pixels below end exactly at the end of the buffer.
        if (bytes > total - done) bytes = total - done;
        if (packet & 0x80) {
            if (size_t(end - in) < size_t(bpp)) return readFault(READ_FAULT_CUT_SHORT);
            for (size_t i = 0; i < bytes; i += size_t(bpp))
                std::memcpy(out + done + i, in, size_t(bpp));
            in += bpp;
        } else {
            // Tested after the cut, so a last packet needs only the bytes the image still takes.
            if (size_t(end - in) < bytes) return readFault(READ_FAULT_CUT_SHORT);
            std::memcpy(out + done, in, bytes);
            in += bytes;
        }
        done += bytes;
    }
    return true;
}

// Converts one stored row to the image's layout. At depth 8 a null palette means grey, copied as
// it is; otherwise each byte becomes 3. A 16-bit pixel becomes 4 bytes, its top bit turning into
// alpha 0 or 255.
void convertRow(unsigned char *dst, const unsigned char *src, int width, int depth, bool rgbOrder,
                const unsigned char (*palette)[3]) {
    switch (depth) {
    case 8:
        if (!palette) {
            std::memcpy(dst, src, size_t(width));
            break;
        }
        for (int x = 0; x < width; x++, dst += 3) {
            const unsigned char *c = palette[src[x]];
            dst[0] = rgbOrder ? c[2] : c[0];
            dst[1] = c[1];
            dst[2] = rgbOrder ? c[0] : c[2];
        }
        break;
    case 16:
        for (int x = 0; x < width; x++, dst += 4, src += 2) {
            unsigned v = readLE16(src);
            uint8_t r = uint8_t(((v >> 10) & 31) * 8), b = uint8_t((v & 31) * 8);
            dst[0] = rgbOrder ? r : b;
            dst[1] = uint8_t(((v >> 5) & 31) * 8);
            dst[2] = rgbOrder ? b : r;
            dst[3] = (v & 0x8000) ? 255 : 0;
        }
        break;
    default:
        copyPixelRow(dst, src, size_t(width), depth / 8, rgbOrder);
        break;
    }
}

// Checks the header, then takes one of two ways: uncompressed true colour is read straight into
// the image, while everything else is loaded to memory, unpacked if run-length encoded, and
// converted row by row.
bool readTGA(Image &image, InputFile &in, bool rgbOrder, bool withMipMaps) {
    unsigned char header[18];
    if (!in.read(header, sizeof header)) return false;
    TgaHeader hd = parseHeader(header);
    // The map's length alone decides this; colorMapType is not consulted.
    bool hasMap = hd.mapLength > 0;
    int format;
    switch (hd.depth) {
    case 8:
        format = hasMap ? FORMAT_RGB8 : FORMAT_I8;
        break;
    case 16:
        format = FORMAT_RGBA8;
        break;
    case 24:
        format = FORMAT_RGB8;
        break;
    case 32:
        format = FORMAT_RGBA8;
        break;
    default:
        return readFault(READ_FAULT_LAYOUT, std::to_string(hd.depth) + "-bit pixels");
    }
    if (!isImageSizeAllowed(hd.width, hd.height))
        return readFault(READ_FAULT_LAYOUT, pictureSides(hd.width, hd.height));
    size_t mapBytes = size_t(hd.mapLength) * size_t((hd.mapEntryBits + 7) / 8);
    if (!in.seek(18 + size_t(hd.idLength))) return false;
    // Checked before the vector is allocated, so a map length the file cannot back costs no
    // memory.
    if (in.remaining() < mapBytes) return readFault(READ_FAULT_CUT_SHORT);
    unsigned char palette[256][3];
    if (hasMap) {
        std::vector<unsigned char> map(mapBytes);
        if (!in.read(map.data(), mapBytes)) return false;
        // The map is read at every depth, which also moves the input on to the pixels. A bad entry
        // width matters only at depth 8, the one depth that uses the palette.
        if (!readPalette(hd, map.data(), palette) && hd.depth == 8)
            return readFault(READ_FAULT_LAYOUT,
                             std::to_string(hd.mapEntryBits) + "-bit colour-map entries");
    }
    int bpp = hd.depth / 8;
    size_t rowBytes = size_t(hd.width) * size_t(bpp);
    size_t total = rowBytes * size_t(hd.height);
    // Bottom row first unless the descriptor puts the origin at the top.
    bool topFirst = (hd.descriptor & 0x20) != 0;
    // Types 9, 10 and 11 are the run-length forms of 1, 2 and 3.
    bool rle = (hd.imageType & 8) != 0;
    if (!rle && bpp >= 3) {
        // True colour is already the image's layout: read it in place.
        if (in.remaining() < total) return readFault(READ_FAULT_CUT_SHORT);
        if (!image.create(hd.width, hd.height, format, withMipMaps)) return false;
        return in.read(image.pixels, total) &&
               orderRows(image.pixels, hd.width, hd.height, bpp, !topFirst, rgbOrder);
    }
    // A packet of 1 + bpp bytes yields at most 128 pixels: refuse sizes the
    // data cannot fill before allocating for them.
    size_t pixels = size_t(hd.width) * size_t(hd.height);
    // The + 1 makes up for the division rounding down. A 640 x 480 picture at 24 bits has 307200
    // pixels, so it needs at least 2399 x 4 = 9596 bytes of packets.
    if (rle ? pixels > (in.remaining() / size_t(1 + bpp) + 1) * 128 : in.remaining() < total)
        return readFault(READ_FAULT_CUT_SHORT);
    FileBytes data;
    if (!in.readRest(data)) return false;
    const unsigned char *source = data.data;
    // Stays null for uncompressed data, which makes the free at the end harmless there.
    unsigned char *decoded = nullptr;
    if (rle) {
        decoded = static_cast<unsigned char *>(std::malloc(total));
        if (!decoded || !decodeRle(decoded, total, data.data, data.size, bpp)) {
            std::free(decoded);
            return false;
        }
        source = decoded;
    }
    // Created only after the packets have decoded, so on this way corrupt run-length data leaves
    // the image untouched.
    bool ok = image.create(hd.width, hd.height, format, withMipMaps);
    if (ok) {
        // Differs from rowBytes where pixels widen: 1 byte to 3 through the palette, 2 to 4 at 16
        // bits.
        size_t outRow = size_t(hd.width) * size_t(getBytesPerPixel(format));
        for (int y = 0; y < hd.height; y++) {
            int src = topFirst ? y : hd.height - 1 - y;
            // The palette array is filled only when there is a map, so it must not be passed on
            // otherwise.
            convertRow(image.pixels + outRow * size_t(y), source + rowBytes * size_t(src), hd.width,
                       hd.depth, rgbOrder, hd.depth == 8 && hasMap ? palette : nullptr);
        }
    }
    std::free(decoded);
    return ok;
}

} // namespace

bool Image::loadTGA(const char *path, bool rgbOrder, bool withMipMaps) {
    InputFile in;
    return in.open(path) && readTGA(*this, in, rgbOrder, withMipMaps);
}

// Writes uncompressed data with the bottom row first. Grey goes out as colour-mapped pixels, so
// loadTGA brings it back as FORMAT_RGB8.
bool Image::saveTGA(const char *path, bool rgbOrder) {
    if (!isWritableByteImage(*this, 0xFFFF)) return false; // 16-bit size fields
    int channels = getBytesPerPixel(format);
    unsigned char header[18] = {};
    if (format == FORMAT_I8) {
        header[1] = 1;
        header[2] = 1;
        writeLE16(header + 5, 256);
        header[7] = 24;
    } else {
        // The descriptor, header[17], stays 0 for every format; its clear 0x20 bit is what tells a
        // reader that the bottom row comes first.
        header[2] = 2;
    }
    writeLE16(header + 12, unsigned(width));
    writeLE16(header + 14, unsigned(height));
    header[16] = uint8_t(channels * 8);

    size_t rowBytes = size_t(width) * size_t(channels);
    size_t mapBytes = format == FORMAT_I8 ? 768 : 0;
    size_t total = mapBytes + rowBytes * size_t(height);
    unsigned char *body = static_cast<unsigned char *>(std::malloc(total));
    if (!body) return false;
    // Entry i is the grey (i, i, i), so the pixel bytes serve as indices unchanged.
    for (int i = 0; i < int(mapBytes / 3); i++)
        std::memset(body + i * 3, i, 3);
    for (int y = 0; y < height; y++) {
        // Image row 0 lands in the last file row, matching the descriptor.
        unsigned char *dst = body + mapBytes + rowBytes * size_t(height - 1 - y);
        const unsigned char *src = pixels + rowBytes * size_t(y);
        copyPixelRow(dst, src, size_t(width), channels, rgbOrder);
    }
    OutputFile out;
    // The chain stops at the first failure, so commit runs only once header and body are both
    // written.
    bool ok = out.open(path) && out.write(header, sizeof header) && out.write(body, total) &&
              out.commit();
    std::free(body);
    return ok;
}

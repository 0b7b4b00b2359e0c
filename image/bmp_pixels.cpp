/*
 * Turns stored bitmap rows into image bytes and settles the alpha of finished pictures. For 16-
 * and 32-bit pixels, makeFieldTables runs once per picture and convertFieldRow then applies its
 * tables to each row. Palette rows need only the palette, already in the caller's colour order.
 */
#include "image/bmp_pixels.h"

#include <cstring>

#include "image/little_endian.h"

namespace {

// An n-bit value to 8 bits by repeating its bits: full scale maps to 255.
unsigned char widen(unsigned v, int n) {
    // The 5-bit value 22 gives 22 << 3 = 176, then 22 >> 2 = 5 fills the low bits: 181.
    unsigned out = 0;
    for (int filled = 0; filled < 8; filled += n) {
        int s = 8 - n - filled;
        out |= s >= 0 ? v << s : v >> -s;
    }
    return static_cast<unsigned char>(out);
}

void makeTable(const BmpField &field, FieldTables &t, int c) {
    // With mask 0 each lookup hits entry 0, so the general loop writes 255 without a special case.
    if (field.bits == 0) { // no alpha: opaque
        t.mask[c] = 0;
        t.scale[c][0] = 255;
        return;
    }
    t.shift[c] = field.shift;
    t.mask[c] = (1u << field.bits) - 1;
    for (unsigned v = 0; v <= t.mask[c]; v++)
        t.scale[c][v] = widen(v, field.bits);
}

bool isWholeByte(const BmpField &f) {
    return f.bits == 8 && f.shift % 8 == 0;
}

} // namespace

void makeFieldTables(const BmpLayout &l, bool rgbOrder, FieldTables &t) {
    // order[c] is the layout's field (red, green, blue, alpha) that goes to output byte c.
    const int order[4] = {rgbOrder ? 0 : 2, 1, rgbOrder ? 2 : 0, 3};
    t.channels = l.bits == 32 || l.fields[3].bits > 0 ? 4 : 3;
    // Stays true only if each field is one whole byte; a single odd field sends the picture
    // through the scale tables.
    bool bytes = l.bits == 32;
    for (int c = 0; c < 4; c++) {
        const BmpField &f = l.fields[order[c]];
        makeTable(f, t, c);
        bytes = bytes && (isWholeByte(f) || (c == 3 && f.bits == 0));
    }
    for (int c = 0; c < 4; c++)
        t.byteAt[c] = !bytes ? -2 : l.fields[order[c]].bits ? l.fields[order[c]].shift / 8 : -1;
}

void convertFieldRow(unsigned char *dst, const unsigned char *src, int width, int bits,
                     const FieldTables &t) {
    // One test is enough, because byteAt is -2 for all channels or for none.
    if (t.byteAt[0] >= 0) {
        const int r = t.byteAt[0], g = t.byteAt[1], b = t.byteAt[2], a = t.byteAt[3];
        for (int x = 0; x < width; x++, dst += 4, src += 4) {
            dst[0] = src[r];
            dst[1] = src[g];
            dst[2] = src[b];
            dst[3] = a < 0 ? 255 : src[a];
        }
        return;
    }
    const int bytes = bits / 8;
    for (int x = 0; x < width; x++, src += bytes, dst += t.channels) {
        uint32_t p = bytes == 2 ? readLE16(src) : readLE32(src);
        for (int c = 0; c < t.channels; c++)
            dst[c] = t.scale[c][(p >> t.shift[c]) & t.mask[c]];
    }
}

void expandIndexedRow(unsigned char *dst, const unsigned char *src, int width, int bits,
                      const BmpPalette &palette) {
    if (bits == 8) {
        for (int x = 0; x < width; x++, dst += 3)
            std::memcpy(dst, palette[src[x]], 3);
        return;
    }
    const int perByte = 8 / bits, mask = (1 << bits) - 1;
    for (int x = 0; x < width; x++, dst += 3) {
        // The leftmost pixel sits in the high bits: with 4 bits, x = 0 shifts by 4 and x = 1 by 0.
        int shift = 8 - bits * (x % perByte + 1);
        std::memcpy(dst, palette[(src[x / perByte] >> shift) & mask], 3);
    }
}

void makeOpaqueWithoutAlpha(unsigned char *rgba, size_t count) {
    // A picture with alpha mostly shows it within its first few pixels.
    for (size_t start = 0; start < count; start += 256) {
        size_t end = count - start < 256 ? count : start + 256;
        unsigned char any = 0;
        for (size_t i = start; i < end; i++)
            any |= rgba[4 * i + 3];
        // One nonzero byte means real alpha, and nothing has been changed yet.
        if (any) return;
    }
    for (size_t i = 0; i < count; i++)
        rgba[4 * i + 3] = 255;
}

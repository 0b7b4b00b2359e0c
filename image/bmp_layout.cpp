#include "image/bmp_layout.h"

#include <climits>
#include <string>

namespace {

constexpr size_t FILE_HEADER = 14;
constexpr uint32_t OS2_V1_HEADER = 12;
constexpr uint32_t WINDOWS_V3_HEADER = 40;
constexpr uint32_t OS2_V2_HEADER = 64;

// A mask of at most 8 adjacent bits inside a pixel of `pixelBits`; an empty
// mask gives an absent channel.
bool fieldOf(uint32_t mask, int pixelBits, BmpField &field) {
    field = BmpField{};
    if (mask == 0) return true;
    if (pixelBits < 32 && (mask >> pixelBits) != 0) return false;
    while (!(mask & 1)) {
        mask >>= 1;
        field.shift++;
    }
    while (mask & 1) {
        mask >>= 1;
        field.bits++;
    }
    // Wider fields (10-10-10-2 and the like) have no agreed scaling to 8 bits.
    return mask == 0 && field.bits <= 8;
}

bool setFields(BmpLayout &l, const uint32_t masks[4]) {
    for (int c = 0; c < 4; c++)
        if (!fieldOf(masks[c], l.bits, l.fields[c]) || (c < 3 && l.fields[c].bits == 0))
            return false;
    return true;
}

// The masks of 16- and 32-bit pixels: given in or behind the information
// header for bit fields, fixed otherwise.
bool readMasks(BmpLayout &l, const unsigned char *h, size_t fileSize, uint32_t infoSize) {
    if (l.bits != 16 && l.bits != 32) return true;
    uint32_t masks[4] = {0x7C00, 0x3E0, 0x1F, 0};
    if (l.compression == BMP_RGB) {
        if (l.bits == 32) {
            const uint32_t bytes[4] = {0xFF0000, 0xFF00, 0xFF, 0xFF000000u};
            l.alphaUnlessAllZero = true;
            return setFields(l, bytes);
        }
        return setFields(l, masks);
    }
    // A V3 header is followed by three masks, or four with BI_ALPHABITFIELDS;
    // later headers hold them (the alpha mask from V3 with alpha on).
    size_t count = infoSize > WINDOWS_V3_HEADER ? (infoSize >= 56 ? 4 : 3)
                                                : (l.compression == BMP_ALPHABITFIELDS ? 4 : 3);
    if (FILE_HEADER + WINDOWS_V3_HEADER + 4 * count > fileSize) return readFault(READ_FAULT_CUT_SHORT);
    if (infoSize == WINDOWS_V3_HEADER) l.paletteStart += 4 * count;
    for (size_t c = 0; c < count; c++)
        masks[c] = readLE32(h + FILE_HEADER + WINDOWS_V3_HEADER + 4 * c);
    return setFields(l, masks);
}

bool isDecodedLayout(int bits, uint32_t compression) {
    switch (bits) {
    case 1:
    case 24:
        return compression == BMP_RGB;
    case 4:
        return compression == BMP_RGB || compression == BMP_RLE4;
    case 8:
        return compression == BMP_RGB || compression == BMP_RLE8;
    case 16:
    case 32:
        return compression == BMP_RGB || compression == BMP_BITFIELDS ||
               compression == BMP_ALPHABITFIELDS;
    default:
        return false;
    }
}

} // namespace

bool readBmpLayout(InputFile &in, BmpLayout &l) {
    // The headers and the masks behind a V3 one; what the file lacks reads 0.
    unsigned char h[FILE_HEADER + 124 + 16] = {};
    size_t size = in.size, got = size < sizeof h ? size : sizeof h;
    if (size < 2 || !in.read(h, 2) || h[0] != 'B' || h[1] != 'M')
        return readFault(READ_FAULT_NOT_ITS_TYPE);
    if (got < FILE_HEADER + 4) return readFault(READ_FAULT_CUT_SHORT);
    if (!in.read(h + 2, got - 2)) return false;
    uint32_t dataOffset = readLE32(h + 10), infoSize = readLE32(h + 14);
    if (infoSize > size - FILE_HEADER) return readFault(READ_FAULT_CUT_SHORT);
    uint32_t colorsUsed = 0;
    if (infoSize == OS2_V1_HEADER) {
        l.width = readLE16(h + 18);
        l.height = readLE16(h + 20);
        l.bits = readLE16(h + 24);
        l.paletteEntrySize = 3;
    } else if (infoSize >= 16) {
        l.width = int32_t(readLE32(h + 18));
        int32_t height = int32_t(readLE32(h + 22));
        l.topFirst = height < 0;
        l.height = height == INT32_MIN ? 0 : height < 0 ? -height : height;
        l.bits = readLE16(h + 28);
        if (infoSize >= 20) l.compression = readLE32(h + 30);
        if (infoSize >= 36) colorsUsed = readLE32(h + 46);
        // OS/2 2.x headers give 3 and 4 other meanings (Huffman, RLE24).
        bool os2 = infoSize < WINDOWS_V3_HEADER || infoSize == OS2_V2_HEADER;
        if (os2 && l.compression >= BMP_BITFIELDS)
            return readFault(READ_FAULT_LAYOUT, "OS/2 compression " + std::to_string(l.compression));
    } else {
        return readFault(READ_FAULT_LAYOUT, "an information header of " + std::to_string(infoSize) +
                                                " bytes");
    }
    if (!isImageSizeAllowed(l.width, l.height))
        return readFault(READ_FAULT_LAYOUT, pictureSides(l.width, l.height));
    if (!isDecodedLayout(l.bits, l.compression))
        return readFault(READ_FAULT_LAYOUT, std::to_string(l.bits) + "-bit pixels under compression " +
                                                std::to_string(l.compression));
    l.paletteStart = FILE_HEADER + size_t(infoSize);
    if (!readMasks(l, h, size, infoSize))
        return readFault(READ_FAULT_LAYOUT, "channel masks other than one field of up to 8 bits each");

    if (l.bits <= 8) {
        size_t full = size_t(1) << l.bits;
        l.paletteEntries = colorsUsed == 0 || colorsUsed > full ? full : colorsUsed;
        // OS/2 1.x gives no count: the palette ends where the pixels start.
        size_t room = dataOffset > l.paletteStart ? (dataOffset - l.paletteStart) / 3 : 0;
        if (infoSize == OS2_V1_HEADER && room > 0 && room < l.paletteEntries)
            l.paletteEntries = room;
    }
    size_t paletteEnd = l.paletteStart + l.paletteEntries * size_t(l.paletteEntrySize);
    if (paletteEnd > size) return readFault(READ_FAULT_CUT_SHORT);
    // Pixels start where the header says; writers that leave the field empty
    // put them directly behind the palette.
    l.pixelStart = dataOffset >= paletteEnd ? dataOffset : paletteEnd;
    return l.pixelStart <= size || readFault(READ_FAULT_CUT_SHORT);
}

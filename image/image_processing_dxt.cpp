/*
 * Decodes DXT blocks to bytes, and tints the stored levels below the base. Image::decompress hands
 * each stored level to decodeDXTBlocks, which decodes one block at a time into a 4x4 tile and
 * copies the visible part out. A block's colours come from a four-entry palette and, for DXT3 and
 * DXT5, its alpha from the eight bytes before the colour part. colorMipMaps edits the pixels in
 * place instead, and for compressed levels it rewrites the endpoints without decoding.
 */
#include <cstdint>
#include <cstring>

#include "image/dxt_block.h"
#include "image/image.h"
#include "image/image_processing.h"
#include "image/image_processing_buffer.h"
#include "image/little_endian.h"

namespace {

// The four colours of a colour block, red first, by plain shifts.
void blockPalette(const unsigned char *block, bool alwaysFour, unsigned char pal[4][3]) {
    const unsigned c0 = readLE16(block), c1 = readLE16(block + 2);
    const unsigned e[2] = {c0, c1};
    for (int n = 0; n < 2; n++) {
        // The low bits stay zero rather than being filled from the high ones, so full white
        // decodes to 248, 252, 248.
        pal[n][0] = static_cast<unsigned char>((e[n] >> 11) << 3);
        pal[n][1] = static_cast<unsigned char>(((e[n] >> 5) & 63) << 2);
        pal[n][2] = static_cast<unsigned char>((e[n] & 31) << 3);
    }
    // DXT1 picks its mode by endpoint order. For channel values 248 and 0, four-colour mode adds
    // 497 / 3 = 165 and 249 / 3 = 83; the other mode adds the midpoint 249 / 2 = 124 and black.
    const bool four = alwaysFour || c0 > c1;
    for (int k = 0; k < 3; k++) {
        const int a = pal[0][k], b = pal[1][k];
        if (four) {
            pal[2][k] = static_cast<unsigned char>((2 * a + b + 1) / 3);
            pal[3][k] = static_cast<unsigned char>((a + 2 * b + 1) / 3);
        } else {
            pal[2][k] = static_cast<unsigned char>((a + b + 1) / 2);
            pal[3][k] = 0;
        }
    }
}

void dxt3Alpha(const unsigned char *block, unsigned char alpha[16]) {
    for (int i = 0; i < 16; i++) {
        // Even pixels take the low nibble of a byte, odd pixels the high one.
        const int nibble = (block[i / 2] >> (4 * (i & 1))) & 15;
        alpha[i] = static_cast<unsigned char>(nibble * 16);
    }
}

} // namespace

void decodeDxt5AlphaBlock(const unsigned char *block, unsigned char alpha[16]) {
    const int a0 = block[0], a1 = block[1];
    int table[8] = {a0, a1};
    // The endpoint order selects the table. With 255 and 0, code 2 is 6 * 255 / 7 = 218 and code 7
    // is 255 / 7 = 36. With 0 and 255, code 2 is 255 / 5 = 51, and codes 6 and 7 are the fixed
    // extremes.
    if (a0 > a1) {
        for (int code = 2; code < 8; code++)
            table[code] = ((8 - code) * a0 + (code - 1) * a1) / 7;
    } else {
        for (int code = 2; code < 6; code++)
            table[code] = ((6 - code) * a0 + (code - 1) * a1) / 5;
        table[6] = 0;
        table[7] = 255;
    }
    // The sixteen 3-bit codes fill 48 bits and cross byte borders, so the six bytes are joined,
    // lowest first, before a code is taken out.
    uint64_t codes = 0;
    for (int i = 0; i < 6; i++)
        codes |= uint64_t(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; i++)
        alpha[i] = static_cast<unsigned char>(table[(codes >> (3 * i)) & 7]);
}

namespace {

// Decodes one block into a 4x4 tile of `c` bytes per pixel.
void decodeBlock(const unsigned char *block, int format, unsigned char *tile, int c) {
    unsigned char alpha[16];
    std::memset(alpha, 255, sizeof alpha);
    const unsigned char *colour = block;
    if (format == FORMAT_DXT3) dxt3Alpha(block, alpha);
    if (format == FORMAT_DXT5) decodeDxt5AlphaBlock(block, alpha);
    if (format != FORMAT_DXT1) colour = block + 8;
    unsigned char pal[4][3];
    blockPalette(colour, format != FORMAT_DXT1, pal);
    const uint32_t indices = readLE32(colour + 4);
    for (int i = 0; i < 16; i++) {
        const unsigned char *p = pal[(indices >> (2 * i)) & 3];
        unsigned char *out = tile + i * c;
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
        if (c == 4) out[3] = alpha[i];
    }
}

int decodedFormat(int format) {
    return format == FORMAT_DXT1 ? FORMAT_RGB8 : FORMAT_RGBA8;
}

} // namespace

bool decodeDXTBlocks(unsigned char *dest, const unsigned char *src, int width, int height,
                     int format) {
    if (format < FORMAT_DXT1 || format > FORMAT_DXT5 || width < 1 || height < 1) return false;
    const int c = getChannelCount(decodedFormat(format));
    const int blockBytes = getBytesPerBlock(format);
    // Rounds up: a width of 6 takes two blocks, of which the second adds 2 columns.
    const int blocksX = (width + 3) / 4, blocksY = (height + 3) / 4;
    unsigned char tile[16 * 4];
    for (int by = 0; by < blocksY; by++) {
        for (int bx = 0; bx < blocksX; bx++, src += blockBytes) {
            decodeBlock(src, format, tile, c);
            // Only the part of the tile that lies inside the level is written.
            const int cols = width - bx * 4 < 4 ? width - bx * 4 : 4;
            const int rows = height - by * 4 < 4 ? height - by * 4 : 4;
            for (int y = 0; y < rows; y++)
                std::memcpy(dest + ((size_t(by) * 4 + y) * width + size_t(bx) * 4) * c,
                            tile + y * 4 * c, size_t(cols) * c);
        }
    }
    return true;
}

bool Image::decompress() {
    // An uncompressed image has nothing to decode and counts as success.
    if (format < FORMAT_DXT1) return true;
    if (format > FORMAT_DXT5 || !pixels || width < 1 || height < 1) return false;
    const int target = decodedFormat(format);
    const int levels = storedLevelCount(nMipMaps, computeMipMapCount());
    const size_t bytes = getMipMappedSize(0, levels, target);
    unsigned char *out = bytes ? imageAlloc(bytes) : nullptr;
    if (!out) return false;
    for (int i = 0; i < levels; i++)
        decodeDXTBlocks(out + getMipMappedSize(0, i, target), getPixels(i), getWidth(i),
                        getHeight(i), format);
    // The loop above still reads the source through the old format and pixels, so both are
    // replaced after the last level.
    format = target;
    freePixels();
    pixels = out;
    nMipMaps = levels;
    return true;
}

// ---------------------------------------------------------------- coloured mip-maps

namespace {

// Channels kept by tint c (bit k: channel k); alpha is never touched.
constexpr unsigned kTintChannels[6] = {1, 2, 4, 3, 5, 6};
// The same six tints as RGB565 masks. The order must match kTintChannels, as tintLevel uses one
// index for both tables.
constexpr unsigned kTint565[6] = {0xF800, 0x07E0, 0x001F, 0xFFE0, 0xF81F, 0x07FF};

// Masks the endpoints of one colour block. A block that decoded in
// four-colour mode (c0 > c1) keeps every pixel on its masked colour; a block
// with c0 <= c1 only has its endpoints exchanged when their order flips.
void tintColourBlock(unsigned char *block, unsigned mask) {
    const unsigned c0 = readLE16(block), c1 = readLE16(block + 2);
    unsigned m0 = c0 & mask, m1 = c1 & mask;
    uint32_t indices = readLE32(block + 4);
    const bool wasFour = c0 > c1;
    // Masking can reverse the order that selects the DXT1 mode. Keeping the blue of c0 = 0xF800
    // and c1 = 0x001F leaves 0 and 31, so the endpoints are exchanged, and a pixel with index 0
    // moves to index 1 to stay on the value 0.
    if ((m0 > m1) != wasFour) {
        unsigned t = m0;
        m0 = m1;
        m1 = t;
        if (wasFour) {
            // Exchanged endpoints in four-colour decoding: 0<->1 and 2<->3.
            if (m0 == m1) m0++;
            indices ^= 0x55555555u;
        }
    }
    writeLE16(block, m0);
    writeLE16(block + 2, m1);
    writeLE32(block + 4, indices);
}

template <typename T>
void tintChannels(unsigned char *level, size_t count, int channels, unsigned keep) {
    // Zero is stored through memcpy because `level` is a byte pointer that promises no alignment
    // for floats. Three channels are visited whatever `channels` says, so one-channel formats must
    // be refused earlier, as colorMipMaps does.
    const T zero = T(0);
    for (size_t i = 0; i < count; i++)
        for (int k = 0; k < 3; k++)
            if (!(keep >> k & 1))
                std::memcpy(level + (i * channels + k) * sizeof(T), &zero, sizeof(T));
}

void tintLevel(unsigned char *level, int format, int w, int h, int tint) {
    const size_t count = size_t(w) * h;
    const int channels = getChannelCount(format);
    if (isByteFormat(format)) {
        tintChannels<unsigned char>(level, count, channels, kTintChannels[tint]);
    } else if (isFloatFormat(format)) {
        tintChannels<float>(level, count, channels, kTintChannels[tint]);
    } else if (format == FORMAT_RGB565) {
        for (size_t i = 0; i < count; i++)
            writeLE16(level + 2 * i, readLE16(level + 2 * i) & kTint565[tint]);
    } else {
        // Blocks partly outside the level count as whole ones.
        const size_t blocks = size_t((w + 3) / 4) * ((h + 3) / 4);
        const int blockBytes = getBytesPerBlock(format);
        const int colourOffset = format == FORMAT_DXT1 ? 0 : 8;
        for (size_t b = 0; b < blocks; b++)
            tintColourBlock(level + b * blockBytes + colourOffset, kTint565[tint]);
    }
}

} // namespace

bool Image::colorMipMaps() {
    if (!isKnownFormat(format) || getChannelCount(format) == 1 || !pixels) return false;
    const int levels = storedLevelCount(nMipMaps, computeMipMapCount());
    if (levels <= 1) return false;
    // Level 1 takes tint 0 and level 6 tint 5; level 7 starts over at tint 0.
    for (int level = 1; level < levels; level++)
        tintLevel(getPixels(level), format, getWidth(level), getHeight(level), (level - 1) % 6);
    return true;
}

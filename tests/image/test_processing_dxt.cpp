/*
 * Checks the DXT block decoder against colours and alphas worked out by hand, first on single
 * blocks and then through Image::decompress on whole mip chains. Blocks are assembled from
 * endpoints, index rows and, for DXT3 and DXT5, eight alpha bytes placed before the colour part.
 * The decoded pixels are then picked out by position, so a wrong bit order, colour mode or block
 * offset shows up as a wrong value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "image/image.h"
#include "image/image_processing.h"
#include "tests/image/test_model_helpers.h"

using Bytes = std::vector<unsigned char>;

namespace {

// Colour part: endpoints c0, c1 and one index byte per pixel row.
Bytes colourBlock(unsigned c0, unsigned c1, const unsigned char rows[4]) {
    // Endpoints are stored low byte first, so 0xF800 becomes 00 F8. In each row byte the leftmost
    // pixel has the lowest two bits.
    return {static_cast<unsigned char>(c0),
            static_cast<unsigned char>(c0 >> 8),
            static_cast<unsigned char>(c1),
            static_cast<unsigned char>(c1 >> 8),
            rows[0],
            rows[1],
            rows[2],
            rows[3]};
}

Bytes concat(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Row 0 uses indices 0,1,2,3; row 1 all 1; row 2 all 2; row 3 all 3.
const unsigned char kIndexRows[4] = {0xE4, 0x55, 0xAA, 0xFF};
// As numbers kRed is above kBlue, so the order in which they are passed selects the DXT1 colour
// mode.
const unsigned kRed = 0xF800, kBlue = 0x001F;

Bytes decodeOne(const Bytes &block, int format, int w = 4, int h = 4) {
    const int c = format == FORMAT_DXT1 ? 3 : 4;
    // The buffer holds exactly w * h pixels, without room for the cut-off part of edge blocks. The
    // 0xEE filler makes a pixel that was not written differ from the expected values.
    Bytes out(size_t(w) * h * c, 0xEE);
    EXPECT_TRUE(decodeDXTBlocks(out.data(), block.data(), w, h, format));
    return out;
}

// w is the width of the decoded level, not of a block, and c is the number of bytes per pixel.
Bytes pixelAt(const Bytes &out, int x, int y, int w, int c) {
    auto p = out.begin() + (y * w + x) * c;
    return Bytes(p, p + c);
}

} // namespace

TEST(DecodeDXT, FourColourBlock) {
    const Bytes out = decodeOne(colourBlock(kRed, kBlue, kIndexRows), FORMAT_DXT1);
    // red 31 << 3 = 248; colour 2 = (2*248 + 0 + 1) / 3 = 165 and (0 + 248 + 1) / 3 = 83
    EXPECT_EQ(pixelAt(out, 0, 0, 4, 3), (Bytes{248, 0, 0}));
    EXPECT_EQ(pixelAt(out, 1, 0, 4, 3), (Bytes{0, 0, 248}));
    EXPECT_EQ(pixelAt(out, 2, 0, 4, 3), (Bytes{165, 0, 83}));
    EXPECT_EQ(pixelAt(out, 3, 0, 4, 3), (Bytes{83, 0, 165}));
    EXPECT_EQ(pixelAt(out, 2, 1, 4, 3), (Bytes{0, 0, 248}));
    EXPECT_EQ(pixelAt(out, 0, 3, 4, 3), (Bytes{83, 0, 165}));
}

TEST(DecodeDXT, GreenExpandsBySixBits) {
    // With all indices 0, each pixel shows c0. The low green bit is in both constants, so c0 is
    // 0x07E1: green 63 and blue 1.
    const unsigned char rows[4] = {0, 0, 0, 0};
    const Bytes out = decodeOne(colourBlock(0x07E0 | 0x0021, 0, rows), FORMAT_DXT1);
    // green field 63 -> 252, blue 1 -> 8, red 0
    EXPECT_EQ(pixelAt(out, 3, 3, 4, 3), (Bytes{0, 252, 8}));
}

// The mode follows the endpoints as unsigned numbers: DXT1 decodes three
// colours and black when c0 <= c1 (equal endpoints too); DXT3 and DXT5 always
// decode four.
TEST(DecodeDXT, ColourModeByEndpointOrder) {
    struct Case {
        int format;
        unsigned c0, c1;
        Bytes colour2, colour3;
    };
    const unsigned kGrey = 0x8410; // 128, 128, 128
    // Colours 2 and 3 are the ones that depend on the mode. For 0x8000 and 0x7FFF the reds are 128
    // and 120, so colour 2 has red (2*128 + 120 + 1) / 3 = 125. A signed comparison would put
    // 0x8000 below 0x7FFF and give the three-colour result.
    const Case cases[] = {
        {FORMAT_DXT1, kRed, kBlue, {165, 0, 83}, {83, 0, 165}},
        {FORMAT_DXT1, kBlue, kRed, {124, 0, 124}, {0, 0, 0}}, // (248 + 0 + 1) / 2
        {FORMAT_DXT1, kGrey, kGrey, {128, 128, 128}, {0, 0, 0}},
        // 0x8000 > 0x7FFF only unsigned: four colours.
        {FORMAT_DXT1, 0x8000, 0x7FFF, {125, 84, 83}, {123, 168, 165}},
        {FORMAT_DXT3, kBlue, kRed, {83, 0, 165}, {165, 0, 83}},
        {FORMAT_DXT5, kGrey, kGrey, {128, 128, 128}, {128, 128, 128}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.format << " " << c.c0 << " " << c.c1);
        const Bytes colour = colourBlock(c.c0, c.c1, kIndexRows);
        const bool dxt1 = c.format == FORMAT_DXT1;
        const int n = dxt1 ? 3 : 4;
        // DXT3 alpha all 15, DXT5 alpha code 0 everywhere with a0 = 240.
        const Bytes alpha =
            c.format == FORMAT_DXT3 ? Bytes(8, 0xFF) : Bytes{240, 0, 0, 0, 0, 0, 0, 0};
        const Bytes out = decodeOne(dxt1 ? colour : concat(alpha, colour), c.format);
        Bytes want2 = c.colour2, want3 = c.colour3;
        // Both alpha parts decode to 240 (15 * 16 for DXT3, a0 itself for DXT5), so one value
        // serves both formats.
        if (!dxt1) {
            want2.push_back(240);
            want3.push_back(240);
        }
        EXPECT_EQ(pixelAt(out, 2, 0, 4, n), want2);
        EXPECT_EQ(pixelAt(out, 3, 0, 4, n), want3);
        EXPECT_EQ(pixelAt(out, 1, 3, 4, n), want3); // row 3 is all index 3
    }
}

TEST(DecodeDXT, ExplicitAlpha) {
    // Nibbles 0..15 in row-major pixel order, lowest bits first.
    Bytes alpha;
    // Each byte carries two pixels, the even one in the low nibble: i = 1 gives 0x32, alpha 2 for
    // pixel 2 and 3 for pixel 3.
    for (int i = 0; i < 8; i++)
        alpha.push_back(static_cast<unsigned char>((2 * i) | (2 * i + 1) << 4));
    const unsigned char rows[4] = {0, 0, 0, 0};
    const Bytes out = decodeOne(concat(alpha, colourBlock(kRed, kBlue, rows)), FORMAT_DXT3);
    // A nibble is scaled by 16 and not stretched to the full range, so 15 gives 240 rather than
    // 255.
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(out[i * 4 + 3], i * 16) << i;
    EXPECT_EQ(pixelAt(out, 0, 0, 4, 4), (Bytes{248, 0, 0, 0}));
}

TEST(DecodeDXT, InterpolatedAlphaBothModes) {
    // Pixel i takes code i % 8.
    uint64_t codes = 0;
    // Sixteen 3-bit codes fill 48 bits, which are stored below as six bytes, lowest first. Some
    // codes straddle two bytes, such as pixel 2 in bits 6 to 8.
    for (int i = 0; i < 16; i++)
        codes |= uint64_t(i % 8) << (3 * i);
    struct Case {
        unsigned char a0, a1;
        int table[8];
    };
    // The order of a0 and a1 picks the table. With 200 and 100, code 2 is (6*200 + 1*100) / 7 =
    // 185; with 50 and 150 it is (4*50 + 1*150) / 5 = 70.
    const Case cases[] = {
        {200, 100, {200, 100, 185, 171, 157, 142, 128, 114}}, // (8-c)*a0 + (c-1)*a1, / 7
        {50, 150, {50, 150, 70, 90, 110, 130, 0, 255}},       // / 5, then 0 and 255
    };
    const unsigned char rows[4] = {0, 0, 0, 0};
    for (const Case &c : cases) {
        Bytes block = {c.a0, c.a1};
        for (int i = 0; i < 6; i++)
            block.push_back(static_cast<unsigned char>(codes >> (8 * i)));
        const Bytes out = decodeOne(concat(block, colourBlock(kRed, kBlue, rows)), FORMAT_DXT5);
        for (int i = 0; i < 16; i++)
            EXPECT_EQ(out[i * 4 + 3], c.table[i % 8]) << int(c.a0) << " " << i;
    }
}

TEST(DecodeDXT, LevelEdgeCutsBlocks) {
    // A 5x3 DXT5 level: two blocks; only pixels inside the level are written,
    // each with the alpha of its own block position.
    uint64_t codes = 0;
    for (int i = 0; i < 16; i++)
        codes |= uint64_t(i % 8) << (3 * i);
    Bytes alphaPart = {200, 100};
    for (int i = 0; i < 6; i++)
        alphaPart.push_back(static_cast<unsigned char>(codes >> (8 * i)));
    const Bytes left = concat(alphaPart, colourBlock(kRed, kBlue, kIndexRows));
    const unsigned char zero[4] = {0, 0, 0, 0};
    // Only column 0 of this block lies inside the level, and its indices are all 0, so column 4 is
    // solid blue. Its alpha codes still advance by four per row.
    const Bytes right = concat(alphaPart, colourBlock(kBlue, kRed, zero));
    const Bytes out = decodeOne(concat(left, right), FORMAT_DXT5, 5, 3);
    ASSERT_EQ(out.size(), size_t(5 * 3 * 4));
    EXPECT_EQ(pixelAt(out, 3, 0, 5, 4), (Bytes{83, 0, 165, 171})); // code 3
    EXPECT_EQ(pixelAt(out, 4, 1, 5, 4), (Bytes{0, 0, 248, 157}));  // block position 4: code 4
    EXPECT_EQ(pixelAt(out, 4, 2, 5, 4), (Bytes{0, 0, 248, 200}));  // block position 8: code 0
}

TEST(Decompress, EveryLevelAndFormatChange) {
    // 8x8 DXT1 with four levels; every block of level L is solid colour L.
    const unsigned colours[4] = {kRed, 0x07E0, kBlue, 0xFFFF};
    const unsigned char zero[4] = {0, 0, 0, 0};
    Bytes data;
    // Levels of 8x8, 4x4, 2x2 and 1x1 take 4, 1, 1 and 1 blocks, because a level smaller than a
    // block still occupies a whole one.
    const int blocks[4] = {4, 1, 1, 1};
    for (int level = 0; level < 4; level++)
        for (int b = 0; b < blocks[level]; b++)
            data = concat(data, colourBlock(colours[level], 0, zero));
    Image img;
    makeTestImage(img, 8, 8, FORMAT_DXT1, data, 4);
    ASSERT_TRUE(img.decompress());
    EXPECT_EQ(img.format, FORMAT_RGB8);
    EXPECT_EQ(img.nMipMaps, 4);
    const Bytes expected[4] = {{248, 0, 0}, {0, 252, 0}, {0, 0, 248}, {248, 252, 248}};
    for (int level = 0; level < 4; level++) {
        const Bytes bytes = levelBytes(img, level);
        ASSERT_EQ(bytes.size(), size_t(img.getWidth(level) * img.getHeight(level) * 3));
        // The last pixel comes from the last block of its level. As each level has its own colour,
        // a wrong source or target offset would show another level's colour.
        EXPECT_EQ(Bytes(bytes.end() - 3, bytes.end()), expected[level]) << level;
    }
}

TEST(Decompress, UncompressedIsLeftAlone) {
    Image img;
    makeTestImage(img, 1, 1, FORMAT_RGB8, {1, 2, 3});
    // Having nothing to decode counts as success, and the pixel buffer stays the same one.
    unsigned char *before = img.pixels;
    EXPECT_TRUE(img.decompress());
    EXPECT_EQ(img.pixels, before);
    EXPECT_EQ(img.format, FORMAT_RGB8);
}

TEST(Decompress, DXT5BecomesRGBA8) {
    const unsigned char zero[4] = {0, 0, 0, 0};
    // Alpha code 0 selects a0 = 77 and colour index 0 selects red, so the four pixels kept from
    // the 4x4 block are identical.
    Bytes block = concat(Bytes{77, 0, 0, 0, 0, 0, 0, 0}, colourBlock(kRed, kBlue, zero));
    Image img;
    makeTestImage(img, 2, 2, FORMAT_DXT5, block);
    ASSERT_TRUE(img.decompress());
    EXPECT_EQ(img.format, FORMAT_RGBA8);
    EXPECT_EQ(levelBytes(img, 0),
              (Bytes{248, 0, 0, 77, 248, 0, 0, 77, 248, 0, 0, 77, 248, 0, 0, 77}));
}

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "image/image.h"
#include "image/image_processing.h"
#include "tests/image/test_model_helpers.h"

using Bytes = std::vector<unsigned char>;

namespace {

// Channels kept by tint (L - 1) % 6: red, green, blue, red+green, red+blue, green+blue.
const bool kKeep[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};

Bytes clearedChannels(Bytes pixels, int channels, int tint) {
    for (size_t i = 0; i < pixels.size(); i += channels)
        for (int k = 0; k < 3; k++)
            if (!kKeep[tint][k]) pixels[i + k] = 0;
    return pixels;
}

Bytes colourBlock(unsigned c0, unsigned c1, uint32_t indices) {
    Bytes b = {static_cast<unsigned char>(c0), static_cast<unsigned char>(c0 >> 8),
               static_cast<unsigned char>(c1), static_cast<unsigned char>(c1 >> 8)};
    for (int i = 0; i < 4; i++)
        b.push_back(static_cast<unsigned char>(indices >> (8 * i)));
    return b;
}

Bytes decode(const unsigned char *block, int format) {
    Bytes out(16 * (format == FORMAT_DXT1 ? 3 : 4));
    decodeDXTBlocks(out.data(), block, 4, 4, format);
    return out;
}

} // namespace

TEST(ColorMipMaps, ByteLevelsTintedAndBaseUntouched) {
    // 128x1 RGBA8: eight levels, so level 7 comes round to the tint of level 1.
    Image img;
    Bytes bytes;
    for (int i = 0; i < 255; i++)
        bytes.insert(bytes.end(), {10, 20, 30, 40});
    makeTestImage(img, 128, 1, FORMAT_RGBA8, bytes, 8);
    ASSERT_TRUE(img.colorMipMaps());
    EXPECT_EQ(levelBytes(img, 0), Bytes(bytes.begin(), bytes.begin() + 128 * 4));
    for (int level = 1; level < 8; level++) {
        Bytes original(bytes.begin(), bytes.begin() + img.getWidth(level) * 4);
        EXPECT_EQ(levelBytes(img, level), clearedChannels(original, 4, (level - 1) % 6)) << level;
    }
    EXPECT_EQ(levelBytes(img, 7), (Bytes{10, 0, 0, 40}));
}

TEST(ColorMipMaps, FloatLevels) {
    Image img;
    const float src[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Bytes bytes(sizeof src);
    memcpy(bytes.data(), src, sizeof src);
    makeTestImage(img, 2, 1, FORMAT_RGB32F, bytes, 2);
    ASSERT_TRUE(img.colorMipMaps());
    float out[9];
    memcpy(out, img.pixels, sizeof out);
    const float expected[9] = {1, 2, 3, 4, 5, 6, 7, 0, 0};
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(out[i], expected[i]) << i;
}

TEST(ColorMipMaps, PackedMasks) {
    // 64x1 RGB565 all white: seven levels, masks in tint order.
    Image img;
    makeTestImage(img, 64, 1, FORMAT_RGB565, Bytes(127 * 2, 0xFF), 7);
    ASSERT_TRUE(img.colorMipMaps());
    const unsigned masks[7] = {0xFFFF, 0xF800, 0x07E0, 0x001F, 0xFFE0, 0xF81F, 0x07FF};
    for (int level = 0; level < 7; level++) {
        const unsigned char *p = img.getPixels(level);
        const size_t last = size_t(img.getWidth(level) - 1) * 2;
        EXPECT_EQ(unsigned(p[0] | p[1] << 8), masks[level]) << level;
        EXPECT_EQ(unsigned(p[last] | p[last + 1] << 8), masks[level]) << level;
    }
}

TEST(ColorMipMaps, RefusesOneChannelAndOneLevel) {
    Image grey;
    makeTestImage(grey, 2, 1, FORMAT_I8, {1, 2, 3}, 2);
    EXPECT_FALSE(grey.colorMipMaps());
    Image single;
    makeTestImage(single, 1, 1, FORMAT_RGB8, {1, 2, 3});
    EXPECT_FALSE(single.colorMipMaps());
    EXPECT_EQ(levelBytes(single, 0), (Bytes{1, 2, 3}));
}

// Tints each level of a three-level 4x4 image made of one block; the block
// of level `level` after the tint.
Bytes tintedBlock(const Bytes &block, int format, int level) {
    Bytes data;
    for (int i = 0; i < 3; i++)
        data.insert(data.end(), block.begin(), block.end());
    Image img;
    makeTestImage(img, 4, 4, format, data, 3);
    EXPECT_TRUE(img.colorMipMaps());
    EXPECT_EQ(levelBytes(img, 0), block);
    const unsigned char *tinted = img.getPixels(level);
    return Bytes(tinted, tinted + block.size());
}

Bytes withAlpha(Bytes block, int format) {
    if (format != FORMAT_DXT1)
        block.insert(block.begin(), {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0});
    return block;
}

// Four-colour blocks (c0 > c1): the masked endpoints must decode to the
// tinted colours of the original block.
TEST(ColorMipMaps, FourColourBlocksKeepTheirColours) {
    struct Case {
        const char *name;
        int format;
        unsigned c0, c1;
        int level; // 1: keep red, 2: keep green
    };
    const uint32_t indices = 0x1B1BE4E4; // every index in every row position
    const Case cases[] = {
        {"order kept", FORMAT_DXT1, 0xF800, 0x001F, 1},
        {"order flips", FORMAT_DXT1, 0x0800, 0x07E0, 2},
        {"DXT3, order flips", FORMAT_DXT3, 0x0800, 0x07E0, 2},
        {"DXT5, order flips", FORMAT_DXT5, 0x0800, 0x07E0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes block = withAlpha(colourBlock(c.c0, c.c1, indices), c.format);
        const Bytes after = tintedBlock(block, c.format, c.level);
        const int channels = c.format == FORMAT_DXT1 ? 3 : 4;
        EXPECT_EQ(decode(after.data(), c.format),
                  clearedChannels(decode(block.data(), c.format), channels, c.level - 1));
    }
}

// Blocks with c0 <= c1 (three-colour DXT1, and DXT3/5 blocks alike) get
// masked endpoints, exchanged when their order flips, and their indices
// exactly as they were.
TEST(ColorMipMaps, BlocksWithoutFourColourOrderOnlyExchangeEndpoints) {
    struct Case {
        const char *name;
        int format;
        unsigned c0, c1;
        int level;
        unsigned m0, m1; // the endpoints after the tint
    };
    const uint32_t indices = 0x1B1BE4E4;
    const Case cases[] = {
        {"three colours, order flips", FORMAT_DXT1, 0x07E0, 0x0800, 2, 0x0000, 0x07E0},
        {"three colours, order kept", FORMAT_DXT1, 0x0800, 0xF800, 1, 0x0800, 0xF800},
        {"DXT3, order flips", FORMAT_DXT3, 0x07E0, 0x0800, 2, 0x0000, 0x07E0},
        {"DXT5, equal endpoints", FORMAT_DXT5, 0x1234, 0x1234, 1, 0x1000, 0x1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes block = withAlpha(colourBlock(c.c0, c.c1, indices), c.format);
        const Bytes expected = withAlpha(colourBlock(c.m0, c.m1, indices), c.format);
        EXPECT_EQ(tintedBlock(block, c.format, c.level), expected);
    }
}

TEST(ColorMipMaps, EqualMaskedEndpointsStayInFourColourMode) {
    // Red 31 in both endpoints; only c0 has blue, so masking to red makes them equal.
    const uint32_t indices = 0x1B1BE4E4;
    Bytes block = colourBlock(0xF81F, 0xF800, indices);
    Bytes data;
    for (int level = 0; level < 2; level++)
        data.insert(data.end(), block.begin(), block.end());
    Image img;
    makeTestImage(img, 2, 2, FORMAT_DXT1, data, 2);
    ASSERT_TRUE(img.colorMipMaps());
    const unsigned char *tinted = img.getPixels(1);
    const unsigned m0 = tinted[0] | tinted[1] << 8, m1 = tinted[2] | tinted[3] << 8;
    EXPECT_GT(m0, m1);
    EXPECT_EQ(m1, 0xF800u);
    const Bytes expected = clearedChannels(decode(block.data(), FORMAT_DXT1), 3, 0);
    const Bytes after = decode(tinted, FORMAT_DXT1);
    for (size_t i = 0; i < after.size(); i++)
        EXPECT_LE(std::abs(after[i] - expected[i]), 8) << i;
}

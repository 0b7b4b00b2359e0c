/*
 * Checks how mip chains are built for images and volumes, and how alpha can be made to fade along
 * a chain. Each level is averaged from the one before it, so the expected bytes follow rounding
 * from level to level. The cases also cover buffers that are borrowed or too small for the full
 * chain, dimensions of size 1, and the images that are refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "image/image.h"
#include "tests/image/test_model_helpers.h"

using Bytes = std::vector<unsigned char>;

TEST(CreateMipMaps, SingleRowUsesTheRowTwice) {
    Image img;
    makeTestImage(img, 4, 1, FORMAT_RGBA8,
                  {0, 10, 255, 1, 1, 20, 254, 2, 100, 0, 0, 3, 200, 0, 1, 4});
    ASSERT_TRUE(img.createMipMaps());
    ASSERT_EQ(img.nMipMaps, 3);
    // (a + a + b + b + 2) / 4 per channel
    EXPECT_EQ(levelBytes(img, 1), (Bytes{1, 15, 255, 2, 150, 0, 1, 4}));
    // from 1,15,255,2 and 150,0,1,4
    EXPECT_EQ(levelBytes(img, 2), (Bytes{76, 8, 128, 3}));
}

TEST(CreateMipMaps, RoundsHalfUpInBytesAndTruncatesIn565) {
    Image grey;
    makeTestImage(grey, 2, 2, FORMAT_I8, {0, 1, 1, 1});
    ASSERT_TRUE(grey.createMipMaps());
    EXPECT_EQ(levelBytes(grey, 1), Bytes{1});

    // Blue fields 0,1,1,1 -> 3/4 = 0; red fields 31,31,31,30 -> 30; green 63,0,0,0 -> 15.
    const unsigned words[4] = {31u << 11 | 63u << 5 | 0, 31u << 11 | 1, 31u << 11 | 1,
                               30u << 11 | 1};
    Bytes bytes;
    for (unsigned w : words) {
        bytes.push_back(static_cast<unsigned char>(w));
        bytes.push_back(static_cast<unsigned char>(w >> 8));
    }
    Image packed;
    makeTestImage(packed, 2, 2, FORMAT_RGB565, bytes);
    ASSERT_TRUE(packed.createMipMaps());
    const unsigned expected = 30u << 11 | 15u << 5 | 0;
    EXPECT_EQ(levelBytes(packed, 1), (Bytes{static_cast<unsigned char>(expected),
                                            static_cast<unsigned char>(expected >> 8)}));
}

TEST(CreateMipMaps, FloatsAverage) {
    // The first four values form a 2x2 one-channel image with mean 12 / 4 = 3. All eight form the
    // 2x1 RGBA image, where channel 0 averages 1.0 and 0.5.
    const float src[8] = {1.0f, 2.0f, 3.0f, 6.0f, 0.5f, 0.5f, 0.5f, 0.5f};
    Bytes bytes(sizeof src);
    memcpy(bytes.data(), src, sizeof src);
    Image img;
    makeTestImage(img, 2, 2, FORMAT_I32F, Bytes(bytes.begin(), bytes.begin() + 16));
    ASSERT_TRUE(img.createMipMaps());
    float out;
    memcpy(&out, img.getPixels(1), 4);
    EXPECT_FLOAT_EQ(out, 3.0f);

    Image rgba;
    makeTestImage(rgba, 2, 1, FORMAT_RGBA32F, bytes); // two pixels of four floats
    ASSERT_TRUE(rgba.createMipMaps());
    float mean[4];
    memcpy(mean, rgba.getPixels(1), 16);
    EXPECT_FLOAT_EQ(mean[0], 0.75f);
    EXPECT_FLOAT_EQ(mean[3], 3.25f);
}

TEST(CreateMipMaps, OddSizesDropTheLastColumnAndRow) {
    Image img;
    // The 99s fill the column and row without a partner; any of them in the average would move it
    // off (10 + 20 + 30 + 40 + 2) / 4 = 25.
    makeTestImage(img, 3, 3, FORMAT_I8, {10, 20, 99, 30, 40, 99, 99, 99, 99});
    ASSERT_TRUE(img.createMipMaps());
    ASSERT_EQ(img.nMipMaps, 2);
    EXPECT_EQ(levelBytes(img, 1), Bytes{25});
}

TEST(CreateMipMaps, RecomputesAnExistingChainFromTheBase) {
    Image img;
    // The stale 77 in level 1 must be replaced by (4 + 4 + 8 + 8 + 2) / 4 = 6.
    makeTestImage(img, 2, 2, FORMAT_I8, {4, 4, 8, 8, 77}, 2);
    unsigned char *before = img.pixels;
    ASSERT_TRUE(img.createMipMaps());
    EXPECT_EQ(img.pixels, before); // already the full chain: no reallocation needed
    EXPECT_EQ(levelBytes(img, 1), Bytes{6});
}

TEST(CreateMipMaps, RefusesCompressedAndEmptyImages) {
    Image dxt;
    makeTestImage(dxt, 4, 4, FORMAT_DXT1, Bytes(8, 0));
    EXPECT_FALSE(dxt.createMipMaps());
    EXPECT_EQ(dxt.nMipMaps, 1);
    Image empty;
    EXPECT_FALSE(empty.createMipMaps());
}

TEST(CreateMipMaps, BorrowedBufferIsCopiedNotReallocated) {
    Bytes borrowed = {0, 4, 8, 12};
    Image img;
    img.setPixels(borrowed.data(), 4, 1, FORMAT_I8, false, false);
    // The full chain needs 4 + 2 + 1 bytes and the caller's buffer has four, so the image moves to
    // a buffer of its own.
    ASSERT_TRUE(img.createMipMaps());
    EXPECT_TRUE(img.ownsPixels);
    EXPECT_NE(img.pixels, borrowed.data());
    EXPECT_EQ(levelBytes(img, 0), (Bytes{0, 4, 8, 12}));
    EXPECT_EQ(levelBytes(img, 1), (Bytes{2, 10}));
    EXPECT_EQ(levelBytes(img, 2), Bytes{6});
}

TEST(CreateMipMaps, ShortCountIsGrownToTheFullChain) {
    // A count of 2 on an 8x1 image: the buffer is regrown, never overrun.
    Image img;
    // The twelve bytes cover levels of 8 and 4 pixels, while the full chain takes 8 + 4 + 2 + 1 =
    // 15.
    makeTestImage(img, 8, 1, FORMAT_I8, Bytes{0, 2, 4, 6, 8, 10, 12, 14, 1, 5, 9, 13}, 2);
    ASSERT_TRUE(img.createMipMaps());
    EXPECT_EQ(img.nMipMaps, 4);
    EXPECT_EQ(levelBytes(img, 3), Bytes{7});
}

TEST(VolumeCreateMipMaps, BoxOfEightRoundsHalfUp) {
    VolumeImage vol;
    unsigned char *buffer = imageAlloc(8 * 2);
    // Two interleaved channels per voxel: the first sums to 6, which truncation would turn into 0,
    // and the second to 801.
    const unsigned char voxels[16] = {0, 100, 1, 100, 1, 100, 1, 100,
                                      1, 100, 1, 100, 1, 100, 0, 101};
    memcpy(buffer, voxels, 16);
    vol.setPixels(buffer, 2, 2, 2, 2, true, false);
    ASSERT_TRUE(vol.createMipMaps());
    ASSERT_EQ(vol.nMipMaps, 2);
    const unsigned char *top = vol.getPixels(1);
    EXPECT_EQ(top[0], (6 + 4) / 8);
    EXPECT_EQ(top[1], (801 + 4) / 8);
}

TEST(VolumeCreateMipMaps, FlatDimensionsReuseTheVoxel) {
    VolumeImage vol;
    unsigned char *buffer = imageAlloc(4);
    const unsigned char voxels[4] = {0, 3, 8, 250};
    memcpy(buffer, voxels, 4);
    vol.setPixels(buffer, 1, 1, 4, 1, true, false); // only depth above 1
    ASSERT_TRUE(vol.createMipMaps());
    ASSERT_EQ(vol.nMipMaps, 3);
    // With width and height 1, each of the two voxels along the depth is counted four times, so
    // the divisor stays 8: (0 + 12 + 4) / 8 = 2.
    EXPECT_EQ(vol.getPixels(1)[0], (4 * 0 + 4 * 3 + 4) / 8);
    EXPECT_EQ(vol.getPixels(1)[1], (4 * 8 + 4 * 250 + 4) / 8);
    EXPECT_EQ(vol.getPixels(2)[0], (4 * 2 + 4 * 129 + 4) / 8);
    VolumeImage empty;
    EXPECT_FALSE(empty.createMipMaps());
}

TEST(AddLevelAlpha, AlphaFallsWithTheLevel) {
    Image img;
    Bytes bytes(size_t(511) * 3, 9);
    makeTestImage(img, 256, 1, FORMAT_RGB8, bytes, 9);
    ASSERT_TRUE(img.addLevelAlpha());
    EXPECT_EQ(img.format, FORMAT_RGBA8);
    // From level 1 on the values equal 256 * (8 - level) / 8, for example 224 at level 1. Level 0
    // would reach 256, which does not fit a byte, and has 255.
    const int expected[9] = {255, 224, 192, 160, 128, 96, 64, 32, 0};
    for (int level = 0; level < 9; level++) {
        const unsigned char *p = img.getPixels(level);
        // The first and last pixel are both checked, so a level that is only partly filled or
        // starts at a wrong offset is noticed.
        const size_t last = size_t(img.getWidth(level) - 1) * 4;
        EXPECT_EQ(p[3], expected[level]) << level;
        EXPECT_EQ(p[last + 3], expected[level]) << level;
        EXPECT_EQ(p[last], 9);
    }
}

TEST(AddLevelAlpha, ReplacesExistingAlphaAndRefusesOthers) {
    Image img;
    makeTestImage(img, 2, 1, FORMAT_RGBA8, {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14}, 2);
    ASSERT_TRUE(img.addLevelAlpha());
    EXPECT_EQ(levelBytes(img, 0), (Bytes{1, 2, 3, 255, 5, 6, 7, 255}));
    // The last level of a chain ends at alpha 0, whatever the number of levels.
    EXPECT_EQ(levelBytes(img, 1), (Bytes{11, 12, 13, 0}));

    Image single;
    makeTestImage(single, 2, 1, FORMAT_RGB8, Bytes(6, 1));
    EXPECT_FALSE(single.addLevelAlpha());
    Image grey;
    // Two levels are given here, so the refusal comes from the one-channel format and not from a
    // missing chain.
    makeTestImage(grey, 2, 1, FORMAT_I8, Bytes(3, 1), 2);
    EXPECT_FALSE(grey.addLevelAlpha());
    EXPECT_EQ(grey.format, FORMAT_I8);
}

#include <gtest/gtest.h>

#include <vector>

#include "image/image.h"
#include "image/image_processing.h"
#include "tests/image/test_model_helpers.h"

using Bytes = std::vector<unsigned char>;

TEST(Resize, NearestMapsEndToEnd) {
    Image img;
    makeTestImage(img, 2, 2, FORMAT_I8, {1, 2, 3, 4, 9}, 2); // a stored chain is dropped
    ASSERT_TRUE(img.resize(4, 3, RESIZE_NEAREST));
    EXPECT_EQ(img.width, 4);
    EXPECT_EQ(img.height, 3);
    EXPECT_EQ(img.nMipMaps, 1);
    // columns 0,0,0,1 (j / 3); rows 0,0,1 (i / 2)
    EXPECT_EQ(levelBytes(img, 0), (Bytes{1, 1, 1, 2, 1, 1, 1, 2, 3, 3, 3, 4}));
}

TEST(Resize, BilinearThreeToFour) {
    Image img;
    makeTestImage(img, 3, 3, FORMAT_I8, {0, 30, 60, 90, 120, 150, 180, 210, 240});
    ASSERT_TRUE(img.resize(4, 4, RESIZE_BILINEAR));
    const Bytes out = levelBytes(img, 0);
    // Row 0: X = 0, 170, 341, 512 -> the end pixels exactly, inner ones truncated.
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 4), (Bytes{0, 19, 39, 60}));
    // Row 1: Y = 170 -> (86 * 0 + 170 * 90) / 256 = 59 in column 0.
    EXPECT_EQ(out[4], 59);
    // Last row: Y = 511 -> rows 1 and 2 with weights 1 and 255.
    EXPECT_EQ(out[12], (1 * 90 + 255 * 180) * 256 >> 16);
    EXPECT_EQ(out[15], (1 * 150 + 255 * 240) * 256 >> 16);
}

TEST(Resize, BilinearKeepsChannelsApartAndHandlesOneRow) {
    Image img;
    makeTestImage(img, 2, 1, FORMAT_RGB8, {0, 100, 200, 255, 50, 0});
    ASSERT_TRUE(img.resize(3, 2, RESIZE_BILINEAR));
    // X = 0, 128, 256; the single source row is never stepped past.
    const Bytes row = {0, 100, 200, 127, 75, 100, 255, 50, 0};
    Bytes both = row;
    both.insert(both.end(), row.begin(), row.end());
    EXPECT_EQ(levelBytes(img, 0), both);
}

TEST(Resize, CubicInterpolateEndsAndMidpoint) {
    EXPECT_EQ(cubicInterpolate(5, 17, 200, 3, 0), 17);
    EXPECT_EQ(cubicInterpolate(0, 10, 20, 30, 64), 15);
    EXPECT_EQ(cubicInterpolate(0, 0, 128, 128, 64), 64);
    // t = 128 is not used in resizing but the curve reaches p2 there.
    EXPECT_EQ(cubicInterpolate(9, 40, 77, 120, 128), 77);
}

TEST(Resize, BicubicClampsEdgesAndResult) {
    struct Case {
        Bytes src;
        int newWidth;
        Bytes expected;
    };
    const Case cases[] = {
        // X = 0, 64, 128, 192, 256; the column right of the last is the last.
        {{0, 100, 50}, 5, {0, 56, 100, 87, 50}},
        // Overshoot above 255 and below 0 is clamped.
        {{0, 255, 255, 0}, 7, {0, 127, 255, 255, 255, 127, 0}},
        {{255, 0, 0, 255}, 7, {255, 127, 0, 0, 0, 127, 255}},
    };
    for (const Case &c : cases) {
        Image img;
        makeTestImage(img, int(c.src.size()), 1, FORMAT_I8, c.src);
        ASSERT_TRUE(img.resize(c.newWidth, 1, RESIZE_BICUBIC));
        EXPECT_EQ(levelBytes(img, 0), c.expected);
    }
}

TEST(Resize, BicubicOfAConstantImageIsConstant) {
    Image img;
    makeTestImage(img, 3, 2, FORMAT_RGBA8, Bytes(24, 93));
    ASSERT_TRUE(img.resize(5, 7, RESIZE_BICUBIC));
    EXPECT_EQ(levelBytes(img, 0), Bytes(5 * 7 * 4, 93));
}

TEST(Resize, RefusesOtherFormatsSizesAndMethods) {
    Image img;
    makeTestImage(img, 2, 2, FORMAT_I8, {1, 2, 3, 4});
    EXPECT_FALSE(img.resize(0, 4, RESIZE_BILINEAR));
    EXPECT_FALSE(img.resize(4, -2, RESIZE_BILINEAR));
    EXPECT_FALSE(img.resize(16385, 1, RESIZE_NEAREST));
    EXPECT_FALSE(img.resize(4, 4, 3));
    EXPECT_EQ(img.width, 2);
    EXPECT_EQ(levelBytes(img, 0), (Bytes{1, 2, 3, 4}));
    Image packed;
    makeTestImage(packed, 2, 1, FORMAT_RGB565, Bytes(4, 0));
    EXPECT_FALSE(packed.resize(4, 4, RESIZE_BILINEAR));
    EXPECT_EQ(packed.width, 2);
}

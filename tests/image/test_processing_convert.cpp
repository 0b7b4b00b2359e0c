/*
 * Checks the conversion of RGB pixels to one grey byte and of grey heights to RGB normals, against
 * hand-worked bytes. Small images are built in memory, converted in place through the Image
 * methods, and read back level by level. Most cases run in both channel orders, since the flag
 * decides which end of a pixel holds red or the x component.
 */
#include <gtest/gtest.h>

#include <vector>

#include "image/image.h"
#include "image/image_processing.h"
#include "tests/image/test_model_helpers.h"

using Bytes = std::vector<unsigned char>;

TEST(ToGrayscale, Weights) {
    for (bool rgbOrder : {true, false}) {
        Bytes red = rgbOrder ? Bytes{255, 0, 0} : Bytes{0, 0, 255};
        Bytes blue = rgbOrder ? Bytes{0, 0, 255} : Bytes{255, 0, 0};
        // The four pixels are red, green, blue and white in either byte order, so both passes
        // expect the same greys. The three single-channel results add up to the white one: 77 +
        // 150 + 28 = 255.
        Bytes bytes = red;
        for (const Bytes &p : {Bytes{0, 255, 0}, blue, Bytes{255, 255, 255}})
            bytes.insert(bytes.end(), p.begin(), p.end());
        Image img;
        makeTestImage(img, 4, 1, FORMAT_RGB8, bytes);
        ASSERT_TRUE(img.toGrayscale(rgbOrder, true));
        EXPECT_EQ(img.format, FORMAT_I8);
        EXPECT_EQ(levelBytes(img, 0), (Bytes{77, 150, 28, 255})) << rgbOrder;
    }
}

TEST(ToGrayscale, AllLevelsAndAlphaDropped) {
    Image img;
    makeTestImage(img, 2, 1, FORMAT_RGBA8, {255, 0, 0, 1, 0, 0, 255, 2, 255, 255, 255, 3}, 2);
    ASSERT_TRUE(img.toGrayscale(true, false));
    EXPECT_EQ(img.nMipMaps, 2);
    EXPECT_EQ(levelBytes(img, 0), (Bytes{77, 28}));
    EXPECT_EQ(levelBytes(img, 1), Bytes{255});
    Image grey;
    makeTestImage(grey, 1, 1, FORMAT_I8, {5});
    EXPECT_FALSE(grey.toGrayscale(true, true));
}

TEST(ToNormalMap, FlatAndSlope) {
    unsigned char n[3];
    sobelToNormal(0, 0, n);
    EXPECT_EQ(Bytes(n, n + 3), (Bytes{127, 127, 254}));
    // A horizontal slope of 255 leans the normal equally towards x and z, hence 217 in both, while
    // y stays at its neutral 127.
    sobelToNormal(255, 0, n);
    EXPECT_EQ(Bytes(n, n + 3), (Bytes{217, 127, 217}));

    Image img;
    makeTestImage(img, 3, 2, FORMAT_I8, Bytes(6, 200));
    ASSERT_TRUE(img.toNormalMap(true));
    EXPECT_EQ(img.format, FORMAT_RGB8);
    Bytes flat;
    for (int i = 0; i < 6; i++)
        flat.insert(flat.end(), {127, 127, 254});
    EXPECT_EQ(levelBytes(img, 0), flat);
}

TEST(ToNormalMap, NeighbourhoodWraps) {
    Bytes heights(16, 0);
    heights[0] = 255; // white corner (0, 0)
    struct Expect {
        int x, y;
        Bytes xyz;
    };
    // l is left minus right and m is above minus below. A direct neighbour counts twice (2 * 255 =
    // 510) and a diagonal one once (255).
    const Expect expected[] = {
        {0, 0, {127, 127, 254}}, // its own height does not tilt it
        {1, 0, {241, 127, 184}}, // l = 510
        {3, 0, {13, 127, 184}},  // wrapped: l = -510
        {0, 1, {127, 241, 184}}, // m = 510
        {0, 3, {127, 13, 184}},  // wrapped: m = -510
        {3, 3, {54, 54, 201}},   // wrapped diagonal: l = m = -255
        {2, 2, {127, 127, 254}},
    };
    for (bool rgbOrder : {true, false}) {
        Image img;
        makeTestImage(img, 4, 4, FORMAT_I8, heights);
        ASSERT_TRUE(img.toNormalMap(rgbOrder));
        for (const Expect &e : expected) {
            const unsigned char *p = img.pixels + (e.y * 4 + e.x) * 3;
            Bytes got(p, p + 3);
            Bytes want = e.xyz;
            if (!rgbOrder) std::swap(want[0], want[2]);
            EXPECT_EQ(got, want) << e.x << "," << e.y << " rgbOrder " << rgbOrder;
        }
    }
}

TEST(ToNormalMap, EveryStoredLevelAndRefusal) {
    Image img;
    // The third byte is the whole 1x1 level, whose neighbours all wrap to itself.
    makeTestImage(img, 2, 1, FORMAT_I8, {0, 255, 9}, 2);
    ASSERT_TRUE(img.toNormalMap(true));
    EXPECT_EQ(img.nMipMaps, 2);
    // 2x1: left and right neighbours are the other pixel; rows are the pixel itself.
    EXPECT_EQ(levelBytes(img, 0), (Bytes{127, 127, 254, 127, 127, 254}));
    EXPECT_EQ(levelBytes(img, 1), (Bytes{127, 127, 254}));
    Image rgb;
    makeTestImage(rgb, 1, 1, FORMAT_RGB8, {1, 2, 3});
    EXPECT_FALSE(rgb.toNormalMap(true));
    EXPECT_EQ(rgb.format, FORMAT_RGB8);
}

TEST(ToGrayscale, BorrowedBufferIsNotReallocated) {
    Bytes borrowed = {255, 255, 255, 0, 0, 255};
    Image img;
    img.setPixels(borrowed.data(), 2, 1, FORMAT_RGB8, false, false);
    ASSERT_TRUE(img.toGrayscale(false, true));
    // One grey byte per pixel fits in the three-byte pixels, so the result overwrites the front of
    // the caller's buffer.
    EXPECT_EQ(img.pixels, borrowed.data());
    EXPECT_FALSE(img.ownsPixels);
    EXPECT_EQ(borrowed[0], 255);
    EXPECT_EQ(borrowed[1], 77); // blue-first: byte 2 is red
}

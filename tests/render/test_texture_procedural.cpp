/*
 * Checks the pixel bytes made for a round falloff image, a distance volume and a volume of normals
 * with attenuation, first at size 64 and then at the edges of the accepted sizes. Each test hands
 * the raw block it gets to a Buffer for freeing and compares chosen bytes with fixed numbers. At
 * size 64 the centre lies at 31.5 on each axis, between texels, so the middle values come in
 * groups of four or eight and stop short of 255 and 0.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "image/image.h"
#include "render/procedural_textures.h"

namespace {

// Owns one pixel block. A failing ASSERT returns from the test at once, and the destructor frees
// the block on that path too.
struct Buffer {
    unsigned char *p;
    explicit Buffer(unsigned char *pixels) : p(pixels) {}
    ~Buffer() { imageFree(p); }
};

// x runs fastest, then y, then z: voxel(64, 1, 2, 3) is (3 * 64 + 2) * 64 + 1 = 12417. Widening z
// first keeps the whole sum in size_t.
size_t voxel(int size, int x, int y, int z) {
    return (static_cast<size_t>(z) * size + y) * size + x;
}

TEST(FalloffTexture, CentreRingAndCorners) {
    Buffer f(makeFalloffPixels(64));
    ASSERT_NE(f.p, nullptr);
    auto at = [&](int row, int col) { return static_cast<int>(f.p[row * 64 + col]); };
    for (int row : {31, 32})
        for (int col : {31, 32})
            EXPECT_EQ(at(row, col), 249) << row << "," << col;
    // The values fit 255 * (1 - d / 31.5) with d measured from 31.5: here d is about 15.51, which
    // gives 129.46 and so 129. At column 0, d is just over 31.5 and the result stops at 0.
    EXPECT_EQ(at(31, 16), 129);
    EXPECT_EQ(at(31, 0), 0);
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(0, 63), 0);
    EXPECT_EQ(at(63, 0), 0);
    EXPECT_EQ(at(63, 63), 0);
    int largest = 0;
    for (int i = 0; i < 64 * 64; i++)
        largest = std::max(largest, static_cast<int>(f.p[i]));
    EXPECT_EQ(largest, 249);
}

TEST(FalloffTexture, SymmetricUnderMirroring) {
    Buffer f(makeFalloffPixels(64));
    ASSERT_NE(f.p, nullptr);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            // Mirroring left to right and swapping the axes together imply mirroring top to
            // bottom, so that needs no line of its own.
            ASSERT_EQ(f.p[y * 64 + x], f.p[y * 64 + 63 - x]);
            ASSERT_EQ(f.p[y * 64 + x], f.p[x * 64 + y]);
        }
}

TEST(DistanceTexture, CentreRadiusFaceAndCorners) {
    Buffer d(makeDistancePixels(64));
    ASSERT_NE(d.p, nullptr);
    auto at = [&](int x, int y, int z) { return static_cast<int>(d.p[voxel(64, x, y, z)]); };
    for (int z : {31, 32})
        for (int y : {31, 32})
            for (int x : {31, 32})
                EXPECT_EQ(at(x, y, z), 7);
    // About 15.52 / 31.5 * 255 = 125.6, stored as 125; 16 and 47 lie equally far from 31.5.
    EXPECT_EQ(at(16, 32, 32), 125);
    EXPECT_EQ(at(47, 32, 32), 125);
    // The approximate length comes out slightly short of the radius.
    EXPECT_EQ(at(0, 31, 31), 254);
    for (int c : {0, 63}) {
        EXPECT_EQ(at(c, c, c), 255);
        EXPECT_EQ(at(c, 63 - c, c), 255);
    }
}

TEST(NormalAttenuationTexture, VoxelsInBothChannelOrders) {
    struct Case {
        int x, y, z;
        unsigned char rgb[4];
        unsigned char bgr[4];
    } cases[] = {
        {32, 32, 32, {199, 199, 199, 251}, {199, 199, 199, 251}},
        {31, 31, 31, {55, 55, 55, 251}, {55, 55, 55, 251}},
        {47, 32, 32, {192, 129, 129, 192}, {129, 129, 192, 192}},
        {0, 0, 0, {127, 127, 127, 127}, {127, 127, 127, 127}},
        {63, 63, 63, {127, 127, 127, 127}, {127, 127, 127, 127}},
        {0, 63, 0, {127, 127, 127, 127}, {127, 127, 127, 127}},
    };
    Buffer rgb(makeNormalAttenuationPixels(64, true));
    Buffer bgr(makeNormalAttenuationPixels(64, false));
    ASSERT_NE(rgb.p, nullptr);
    ASSERT_NE(bgr.p, nullptr);
    // Only the row at x = 47 has different first and third bytes, so it alone shows that the flag
    // swaps them.
    for (const Case &c : cases) {
        const unsigned char *a = rgb.p + 4 * voxel(64, c.x, c.y, c.z);
        const unsigned char *b = bgr.p + 4 * voxel(64, c.x, c.y, c.z);
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(a[i], c.rgb[i]) << c.x << "," << c.y << "," << c.z << " byte " << i;
            EXPECT_EQ(b[i], c.bgr[i]) << c.x << "," << c.y << "," << c.z << " byte " << i;
        }
    }
}

// A single texel is its own centre: full value, no 0 * infinity from the
// zero radius.
TEST(ProceduralTextures, OneTexelIsTheCentre) {
    Buffer f(makeFalloffPixels(1));
    Buffer d(makeDistancePixels(1));
    Buffer n(makeNormalAttenuationPixels(1, true));
    ASSERT_NE(f.p, nullptr);
    ASSERT_NE(d.p, nullptr);
    ASSERT_NE(n.p, nullptr);
    EXPECT_EQ(f.p[0], 255);
    EXPECT_EQ(d.p[0], 0);
    // A zero offset gives 127 in the three direction bytes, as at the corners of the large volume,
    // but the fourth byte is 255 here and 127 there.
    EXPECT_EQ(std::vector<int>(n.p, n.p + 4), (std::vector<int>{127, 127, 127, 255}));
}

TEST(ProceduralTextures, RefusesSizesOutsideTheirRange) {
    for (int size : {0, -1, -64}) {
        EXPECT_EQ(makeFalloffPixels(size), nullptr) << size;
        EXPECT_EQ(makeDistancePixels(size), nullptr) << size;
        EXPECT_EQ(makeNormalAttenuationPixels(size, true), nullptr) << size;
    }
    EXPECT_EQ(makeFalloffPixels(MAX_IMAGE_SIZE + 1), nullptr);
    EXPECT_EQ(makeDistancePixels(MAX_VOLUME_TEXTURE_SIZE + 1), nullptr);
    EXPECT_EQ(makeNormalAttenuationPixels(100000, false), nullptr);
}

} // namespace

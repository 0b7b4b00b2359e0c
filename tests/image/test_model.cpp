/*
 * Checks the pixel format queries, swapRB and the in-memory behaviour of Image and VolumeImage,
 * without image files. Level counts and sizes follow from the dimension and format fields alone,
 * so those tests set the fields by hand and need no buffer. Tests of level addresses and ownership
 * get a buffer through create or setPixels. The expected numbers fix the rules other code builds
 * on: levels halve down to 1, lie one after another, and impossible requests give 0 or a null
 * pointer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "image/image.h"

TEST(PixelFormatTable, EveryFormat) {
    struct Row {
        int format, channels, bytesPerPixel, bytesPerBlock;
        bool compressed, isFloat;
    };
    // A format has a size per pixel or per block, never both; the other is 0. Unknown numbers have
    // no channels and no size, yet 11 and 1000 count as compressed, so isCompressedFormat does not
    // tell whether a format exists.
    const Row rows[] = {
        {FORMAT_NONE, 0, 0, 0, false, false},
        {FORMAT_I8, 1, 1, 0, false, false},
        {FORMAT_RGB8, 3, 3, 0, false, false},
        {FORMAT_RGBA8, 4, 4, 0, false, false},
        {FORMAT_I32F, 1, 4, 0, false, true},
        {FORMAT_RGB32F, 3, 12, 0, false, true},
        {FORMAT_RGBA32F, 4, 16, 0, false, true},
        {FORMAT_RGB565, 3, 2, 0, false, false},
        {FORMAT_DXT1, 3, 0, 8, true, false},
        {FORMAT_DXT3, 4, 0, 16, true, false},
        {FORMAT_DXT5, 4, 0, 16, true, false},
        {-1, 0, 0, 0, false, false},
        {11, 0, 0, 0, true, false},
        {1000, 0, 0, 0, true, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.format);
        EXPECT_EQ(getChannelCount(r.format), r.channels);
        EXPECT_EQ(getBytesPerPixel(r.format), r.bytesPerPixel);
        EXPECT_EQ(getBytesPerBlock(r.format), r.bytesPerBlock);
        EXPECT_EQ(isCompressedFormat(r.format), r.compressed);
        EXPECT_EQ(isFloatFormat(r.format), r.isFloat);
    }
}

TEST(PixelFormatTable, SwapRBWithStrideAndZeroCount) {
    unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Two pixels, 4 bytes apart: the first and third byte of each change places, and the fourth (4
    // and 8) stays.
    swapRB(bytes, 2, 4);
    const unsigned char swapped[8] = {3, 2, 1, 4, 7, 6, 5, 8};
    EXPECT_EQ(0, memcmp(bytes, swapped, 8));
    swapRB(bytes, 0, 4);
    EXPECT_EQ(0, memcmp(bytes, swapped, 8));
}

TEST(ImageModel, DefaultIsEmpty) {
    Image img;
    EXPECT_EQ(img.pixels, nullptr);
    EXPECT_EQ(img.width, 0);
    EXPECT_EQ(img.height, 0);
    EXPECT_EQ(img.nMipMaps, 0);
    EXPECT_EQ(img.format, 0);
    // An empty image already counts as owner, the same state freePixels and clear return to.
    EXPECT_TRUE(img.ownsPixels);
    EXPECT_EQ(img.getPixels(0), nullptr);
    EXPECT_EQ(img.computeMipMapCount(), 0);
}

TEST(ImageModel, MipMapCount) {
    struct Case {
        int w, h, levels;
    };
    // The larger side decides: 640 halves through 320, 160, 80, 40, 20, 10, 5 and 2 to 1, ten
    // levels. A negative side adds none, so -4x2 has the two levels of its height.
    for (Case c : {Case{256, 64, 9}, Case{640, 480, 10}, Case{1, 1, 1}, Case{0, 0, 0},
                   Case{-4, 2, 2}, Case{8, 2, 4}, Case{16384, 1, 15}}) {
        Image img;
        img.width = c.w;
        img.height = c.h;
        EXPECT_EQ(img.computeMipMapCount(), c.levels) << c.w << "x" << c.h;
    }
}

TEST(ImageModel, LevelSizes) {
    Image img;
    img.width = 8;
    img.height = 2;
    const int widths[] = {8, 4, 2, 1, 1, 1};
    const int heights[] = {2, 1, 1, 1, 1, 1};
    for (int level = 0; level < 6; level++) {
        EXPECT_EQ(img.getWidth(level), widths[level]);
        EXPECT_EQ(img.getHeight(level), heights[level]);
    }
    // A level far past the chain still has width 1. Shifting a 32-bit int by 40 would be
    // undefined, so the level cannot simply be used as a shift count.
    EXPECT_EQ(img.getWidth(40), 1);
}

TEST(ImageModel, MipMappedSizes) {
    struct Case {
        int w, h, format, first, count, convertTo;
        size_t bytes;
    };
    // A count of 0x7FFFFFFF means the rest of the chain, which ends at 1x1. A convertTo other than
    // 0 gives the size in that format instead of the image's own. DXT levels round up to whole 4x4
    // blocks: 64x64 takes 256 + 64 + 16 + 4 + 1 + 1 + 1 = 343 blocks, 2744 bytes in DXT1.
    const Case cases[] = {
        {256, 256, FORMAT_RGB8, 0, 0x7FFFFFFF, 0, 262143},
        {64, 64, FORMAT_DXT1, 0, 0x7FFFFFFF, 0, 2744},
        {64, 64, FORMAT_DXT5, 0, 0x7FFFFFFF, 0, 5488},
        {1, 1, FORMAT_RGBA8, 0, 0x7FFFFFFF, 0, 4},
        {8, 2, FORMAT_I8, 0, 0x7FFFFFFF, 0, 16 + 4 + 2 + 1},
        {8, 2, FORMAT_RGBA32F, 0, 2, 0, (16 + 4) * 16},
        {8, 2, FORMAT_RGB565, 1, 1, 0, 4 * 2},
        {8, 2, FORMAT_I8, 9, 0x7FFFFFFF, 0, 1}, // beyond the chain: one 1x1 level
        {8, 2, FORMAT_I8, 0, 0, 0, 0},
        {8, 2, FORMAT_I8, 0, -3, 0, 0},
        {64, 64, FORMAT_DXT1, 0, 7, FORMAT_RGB8, (4096 + 1024 + 256 + 64 + 16 + 4 + 1) * 3},
        {64, 64, FORMAT_DXT1, 6, 1, 0, 8}, // 1x1 still takes a whole block
        {64, 64, 0, 0, 1, 0, 0},
        {64, 64, 42, 0, 1, 0, 0},
    };
    for (const Case &c : cases) {
        Image img;
        img.width = c.w;
        img.height = c.h;
        img.format = c.format;
        EXPECT_EQ(img.getMipMappedSize(c.first, c.count, c.convertTo), c.bytes)
            << c.w << "x" << c.h << " format " << c.format << " from " << c.first;
    }
}

TEST(ImageModel, PixelCountWalk) {
    Image img;
    img.width = 8;
    img.height = 2;
    img.format = FORMAT_DXT1; // block rounding does not apply
    // Pixels are counted, not stored bytes: 16 + 4 + 2 + 1 = 23.
    EXPECT_EQ(img.getPixelCount(0, 0x7FFFFFFF), 23u);
    EXPECT_EQ(img.getPixelCount(1, 2), 4u + 2u);
    EXPECT_EQ(img.getPixelCount(0, 0), 0u);
}

TEST(ImageModel, HugeSizesDoNotOverflow) {
    Image img;
    img.width = 0x7FFFFFFF;
    img.height = 0x7FFFFFFF;
    img.format = FORMAT_RGBA32F;
    // Nearly 2^62 pixels of 16 bytes exceed a 64-bit size_t. A wrapped result would look like a
    // small valid size, so 0 reports the failure.
    EXPECT_EQ(img.getMipMappedSize(0, 0x7FFFFFFF, 0), 0u); // does not fit: refused as 0
    img.format = FORMAT_I8;
    // One byte per pixel does fit, but only if the product is calculated in size_t rather than
    // int.
    EXPECT_GT(img.getMipMappedSize(0, 1, 0), size_t(0x7FFFFFFF));
}

TEST(ImageModel, GetPixelsPerLevel) {
    Image img;
    ASSERT_TRUE(img.create(8, 2, FORMAT_RGB8, true));
    // create leaves the count at 0 even when it reserves the chain. getPixels goes by this count,
    // so it is set before the levels are asked for.
    img.nMipMaps = img.computeMipMapCount();
    EXPECT_EQ(img.getPixels(0), img.pixels);
    // Each level starts where the one before ends: 8x2 takes 48 bytes, 4x1 takes 12 and 2x1 takes
    // 6.
    EXPECT_EQ(img.getPixels(1), img.pixels + 48);
    EXPECT_EQ(img.getPixels(3), img.pixels + 48 + 12 + 6);
    EXPECT_EQ(img.getPixels(4), nullptr);
    EXPECT_EQ(img.getPixels(-1), nullptr);
}

TEST(ImageModel, FreePixelsOfBorrowedBufferMakesOwner) {
    std::vector<unsigned char> borrowed(12, 7);
    Image img;
    // The first flag says whether the image owns the buffer, the second whether it holds a whole
    // chain.
    img.setPixels(borrowed.data(), 2, 2, FORMAT_RGB8, false, false);
    EXPECT_EQ(img.nMipMaps, 1);
    EXPECT_FALSE(img.ownsPixels);
    // Must only let go of the buffer: the vector still owns that memory and frees it itself.
    img.freePixels();
    EXPECT_EQ(img.pixels, nullptr);
    EXPECT_TRUE(img.ownsPixels);
    EXPECT_EQ(img.width, 2); // sizes stay
    EXPECT_EQ(borrowed[0], 7);
    // The next buffer is owned and freed by the destructor (leak checkers see it).
    img.setPixels(imageAlloc(12), 2, 2, FORMAT_RGB8, true, false);
}

TEST(ImageModel, SetPixelsWithMipMapsAndClear) {
    Image img;
    // Holds just the dimensions, to work out the buffer size before `img` has any pixels.
    Image sizer;
    sizer.width = 4;
    sizer.height = 2;
    sizer.format = FORMAT_I8;
    img.setPixels(imageAlloc(sizer.getMipMappedSize()), 4, 2, FORMAT_I8, true, true);
    EXPECT_EQ(img.nMipMaps, 3);
    img.clear();
    EXPECT_EQ(img.pixels, nullptr);
    // The OR is 0 only if all four fields are 0. Unlike freePixels, clear also resets the sizes.
    EXPECT_EQ(img.width | img.height | img.nMipMaps | img.format, 0);
    EXPECT_TRUE(img.ownsPixels);
}

TEST(ImageModel, CreateChecksSizesAndFormat) {
    struct Case {
        int w, h, format;
        bool ok;
    };
    // Each side may be 1 to 16384, tried on both sides of the upper limit, and the format must be
    // a known one.
    const Case cases[] = {
        {16384, 1, FORMAT_I8, true},  {1, 16384, FORMAT_DXT1, true},
        {16385, 1, FORMAT_I8, false}, {1, 16385, FORMAT_I8, false},
        {0, 4, FORMAT_I8, false},     {4, -1, FORMAT_I8, false},
        {4, 4, FORMAT_NONE, false},   {4, 4, 11, false},
    };
    for (const Case &c : cases) {
        Image img;
        EXPECT_EQ(img.create(c.w, c.h, c.format, false), c.ok) << c.w << "x" << c.h;
        if (!c.ok) {
            // A refused create leaves the new image empty, without the sizes that were asked for.
            EXPECT_EQ(img.pixels, nullptr);
            EXPECT_EQ(img.width, 0);
        }
    }
}

TEST(ImageModel, CreateReservesChainAndKeepsCount) {
    Image img;
    ASSERT_TRUE(img.create(4, 4, FORMAT_RGBA8, true));
    EXPECT_EQ(img.nMipMaps, 0);
    EXPECT_EQ(img.width, 4);
    EXPECT_EQ(img.format, FORMAT_RGBA8);
    // Writing the whole chain must stay inside the buffer (checked by sanitizers).
    memset(img.pixels, 1, (16 + 4 + 1) * 4);
    ASSERT_TRUE(img.create(2, 2, FORMAT_I8, false)); // replaces the old buffer
    EXPECT_NE(img.pixels, nullptr);
}

TEST(VolumeImageModel, LevelsAndSizes) {
    VolumeImage vol;
    EXPECT_EQ(vol.pixels, nullptr);
    EXPECT_EQ(vol.nMipMaps, 0);
    EXPECT_TRUE(vol.ownsPixels);
    vol.width = 4;
    vol.height = 2;
    vol.depth = 8;
    vol.nComponents = 3;
    // Depth counts like the other sides: here 8 is the largest and gives four levels.
    EXPECT_EQ(vol.computeMipMapCount(), 4);
    EXPECT_EQ(vol.getDepth(2), 2);
    EXPECT_EQ(vol.getHeight(2), 1);
    // 4x2x8, 2x1x4, 1x1x2, 1x1x1
    EXPECT_EQ(vol.getMipMappedSize(0, 0x7FFFFFFF), size_t(64 + 8 + 2 + 1) * 3);
    // Level 2 is 1x1x2, two voxels of 3 components.
    EXPECT_EQ(vol.getMipMappedSize(2, 1), size_t(2 * 3));
    EXPECT_EQ(vol.getMipMappedSize(0, 0), 0u);
}

TEST(VolumeImageModel, SetPixelsAndLevelAddresses) {
    VolumeImage vol;
    vol.width = 2;
    vol.height = 2;
    vol.depth = 2;
    vol.nComponents = 4;
    size_t bytes = vol.getMipMappedSize(0, 0x7FFFFFFF);
    vol.setPixels(imageAlloc(bytes), 2, 2, 2, 4, true, true);
    EXPECT_EQ(vol.nMipMaps, 2);
    // Level 0 takes 2 * 2 * 2 voxels of 4 bytes, 32 in all, so level 1 follows at 32.
    EXPECT_EQ(vol.getPixels(1), vol.pixels + 32);
    EXPECT_EQ(vol.getPixels(2), nullptr);
    std::vector<unsigned char> borrowed(4);
    // Replaces an owned buffer with a borrowed one, so the ownership flag must change along with
    // the pointer.
    vol.setPixels(borrowed.data(), 1, 1, 1, 4, false, false);
    EXPECT_EQ(vol.nMipMaps, 1);
    vol.freePixels();
    EXPECT_TRUE(vol.ownsPixels);
}

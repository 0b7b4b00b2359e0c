/*
 * Checks the lookups that turn an image's pixel format, or a volume's component count, into the
 * OpenGL formats for an upload, and the one that reads a precision from option bits. The format
 * lookups fill a caller's record and return false for input they don't know, so callers must test
 * the result before using the record.
 */
#include <gtest/gtest.h>

#include "image/pixel_format.h"
#include "render/texture_formats.h"
#include "render/texture_options.h"

namespace {

TEST(TextureFormats, TwoDimensionalRows) {
    // Compressed rows have 0 for pixel format and type, since OpenGL's compressed uploads take
    // only the internal format and a byte size.
    struct Case {
        int format;
        GLenum internal, pixel, type;
        bool compressed;
    } cases[] = {
        {FORMAT_I8, GL_INTENSITY, GL_LUMINANCE, GL_UNSIGNED_BYTE, false},
        {FORMAT_RGB8, GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, false},
        {FORMAT_RGBA8, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, false},
        {FORMAT_I32F, GL_INTENSITY_FLOAT32_ATI, GL_LUMINANCE, GL_FLOAT, false},
        {FORMAT_RGB32F, GL_RGB_FLOAT32_ATI, GL_RGB, GL_FLOAT, false},
        {FORMAT_RGBA32F, GL_RGBA_FLOAT32_ATI, GL_RGBA, GL_FLOAT, false},
        {FORMAT_RGB565, GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, false},
        {FORMAT_DXT1, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 0, 0, true},
        {FORMAT_DXT3, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, true},
        {FORMAT_DXT5, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, true},
    };
    for (const Case &c : cases) {
        TextureUploadFormat f{};
        ASSERT_TRUE(getTextureFormat(c.format, 0, f)) << c.format;
        EXPECT_EQ(f.internalFormat, c.internal) << c.format;
        EXPECT_EQ(f.pixelFormat, c.pixel) << c.format;
        EXPECT_EQ(f.pixelType, c.type) << c.format;
        EXPECT_EQ(f.compressed, c.compressed) << c.format;
    }
}

TEST(TextureFormats, SixteenBitPrecisionOnlyChangesUncompressedInternalFormats) {
    // The loop needs the format constants to be consecutive from FORMAT_I8 to FORMAT_DXT5.
    for (int format = FORMAT_I8; format <= FORMAT_DXT5; format++) {
        TextureUploadFormat plain{}, sixteen{};
        ASSERT_TRUE(getTextureFormat(format, 0, plain));
        ASSERT_TRUE(getTextureFormat(format, 16, sixteen));
        EXPECT_EQ(sixteen.pixelFormat, plain.pixelFormat);
        EXPECT_EQ(sixteen.pixelType, plain.pixelType);
        // Compressed data fixes its own internal format, so 16 bits cannot change it. Every other
        // format becomes GL_RGB5, the float, alpha and single-channel ones included, while the
        // pixel layout handed over stays the same.
        if (plain.compressed)
            EXPECT_EQ(sixteen.internalFormat, plain.internalFormat) << format;
        else
            EXPECT_EQ(sixteen.internalFormat, static_cast<GLenum>(GL_RGB5)) << format;
        // The other precisions change nothing.
        for (int precision : {32, 64, 128}) {
            TextureUploadFormat other{};
            ASSERT_TRUE(getTextureFormat(format, precision, other));
            EXPECT_EQ(other.internalFormat, plain.internalFormat);
        }
    }
}

TEST(TextureFormats, UnknownFormatsHaveNoUpload) {
    TextureUploadFormat f{};
    // 0 is no format, so a zeroed format field is refused rather than taken for the first row.
    for (int format : {0, -1, 11, 1000})
        EXPECT_FALSE(getTextureFormat(format, 0, f));
}

TEST(TextureFormats, VolumeRowsByComponentCount) {
    // Two components share GL_INTENSITY with one component and differ only in the pixel format.
    // Volumes take bytes in every row.
    struct Case {
        int components;
        GLenum internal, pixel;
    } cases[] = {
        {1, GL_INTENSITY, GL_LUMINANCE},
        {2, GL_INTENSITY, GL_DUDV_ATI},
        {3, GL_RGB8, GL_RGB},
        {4, GL_RGBA8, GL_RGBA},
    };
    for (const Case &c : cases) {
        TextureUploadFormat f{};
        ASSERT_TRUE(getVolumeTextureFormat(c.components, f));
        EXPECT_EQ(f.internalFormat, c.internal);
        EXPECT_EQ(f.pixelFormat, c.pixel);
        EXPECT_EQ(f.pixelType, static_cast<GLenum>(GL_UNSIGNED_BYTE));
        EXPECT_FALSE(f.compressed);
    }
    TextureUploadFormat f{};
    for (int components : {0, 5, -1})
        EXPECT_FALSE(getVolumeTextureFormat(components, f));
}

TEST(TextureOptions, PrecisionIsTheLargestBitSet) {
    EXPECT_EQ(texturePrecision(0), 0);
    EXPECT_EQ(texturePrecision(TEX_NORMALMAP | TEX_CLAMP_S), 0);
    EXPECT_EQ(texturePrecision(TEX_BITS_16), 16);
    // Precision bits may be combined and the largest wins: 16 with 32 gives 32. Other options,
    // such as TEX_NORMALMAP, don't count, and no precision bit gives 0.
    EXPECT_EQ(texturePrecision(TEX_BITS_16 | TEX_BITS_32), 32);
    EXPECT_EQ(texturePrecision(TEX_BITS_64 | TEX_BITS_16), 64);
    EXPECT_EQ(texturePrecision(TEX_BITS_128 | TEX_BITS_16 | TEX_NORMALMAP), 128);
}

} // namespace

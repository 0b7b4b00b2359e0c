/*
 * Checks the renderer's texture creation on a real OpenGL context, by giving it pixels, files or
 * generator sizes and reading formats, levels, parameters and texels back from the library. The
 * context is shared by all tests here, while the fixture makes a new renderer for each one, so
 * indexes start again from 0. Reading back works on whatever is bound to the active unit, so a
 * test adds a texture, checks its index, binds it and only then queries it. Some tests change the
 * extension flags or the compressed upload pointer to force another path; these are process-wide,
 * and the fixture puts them back.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/platform/gl_binding.h"
#include "image/image.h"
#include "image/image_processing.h"
#include "render/gl_extensions.h"
#include "render/gl_renderer.h"
#include "render/procedural_textures.h"
#include "render/texture_options.h"
#include "tests/gl/gl_test_context.h"

namespace {

// One hidden window and context for the whole executable, with the
// extensions loaded as the program's start-up does.
bool openGLTestContext() {
    // Both statics last for the process, so the extensions are loaded once, and only after the
    // context exists. The context is made current on every call, since other code may have
    // switched to another one in between.
    static GLTestContext context(256, 256);
    static bool loaded = false;
    if (context.ok() && !loaded) {
        initExtensions(context.dc, platform::getProcAddress);
        loaded = true;
    }
    return context.ok() && context.makeCurrent();
}

// Makes an owned image of one level (or a full chain with `mipmaps`) whose
// every byte of level 0 is produced by fill(index).
template <typename Fill>
Image *makeImage(int width, int height, int format, bool mipmaps, Fill fill) {
    // The caller owns the result. Tests that pass it to addTexture do not delete it afterwards,
    // because the renderer's entry keeps the image.
    Image *image = new Image();
    EXPECT_TRUE(image->create(width, height, format, mipmaps));
    image->nMipMaps = mipmaps ? image->computeMipMapCount() : 1;
    // The size of level 0 alone, so fill never writes into the smaller levels behind it.
    size_t bytes = image->getMipMappedSize(0, 1, 0);
    for (size_t i = 0; i < bytes; i++)
        image->pixels[i] = fill(i);
    // The smaller levels are computed from level 0, so this has to follow the fill.
    if (mipmaps) {
        EXPECT_TRUE(image->createMipMaps());
    }
    return image;
}

// Repeats the given bytes over the image, so their number must match the format's bytes per pixel.
// With {30, 60, 90} in RGB8, byte 4 is element 4 % 3 = 1, the green of the second pixel.
Image *solidImage(int width, int height, int format, std::vector<unsigned char> pixel,
                  bool mipmaps) {
    return makeImage(width, height, format, mipmaps,
                     [&](size_t i) { return pixel[i % pixel.size()]; });
}

// Asks about the texture bound to the target on the active unit. A query that GL rejects writes
// nothing, so -1 comes back and cannot pass for a real size or format.
GLint levelParameter(GLenum target, int level, GLenum name) {
    GLint value = -1;
    glGetTexLevelParameteriv(target, level, name, &value);
    return value;
}

// Reads state of the whole texture, such as wrapping and filters, with the same -1 for a rejected
// query.
GLint parameter(GLenum target, GLenum name) {
    GLint value = -1;
    glGetTexParameteriv(target, name, &value);
    return value;
}

// A level that was never uploaded reports width 0, which ends the count: a 64 x 64 texture with a
// full chain has 64, 32, 16, 8, 4, 2 and 1, so 7 levels.
int levelCount(GLenum target) {
    int n = 0;
    while (levelParameter(target, n, GL_TEXTURE_WIDTH) > 0)
        n++;
    return n;
}

// The whole level, sized from what the library reports.
std::vector<unsigned char> readLevel(GLenum target, int level, GLenum format) {
    // Formats other than GL_RGBA and GL_RGB count as one byte per pixel, which fits the
    // GL_LUMINANCE reads below.
    size_t channels = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : 1;
    size_t depth = target == GL_TEXTURE_3D ? levelParameter(target, level, GL_TEXTURE_DEPTH) : 1;
    size_t bytes = channels * depth * levelParameter(target, level, GL_TEXTURE_WIDTH) *
                   levelParameter(target, level, GL_TEXTURE_HEIGHT);
    // The filler makes bytes that GL did not write stand out, where zeros could pass for black
    // texels.
    std::vector<unsigned char> out(bytes, 0xCD);
    // The buffer has no room for row padding: a one-byte level 3 wide would otherwise be written
    // with 4 bytes per row and run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(target, level, format, GL_UNSIGNED_BYTE, out.data());
    return out;
}

// True when the level is not empty and every pixel equals `pixel`.
::testing::AssertionResult everyPixelIs(const std::vector<unsigned char> &level,
                                        const std::vector<int> &pixel) {
    // An empty level would pass the loop below without a single comparison, so it is refused
    // first, as is a size that is not a whole number of pixels.
    if (level.empty() || level.size() % pixel.size() != 0)
        return ::testing::AssertionFailure() << "level of " << level.size() << " bytes";
    for (size_t i = 0; i < level.size(); i++)
        if (level[i] != pixel[i % pixel.size()])
            return ::testing::AssertionFailure()
                   << "byte " << i << " is " << static_cast<int>(level[i]) << ", not "
                   << pixel[i % pixel.size()];
    return ::testing::AssertionSuccess();
}

// Counts calls that reach the compressed upload.
int compressedCalls = 0;
// Has the signature of glCompressedTexImage2DARB so that it can be put in its pointer. It uploads
// nothing, and the count runs on between tests, so each user sets it to 0 first.
void APIENTRY countCompressedUpload(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei,
                                    const void *) {
    compressedCalls++;
}

// Gives each test its own renderer on the shared context, and fails a test that leaves a GL error
// behind.
class TexturesGL : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(openGLTestContext());
        // A renderer takes its context as fresh; an earlier test's release
        // leaves the last unit active.
        glActiveTextureARB(GL_TEXTURE0_ARB);
        renderer = new GLRenderer(platform::currentDC(), platform::currentContext());
        savedCompression = GL_ARB_texture_compression_supported;
        savedS3tc = GL_EXT_texture_compression_s3tc_supported;
        savedCompressedUpload = glCompressedTexImage2DARB;
        // Clears errors left from before the test, since TearDown would otherwise blame this test
        // for them.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        // These are globals that the renderer reads, so a changed value would carry over into the
        // next test.
        GL_ARB_texture_compression_supported = savedCompression;
        GL_EXT_texture_compression_s3tc_supported = savedS3tc;
        glCompressedTexImage2DARB = savedCompressedUpload;
        // Checked before the release, so that only the calls of the test itself count.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        renderer->releaseAll();
        delete renderer;
    }

    // Binds an entry on the active unit for reading it back.
    const Texture &bind(int index) {
        // The index must already be known to be 0 or more: -1 would turn into a huge unsigned
        // position. The bind goes straight to GL, so the renderer's own record of bound textures
        // does not change.
        const Texture &t = renderer->textures[static_cast<std::uint32_t>(index)];
        glBindTexture(textureTarget(t.type), t.id);
        return t;
    }

    GLRenderer *renderer = nullptr;
    bool savedCompression = false, savedS3tc = false;
    PFNGLCOMPRESSEDTEXIMAGE2DARBPROC savedCompressedUpload = nullptr;
};

TEST_F(TexturesGL, FalloffTextureReadsBackByteForByteWithItsChain) {
    int index = renderer->addFalloffTexture(64, 0);
    ASSERT_GE(index, 0);
    const Texture &t = bind(index);
    EXPECT_EQ(t.type, TEXTURE_2D);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_INTENSITY);
    EXPECT_EQ(levelCount(GL_TEXTURE_2D), 7);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T), GL_REPEAT);

    std::vector<unsigned char> base = readLevel(GL_TEXTURE_2D, 0, GL_LUMINANCE);
    // The same generator is run again for comparison; its buffer belongs to the test and goes back
    // through imageFree.
    unsigned char *expected = makeFalloffPixels(64);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(0, std::memcmp(base.data(), expected, base.size()));
    imageFree(expected);
    auto at = [&](int row, int col) { return static_cast<int>(base[row * 64 + col]); };
    // An even size has no middle texel: the centre lies at 31.5, so 31 and 32 give the same value.
    // The numbers fit 255 * (1 - distance / 31.5): row 31, column 16 is about 15.5 away and gives
    // 129, and anything beyond 31.5 is 0.
    EXPECT_EQ(at(31, 31), 249);
    EXPECT_EQ(at(32, 32), 249);
    EXPECT_EQ(at(31, 16), 129);
    EXPECT_EQ(at(31, 0), 0);
    EXPECT_EQ(at(63, 63), 0);

    // Every level is what the image holds behind level 0.
    const Image *image = t.image();
    for (int l = 1; l < 7; l++) {
        size_t n = static_cast<size_t>(image->getWidth(l)) * image->getHeight(l);
        std::vector<unsigned char> level = readLevel(GL_TEXTURE_2D, l, GL_LUMINANCE);
        EXPECT_EQ(0, std::memcmp(level.data(), image->getPixels(l), n)) << "level " << l;
    }
}

TEST_F(TexturesGL, FalloffWithoutMipMapsHasOneLevel) {
    int index = renderer->addFalloffTexture(16, TEX_NOMIPMAPS | TEX_NEAREST);
    ASSERT_GE(index, 0);
    bind(index);
    // With a single level the minifying filter must not be a mipmapped one, or GL would treat the
    // texture as incomplete.
    EXPECT_EQ(levelCount(GL_TEXTURE_2D), 1);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
}

TEST_F(TexturesGL, DistanceVolumeReadsBackByteForByte) {
    int index = renderer->addDistanceTexture3D(64, TEX_NOMIPMAPS);
    ASSERT_GE(index, 0);
    const Texture &t = bind(index);
    EXPECT_EQ(t.type, TEXTURE_3D);
    EXPECT_EQ(levelParameter(GL_TEXTURE_3D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_INTENSITY);
    EXPECT_EQ(levelParameter(GL_TEXTURE_3D, 0, GL_TEXTURE_DEPTH), 64);
    EXPECT_EQ(levelCount(GL_TEXTURE_3D), 1);
    // Volumes are clamped on all three axes although no clamp option was passed.
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        EXPECT_EQ(parameter(GL_TEXTURE_3D, wrap), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(parameter(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER), GL_LINEAR);

    std::vector<unsigned char> v = readLevel(GL_TEXTURE_3D, 0, GL_LUMINANCE);
    unsigned char *expected = makeDistancePixels(64);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(0, std::memcmp(v.data(), expected, v.size()));
    imageFree(expected);
    // x runs fastest, then y, then z: voxel (16, 32, 32) is byte (32 * 64 + 32) * 64 + 16 =
    // 133136.
    auto at = [&](int x, int y, int z) { return static_cast<int>(v[(z * 64 + y) * 64 + x]); };
    // Values grow with the distance from the centre, the reverse of the falloff texture. Positions
    // 16 and 47 mirror each other about 31.5, so both give 125.
    EXPECT_EQ(at(31, 31, 31), 7);
    EXPECT_EQ(at(32, 32, 32), 7);
    EXPECT_EQ(at(16, 32, 32), 125);
    EXPECT_EQ(at(47, 32, 32), 125);
    EXPECT_EQ(at(0, 31, 31), 254);
    EXPECT_EQ(at(0, 0, 0), 255);
    EXPECT_EQ(at(63, 63, 63), 255);
}

TEST_F(TexturesGL, NormalAttenuationVolumeInBothChannelOrders) {
    // Only the voxel off centre along x tells the two orders apart: its 192 sits in the first byte
    // for RGB and in the third for BGR, while alpha stays in place. The others have three equal
    // colour bytes.
    struct Voxel {
        int x, y, z;
        std::vector<int> rgb, bgr;
    } voxels[] = {
        {32, 32, 32, {199, 199, 199, 251}, {199, 199, 199, 251}},
        {31, 31, 31, {55, 55, 55, 251}, {55, 55, 55, 251}},
        {47, 32, 32, {192, 129, 129, 192}, {129, 129, 192, 192}},
        {0, 0, 0, {127, 127, 127, 127}, {127, 127, 127, 127}},
        {63, 63, 63, {127, 127, 127, 127}, {127, 127, 127, 127}},
    };
    for (bool rgbOrder : {true, false}) {
        // Has to be set before the texture is added, because the order is built into the pixels
        // when they are generated.
        renderer->rgbOrder = rgbOrder;
        int index = renderer->addNormalAttenuationTexture3D(64, TEX_NOMIPMAPS);
        ASSERT_GE(index, 0);
        bind(index);
        EXPECT_EQ(levelParameter(GL_TEXTURE_3D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8);
        EXPECT_EQ(parameter(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R), GL_CLAMP_TO_EDGE);
        std::vector<unsigned char> v = readLevel(GL_TEXTURE_3D, 0, GL_RGBA);
        unsigned char *expected = makeNormalAttenuationPixels(64, rgbOrder);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(0, std::memcmp(v.data(), expected, v.size()));
        imageFree(expected);
        for (const Voxel &c : voxels) {
            const unsigned char *p = &v[4 * ((c.z * 64 + c.y) * 64 + c.x)];
            // Widened to int so that the vectors compare directly and a failure prints numbers
            // instead of characters.
            std::vector<int> got(p, p + 4);
            EXPECT_EQ(got, rgbOrder ? c.rgb : c.bgr) << c.x << "," << c.y << "," << c.z;
        }
    }
}

TEST_F(TexturesGL, VolumeWithMipMapsGetsTheChainAndAMipmappedFilter) {
    int index = renderer->addDistanceTexture3D(8, TEX_NEAREST);
    ASSERT_GE(index, 0);
    const Texture &t = bind(index);
    // A side of 8 gives the levels 8, 4, 2 and 1.
    EXPECT_EQ(levelCount(GL_TEXTURE_3D), 4);
    // With a chain, TEX_NEAREST changes only the magnifying filter of a volume; minifying still
    // blends between levels.
    EXPECT_EQ(parameter(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    std::vector<unsigned char> last = readLevel(GL_TEXTURE_3D, 3, GL_LUMINANCE);
    // Level 3 is a single voxel, so one byte is the whole comparison.
    EXPECT_EQ(last[0], t.volume()->getPixels(3)[0]);
}

TEST_F(TexturesGL, OptionBitsSetWrappingFiltersAndPrecision) {
    // Each row is an option set with the state it should give. A row with neither clamp bit
    // repeats on both axes, and the 32 and 64 bit options leave an 8-bit image at GL_RGBA8.
    struct Case {
        std::uint32_t options;
        GLint wrapS, wrapT, mag, min, internal;
    } cases[] = {
        {0, GL_REPEAT, GL_REPEAT, GL_LINEAR, GL_LINEAR, GL_RGBA8},
        {TEX_CLAMP_S, GL_CLAMP_TO_EDGE, GL_REPEAT, GL_LINEAR, GL_LINEAR, GL_RGBA8},
        {TEX_CLAMP_T | TEX_NEAREST, GL_REPEAT, GL_CLAMP_TO_EDGE, GL_NEAREST, GL_NEAREST, GL_RGBA8},
        {TEX_BITS_16, GL_REPEAT, GL_REPEAT, GL_LINEAR, GL_LINEAR, GL_RGB5},
        {TEX_BITS_32 | TEX_BITS_64, GL_REPEAT, GL_REPEAT, GL_LINEAR, GL_LINEAR, GL_RGBA8},
    };
    for (const Case &c : cases) {
        int index = renderer->addTexture(solidImage(4, 4, FORMAT_RGBA8, {10, 20, 30, 40}, false),
                                         c.options);
        ASSERT_GE(index, 0);
        bind(index);
        EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S), c.wrapS) << c.options;
        EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T), c.wrapT) << c.options;
        EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), c.mag) << c.options;
        EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), c.min) << c.options;
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), c.internal)
            << c.options;
        // An image from memory that has one level stays that way, which is why the minifying
        // filters above are not mipmapped ones. Textures read from files differ: they get a chain.
        EXPECT_EQ(levelCount(GL_TEXTURE_2D), 1);
    }
    // The 16-bit format has no alpha.
    int index =
        renderer->addTexture(solidImage(4, 4, FORMAT_RGBA8, {255, 0, 0, 7}, false), TEX_BITS_16);
    bind(index);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE), 0);
}

TEST_F(TexturesGL, FloatAndIntensityFormatsKeepTheirValues) {
    Image *image = new Image();
    ASSERT_TRUE(image->create(2, 2, FORMAT_RGBA32F, false));
    image->nMipMaps = 1;
    // The values run from -0.25 to 0.75 in steps of an eighth, which a float holds exactly. A
    // fixed-point format would clamp the negative ones to 0.
    float values[16];
    for (int i = 0; i < 16; i++)
        values[i] = 0.125f * static_cast<float>(i % 9) - 0.25f;
    std::memcpy(image->pixels, values, sizeof values);
    int index = renderer->addTexture(image, 0);
    ASSERT_GE(index, 0);
    bind(index);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA32F_ARB);
    float back[16] = {};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, back);
    for (int i = 0; i < 16; i++)
        EXPECT_FLOAT_EQ(back[i], values[i]) << i;

    // Odd widths of one byte per pixel need the tight unpacking.
    index =
        renderer->addTexture(makeImage(3, 5, FORMAT_I8, false,
                                       [](size_t i) { return static_cast<unsigned char>(i * 7); }),
                             0);
    ASSERT_GE(index, 0);
    const Texture &t = bind(index);
    // Three-byte rows, 15 bytes in all, with values from 0 to 98 that are all different, so a row
    // shifted by padding shows at once.
    std::vector<unsigned char> back8 = readLevel(GL_TEXTURE_2D, 0, GL_LUMINANCE);
    EXPECT_EQ(0, std::memcmp(back8.data(), t.image()->pixels, 15));
}

TEST_F(TexturesGL, NormalMapOptionTurnsAHeightMapIntoANormalMapChain) {
    // A flat height map: every normal points straight out of the surface.
    int index =
        renderer->addTexture(solidImage(8, 8, FORMAT_RGB8, {90, 90, 90}, false), TEX_NORMALMAP);
    ASSERT_GE(index, 0);
    const Texture &t = bind(index);
    // The height map is replaced by the normal map in the entry's own image, not just in the
    // upload.
    EXPECT_EQ(t.image()->getFormat(), FORMAT_RGB8);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB8);
    // The source had one level, so the option itself must have built the chain 8, 4, 2, 1.
    EXPECT_EQ(levelCount(GL_TEXTURE_2D), 4);
    for (int l = 0; l < 4; l++) {
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, l, GL_TEXTURE_WIDTH), 8 >> l);
        // 127, 127, 254 fits the normal (0, 0, 1) stored as n * 127 + 127. Averaging equal normals
        // changes nothing, so every level holds the same bytes.
        EXPECT_TRUE(everyPixelIs(readLevel(GL_TEXTURE_2D, l, GL_RGB), {127, 127, 254}))
            << "level " << l;
    }
}

TEST_F(TexturesGL, LevelAlphaAndColouredMipMaps) {
    int index =
        renderer->addTexture(solidImage(4, 4, FORMAT_RGB8, {200, 100, 50}, true), TEX_LEVELALPHA);
    ASSERT_GE(index, 0);
    bind(index);
    // The RGB source has to gain an alpha channel to hold the fade.
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8);
    // Alpha falls evenly from opaque at level 0 to nothing at the last level, while the colour
    // stays.
    const int alphas[] = {255, 128, 0};
    for (int l = 0; l < 3; l++) {
        EXPECT_TRUE(everyPixelIs(readLevel(GL_TEXTURE_2D, l, GL_RGBA), {200, 100, 50, alphas[l]}))
            << "level " << l;
    }

    // The flag acts while a texture is being added, so it is set between the two. The source is
    // white, so each level shows its tint unmixed; level 0 is left as it was.
    renderer->colorMipMaps = true;
    index = renderer->addTexture(solidImage(8, 8, FORMAT_RGB8, {255, 255, 255}, true), 0);
    ASSERT_GE(index, 0);
    bind(index);
    const std::vector<int> tints[] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int l = 0; l < 4; l++) {
        EXPECT_TRUE(everyPixelIs(readLevel(GL_TEXTURE_2D, l, GL_RGB), tints[l])) << "level " << l;
    }
}

// Two 4x4 colour levels down to 1x1 of one DXT1 block each: c0 = red, c1 =
// blue, indices mixing all four colours.
Image *dxt1Image() {
    Image *image = new Image();
    EXPECT_TRUE(image->create(4, 4, FORMAT_DXT1, true));
    // A 4 x 4 image has three levels. DXT1 stores whole 4 x 4 blocks of 8 bytes, so the 2 x 2 and
    // 1 x 1 levels take 8 bytes as well.
    image->nMipMaps = image->computeMipMapCount();
    const unsigned char block[8] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0x1B, 0x4E, 0xB1};
    for (int l = 0; l < image->nMipMaps; l++)
        std::memcpy(image->getPixels(l), block, 8);
    return image;
}

TEST_F(TexturesGL, DxtImagesGoUpCompressedWhenTheDriverTakesThem) {
    // The compressed path needs both extensions, so a driver lacking either one skips this test.
    if (!GL_ARB_texture_compression_supported || !GL_EXT_texture_compression_s3tc_supported)
        GTEST_SKIP() << "driver without S3TC";
    int index = renderer->addTexture(dxt1Image(), 0);
    ASSERT_GE(index, 0);
    const Texture &t = bind(index);
    EXPECT_EQ(t.image()->getFormat(), FORMAT_DXT1);
    EXPECT_EQ(levelCount(GL_TEXTURE_2D), 3);
    for (int l = 0; l < 3; l++) {
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, l, GL_TEXTURE_INTERNAL_FORMAT),
                  GL_COMPRESSED_RGB_S3TC_DXT1_EXT);
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, l, GL_TEXTURE_COMPRESSED), GL_TRUE);
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, l, GL_TEXTURE_COMPRESSED_IMAGE_SIZE), 8);
        unsigned char back[8] = {};
        // Reads the stored block itself and not decoded colours, so equal bytes show that the data
        // went up without being decoded or compressed again.
        glGetCompressedTexImageARB(GL_TEXTURE_2D, l, back);
        EXPECT_EQ(0, std::memcmp(back, t.image()->getPixels(l), 8)) << "level " << l;
    }
}

TEST_F(TexturesGL, DxtImagesAreDecodedWhenCompressionIsMissing) {
    // Turning off one of the two flags is enough to force decoding, even on a driver that has
    // S3TC.
    GL_EXT_texture_compression_s3tc_supported = false;
    compressedCalls = 0;
    glCompressedTexImage2DARB = countCompressedUpload;
    unsigned char decoded[4 * 4 * 3];
    Image *source = dxt1Image();
    // The expected texels are decoded before the image is handed over, because addTexture turns
    // the image itself into RGB8.
    ASSERT_TRUE(decodeDXTBlocks(decoded, source->pixels, 4, 4, FORMAT_DXT1));
    int index = renderer->addTexture(source, 0);
    ASSERT_GE(index, 0);
    const Texture &t = bind(index);
    EXPECT_EQ(compressedCalls, 0);
    EXPECT_EQ(t.image()->getFormat(), FORMAT_RGB8);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB8);
    // Decoding must cover the whole chain and not only level 0.
    EXPECT_EQ(levelCount(GL_TEXTURE_2D), 3);
    std::vector<unsigned char> back = readLevel(GL_TEXTURE_2D, 0, GL_RGB);
    EXPECT_EQ(0, std::memcmp(back.data(), decoded, sizeof decoded));
}

TEST_F(TexturesGL, Rgb565IsASixteenBitTextureNeverACompressedOne) {
    // Red, green, blue and black words, each field at its maximum.
    const unsigned short words[4] = {0xF800, 0x07E0, 0x001F, 0x0000};
    compressedCalls = 0;
    glCompressedTexImage2DARB = countCompressedUpload;
    // Runs with the compression flag on and off, since neither setting may send this format to the
    // compressed upload. The count covers both rounds and is checked after the loop.
    for (bool compression : {true, false}) {
        GL_ARB_texture_compression_supported = compression;
        Image *image = new Image();
        ASSERT_TRUE(image->create(2, 2, FORMAT_RGB565, false));
        image->nMipMaps = 1;
        std::memcpy(image->pixels, words, sizeof words);
        int index = renderer->addTexture(image, 0);
        ASSERT_GE(index, 0);
        bind(index);
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB5);
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED), GL_FALSE);
        // Fields that are all ones or all zeros expand to exactly 255 or 0, so the result does not
        // depend on how 5 and 6 bits are widened to 8.
        std::vector<unsigned char> back = readLevel(GL_TEXTURE_2D, 0, GL_RGB);
        EXPECT_EQ(std::vector<int>(back.begin(), back.end()),
                  (std::vector<int>{255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0}));
    }
    EXPECT_EQ(compressedCalls, 0);
}

TEST_F(TexturesGL, CubeMapUploadsSixClampedFaces) {
    // The record is filled by hand and taken through the renderer's separate steps: createTexture
    // gives it a GL name, uploadTexture fills that texture, and insertTexture puts it in the
    // table, where bind can find it.
    Texture record{};
    record.type = TEXTURE_CUBEMAP;
    // Red is 40 times the face number, 0 to 200, so two swapped faces would be noticed.
    for (int f = 0; f < 6; f++)
        record.images[f] =
            solidImage(2, 2, FORMAT_RGB8, {static_cast<unsigned char>(40 * f), 7, 9}, false);
    renderer->createTexture(record);
    ASSERT_NE(record.id, 0u);
    ASSERT_TRUE(renderer->uploadTexture(record));
    int index = renderer->insertTexture(record);
    ASSERT_GE(index, 0);
    bind(index);
    // Wrapping and filters belong to the cube map as a whole, while sizes and texels below are
    // asked for face by face. The clamping comes without any option bits.
    EXPECT_EQ(parameter(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(parameter(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(parameter(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    for (int f = 0; f < 6; f++) {
        // The six face targets have consecutive values, so adding f to the first one reaches each
        // face in turn.
        GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(f);
        EXPECT_EQ(levelParameter(face, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB8);
        EXPECT_TRUE(everyPixelIs(readLevel(face, 0, GL_RGB), {40 * f, 7, 9})) << "face " << f;
    }
}

TEST_F(TexturesGL, UploadRefusesUnknownTypesAndMissingImages) {
    Texture record{};
    // An image is present, so the refusal can only come from the type.
    record.type = 7;
    record.images[0] = solidImage(2, 2, FORMAT_RGB8, {1, 2, 3}, false);
    EXPECT_FALSE(renderer->uploadTexture(record));
    // The record never entered the renderer's table, so the test frees the image itself.
    delete record.image(0);

    // The opposite case: a known type and a GL name, but no image. This record is not in the table
    // either, so its name is destroyed by hand.
    Texture empty{};
    empty.type = TEXTURE_2D;
    renderer->createTexture(empty);
    EXPECT_FALSE(renderer->uploadTexture(empty));
    renderer->destroyTexture(empty);
    // The cast picks the overload for images, since a bare nullptr would also fit the one for file
    // names.
    EXPECT_EQ(renderer->addTexture(static_cast<Image *>(nullptr), 0), -1);
    // Starting the search from -1 finds no entry, so the refused textures left nothing in the
    // table.
    EXPECT_EQ(renderer->getNextTexture(-1), -1);
}

// A temporary folder that removes the files it handed out names for, then itself. rmdir only
// removes an empty folder, so a file made under any other name would keep it there. The path stays
// empty when the folder could not be made, which tests check first.
class TempDir {
public:
    TempDir() {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
        char pattern[] = "/tmp/sf_textures_XXXXXX";
        char *made = mkdtemp(pattern);
        if (made) path = made;
    }
    ~TempDir() {
        for (const std::string &f : files)
            std::remove(f.c_str());
        if (!path.empty()) rmdir(path.c_str());
    }
    // Only records the name for removal; the test creates the file. Removing a name that was never
    // created simply fails.
    std::string file(const char *name) {
        files.push_back(path + "/" + name);
        return files.back();
    }
    std::string path;
    std::vector<std::string> files;
};

TEST_F(TexturesGL, FileTexturesAlwaysGetTheirChain) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    std::string png = dir.file("tile.png");
    Image *source = solidImage(16, 8, FORMAT_RGB8, {30, 60, 90}, false);
    ASSERT_TRUE(source->saveImage(png.c_str(), true, 0));
    delete source;

    for (std::uint32_t options : {0u, static_cast<std::uint32_t>(TEX_NOMIPMAPS)}) {
        int index = renderer->addTexture(png.c_str(), options);
        ASSERT_GE(index, 0);
        bind(index);
        // The levels are 16 x 8, 8 x 4, 4 x 2, 2 x 1 and 1 x 1. TEX_NOMIPMAPS does not hold back
        // the chain of a texture read from a file.
        EXPECT_EQ(levelCount(GL_TEXTURE_2D), 5) << options;
        EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
        for (int l = 0; l < 5; l++)
            EXPECT_TRUE(everyPixelIs(readLevel(GL_TEXTURE_2D, l, GL_RGB), {30, 60, 90}))
                << "level " << l;
    }
}

TEST_F(TexturesGL, UnreadableFilesGiveMinusOneAndStoreNothing) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    std::string garbage = dir.file("broken.png");
    FILE *f = std::fopen(garbage.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The text starts with the PNG signature, so a check of the first bytes alone would accept the
    // file; the failure comes from what follows.
    std::fputs("\x89PNG\r\n\x1a\n this is not a picture", f);
    std::fclose(f);
    std::string missing = dir.path + "/missing.jpg";
    // A broken file, a missing one, and the folder itself, which is there but is not a picture.
    for (const std::string &name : {garbage, missing, dir.path + "/"}) {
        EXPECT_EQ(renderer->addTexture(name.c_str(), 0), -1) << name;
        // Options that convert the image must cope with there being none.
        EXPECT_EQ(renderer->addTexture(name.c_str(), TEX_NORMALMAP | TEX_BITS_16), -1) << name;
    }
    EXPECT_EQ(renderer->addTexture(static_cast<const char *>(nullptr), 0), -1);
    // The table is still empty after all the failures, so the next texture that succeeds gets
    // index 0.
    EXPECT_EQ(renderer->getNextTexture(-1), -1);
    // Textures after a failure still come out.
    EXPECT_EQ(renderer->addFalloffTexture(8, 0), 0);
}

TEST_F(TexturesGL, AnisotropyFollowsTheRendererFlagAndTheSetter) {
    if (!GL_EXT_texture_filter_anisotropic_supported)
        GTEST_SKIP() << "driver without anisotropic filtering";
    GLint maximum = 0;
    glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maximum);
    // With a maximum of 1, switched on and switched off would read the same and the checks below
    // would prove nothing.
    ASSERT_GT(maximum, 1);

    // Set before the textures are added, as their first anisotropy value follows this flag.
    renderer->anisotropic = true;
    int plane = renderer->addFalloffTexture(8, 0);
    int volume = renderer->addDistanceTexture3D(8, TEX_NOMIPMAPS);
    ASSERT_GE(plane, 0);
    ASSERT_GE(volume, 0);
    bind(plane);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT), maximum);
    bind(volume);
    // Volumes stay at 1, GL's initial value, even with the flag on.
    EXPECT_EQ(parameter(GL_TEXTURE_3D, GL_TEXTURE_MAX_ANISOTROPY_EXT), 1);

    renderer->setAnisotropic(plane, false);
    // The setter leaves the texture bound and recorded on the active unit.
    EXPECT_EQ(renderer->currentTextures[renderer->activeTextureUnit], plane);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), renderer->textures[static_cast<std::uint32_t>(plane)].id);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT), 1);

    renderer->setAnisotropic(volume, true);
    // For a volume the setter does nothing at all: the record still names the plane, and the value
    // read below is still 1.
    EXPECT_EQ(renderer->currentTextures[renderer->activeTextureUnit], plane);
    bind(volume);
    EXPECT_EQ(parameter(GL_TEXTURE_3D, GL_TEXTURE_MAX_ANISOTROPY_EXT), 1);
    // Indexes the table never gave out are ignored.
    renderer->setAnisotropic(-1, true);
    renderer->setAnisotropic(99, true);
}

// Creating a texture binds its new name on the active unit. Volumes get no
// anisotropy call that would rebind and record them, so the unit must be
// given back what the state record says it holds.
TEST_F(TexturesGL, AddingATextureKeepsTheUnitBoundAsTheStateRecordSays) {
    int first = renderer->addDistanceTexture3D(4, TEX_NOMIPMAPS);
    ASSERT_GE(first, 0);
    // Selecting and applying makes the renderer bind the first volume and record it for unit 0.
    // Unit 0 is then made the active one, because adding a texture and the queries below both work
    // on the active unit.
    renderer->selectedTextures[0] = first;
    renderer->apply();
    renderer->changeTextureUnit(0);
    int second = renderer->addDistanceTexture3D(8, TEX_NOMIPMAPS);
    ASSERT_GE(second, 0);
    // The record and GL's real binding are checked separately: if only the record were right, a
    // later apply could take the texture as already bound and draw with the wrong one.
    EXPECT_EQ(renderer->currentTextures[0], first);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_3D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), renderer->textures[static_cast<std::uint32_t>(first)].id);
    // The two volumes differ in size, so a width of 4 instead of 8 confirms that the first is the
    // one bound.
    EXPECT_EQ(levelParameter(GL_TEXTURE_3D, 0, GL_TEXTURE_WIDTH), 4);
}

} // namespace

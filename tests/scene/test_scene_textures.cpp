// The scene's textures prepared on the start's worker thread are the ones
// Load would make on the spot, for the renderer's byte order, once; a file
// that does not load carries its line to the upload.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "image/image.h"
#include "scene/scene_textures.h"

namespace {

// Only three of the six textures have a path: light, distance and halo are prepared without one.
SceneTextureFiles buildTreeFiles() {
    const std::string folder = std::string(SHADOWFOG_BINARY_DIR) + "/Textures/";
    return {folder + "16tile01.jpg", folder + "16tile01Bump.png", folder + "font2.dds"};
}

// Same kind, options, format, levels and bytes.
void expectSame(const PreparedTexture &a, const PreparedTexture &b, const char *name) {
    // Names the texture in each failure below, since one helper serves all six.
    SCOPED_TRACE(name);
    EXPECT_EQ(a.options, b.options);
    EXPECT_EQ(a.failure, b.failure);
    // Once these two checks pass, a.image being set means that b.image is set too, so the blocks
    // below can read both sides. Two empty textures with the same failure text count as equal,
    // which is why the first test asks for complete before it compares.
    ASSERT_EQ(a.image == nullptr, b.image == nullptr);
    ASSERT_EQ(a.volume == nullptr, b.volume == nullptr);
    if (a.image) {
        ASSERT_EQ(a.image->getFormat(), b.image->getFormat());
        ASSERT_EQ(a.image->getMipMapCount(), b.image->getMipMapCount());
        ASSERT_EQ(a.image->getWidth(), b.image->getWidth());
        // The size of all levels together, starting at level 0. It has to agree before memcmp,
        // which reads that many bytes from both sides.
        const size_t bytes = a.image->getMipMappedSize(0, a.image->getMipMapCount());
        ASSERT_EQ(bytes, b.image->getMipMappedSize(0, b.image->getMipMapCount()));
        EXPECT_EQ(std::memcmp(a.image->getPixels(0), b.image->getPixels(0), bytes), 0);
    }
    if (a.volume) {
        ASSERT_EQ(a.volume->getMipMapCount(), b.volume->getMipMapCount());
        const size_t bytes = a.volume->getMipMappedSize(0, a.volume->getMipMapCount());
        ASSERT_EQ(bytes, b.volume->getMipMappedSize(0, b.volume->getMipMapCount()));
        EXPECT_EQ(std::memcmp(a.volume->getPixels(0), b.volume->getPixels(0), bytes), 0);
    }
}

void expectSame(const SceneTextures &a, const SceneTextures &b) {
    expectSame(a.light, b.light, "light");
    expectSame(a.distance, b.distance, "distance");
    expectSame(a.base, b.base, "base");
    expectSame(a.bump, b.bump, "bump");
    expectSame(a.font, b.font, "font");
    expectSame(a.halo, b.halo, "halo");
}

// Light and distance are volumes, the other four flat images; a texture that failed to load leaves
// its pointer empty.
bool complete(const SceneTextures &t) {
    return t.light.volume && t.distance.volume && t.base.image && t.bump.image && t.font.image &&
           t.halo.image;
}

} // namespace

TEST(SceneTexturePreparation, TheWorkersTexturesAreTheOnesMadeOnTheSpotAndComeOnce) {
    const SceneTextureFiles files = buildTreeFiles();
    // Made directly on this thread, as the reference for both takes below.
    const SceneTextures here = prepareSceneTextures(files, true);
    ASSERT_TRUE(complete(here));
    EXPECT_GT(here.base.image->getMipMapCount(), 1); // the chain made at load

    SceneTexturePreparation preparation;
    preparation.start(files, true);
    const SceneTextures first = preparation.take(files, true);
    expectSame(first, here);
    // A window made again loads again: the second take makes them anew.
    const SceneTextures second = preparation.take(files, true);
    expectSame(second, here);
}

TEST(SceneTexturePreparation, ARendererOfTheOtherByteOrderGetsTexturesMadeForIt) {
    const SceneTextureFiles files = buildTreeFiles();
    SceneTexturePreparation preparation;
    preparation.start(files, true);
    // Started for one byte order and taken for the other: what was prepared with true does not
    // fit, and the result has to equal a direct preparation with false.
    const SceneTextures got = preparation.take(files, false);
    const SceneTextures want = prepareSceneTextures(files, false);
    expectSame(got, want);
    // Proves that the flag matters. If both orders gave the same bytes, the comparison above would
    // pass even with the worker's textures handed out unchanged.
    const SceneTextures other = prepareSceneTextures(files, true);
    // The light volume's first and third bytes change places.
    ASSERT_TRUE(got.light.volume && other.light.volume);
    const size_t bytes = got.light.volume->getMipMappedSize(0, 1);
    EXPECT_NE(std::memcmp(got.light.volume->getPixels(0), other.light.volume->getPixels(0), bytes), 0);
}

TEST(SceneTexturePreparation, WithoutAStartTheTakeMakesThem) {
    const SceneTextureFiles files = buildTreeFiles();
    SceneTexturePreparation preparation;
    // With nothing started, take has to prepare the textures itself from its own arguments.
    expectSame(preparation.take(files, true), prepareSceneTextures(files, true));
}

TEST(SceneTexturePreparation, AFileThatDoesNotLoadKeepsItsLineForTheUpload) {
    SceneTextureFiles files = buildTreeFiles();
    // A path that does not exist and a path to a folder fail for different reasons, and each
    // reason has to end up with its own texture.
    files.bump = std::string(SHADOWFOG_BINARY_DIR) + "/Textures/no-such-bump.png";
    files.font = std::string(SHADOWFOG_BINARY_DIR) + "/Textures"; // a folder
    SceneTexturePreparation preparation;
    preparation.start(files, true);
    const SceneTextures t = preparation.take(files, true);
    // Two bad files do not hold back the others, neither base, which has a file, nor light and
    // halo, which have none.
    EXPECT_TRUE(t.base.image && t.light.volume && t.halo.image);
    EXPECT_EQ(t.bump.image, nullptr);
    // Compared whole, path and system reason included, because this is the line that the upload
    // gets.
    EXPECT_EQ(t.bump.failure, "cannot load texture \"" + files.bump +
                                  "\": No such file or directory");
    EXPECT_EQ(t.font.image, nullptr);
    EXPECT_EQ(t.font.failure, "cannot load texture \"" + files.font + "\": not a regular file");
}

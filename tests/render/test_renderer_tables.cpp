/*
 * Exercises the renderer's tables of textures, fragment shaders and vertex programs: how slots are
 * handed out, freed, reused, walked and released. Callers hold an index, which stays valid while
 * other slots are freed; the record's id is the device name, and 0 there marks a free slot. The
 * fake numbers names from 1 across all three tables, so the recorded destroy lines show names, one
 * higher than the index for the first textures added. releaseAll() empties the tables at the end
 * of a test.
 */
#include <gtest/gtest.h>

#include <utility>

#include "image/image.h"
#include "platform/last_error.h"
#include "render/gl_renderer.h"
#include "render/texture_options.h"
#include "render/texture_preparation.h"
#include "tests/render/fake_renderer.h"

TEST(RendererTables, StartEmpty) {
    FakeRenderer r;
    EXPECT_EQ(r.textures.capacity, 0u);
    EXPECT_EQ(r.textures.count, 0u);
    EXPECT_EQ(r.textures.items, nullptr);
    EXPECT_EQ(r.fragmentShaders.count, 0u);
    EXPECT_EQ(r.vertexPrograms.count, 0u);
    // 7 is 1, 2 and 4 together, so apply() handles all state groups unless told otherwise.
    EXPECT_EQ(r.stateGroups, 7u);
    EXPECT_FALSE(r.colorMipMaps);
    EXPECT_FALSE(r.anisotropic);
    // -1 both starts a walk and ends it, so an empty table answers -1 at once.
    EXPECT_EQ(r.getNextTexture(-1), -1);
}

TEST(RendererTables, FreedSlotIsReusedThenTableAppends) {
    FakeRenderer r;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r.addPlainTexture(), i);
    r.deleteTexture(3);
    EXPECT_EQ(r.textures[3].id, 0u);
    EXPECT_EQ(r.textures[3].images[0], nullptr);
    // The count marks how far the table has been used, not how many textures live: it stays 5
    // after the delete. The next add fills slot 3, and only then is slot 5 appended.
    EXPECT_EQ(r.textures.count, 5u);
    EXPECT_EQ(r.addPlainTexture(), 3);
    EXPECT_EQ(r.addPlainTexture(), 5);
    r.releaseAll();
}

TEST(RendererTables, GrowsTo32ThenDoubles) {
    FakeRenderer r;
    r.addPlainTexture();
    // Nothing is allocated before the first add, which makes room for 32. The 33rd texture, index
    // 32, doubles that to 64.
    EXPECT_EQ(r.textures.capacity, 32u);
    for (int i = 1; i < 32; ++i)
        r.addPlainTexture();
    EXPECT_EQ(r.textures.capacity, 32u);
    EXPECT_EQ(r.addPlainTexture(), 32);
    EXPECT_EQ(r.textures.capacity, 64u);
    EXPECT_EQ(r.textures.count, 33u);
    r.releaseAll();
}

TEST(RendererTables, InsertGivesTheRendererAnisotropy) {
    FakeRenderer r;
    r.anisotropic = true;
    int index = r.addPlainTexture();
    // The setting is read at the time of the insert and sent last; this line carries the table
    // index, not the device name.
    EXPECT_EQ(r.calls.back(), "anisotropic " + std::to_string(index) + " on");
    r.anisotropic = false;
    index = r.addPlainTexture();
    EXPECT_EQ(r.calls.back(), "anisotropic " + std::to_string(index) + " off");
    r.releaseAll();
}

TEST(RendererTables, GetNextTextureSkipsFreedEntries) {
    FakeRenderer r;
    for (int i = 0; i < 5; ++i)
        r.addPlainTexture();
    // Holes at the start, middle and end make the walk skip in each position.
    r.deleteTexture(0);
    r.deleteTexture(2);
    r.deleteTexture(4);
    std::vector<int> walked;
    for (int i = r.getNextTexture(-1); i != -1; i = r.getNextTexture(i))
        walked.push_back(i);
    EXPECT_EQ(walked, (std::vector<int>{1, 3}));
    EXPECT_EQ(r.getNextTexture(3), -1);
    // An index beyond the table ends the walk as well.
    EXPECT_EQ(r.getNextTexture(100), -1);
    r.releaseAll();
}

TEST(RendererTables, DeleteIgnoresFreeSlotsAndForeignIndexes) {
    FakeRenderer r;
    r.addPlainTexture();
    r.deleteTexture(0);
    r.calls.clear();
    // Index 0 was just freed, 1 equals the texture count, and the rest lie far outside. The two
    // program tables are empty, so there every index is foreign.
    for (int index : {0, -1, -7, 1, 1000}) {
        r.deleteTexture(index);
        r.deleteFragmentShader(index);
        r.deleteVertexProgram(index);
    }
    EXPECT_TRUE(r.calls.empty());
}

TEST(RendererTables, ReleaseAllUnbindsThenDeletesLastToFirst) {
    FakeRenderer r(1);
    for (int i = 0; i < 3; ++i)
        r.addPlainTexture(); // names 1, 2, 3
    int shader = r.addFragmentShader(0x8804, "!!ARBfp1.0\nEND", 14); // name 4
    int program = r.addVertexProgram("!!ARBvp1.0\nEND", 14);      // name 5
    EXPECT_EQ(shader, 0);
    EXPECT_EQ(program, 0);
    // Frees name 2, leaving a hole that releaseAll() must pass over: it destroys 3, then 1.
    r.deleteTexture(1);
    r.calls.clear();
    r.releaseAll();
    // The default state is applied and the textures unbound before the first destroy, so nothing
    // is deleted while in use.
    std::vector<std::string> expected = {
        "unit 0", "texture -1", "texgen 0", "combine 0 0", "fragment -1", "vertex -1",
        "blend 1 0 32774 off", "unbindTextures", "destroyTexture 3", "destroyTexture 1",
        "destroyFragmentShader 4", "destroyVertexProgram 5"};
    EXPECT_EQ(r.calls, expected);
    EXPECT_EQ(r.getNextTexture(-1), -1);
    EXPECT_EQ(r.fragmentShaders[0].id, 0u);
    EXPECT_EQ(r.vertexPrograms[0].id, 0u);
}

TEST(RendererTables, ProgramAddersReuseFreedSlots) {
    FakeRenderer r;
    EXPECT_EQ(r.addVertexProgram("a", 1), 0);
    EXPECT_EQ(r.addVertexProgram("b", 1), 1);
    r.deleteVertexProgram(0);
    EXPECT_EQ(r.addVertexProgram("c", 1), 0);
    EXPECT_EQ(r.vertexPrograms[0].text[0], 'c');
    EXPECT_EQ(r.vertexPrograms[0].length, 1);
    r.releaseAll();
}

TEST(RendererTables, TextureUnitCount) {
    // Without multitexture the answer is 1 whatever was reported; with it the number is held
    // between 1 and 16, so 32 gives 16 and 0 gives 1.
    struct Case {
        bool multitexture;
        int reported;
        int units;
    } cases[] = {{false, 8, 1}, {false, 0, 1}, {true, 8, 8}, {true, 32, 16},
                 {true, 16, 16}, {true, 1, 1},  {true, 0, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(countTextureUnits(c.multitexture, c.reported), c.units)
            << c.multitexture << " " << c.reported;
}

TEST(RendererTables, DeletingWhatIsCurrentSwitchesItOffFirst) {
    FakeRenderer r(4);
    for (int i = 0; i < 3; ++i)
        r.addPlainTexture(); // names 1, 2, 3
    r.addVertexProgram("v", 1); // name 4
    // The current fields hold indexes, so 1 means the texture named 2. It sits on units 0 and 2,
    // which must be emptied before the destroy; unit 3 holds another texture and is left alone.
    r.currentTextures[0] = 1;
    r.currentTextures[2] = 1;
    r.currentTextures[3] = 2;
    r.currentVertexProgram = 0;
    r.calls.clear();
    r.deleteTexture(1);
    r.deleteVertexProgram(0);
    std::vector<std::string> expected = {"unit 0", "texture -1", "unit 2", "texture -1",
                                         "destroyTexture 2", "vertex -1",
                                         "destroyVertexProgram 4"};
    EXPECT_EQ(r.calls, expected);
    r.releaseAll();
}

namespace {
// A driver that refuses every upload.
class RefusingRenderer : public FakeRenderer {
public:
    // Only the upload is replaced, so names are still created, destroyed and recorded by the fake.
    bool uploadTexture(Texture &) override { return false; }
};
} // namespace

// What a start prepared away from the context: the table takes its images on
// an upload, the prepared record keeps them on a refusal, and a file that did
// not load is said as a lasting error.
TEST(RendererTables, PreparedTexturesAreUploadedOrKeptOrTold) {
    // Lasting errors live outside the renderer, and the whole text is compared below, so earlier
    // ones must go first.
    platform::clearLastingErrors();
    FakeRenderer r;
    Image *image = new Image();
    PreparedTexture flat = prepareTextureImage(image, TEX_CLAMP_S, true);
    const std::int32_t index = r.addPrepared(std::move(flat));
    ASSERT_GE(index, 0);
    // Reading the record after the move is intended: a null image shows that the table now owns
    // it.
    EXPECT_EQ(flat.image, nullptr);
    EXPECT_EQ(r.textures[static_cast<std::uint32_t>(index)].images[0], image);
    EXPECT_EQ(r.textures[static_cast<std::uint32_t>(index)].type, TEXTURE_2D);
    EXPECT_TRUE(r.textures[static_cast<std::uint32_t>(index)].clampS);

    PreparedTexture volume = prepareDistanceVolume(8, TEX_NOMIPMAPS);
    const std::int32_t volumeIndex = r.addPrepared(std::move(volume));
    ASSERT_GE(volumeIndex, 0);
    const Texture &record = r.textures[static_cast<std::uint32_t>(volumeIndex)];
    EXPECT_EQ(record.type, TEXTURE_3D);
    // All three directions are clamped although only TEX_NOMIPMAPS was passed.
    EXPECT_TRUE(record.clampS && record.clampT && record.clampR);

    RefusingRenderer refusing;
    PreparedTexture kept = prepareFalloffTexture(8, 0, true);
    Image *keptImage = kept.image;
    EXPECT_EQ(refusing.addPrepared(std::move(kept)), -1);
    EXPECT_EQ(kept.image, keptImage); // freed with the record, not by the table
    // The name is created before the upload, so a refusal has to give it back.
    EXPECT_EQ(refusing.calls.back(), "destroyTexture 1");

    PreparedTexture missing = prepareTextureFile("/nonexistent/tile.png", 0, true);
    // A failed load still yields a record, with a null image; addPrepared() answers it with -1.
    EXPECT_EQ(missing.image, nullptr);
    EXPECT_EQ(r.addPrepared(std::move(missing)), -1);
    EXPECT_EQ(platform::lastingErrorText(),
              "cannot load texture \"/nonexistent/tile.png\": No such file or directory");
    platform::clearLastingErrors();
    r.releaseAll();
}

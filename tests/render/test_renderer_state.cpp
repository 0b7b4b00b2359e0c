/*
 * Checks how a renderer keeps the state selected for the next draw apart from the state currently
 * set, with a fake that records calls as text in `calls`. Tests fill the selected fields directly
 * or through the setters, run apply(), then compare the recorded lines in order. apply() also
 * returns textures, modes, programs and the blend switch to their defaults, so a test that applies
 * twice must select again what it needs.
 */
#include <gtest/gtest.h>

#include "tests/render/fake_renderer.h"

namespace {

// Blend factors and equation are left out because resetToDefaults() keeps them. The loop follows
// the renderer's own unit count, so it serves renderers of any size.
void expectSelectionAtDefaults(const Renderer &r) {
    for (int u = 0; u < r.nTextureUnits; ++u) {
        EXPECT_EQ(r.selectedTextures[u], -1) << u;
        EXPECT_EQ(r.selectedColorModes[u], 0) << u;
        EXPECT_EQ(r.selectedAlphaModes[u], 0) << u;
        EXPECT_EQ(r.selectedTexGens[u], 0) << u;
    }
    EXPECT_EQ(r.selectedFragmentShader, -1);
    EXPECT_EQ(r.selectedVertexProgram, -1);
    EXPECT_FALSE(r.selectedBlendEnabled);
}

} // namespace

TEST(RendererState, ResetDescribesAFreshContext) {
    FakeRenderer r(4);
    // Values are moved away from their reset state first, on different units, so a field that
    // reset() forgets shows up below.
    r.currentTextures[2] = 5;
    r.currentColorModes[1] = 7;
    r.currentTexGens[3] = 2;
    r.currentSrcBlend = 1;
    r.currentBlendEnabled = true;
    r.currentBlendEquation = 0x800A;
    r.activeTextureUnit = 3;
    r.selectedTextures[0] = 4;
    r.reset();
    EXPECT_EQ(r.activeTextureUnit, 0);
    for (int u = 0; u < 4; ++u) {
        EXPECT_EQ(r.currentTextures[u], -1);
        // The current modes start at 1 while the selected ones start at 0, so a first apply()
        // finds a difference on every unit.
        EXPECT_EQ(r.currentColorModes[u], 1);
        EXPECT_EQ(r.currentAlphaModes[u], 1);
        EXPECT_EQ(r.currentTexGens[u], 0);
    }
    EXPECT_EQ(r.currentSrcBlend, -1);
    EXPECT_EQ(r.currentDstBlend, -1);
    EXPECT_EQ(r.currentFragmentShader, -1);
    EXPECT_EQ(r.currentVertexProgram, -1);
    EXPECT_FALSE(r.currentBlendEnabled);
    EXPECT_EQ(r.currentBlendEquation, 0x8006);
    expectSelectionAtDefaults(r);
    EXPECT_TRUE(r.calls.empty());
}

TEST(RendererState, ResetToDefaultsKeepsBlendFactors) {
    FakeRenderer r;
    r.selectedSrcBlend = 0x302;
    r.selectedDstBlend = 0x303;
    r.selectedBlendEquation = 0x800B;
    r.selectedBlendEnabled = true;
    r.setTextures(1, 2, 3, 4);
    r.setColorModes(5, 6, 7, 8);
    r.setAlphaModes(9, 1, 2, 3);
    r.selectedTexGens[1] = 2;
    // 0 is a real table index here; "no program" is -1.
    r.selectedFragmentShader = 0;
    r.selectedVertexProgram = 0;
    r.resetToDefaults();
    expectSelectionAtDefaults(r);
    EXPECT_EQ(r.selectedSrcBlend, 0x302);
    EXPECT_EQ(r.selectedDstBlend, 0x303);
    EXPECT_EQ(r.selectedBlendEquation, 0x800B);
    EXPECT_TRUE(r.calls.empty());
}

TEST(RendererState, SettersWriteTheFirstFourUnits) {
    FakeRenderer r(8);
    r.setTextures(1, 2, 3, 4);
    r.setColorModes(5, 6, 7, 8);
    r.setAlphaModes(9, 1, 2, 3);
    const int t[4] = {1, 2, 3, 4}, c[4] = {5, 6, 7, 8}, a[4] = {9, 1, 2, 3};
    for (int u = 0; u < 4; ++u) {
        EXPECT_EQ(r.selectedTextures[u], t[u]);
        EXPECT_EQ(r.selectedColorModes[u], c[u]);
        EXPECT_EQ(r.selectedAlphaModes[u], a[u]);
    }
    // The setters carry four values, so with eight units the fifth keeps its default.
    EXPECT_EQ(r.selectedTextures[4], -1);
}

TEST(RendererState, ApplyVisitsEachUnitThenProgramsThenBlending) {
    FakeRenderer r(2);
    r.setTextures(3, 4, -1, -1);
    r.selectedColorModes[0] = 5;
    r.selectedAlphaModes[0] = 6;
    r.selectedTexGens[1] = 2;
    r.selectedVertexProgram = 1;
    r.selectedBlendEnabled = true;
    r.selectedSrcBlend = 0x302;
    r.selectedDstBlend = 0x303;
    r.selectedBlendEquation = 0x8006;
    r.apply();
    // The blend line prints decimals: 0x302 is 770, 0x303 is 771 and 0x8006 is 32774.
    std::vector<std::string> expected = {
        "unit 0", "texture 3", "texgen 0", "combine 5 6",
        "unit 1", "texture 4", "texgen 2", "combine 0 0",
        "fragment -1", "vertex 1", "blend 770 771 32774 on"};
    EXPECT_EQ(r.calls, expected);
    // The active unit stays at the last one visited.
    EXPECT_EQ(r.activeTextureUnit, 1);
    expectSelectionAtDefaults(r);
}

TEST(RendererState, FragmentShaderKeepsTextureEnvironmentsOut) {
    FakeRenderer r(2);
    r.selectedFragmentShader = 0;
    // These modes differ from the current 1, yet with a fragment shader selected that difference
    // does not cause a visit.
    r.setColorModes(5, 5, 0, 0);
    r.apply();
    // Nothing else differs on the units, so they are not even visited.
    std::vector<std::string> expected = {"fragment 0", "vertex -1", "blend 1 0 32774 off"};
    EXPECT_EQ(r.calls, expected);
}

TEST(RendererState, StateGroupsChooseWhatApplyHandles) {
    // The groups are bits: 1 covers blending, 2 the texture units with the fragment shader, 4 the
    // vertex program.
    struct Case {
        std::uint32_t groups;
        std::vector<std::string> calls;
    } cases[] = {
        {0, {}},
        {1, {"blend 1 0 32774 off"}},
        {2, {"unit 0", "texture -1", "texgen 0", "combine 0 0", "fragment -1"}},
        {4, {"vertex -1"}},
    };
    for (const Case &c : cases) {
        FakeRenderer r(1);
        r.stateGroups = c.groups;
        r.apply();
        EXPECT_EQ(r.calls, c.calls) << c.groups;
    }
}

TEST(RendererState, UnitsWithNothingToChangeAreSkipped) {
    FakeRenderer r(4);
    r.apply(); // every unit from the fresh modulate to the default modes
    for (int u = 0; u < 4; ++u) {
        r.currentColorModes[u] = r.currentAlphaModes[u] = 0; // as a real renderer records
    }
    r.calls.clear();
    // One changed texture makes unit 2 send its texgen and combine lines too, while units 0, 1 and
    // 3 send nothing.
    r.selectedTextures[2] = 7;
    r.apply();
    std::vector<std::string> expected = {"unit 2", "texture 7", "texgen 0", "combine 0 0",
                                         "fragment -1", "vertex -1", "blend 1 0 32774 off"};
    EXPECT_EQ(r.calls, expected);
}

TEST(RendererState, EnablingBlendWithoutFactorsReusesTheLastOnes) {
    FakeRenderer r(1);
    r.selectedBlendEnabled = true;
    r.selectedSrcBlend = 0x302;
    r.selectedDstBlend = 1;
    r.selectedBlendEquation = 0x800A;
    r.apply();
    r.calls.clear();
    // The first apply() switched the selected blending off, so it is enabled again; the factors
    // are not, and 770 1 32778 must come from the earlier call.
    r.selectedBlendEnabled = true;
    r.apply();
    EXPECT_EQ(r.calls.back(), "blend 770 1 32778 on");
}

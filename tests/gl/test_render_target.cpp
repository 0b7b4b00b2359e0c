// Render targets: made through the renderer's table, drawn into, sampled on a
// texture unit and deleted without leaving a name behind.

#define GL_GLEXT_PROTOTYPES 1

#include "render/render_target.h"
#include "tests/gl/gl_call_recorder.h"

using gl_recorder::Call;
using Calls = std::vector<Call>;

namespace {

using Pixel = std::vector<int>;

// Covers the whole viewport, provided the matrices are the identity, since the corners are given
// as -1 to 1. The texture is stretched once over the quad. The colour shows when no texture
// replaces it.
void fillQuad(float r, float g, float b, float a) {
    glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
}

// Reads from whichever framebuffer is bound, as bytes from 0 to 255.
Pixel readPixel(int x, int y) {
    unsigned char p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

// Returns the first texel of a level of the texture bound on the active unit. For a cube map the
// target has to name a face.
Pixel texel(GLenum target, int level) {
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_HEIGHT, &h);
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    glGetTexImage(target, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // A level that does not exist reports a size of 0 by 0. The empty result then compares unequal
    // to any colour instead of reading past the buffer.
    if (pixels.empty())
        return {};
    return {pixels[0], pixels[1], pixels[2], pixels[3]};
}

GLint textureParameter(GLenum target, GLenum name) {
    // A refused query leaves the value alone, and -1 matches none of the settings the tests
    // expect.
    GLint value = -1;
    glGetTexParameteriv(target, name, &value);
    return value;
}

} // namespace

// A test draws into a target, returns to the small surface bound here and reads that or the
// texture back. Targets are reached through their entries in the renderer's table, which own them.
class RenderTargets : public RendererGLTest {
protected:
    // The window side draws into a surface of the test's own, so that what
    // the target leaves behind can be read back exactly.
    GLuint screen = 0, screenColor = 0;

    void SetUp() override {
        RendererGLTest::SetUp();
        if (HasFatalFailure())
            return;
        renderer->apply();
        glGenFramebuffers(1, &screen);
        glGenRenderbuffers(1, &screenColor);
        glBindRenderbuffer(GL_RENDERBUFFER, screenColor);
        // Eight bits per channel, so that colours read back as known bytes: 1.0 gives 255 and 0.5
        // gives 128.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 8, 8);
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  screenColor);
        // Binding a framebuffer does not change the viewport, so it is fitted to the surface by
        // hand. The tests later check that a target restores this size.
        glViewport(0, 0, 8, 8);
    }

    void TearDown() override {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &screen);
        glDeleteRenderbuffers(1, &screenColor);
        RendererGLTest::TearDown();
    }

    // The pointer is good as long as the entry is: deleting the entry ends the target too, so
    // names needed afterwards have to be copied first.
    RenderTarget *targetOf(int index) {
        return renderer->textures[static_cast<unsigned>(index)].renderTarget();
    }

    // Draws a flat colour into the target and comes back to the window.
    void drawInto(RenderTarget *target, float r, float g, float b) {
        // The order matters: the target is made current before the apply and the clear, and
        // endRendering() comes before the renderer takes over again.
        ASSERT_TRUE(target->makeCurrent());
        renderer->apply(); // untextured, as the state protocol makes every draw say
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        fillQuad(r, g, b, 1);
        EXPECT_TRUE(target->endRendering());
        EXPECT_TRUE(renderer->makeCurrent());
        // makeCurrent goes back to the window's own framebuffer; the test
        // then puts its surface in place again.
        GLint bound = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ(bound, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
    }
};

TEST_F(RenderTargets, EntryAndTargetShareOneTextureName) {
    int index = renderer->addRenderTarget(16, 16, false, false, 0);
    ASSERT_GE(index, 0);
    const Texture &entry = renderer->textures[static_cast<unsigned>(index)];
    RenderTarget *target = entry.renderTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(entry.isRenderTarget);
    EXPECT_EQ(entry.type, TEXTURE_2D);
    EXPECT_NE(entry.id, 0u);
    // One OpenGL texture serves both as the surface drawn into and as the table's texture, so
    // there is no copy between drawing and sampling.
    EXPECT_EQ(entry.id, target->texture);
    // Starting from -1 gives the first entry in use, or -1 if the table has none.
    EXPECT_EQ(renderer->getNextTexture(-1), index);
    EXPECT_EQ(target->width, 16);
    EXPECT_EQ(target->height, 16);
    EXPECT_FALSE(target->isLost());
    glBindTexture(GL_TEXTURE_2D, target->texture);
    EXPECT_EQ(textureParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(textureParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(textureParameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    GLint internal = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
    EXPECT_EQ(internal, GL_RGBA8);
    // The bind above went past the renderer, so it is undone by hand to leave the unit as it was.
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(RenderTargets, DrawnIntoThenSampledOnAUnit) {
    int index = renderer->addRenderTarget(16, 16, false, false, 0);
    ASSERT_GE(index, 0);
    drawInto(targetOf(index), 1.0f, 0.5f, 0.0f);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 8); // the window's viewport is back
    EXPECT_EQ(viewport[3], 8);

    renderer->selectedTextures[0] = index;
    // Mode 5 in both stages makes the unit a plain GL_REPLACE, so the quad's own colour has no
    // influence.
    renderer->selectedColorModes[0] = renderer->selectedAlphaModes[0] = 5;
    renderer->apply();
    // Blue occurs in neither the texture nor the quad, so a quad that was not drawn would be told
    // apart from one drawn without its texture.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    fillQuad(0, 0, 0, 0); // replace: only the texture shows
    EXPECT_EQ(readPixel(4, 4), (Pixel{255, 128, 0, 255}));
    EXPECT_EQ(texel(GL_TEXTURE_2D, 0), (Pixel{255, 128, 0, 255}));
}

TEST_F(RenderTargets, DeletingTheEntryFreesEveryName) {
    int index = renderer->addRenderTarget(8, 8, false, false, 0);
    ASSERT_GE(index, 0);
    RenderTarget *target = targetOf(index);
    // Copied now because the target is gone after deleteTexture(), and the checks need its names.
    GLuint texture = target->texture, framebuffer = target->framebuffer,
           depth = target->depthBuffer;
    renderer->selectedTextures[0] = index;
    // The first apply puts the target's texture on unit 0, and the second, with nothing selected,
    // takes it out of use again before the deletion.
    renderer->apply();
    renderer->apply();
    gl_recorder::start();
    renderer->deleteTexture(index);
    Calls deletes = gl_recorder::callsTo(gl_recorder::stop(), {"glDeleteTextures"});
    // Exactly one call for one name: entry and target share the texture, so only one of them may
    // delete it.
    EXPECT_EQ(deletes, (Calls{{"glDeleteTextures", 1, static_cast<long>(texture)}}));
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_FALSE(glIsRenderbuffer(depth));
    // An id of 0 and a null image mark the slot as free, and the enumeration then skips it.
    EXPECT_EQ(renderer->textures[static_cast<unsigned>(index)].id, 0u);
    EXPECT_EQ(renderer->textures[static_cast<unsigned>(index)].images[0], nullptr);
    EXPECT_EQ(renderer->getNextTexture(-1), -1);
    // The slot is free for the next texture.
    EXPECT_EQ(renderer->addRenderTarget(8, 8, false, false, 0), index);
}

TEST_F(RenderTargets, MipMappedTargetRebuildsItsChainWhenBound) {
    // The third argument asks for mipmaps and the fourth for a cube map.
    int index = renderer->addRenderTarget(16, 16, true, false, 0);
    ASSERT_GE(index, 0);
    RenderTarget *target = targetOf(index);
    drawInto(target, 0.0f, 1.0f, 0.0f);
    renderer->selectedTextures[0] = index;
    renderer->apply();
    EXPECT_EQ(textureParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    // Automatic generation is off, so the levels below the first come from the renderer when it
    // binds the texture, not from each write to level 0.
    EXPECT_EQ(textureParameter(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS), GL_FALSE);
    // Sizes run 16, 8, 4, 2, 1, so level 4 is the single last texel. It is green only if the whole
    // chain was rebuilt after the drawing.
    EXPECT_EQ(texel(GL_TEXTURE_2D, 4), (Pixel{0, 255, 0, 255}));
}

TEST_F(RenderTargets, CubeFaceChoosesWhereDrawingGoes) {
    int index = renderer->addRenderTarget(8, 8, false, true, 0);
    ASSERT_GE(index, 0);
    RenderTarget *target = targetOf(index);
    EXPECT_EQ(renderer->textures[static_cast<unsigned>(index)].type, TEXTURE_CUBEMAP);
    // Faces count in OpenGL's order from GL_TEXTURE_CUBE_MAP_POSITIVE_X, so 3 is
    // GL_TEXTURE_CUBE_MAP_NEGATIVE_Y. The face is chosen before drawInto() makes the target
    // current.
    EXPECT_TRUE(target->setCubeFace(3));
    EXPECT_EQ(target->cubeFace, 3);
    drawInto(target, 0.0f, 0.0f, 1.0f);
    // Valid faces are 0 to 5; the values on either side are refused.
    EXPECT_FALSE(target->setCubeFace(6));
    EXPECT_FALSE(target->setCubeFace(-1));
    glBindTexture(GL_TEXTURE_CUBE_MAP, target->texture);
    EXPECT_EQ(texel(GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(texel(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0), (Pixel{0, 0, 0, 0}));
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    // Not a cube map: no face to choose.
    int flat = renderer->addRenderTarget(8, 8, false, false, 0);
    EXPECT_FALSE(targetOf(flat)->setCubeFace(0));
}

// Codes outside the table are covered as well: -3 falls back to GL_RGBA8 and 12 to GL_RGBA16F_ARB.
TEST_F(RenderTargets, FormatCodesChooseChannelFormats) {
    struct Case {
        int format;
        GLenum internal;
    } cases[] = {{0, GL_RGBA8},      {2, GL_RGBA16},     {5, GL_RGBA16F_ARB}, {7, GL_RGBA32F_ARB},
                 {9, GL_RGBA32F_ARB}, {-3, GL_RGBA8},    {12, GL_RGBA16F_ARB}};
    for (const Case &c : cases) {
        EXPECT_EQ(renderTargetInternalFormat(c.format), c.internal) << c.format;
    }
    // Two floating-point codes are also tried for real, comparing the format the driver reports
    // with the one the function chose.
    for (int format : {5, 7}) {
        int index = renderer->addRenderTarget(4, 4, false, false, format);
        ASSERT_GE(index, 0) << format;
        glBindTexture(GL_TEXTURE_2D, targetOf(index)->texture);
        GLint internal = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
        EXPECT_EQ(static_cast<GLenum>(internal), renderTargetInternalFormat(format));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

TEST_F(RenderTargets, RefusedSizesMakeNoEntry) {
    EXPECT_EQ(renderer->addRenderTarget(0, 16, false, false, 0), -1);
    EXPECT_EQ(renderer->addRenderTarget(16, -2, false, false, 0), -1);
    EXPECT_EQ(renderer->getNextTexture(-1), -1);
    // A target that was never created counts as lost and cannot be made current, but destroying it
    // succeeds, as there is nothing to free.
    RenderTarget bare;
    EXPECT_TRUE(bare.isLost()); // never created
    EXPECT_FALSE(bare.makeCurrent());
    EXPECT_TRUE(bare.destroy());
}

TEST_F(RenderTargets, ReleaseAllFreesTargets) {
    int a = renderer->addRenderTarget(8, 8, false, false, 0);
    int b = renderer->addRenderTarget(8, 8, true, true, 0);
    // The names are saved because releaseAll() takes the entries and their targets away.
    GLuint ta = targetOf(a)->texture, tb = targetOf(b)->texture;
    GLuint fa = targetOf(a)->framebuffer;
    renderer->selectedTextures[1] = b;
    // Leaves the mipmapped cube map in use on unit 1, so that releasing covers a bound target as
    // well as one that was never selected.
    renderer->apply();
    renderer->releaseAll();
    EXPECT_FALSE(glIsTexture(ta));
    EXPECT_FALSE(glIsTexture(tb));
    EXPECT_FALSE(glIsFramebuffer(fa));
}

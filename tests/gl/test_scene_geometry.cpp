/*
 * Counts the vertices and batches one frame sends, by standing in for the immediate-mode functions
 * of OpenGL. Each replacement notes its call while counting is on and then passes it to the
 * library's own function, so the picture is still drawn. The counters are shared by the tests in
 * this program: a test empties the list, switches counting on around a single OnIdle call, and
 * then compares the list with the expected order of batches.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <vector>

#include "tests/gl/test_scene_window.h"

// The test defines the immediate-mode entry points itself (the linker
// prefers them over libGL's) and counts what one frame sends.
namespace {

// One glBegin/glEnd pair, in the order sent.
struct Batch {
    GLenum mode;
    int vertices;
};
bool counting = false;
std::vector<Batch> batches;
int strayVertices = 0; // sent outside glBegin/glEnd
// Set while a counted batch is open. It becomes true only after a batch was added, so
// countVertex() may use batches.back().
bool inside = false;

// RTLD_NEXT looks past this program to the next definition of the name. An ordinary call by name
// would reach the replacement again and never end.
template <typename F> F real(const char *name) { return reinterpret_cast<F>(dlsym(RTLD_NEXT, name)); }

void countVertex() {
    if (!counting)
        return;
    if (inside)
        ++batches.back().vertices;
    else
        ++strayVertices;
}

} // namespace

extern "C" {
void glBegin(GLenum mode) {
    // The static is filled on the first call, so the lookup happens once per function.
    static auto next = real<void (*)(GLenum)>("glBegin");
    if (counting) {
        batches.push_back(Batch{mode, 0});
        inside = true;
    }
    next(mode);
}
void glEnd() {
    static auto next = real<void (*)()>("glEnd");
    inside = false;
    next();
}
void glVertex2f(GLfloat x, GLfloat y) {
    static auto next = real<void (*)(GLfloat, GLfloat)>("glVertex2f");
    countVertex();
    next(x, y);
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    static auto next = real<void (*)(GLfloat, GLfloat, GLfloat)>("glVertex3f");
    countVertex();
    next(x, y, z);
}
// Vertices are counted through these three functions only. If the scene began to send them through
// another one, such as glVertex3d, it would need a replacement here too.
void glVertex3fv(const GLfloat *v) {
    static auto next = real<void (*)(const GLfloat *)>("glVertex3fv");
    countVertex();
    next(v);
}
}

TEST(SceneGeometry, OneFrameSends18BatchesOf90VerticesPlusTheOverlay) {
    ASSERT_TRUE(SceneWindow::enterProgramFolder(SHADOWFOG_BINARY_DIR));
    SceneWindow win;
    ASSERT_TRUE(win.open(800, 600));
    ASSERT_NE(win.scene.fontTexture, -1);
    win.scene.OnIdle(0); // the frame-rate samples start filling

    batches.clear();
    strayVertices = 0;
    counting = true;
    win.scene.OnIdle(1); // one whole frame of the loop: controls, scene, counter, swap
    counting = false;

    // The loop below reads the first 18 entries, so a shorter list must stop the test here.
    ASSERT_GE(batches.size(), 19u);
    const GLenum expectedModes[18] = {
        GL_QUADS, GL_QUADS, GL_QUADS, GL_QUADS, GL_QUADS, GL_QUADS, GL_QUADS, GL_QUADS, // room
        GL_QUADS, GL_TRIANGLE_STRIP, GL_QUADS, // shadow pass A
        GL_QUADS, GL_TRIANGLE_STRIP, GL_QUADS, // shadow pass B
        GL_QUADS, GL_TRIANGLE_STRIP, GL_QUADS, // darkening
        GL_QUADS,                              // halo
    };
    // The strip's 10 vertices are five pairs, which make four joined sides. The sum is 8 * 4 for
    // the room, 3 * (4 + 10 + 4) for the shadow and 4 for the halo: 32 + 54 + 4 = 90.
    const int expectedVertices[18] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 10, 4, 4, 10, 4, 4, 10, 4, 4};
    int sceneVertices = 0;
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(batches[i].mode, expectedModes[i]) << i;
        EXPECT_EQ(batches[i].vertices, expectedVertices[i]) << i;
        sceneVertices += batches[i].vertices;
    }
    EXPECT_EQ(sceneVertices, 90);

    // The counter: one batch, a quad per digit.
    ASSERT_EQ(batches.size(), 19u);
    EXPECT_EQ(batches[18].mode, static_cast<GLenum>(GL_QUADS));
    EXPECT_GT(batches[18].vertices, 0);
    EXPECT_EQ(batches[18].vertices % 4, 0);
    EXPECT_EQ(strayVertices, 0);
}

// Without the counter the nineteenth batch must disappear, while the scene's own 18 batches and 90
// vertices stay as they are.
TEST(SceneGeometry, WithTheCounterHiddenOnlyTheSceneIsSent) {
    ASSERT_TRUE(SceneWindow::enterProgramFolder(SHADOWFOG_BINARY_DIR));
    SceneWindow win;
    ASSERT_TRUE(win.open(800, 600));
    win.scene.showFps = false;
    batches.clear();
    counting = true;
    win.scene.OnIdle(0);
    counting = false;
    int vertices = 0;
    for (const Batch &b : batches)
        vertices += b.vertices;
    EXPECT_EQ(batches.size(), 18u);
    EXPECT_EQ(vertices, 90);
}

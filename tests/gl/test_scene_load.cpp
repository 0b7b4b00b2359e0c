/*
 * Loads the scene in real windows and checks what it creates, what it refuses and what it reports.
 * Message boxes go to a recording handler, so a failed load can be examined without anyone
 * pressing a button. The tests bring about failures by changing state shared by the whole process,
 * such as extension flags, entry points, the data folder and the list of lasting errors, and put
 * it back afterwards. The last part of the path from window to picture, the projection, is checked
 * across several window shapes.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/last_error.h"
#include "app/working_directory.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "tests/gl/test_scene_window.h"

namespace {

// The texts are copied into strings, because the caller's buffers need not outlive the call. The
// owner is kept as a pointer for comparison only.
struct Box {
    platform::FrameWindow *owner;
    std::string text, caption;
    unsigned type;
};
// Global because the handler is a plain function without a place for a context. SetUp() empties it
// for each test.
std::vector<Box> boxes;

// Returns at once, so the code that asked for the box carries on as if it had been answered.
int recordBox(platform::FrameWindow *owner, const char *text, const char *caption, unsigned type) {
    boxes.push_back(Box{owner, text, caption, type});
    return 1;
}

// Lines as the program says them on standard error.
std::string programLines(const std::string &lines) {
    // The loop runs one step past the end, so the last line is written even without a line break:
    // "a\nb" becomes two prefixed lines, each with its own break.
    std::string out, line;
    for (std::size_t at = 0; at <= lines.size(); ++at) {
        if (at == lines.size() || lines[at] == '\n') {
            out += std::string(program_invocation_short_name) + ": " + line + "\n";
            line.clear();
        } else {
            line += lines[at];
        }
    }
    return out;
}

// Both headings appear even when the list below them is empty, and the tests use that to tell
// which list an entry stands in.
const char *firstHeading = "The following required OpenGL extensions are supported:\n\n";
const char *secondHeading = "\nToo bad, these required OpenGL extensions aren't supported by the "
                            "graphic card and driver you're using:\n\n";

class SceneLoad : public ::testing::Test {
protected:
    platform::MessageBoxHandler previous = nullptr;
    bool saved[4] = {};
    // The order matters: saved[] uses the same indices, and saved[3] is the blend subtract flag.
    bool *flags[4] = {&GL_ARB_texture_env_dot3_supported, &GL_EXT_texture3D_supported,
                      &GL_EXT_texture_edge_clamp_supported, &GL_EXT_blend_subtract_supported};

    // The earlier handler is kept and put back in TearDown(), as the handler belongs to the
    // process and not to this test.
    void SetUp() override {
        boxes.clear();
        previous = platform::setMessageBoxHandler(recordBox);
    }
    void TearDown() override {
        platform::setMessageBoxHandler(previous);
        for (int i = 0; i < 4; ++i)
            *flags[i] = saved[i];
    }
    // Call this after the window is open and before changing a flag, as TearDown() writes these
    // values back.
    void saveFlags() {
        for (int i = 0; i < 4; ++i)
            saved[i] = *flags[i];
    }

    // Compares red, green and blue only, so a pixel whose alpha alone has changed still counts as
    // undrawn.
    static int sentinelPixels(const std::vector<unsigned char> &p) {
        int n = 0;
        for (size_t i = 0; i < p.size(); i += 4)
            n += p[i] == 0 && p[i + 1] == 255 && p[i + 2] == 255;
        return n;
    }
    static void clearToSentinel() {
        glClearColor(0, 1, 1, 0.3f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

} // namespace

TEST_F(SceneLoad, LoadsTheTexturesInOrderAndTheEightQuads) {
    ASSERT_TRUE(SceneWindow::enterProgramFolder(SHADOWFOG_BINARY_DIR));
    SceneWindow win;
    ASSERT_TRUE(win.open(800, 600));
    ShadowfogScene &s = win.scene;
    // The numbers are places in the renderer's texture list, so they show the loading order as
    // well as success. The quads below refer to their textures by the same numbers.
    EXPECT_EQ(s.lightTexture, 0);
    EXPECT_EQ(s.distanceTexture, 1);
    EXPECT_EQ(s.baseTexture, 2);
    EXPECT_EQ(s.bumpTexture, 3);
    EXPECT_EQ(s.fontTexture, 4);
    EXPECT_EQ(s.haloTexture, 5);
    EXPECT_EQ(s.quads.count, 8u);
    EXPECT_EQ(s.quads[0].baseTexture, 2);
    EXPECT_EQ(s.quads[7].bumpTexture, 3);
    EXPECT_FLOAT_EQ(s.projectionMatrix[0], 1.0f);
    // 800 / 600 = 1.33333. The zero in element 15 marks a perspective matrix.
    EXPECT_NEAR(s.projectionMatrix[5], 1.33333f, 1e-5f);
    EXPECT_EQ(s.projectionMatrix[15], 0.0f);
    EXPECT_TRUE(boxes.empty());

    // A re-created window loads again from index 0 into the same storage.
    s.Unload();
    EXPECT_EQ(s.quads.count, 0u);
    ASSERT_TRUE(s.Load());
    EXPECT_EQ(s.quads.count, 8u);
    // Unload() sets the count to 0 but keeps the capacity, so the second load fills the same room
    // and does not grow it.
    EXPECT_EQ(s.quads.capacity, 32u);
}

TEST_F(SceneLoad, MissingRequirementsShowTheBoxAndCreateNothing) {
    ASSERT_TRUE(SceneWindow::enterProgramFolder(SHADOWFOG_BINARY_DIR));
    SceneWindow win;
    ASSERT_TRUE(win.open(320, 240));
    ShadowfogScene &s = win.scene;
    saveFlags();
    // The window has already loaded the scene. Unloading first makes the counts at the end show
    // whether a refused load left something behind.
    s.Unload();
    const std::uint32_t textures = s.renderer->textures.count;

    GL_EXT_blend_subtract_supported = false;
    EXPECT_FALSE(s.Load());
    ASSERT_EQ(boxes.size(), 1u);
    // The three remaining extensions stand under the first heading and the missing one under the
    // second. Texture units are not listed here, so they are named only when there are too few.
    EXPECT_EQ(boxes[0].text,
              std::string(firstHeading) +
                  "GL_ARB_texture_env_dot3\nGL_EXT_texture3D\nGL_EXT_texture_edge_clamp\n" +
                  secondHeading + "GL_EXT_blend_subtract\n\nThis application will now exit.");
    EXPECT_EQ(boxes[0].caption, "Missing extensions");
    EXPECT_EQ(boxes[0].type, platform::MB_OK | platform::MB_ICONERROR);
    EXPECT_EQ(boxes[0].owner, platform::mainWindow());

    // Put back first, so that the next load fails for the texture units alone. The search below
    // proves it, since their entry follows the second heading directly.
    GL_EXT_blend_subtract_supported = saved[3];
    const std::int32_t units = s.renderer->nTextureUnits;
    s.renderer->nTextureUnits = 2;
    EXPECT_FALSE(s.Load());
    s.renderer->nTextureUnits = units;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].text.find(secondHeading + std::string("4 Texture units\n\nThis")),
              std::string::npos);

    for (bool *f : flags)
        *f = false;
    EXPECT_FALSE(s.Load());
    ASSERT_EQ(boxes.size(), 3u);
    // rfind with position 0 asks whether the text starts with this. The second heading right after
    // the first means that the list of supported extensions is empty.
    EXPECT_EQ(boxes[2].text.rfind(std::string(firstHeading) + secondHeading, 0), 0u);

    EXPECT_EQ(s.renderer->textures.count, textures);
    EXPECT_EQ(s.quads.count, 0u);
    win.loaded = false; // nothing to unload
}

TEST_F(SceneLoad, MissingTextureFilesLeaveMinusOneAndTheSceneStillDraws) {
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X
    // characters.
    char folder[] = "/tmp/sf_scene_notex_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string bin = std::string(folder) + "/bin";
    ASSERT_EQ(mkdir(bin.c_str(), 0700), 0);
    ASSERT_EQ(chdir(bin.c_str()), 0);
    // The data folder is shared by the whole process, so it is remembered here and set back at the
    // end.
    const std::string data = dataFolder();
    useDataFolder(bin); // an empty data folder
    // An error already in the list is not said again, so leftovers from an earlier test would
    // change the output expected here.
    platform::clearLastingErrors();
    const std::string textures = bin + "/";
    const std::string said =
        "cannot load texture \"" + textures + "16tile01.jpg\": No such file or directory\n"
        "cannot load texture \"" + textures + "16tile01Bump.png\": No such file or directory\n"
        "cannot load texture \"" + textures + "font2.dds\": No such file or directory";
    {
        // Capturing starts before the window is opened, because opening it loads the scene.
        testing::internal::CaptureStderr();
        SceneWindow win;
        // The result is kept and checked after the capture has ended. An assertion that left the
        // test earlier would leave standard error redirected.
        const bool opened = win.open(400, 300);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(opened);
        // One line per file, naming the full path tried.
        EXPECT_EQ(err, programLines(said));
        EXPECT_EQ(platform::lastingErrorText(), said);
        ShadowfogScene &s = win.scene;
        EXPECT_EQ(s.baseTexture, -1);
        EXPECT_EQ(s.bumpTexture, -1);
        EXPECT_EQ(s.fontTexture, -1);
        // These three textures exist without files, so an empty data folder must not affect them.
        EXPECT_GE(s.lightTexture, 0);
        EXPECT_GE(s.distanceTexture, 0);
        EXPECT_GE(s.haloTexture, 0);
        EXPECT_TRUE(boxes.empty());
        clearToSentinel();
        EXPECT_TRUE(s.DrawFrame());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(sentinelPixels(win.readPixels()), 0);
        s.OnIdle(0); // the loop draws no counter without a font
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    {
        // The next window's Load finds the same files missing: said once.
        testing::internal::CaptureStderr();
        SceneWindow win;
        EXPECT_TRUE(win.open(400, 300));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    platform::clearLastingErrors();
    useDataFolder(data);
    // rmdir removes empty folders only, so the inner one has to go first.
    rmdir(bin.c_str());
    rmdir(folder);
}

TEST_F(SceneLoad, RefusedTextureFilesAreSaidAndShownWithTheDebugErrors) {
    char folder[] = "/tmp/sf_scene_badtex_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string root = folder;
    ASSERT_EQ(mkdir((root + "/bin").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((root + "/Textures").c_str(), 0700), 0);
    // Not a picture; a folder in a file's place; the real font, so the
    // error text can be drawn.
    std::FILE *junk = std::fopen((root + "/Textures/16tile01.jpg").c_str(), "wb");
    ASSERT_NE(junk, nullptr);
    std::fputs("this is no JPEG file\n", junk);
    std::fclose(junk);
    // A folder can exist under the file's name, so this reaches a different refusal than a missing
    // file does.
    ASSERT_EQ(mkdir((root + "/Textures/16tile01Bump.png").c_str(), 0700), 0);
    const std::string font = std::string(SHADOWFOG_BINARY_DIR) + "/Textures/font2.dds";
    ASSERT_EQ(symlink(font.c_str(), (root + "/Textures/font2.dds").c_str()), 0);
    ASSERT_EQ(chdir((root + "/bin").c_str()), 0);
    const std::string data = dataFolder();
    useDataFolder(root + "/Textures");
    platform::clearLastingErrors();
    // The two files fail for different reasons, and each line has to name its own.
    const std::string said =
        "cannot load texture \"" + root + "/Textures/16tile01.jpg\": not a picture the image readers take\n"
        "cannot load texture \"" + root + "/Textures/16tile01Bump.png\": not a regular file";
    {
        testing::internal::CaptureStderr();
        SceneWindow win;
        const bool opened = win.open(400, 300);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), programLines(said));
        ASSERT_TRUE(opened);
        ShadowfogScene &s = win.scene;
        EXPECT_EQ(s.baseTexture, -1);
        EXPECT_EQ(s.bumpTexture, -1);
        // The font must have loaded, or the error text could not be drawn further down.
        ASSERT_GE(s.fontTexture, 0);
        // Every frame's error text holds them, after what else is pending.
        for (int frame = 0; frame < 2; ++frame) {
            // Collected twice with the same result: reading the lasting errors does not remove
            // them.
            String errors;
            s.CollectErrorText(errors);
            EXPECT_EQ(std::string(errors.str), said);
        }
        // The pending OpenGL error is put before the lasting ones, and collecting it also clears
        // it, so the later glGetError check starts clean.
        glEnable(0xFFFF); // no such capability: GL_INVALID_ENUM
        String errors;
        s.CollectErrorText(errors);
        EXPECT_EQ(std::string(errors.str), "GL_INVALID_ENUM,\n" + said);
        s.showDebugInfo = true;
        s.OnIdle(0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    useDataFolder(data);
    platform::clearLastingErrors();
    // Deletes the link to the font and not the font itself, as rm does not follow links inside the
    // tree.
    std::system(("rm -rf '" + root + "'").c_str());
}

TEST_F(SceneLoad, TheProjectionFollowsTheWindowShapeOnlyWhileKeepingTheAspect) {
    ASSERT_TRUE(SceneWindow::enterProgramFolder(SHADOWFOG_BINARY_DIR));
    SceneWindow win;
    ASSERT_TRUE(win.open(800, 600));
    ShadowfogScene &s = win.scene;
    ASSERT_TRUE(s.keepAspectRatio) << "on by default";
    // A copy, since the later comparisons need the matrix as it was at 800 by 600.
    const Matrix4 projection = s.projectionMatrix;
    EXPECT_FLOAT_EQ(projection[0], 1.0f);
    EXPECT_FLOAT_EQ(projection[5], 4.0f / 3.0f);

    // Minimised: a zero-sized client area keeps the last projection.
    s.OnResize(0, 0);
    // The frame is drawn at zero size too, because a minimised window's loop can keep running. A
    // ratio taken from 0 by 0 would be no usable number.
    EXPECT_TRUE(s.DrawFrame());
    s.OnIdle(0);
    s.OnResize(0, 600);
    s.OnIdle(1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Compares the bytes, so even a recalculation with a slightly different rounding would be
    // noticed.
    EXPECT_EQ(std::memcmp(projection.m, s.projectionMatrix.m, sizeof projection.m), 0);

    // Tall and narrow: the horizontal field of view stays, the vertical one
    // follows the shape; only m5 changes.
    s.OnResize(200, 600);
    Matrix4 expected = projection;
    // Element 5 is width over height: 200 / 600 = 1/3.
    expected.m[5] = 1.0f / 3.0f;
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(s.projectionMatrix[i], expected[i]) << i;
    clearToSentinel();
    EXPECT_TRUE(s.DrawFrame());
    std::vector<unsigned char> p = win.readPixels();
    // The window is still 800 pixels wide, but the scene was told 200. The left 200 columns must
    // be drawn and the other 600 must keep the sentinel. glClear ignores the viewport, so a colour
    // clear of the whole buffer within the frame would show up here.
    int covered = 0, cleared = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const unsigned char *q = &p[(static_cast<size_t>(y) * 800 + x) * 4];
            const bool sentinel = q[0] == 0 && q[1] == 255 && q[2] == 255;
            (x < 200 ? covered : cleared) += x < 200 ? !sentinel : sentinel;
        }
    }
    EXPECT_EQ(covered, 200 * 600);
    EXPECT_EQ(cleared, 600 * 600);

    // Off: the fixed 4:3 ratio whatever the shape.
    s.keepAspectRatio = false;
    // Changing the flag does not touch the matrix by itself. The last size was 200 by 600, so
    // getting 4/3 back shows that the shape is now ignored.
    s.UpdateProjection();
    EXPECT_EQ(std::memcmp(projection.m, s.projectionMatrix.m, sizeof projection.m), 0);
    s.OnResize(1280, 540);
    EXPECT_EQ(std::memcmp(projection.m, s.projectionMatrix.m, sizeof projection.m), 0);
}

TEST_F(SceneLoad, AnExtensionWithoutItsEntryPointCountsAsMissing) {
    ASSERT_TRUE(SceneWindow::enterProgramFolder(SHADOWFOG_BINARY_DIR));
    SceneWindow win;
    ASSERT_TRUE(win.open(320, 240));
    ShadowfogScene &s = win.scene;
    s.Unload();
    win.loaded = false;
    // The extension flags stay as they are here; only the function pointers are emptied. Load()
    // must therefore check the pointers too, or the scene would later call through null.
    const auto savedEquation = glBlendEquationEXT;
    const auto savedTexCoord = glMultiTexCoord3fARB;
    glBlendEquationEXT = nullptr;
    glMultiTexCoord3fARB = nullptr;
    const bool loaded = s.Load();
    // Both pointers are put back before the first check, because a failed assertion leaves the
    // test at once and they are shared by the process.
    glBlendEquationEXT = savedEquation;
    glMultiTexCoord3fARB = savedTexCoord;
    EXPECT_FALSE(loaded);
    ASSERT_EQ(boxes.size(), 1u);
    // The two entries follow the second heading directly and in this order. The lost blend
    // function counts as its extension, and the lost texture coordinate function as missing
    // texture units.
    EXPECT_NE(boxes[0].text.find(secondHeading + std::string("GL_EXT_blend_subtract\n4 Texture units\n")),
              std::string::npos);
}

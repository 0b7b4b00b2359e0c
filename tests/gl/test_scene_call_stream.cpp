// With every default in force, the frames of the scene send exactly the
// OpenGL calls of the recorded stream in tests/gl/data, in the same order and
// with the same arguments. The stream was recorded from the scene before its
// technique settings existed; SHADOWFOG_WRITE_CALL_STREAM=1 records it anew.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/gl/gl_call_recorder.h"
#include "tests/gl/gl_frame_stream.h"
#include "tests/gl/test_scene_window.h"

namespace {

const std::string streamFile = std::string(SHADOWFOG_GL_TEST_DATA) + "/scene_frame_calls.txt";

std::vector<std::string> readLines(const std::string &path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Four frames the way the program draws them: the start pose twice (the
// second one shows what the renderer's filter leaves out), then from under
// the slab, inside the shadow, later in time, twice.
std::vector<std::string> recordFrames(ShadowfogScene &s) {
    std::vector<std::string> out;
    auto frame = [&](const char *name) {
        gl_recorder::start();
        s.DrawFrame();
        const std::vector<std::string> lines = gl_stream::lines(gl_recorder::stop());
        out.push_back(std::string("# frame ") + name);
        out.insert(out.end(), lines.begin(), lines.end());
    };
    frame("start pose");
    frame("start pose again");
    s.SetCameraPosition(Vector3(0, -150, 0));
    s.pitch = 0.2f;
    s.yaw = 0.3f;
    s.time = 1.75f;
    frame("under the slab");
    frame("under the slab again");
    return out;
}

} // namespace

TEST(SceneCallStream, DefaultFramesSendTheRecordedCalls) {
    ASSERT_TRUE(SceneWindow::enterProgramFolder(SHADOWFOG_BINARY_DIR));
    SceneWindow win;
    ASSERT_TRUE(win.open(800, 600));
    // The scene's graphics start-up has loaded the extensions: wrap them now.
    gl_recorder::wrapExtensionEntries();
    gl_stream::wrapMultiTexCoords();
    const std::vector<std::string> got = recordFrames(win.scene);
    ASSERT_GT(got.size(), 400u);

    if (const char *w = std::getenv("SHADOWFOG_WRITE_CALL_STREAM"); w && *w == '1') {
        std::ofstream out(streamFile);
        for (const std::string &line : got)
            out << line << "\n";
        ASSERT_TRUE(out.good()) << streamFile;
        GTEST_SKIP() << "recorded " << got.size() << " lines to " << streamFile;
    }

    const std::vector<std::string> want = readLines(streamFile);
    ASSERT_FALSE(want.empty()) << "no recorded stream in " << streamFile;
    const size_t n = std::min(want.size(), got.size());
    for (size_t i = 0; i < n; ++i)
        ASSERT_EQ(got[i], want[i]) << "first difference at line " << i + 1;
    EXPECT_EQ(got.size(), want.size());
}

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/message_box.h"
#include "render/gl_extensions.h"
#include "scene/shadowfog_scene.h"

// A driver with two texture units: the test answers the renderer's question
// itself (the linker prefers this definition over libGL's).
extern "C" void glGetIntegerv(GLenum name, GLint *values) {
    static auto next = reinterpret_cast<void (*)(GLenum, GLint *)>(dlsym(RTLD_NEXT, "glGetIntegerv"));
    if (name == GL_MAX_TEXTURE_UNITS_ARB) {
        *values = 2;
        return;
    }
    next(name, values);
}

namespace {

std::vector<std::string> captions, texts;

int recordBox(platform::FrameWindow *, const char *text, const char *caption, unsigned) {
    captions.push_back(caption);
    texts.push_back(text);
    return 1;
}

} // namespace

TEST(SceneStartup, TooFewTextureUnitsShowTheMessageAndTheProgramEndsAsAFailure) {
    char home[] = "/tmp/sf_scene_home_XXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);
    setenv("HOME", home, 1);
    setenv("XDG_CONFIG_HOME", (std::string(home) + "/.config").c_str(), 1);
    platform::setMessageBoxHandler(recordBox);

    static ShadowfogScene app; // the program's one application object
    const bool started = app.InitInstance();
    int exitCode = -1;
    if (started)
        exitCode = app.Run(); // the window closes itself; the loop ends
    EXPECT_EQ(exitCode, 1); // a failure, not a success
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "Missing extensions");
    EXPECT_NE(texts[0].find("4 Texture units\n\nThis application will now exit."),
              std::string::npos);
    EXPECT_EQ(app.quads.count, 0u);
    platform::setMessageBoxHandler(nullptr);
    std::system((std::string("rm -rf '") + home + "'").c_str());
}

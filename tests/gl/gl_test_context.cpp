/*
 * Gives GL tests a real context to draw in. A global test environment, registered before main
 * runs, checks for an X display, and the constructor goes from window to pixel format to current
 * context, giving up at the first step that fails. Such a failure leaves the context null, which
 * ok() reports. The free functions share one instance, made on first use.
 */
#include "tests/gl/gl_test_context.h"

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "render/gl_extensions.h"
#include "tests/x_display.h"

namespace {

// Every test of a GL executable is skipped (failed under CI) when there is no
// X display: GoogleTest reports a skip in the global set-up as a pass.
struct NoDisplayForAnyTest : ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { SKIP_WITHOUT_X_DISPLAY(); }
};

struct XDisplayRequired : ::testing::Environment {
    void SetUp() override {
        // The listener is added only when the display is missing; GoogleTest's listener list owns
        // it from then on.
        if (!xDisplayProblem().empty())
            ::testing::UnitTest::GetInstance()->listeners().Append(new NoDisplayForAnyTest);
    }
};

::testing::Environment *const xDisplayRequired =
    ::testing::AddGlobalTestEnvironment(new XDisplayRequired);

} // namespace

GLTestContext::GLTestContext(int width, int height, int depthBits, int stencilBits) {
    if (!xDisplayProblem().empty()) return;
    if (!window.create("GL test", platform::WS_POPUP, platform::Rect{0, 0, width, height})) return;
    dc = platform::getDC(&window);
    platform::PixelFormatDescriptor pfd{};
    pfd.size = sizeof pfd;
    pfd.version = 1;
    pfd.flags =
        platform::PFD_DRAW_TO_WINDOW | platform::PFD_SUPPORT_OPENGL | platform::PFD_DOUBLEBUFFER;
    pfd.pixelType = platform::PFD_TYPE_RGBA;
    pfd.colorBits = 32;
    pfd.depthBits = static_cast<unsigned char>(depthBits);
    pfd.stencilBits = static_cast<unsigned char>(stencilBits);
    pixelFormat = platform::choosePixelFormat(dc, &pfd);
    if (!platform::setPixelFormat(dc, pixelFormat, &pfd)) return;
    dc = platform::getDC(&window);
    HGLRC made = platform::createContext(dc);
    if (!made) return;
    if (!platform::makeCurrent(dc, made)) {
        // The member is still null here, so the destructor would not free this context.
        platform::deleteContext(made);
        return;
    }
    context = made;
}

GLTestContext::~GLTestContext() {
    if (context) {
        // The context is released from the thread and deleted while its window still exists.
        platform::makeCurrent(nullptr, nullptr);
        platform::deleteContext(context);
    }
    window.destroy();
    platform::clearMessageQueue();
}

void GLTestContext::pumpEvents() {
    platform::Message m{};
    while (platform::peekMessage(&m)) {
        if (m.message == platform::WM_QUIT) {
            platform::pumpMessage(nullptr); // take it off the queue
            continue;
        }
        platform::pumpMessage(nullptr);
    }
}

bool GLTestContext::makeCurrent() {
    return context && platform::makeCurrent(dc, context);
}

bool GLTestContext::swap() {
    return platform::swapBuffers(dc);
}

namespace {
GLTestContext *shared = nullptr;
}

bool openGLTestContext() {
    // A failed first attempt is kept too: later calls find the same object and return false
    // without trying again.
    if (!shared) shared = new GLTestContext(640, 480); // kept for the whole process
    return shared->ok() && shared->makeCurrent();
}

bool openGLTestContextWithExtensions() {
    static bool loaded = false;
    if (!openGLTestContext()) return false;
    // The flag is set only after a load with the context current, so a call that failed earlier
    // does not use up the one load.
    if (!loaded) {
        initExtensions(shared->dc, platform::getProcAddress);
        loaded = true;
    }
    return true;
}

HDC glTestDC() {
    return shared ? shared->dc : nullptr;
}

HGLRC glTestContext() {
    return shared ? shared->context : nullptr;
}

platform::FrameWindow *glTestWindow() {
    return shared ? &shared->window : nullptr;
}

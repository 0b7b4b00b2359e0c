#pragma once

// A hidden window with a current OpenGL compatibility context, made through
// the platform layer, for tests that need real OpenGL.

#include "platform/frame_window.h"
#include "platform/gl_binding.h"

class GLTestContext {
public:
    // Makes a hidden window of the size with an RGBA8, 24-bit depth,
    // double-buffered context, current on return when ok() is true.
    explicit GLTestContext(int width = 256, int height = 256, int depthBits = 24,
                           int stencilBits = 8);
    ~GLTestContext();
    GLTestContext(const GLTestContext &) = delete;
    GLTestContext &operator=(const GLTestContext &) = delete;

    bool ok() const { return context != nullptr; }
    // Handles every waiting window message.
    void pumpEvents();
    // Makes this context current again.
    bool makeCurrent();
    bool swap();

    platform::FrameWindow window;
    HDC dc = nullptr;
    HGLRC context = nullptr;
    int pixelFormat = 0;
};

// The process's shared test context: made on the first call and kept until
// the process ends, so tests of one executable share it. True when it is
// current on return.
bool openGLTestContext();
// The same shared context with the extensions loaded once, as the program's
// start-up loads them. True when it is current on return.
bool openGLTestContextWithExtensions();
HDC glTestDC();
HGLRC glTestContext();
// Its window (null before openGLTestContext).
platform::FrameWindow *glTestWindow();

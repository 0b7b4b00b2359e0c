// The platform layer's OpenGL binding and UI pass against a real context.

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/platform/frame_window.h"
#include "app/platform/gl_binding.h"
#include "app/platform/menu.h"
#include "app/platform/messages.h"
#include "app/platform/text_control.h"
#include "tests/gl/gl_test_context.h"

using namespace platform;

namespace {

typedef const char* (*GetExtensionsStringARB)(HDC);
typedef int (*ChoosePixelFormatARB)(HDC, const int*, const float*, unsigned, int*, unsigned*);
typedef int (*SwapIntervalEXT)(int);

bool listed(const std::string& names, const char* name) {
    std::string padded = " " + names + " ";
    return padded.find(std::string(" ") + name + " ") != std::string::npos;
}

TEST(PlatformGL, ContextIsCurrentWithACompatibilityProfile) {
    GLTestContext gl;
    ASSERT_TRUE(gl.ok());
    EXPECT_EQ(currentContext(), gl.context);
    EXPECT_EQ(currentDC(), gl.dc);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // Fixed-function calls work: the matrix stack and a texture environment.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLint red = 0, alpha = 0, depth = 0;
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_EQ(red, 8);
    EXPECT_EQ(alpha, 8); // destination alpha is what the scene draws with
    EXPECT_GE(depth, 24);
    // The first make-current sets the viewport to the client area.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 256);
    EXPECT_EQ(viewport[3], 256);
}

TEST(PlatformGL, MakeNoneCurrentAndDelete) {
    GLTestContext gl;
    ASSERT_TRUE(gl.ok());
    EXPECT_TRUE(makeCurrent(nullptr, nullptr));
    EXPECT_EQ(currentContext(), nullptr);
    EXPECT_EQ(getProcAddress("glActiveTexture"), nullptr); // no context, no entry points
    EXPECT_TRUE(makeCurrent(gl.dc, gl.context));
    EXPECT_NE(getProcAddress("glActiveTexture"), nullptr);
}

TEST(PlatformGL, ProcAddressForGLAndWindowSystemNames) {
    GLTestContext gl;
    ASSERT_TRUE(gl.ok());
    auto activeTexture = reinterpret_cast<PFNGLACTIVETEXTUREPROC>(getProcAddress("glActiveTexture"));
    ASSERT_NE(activeTexture, nullptr);
    activeTexture(GL_TEXTURE1);
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    EXPECT_EQ(unit, GL_TEXTURE1);
    activeTexture(GL_TEXTURE0);

    EXPECT_EQ(getProcAddress("wglGetExtensionsStringARB"), reinterpret_cast<void*>(&platformWglGetExtensionsStringARB));
    EXPECT_EQ(getProcAddress("wglChoosePixelFormatARB"), reinterpret_cast<void*>(&platformWglChoosePixelFormatARB));
    EXPECT_EQ(getProcAddress("wglSwapIntervalEXT"), reinterpret_cast<void*>(&platformWglSwapIntervalEXT));
    // Window-system names the layer does not provide are not found.
    EXPECT_EQ(getProcAddress("wglCreatePbufferARB"), nullptr);
    EXPECT_EQ(getProcAddress("wglNoSuchFunction"), nullptr);
}

TEST(PlatformGL, ExtensionStringNamesWhatTheLayerProvides) {
    GLTestContext gl;
    ASSERT_TRUE(gl.ok());
    auto get = reinterpret_cast<GetExtensionsStringARB>(getProcAddress("wglGetExtensionsStringARB"));
    ASSERT_NE(get, nullptr);
    std::string names = get(gl.dc);
    EXPECT_TRUE(listed(names, "WGL_ARB_extensions_string"));
    EXPECT_TRUE(listed(names, "WGL_ARB_pixel_format"));
    EXPECT_FALSE(listed(names, "WGL_ARB_pbuffer"));
    EXPECT_FALSE(listed(names, "WGL_ARB_render_texture"));
    EXPECT_EQ(listed(names, "WGL_ARB_multisample"), multisampleAvailable(2));
    bool swapControl = listed(names, "WGL_EXT_swap_control");
    EXPECT_EQ(swapControl, setSwapInterval(getSwapInterval()));
}

TEST(PlatformGL, SwapIntervalThroughTheEntryPoint) {
    GLTestContext gl;
    ASSERT_TRUE(gl.ok());
    auto swapInterval = reinterpret_cast<SwapIntervalEXT>(getProcAddress("wglSwapIntervalEXT"));
    ASSERT_NE(swapInterval, nullptr);
    if (!listed(extensionsString(gl.dc), "WGL_EXT_swap_control")) GTEST_SKIP() << "driver has no swap control";
    EXPECT_EQ(swapInterval(0), 1);
    EXPECT_EQ(getSwapInterval(), 0);
    EXPECT_EQ(swapInterval(1), 1);
    EXPECT_EQ(getSwapInterval(), 1);
    swapInterval(0);
}

TEST(PlatformGL, ProbeWindowLoadsTheWindowSystemEntryPoints) {
    ASSERT_TRUE(startWindowSystem());
    FrameWindow probe;
    ASSERT_TRUE(probe.create("PFormat", WS_POPUP | WS_DISABLED | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                             Rect{0, 0, 10, 10}));
    HDC dc = getDC(&probe);
    PixelFormatDescriptor pfd{};
    pfd.size = 40;
    pfd.version = 1;
    pfd.flags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.colorBits = 24; // no alpha asked for
    pfd.depthBits = 16;
    int format = choosePixelFormat(dc, &pfd);
    ASSERT_GT(format, 0);
    PixelFormatAttributes a{};
    ASSERT_TRUE(describePixelFormat(format, &a));
    EXPECT_EQ(a.alphaBits, 0);
    EXPECT_EQ(a.depthBits, 16);
    ASSERT_TRUE(setPixelFormat(dc, format, &pfd));
    HGLRC context = createContext(dc);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(makeCurrent(dc, context));
    EXPECT_NE(glGetString(GL_EXTENSIONS), nullptr);
    auto choose = reinterpret_cast<ChoosePixelFormatARB>(getProcAddress("wglChoosePixelFormatARB"));
    EXPECT_NE(choose, nullptr);
    EXPECT_TRUE(makeCurrent(nullptr, nullptr));
    EXPECT_TRUE(deleteContext(context));
    EXPECT_TRUE(releaseDC(&probe, dc));
    probe.closeWindow();
    EXPECT_TRUE(probe.destroy());
    EXPECT_FALSE(probe.isLive());
}

TEST(PlatformGL, MultisampledFormatOrNoneAndTheClassicFallback) {
    GLTestContext gl;
    ASSERT_TRUE(gl.ok());
    auto choose = reinterpret_cast<ChoosePixelFormatARB>(getProcAddress("wglChoosePixelFormatARB"));
    const int WGL_DRAW_TO_WINDOW = 0x2001, WGL_ACCELERATION = 0x2003, WGL_FULL = 0x2027,
              WGL_DOUBLE = 0x2011, WGL_RED = 0x2015, WGL_ALPHA = 0x201B, WGL_DEPTH = 0x2022,
              WGL_SAMPLE_BUFFERS = 0x2041, WGL_SAMPLES = 0x2042;
    const int attributes[] = {WGL_DRAW_TO_WINDOW, 1, WGL_ACCELERATION, WGL_FULL, WGL_DOUBLE, 1,
                              WGL_RED, 8, WGL_ALPHA, 8, WGL_DEPTH, 16,
                              WGL_SAMPLE_BUFFERS, 1, WGL_SAMPLES, 4, 0};
    const float none[] = {0};
    int format = 0;
    unsigned count = 99;
    EXPECT_EQ(choose(gl.dc, attributes, none, 1, &format, &count), 1);
    // An impossible sample count finds nothing rather than failing.
    int tooMany[sizeof attributes / sizeof attributes[0]];
    std::memcpy(tooMany, attributes, sizeof attributes);
    tooMany[15] = 4096;
    int other = 0;
    unsigned otherCount = 99;
    EXPECT_EQ(choose(gl.dc, tooMany, none, 1, &other, &otherCount), 1);
    EXPECT_EQ(otherCount, 0u);

    FrameWindow window;
    ASSERT_TRUE(window.create("Render", WS_OVERLAPPEDWINDOW, Rect{0, 0, 64, 64}));
    HDC dc = getDC(&window);
    PixelFormatDescriptor pfd{40, 1, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 32, 0, 16, 0, 0};
    if (count == 1) {
        PixelFormatAttributes a{};
        ASSERT_TRUE(describePixelFormat(format, &a));
        EXPECT_EQ(a.samples, 4);
        ASSERT_TRUE(setPixelFormat(dc, format, &pfd));
    } else {
        EXPECT_FALSE(multisampleAvailable(4));
        ASSERT_TRUE(setPixelFormat(dc, choosePixelFormat(dc, &pfd), &pfd));
    }
    HGLRC context = createContext(dc);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(makeCurrent(dc, context));
    GLint buffers = -1;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    EXPECT_EQ(buffers, count == 1 ? 1 : 0);
    // The format is set once per window.
    EXPECT_FALSE(setPixelFormat(dc, choosePixelFormat(dc, &pfd) + 1000, &pfd));
    makeCurrent(nullptr, nullptr);
    deleteContext(context);
    window.destroy();
}

// A few pieces of state the UI pass touches; all must read the same after it.
struct StateSnapshot {
    GLint viewport[4], scissor[4], blendSrc, blendDst, matrixMode, activeTexture, boundTexture, program;
    GLboolean blend, depthTest, cull, texture2D, scissorTest, lighting, colorMask[4];
    GLint unpackAlignment, polygonMode[2], texEnvMode;
    GLfloat projection[16], clearColor[4];
    bool operator==(const StateSnapshot& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

StateSnapshot snapshot() {
    StateSnapshot s;
    std::memset(&s, 0, sizeof s);
    glGetIntegerv(GL_VIEWPORT, s.viewport);
    glGetIntegerv(GL_SCISSOR_BOX, s.scissor);
    glGetIntegerv(GL_BLEND_SRC, &s.blendSrc);
    glGetIntegerv(GL_BLEND_DST, &s.blendDst);
    glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &s.activeTexture);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.boundTexture);
    glGetIntegerv(GL_CURRENT_PROGRAM, &s.program);
    s.blend = glIsEnabled(GL_BLEND);
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    s.cull = glIsEnabled(GL_CULL_FACE);
    s.texture2D = glIsEnabled(GL_TEXTURE_2D);
    s.scissorTest = glIsEnabled(GL_SCISSOR_TEST);
    s.lighting = glIsEnabled(GL_LIGHTING);
    glGetBooleanv(GL_COLOR_WRITEMASK, s.colorMask);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &s.unpackAlignment);
    glGetIntegerv(GL_POLYGON_MODE, s.polygonMode);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &s.texEnvMode);
    glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clearColor);
    return s;
}

TEST(PlatformGL, MenuAndTextControlsLeaveTheStateAsTheyFoundIt) {
    ASSERT_TRUE(startWindowSystem());
    FrameWindow window;
    ASSERT_TRUE(window.create("Render", WS_OVERLAPPEDWINDOW, Rect{0, 0, 320, 240}));
    std::unique_ptr<Menu> menu(new Menu);
    Menu* file = menu->appendPopup("&File");
    file->appendItem("E&xit", 100);
    window.setMenu(std::move(menu));
    int strip = window.menuStripHeight();
    EXPECT_GT(strip, 0);
    EXPECT_EQ(window.clientRect().height(), 240 - strip);
    TextControl input, output;
    Rect c = window.clientRect();
    ASSERT_TRUE(input.create(WS_CHILD | WS_BORDER, Rect{c.left, c.bottom - 24, c.right, c.bottom}, &window, 1000));
    ASSERT_TRUE(output.create(WS_CHILD | WS_BORDER | WS_VSCROLL | ES_READONLY | ES_MULTILINE,
                              Rect{c.left, c.bottom - 24 - 150, c.right, c.bottom - 24}, &window, 1001));
    input.show(true);
    output.show(true);
    input.setFocus();
    input.setText("help");
    output.setText("line one\r\nline two");

    HDC dc = getDC(&window);
    PixelFormatDescriptor pfd{40, 1, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 32, 0, 16, 0, 0};
    ASSERT_TRUE(setPixelFormat(dc, choosePixelFormat(dc, &pfd), &pfd));
    HGLRC context = createContext(dc);
    ASSERT_TRUE(makeCurrent(dc, context));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[3], 240 - strip); // the scene's viewport is the client area

    // A frame's own odd state.
    glViewport(3, 4, 100, 90);
    glScissor(1, 2, 30, 40);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_ONE, GL_ONE);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 1, 0, -1, 100);
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    auto activeTexture = reinterpret_cast<PFNGLACTIVETEXTUREPROC>(getProcAddress("glActiveTexture"));
    activeTexture(GL_TEXTURE2);
    glEnable(GL_TEXTURE_3D);
    activeTexture(GL_TEXTURE1);
    while (glGetError() != GL_NO_ERROR) {
    }

    StateSnapshot before = snapshot();
    for (int frame = 0; frame < 3; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(swapBuffers(dc));
    }
    StateSnapshot after = snapshot();
    EXPECT_TRUE(before == after);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(after.viewport[0], 3);
    EXPECT_EQ(after.activeTexture, GL_TEXTURE1);
    activeTexture(GL_TEXTURE2);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_3D));

    // The UI really drew: the menu strip's pixels differ from the clear colour.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    swapBuffers(dc);
    glReadBuffer(GL_FRONT);
    unsigned char pixel[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(100, 240 - strip / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_FALSE(pixel[0] == 64 && pixel[1] == 128 && pixel[2] == 191);

    glDeleteTextures(1, &texture);
    input.destroy();
    output.destroy();
    makeCurrent(nullptr, nullptr);
    deleteContext(context);
    window.destroy();
}

TEST(PlatformGL, SharedFixtureStaysCurrent) {
    ASSERT_TRUE(openGLTestContext());
    EXPECT_EQ(currentContext(), glTestContext());
    EXPECT_EQ(windowOfDC(glTestDC()), glTestWindow());
    ASSERT_TRUE(openGLTestContext());
    EXPECT_EQ(currentDC(), glTestDC());
}

} // namespace

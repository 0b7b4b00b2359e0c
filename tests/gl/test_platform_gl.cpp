// The platform layer's OpenGL binding and UI pass against a real context.

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/display_modes.h"
#include "platform/frame_window.h"
#include "platform/gl_binding.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/text_control.h"
#include "tests/gl/gl_test_context.h"

using namespace platform;

namespace {

// These types give a signature to the untyped pointer getProcAddress() returns. The cast is not
// checked, so each one has to agree with the entry point it is used for in return type, parameter
// order and width.
typedef const char *(*GetExtensionsStringARB)(HDC);
typedef int (*ChoosePixelFormatARB)(HDC, const int *, const float *, unsigned, int *, unsigned *);
typedef int (*SwapIntervalEXT)(int);

// Pads both the list and the name with a space on each side, so only a whole name matches, also at
// the start or end of the list. In "WGL_ARB_pixel_format_float" the search for
// "WGL_ARB_pixel_format" fails, because an underscore stands where the closing space is needed. An
// empty list contains no name.
bool listed(const std::string &names, const char *name) {
    std::string padded = " " + names + " ";
    return padded.find(std::string(" ") + name + " ") != std::string::npos;
}

TEST(PlatformGL, ContextIsCurrentWithACompatibilityProfile) {
    GLTestContext gl;
    ASSERT_TRUE(gl.ok());
    EXPECT_EQ(currentContext(), gl.context);
    EXPECT_EQ(currentDC(), gl.dc);
    const char *version = reinterpret_cast<const char *>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // Fixed-function calls work: the matrix stack and a texture environment.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // A core profile answers the matrix and texture environment calls with an error instead of
    // carrying them out, so a clear error flag here is what shows the compatibility profile.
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
    // Two nulls release the context without deleting it: the same gl.context is made current again
    // below, and entry points are found once more.
    EXPECT_TRUE(makeCurrent(nullptr, nullptr));
    EXPECT_EQ(currentContext(), nullptr);
    EXPECT_EQ(getProcAddress("glActiveTexture"), nullptr); // no context, no entry points
    EXPECT_TRUE(makeCurrent(gl.dc, gl.context));
    EXPECT_NE(getProcAddress("glActiveTexture"), nullptr);
}

TEST(PlatformGL, ProcAddressForGLAndWindowSystemNames) {
    GLTestContext gl;
    ASSERT_TRUE(gl.ok());
    auto activeTexture =
        reinterpret_cast<PFNGLACTIVETEXTUREPROC>(getProcAddress("glActiveTexture"));
    ASSERT_NE(activeTexture, nullptr);
    // The pointer is called and its effect read back from GL, because a non-null address alone
    // would not show that it belongs to the right function.
    activeTexture(GL_TEXTURE1);
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    EXPECT_EQ(unit, GL_TEXTURE1);
    activeTexture(GL_TEXTURE0);

    // The window-system names must resolve to the layer's own functions, so the addresses are
    // compared rather than just tested for null.
    EXPECT_EQ(getProcAddress("wglGetExtensionsStringARB"),
              reinterpret_cast<void *>(&platformWglGetExtensionsStringARB));
    EXPECT_EQ(getProcAddress("wglChoosePixelFormatARB"),
              reinterpret_cast<void *>(&platformWglChoosePixelFormatARB));
    EXPECT_EQ(getProcAddress("wglSwapIntervalEXT"),
              reinterpret_cast<void *>(&platformWglSwapIntervalEXT));
    // Window-system names the layer does not provide are not found.
    EXPECT_EQ(getProcAddress("wglCreatePbufferARB"), nullptr);
    EXPECT_EQ(getProcAddress("wglNoSuchFunction"), nullptr);
}

TEST(PlatformGL, ExtensionStringNamesWhatTheLayerProvides) {
    GLTestContext gl;
    ASSERT_TRUE(gl.ok());
    auto get =
        reinterpret_cast<GetExtensionsStringARB>(getProcAddress("wglGetExtensionsStringARB"));
    ASSERT_NE(get, nullptr);
    std::string names = get(gl.dc);
    EXPECT_TRUE(listed(names, "WGL_ARB_extensions_string"));
    EXPECT_TRUE(listed(names, "WGL_ARB_pixel_format"));
    EXPECT_FALSE(listed(names, "WGL_ARB_pbuffer"));
    EXPECT_FALSE(listed(names, "WGL_ARB_render_texture"));
    const char *glNames = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
    // The multisample name may appear only when the GL driver offers the feature itself, so the
    // two lists must agree either way. A null GL string counts as an empty list, as std::string
    // cannot be built from null.
    EXPECT_EQ(listed(names, "WGL_ARB_multisample"), listed(glNames ? glNames : "", "GL_ARB_multisample"));
    bool swapControl = listed(names, "WGL_EXT_swap_control");
    // Setting the interval to the value it already has changes nothing, and the result tells
    // whether the driver can set one at all. The extension must be listed exactly when that works.
    EXPECT_EQ(swapControl, setSwapInterval(getSwapInterval()));
}

TEST(PlatformGL, SwapIntervalThroughTheEntryPoint) {
    GLTestContext gl;
    ASSERT_TRUE(gl.ok());
    auto swapInterval = reinterpret_cast<SwapIntervalEXT>(getProcAddress("wglSwapIntervalEXT"));
    ASSERT_NE(swapInterval, nullptr);
    // The entry point is there even when the driver cannot control the interval, so a non-null
    // pointer is no reason to go on. The extension name decides, and without it the test is
    // skipped rather than failed.
    if (!listed(extensionsString(gl.dc), "WGL_EXT_swap_control"))
        GTEST_SKIP() << "driver has no swap control";
    EXPECT_EQ(swapInterval(0), 1);
    EXPECT_EQ(getSwapInterval(), 0);
    EXPECT_EQ(swapInterval(1), 1);
    EXPECT_EQ(getSwapInterval(), 1);
    swapInterval(0);
}

// Walks the whole start-up order on a small disabled popup: window, DC, pixel format, context,
// make current, entry points. Each step needs the one before it; above all, the format must be set
// on the DC before a context can be made for it. The teardown then runs in the opposite order.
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
    // The chosen format keeps to the request instead of offering more: 24 colour bits without an
    // alpha request give 0 alpha bits, and a request for 16 depth bits gives 16 rather than 24.
    EXPECT_EQ(a.alphaBits, 0);
    EXPECT_EQ(a.depthBits, 16);
    ASSERT_TRUE(setPixelFormat(dc, format, &pfd));
    HGLRC context = createContext(dc);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(makeCurrent(dc, context));
    EXPECT_NE(glGetString(GL_EXTENSIONS), nullptr);
    auto choose = reinterpret_cast<ChoosePixelFormatARB>(getProcAddress("wglChoosePixelFormatARB"));
    EXPECT_NE(choose, nullptr);
    // The context is released first, so that it is not current on this thread when it is deleted.
    EXPECT_TRUE(makeCurrent(nullptr, nullptr));
    EXPECT_TRUE(deleteContext(context));
    EXPECT_TRUE(releaseDC(&probe, dc));
    probe.closeWindow();
    // destroy() must still succeed after closeWindow(), so closing alone does not take the window
    // away. Afterwards isLive() is false although the probe object itself exists until the end of
    // the test.
    EXPECT_TRUE(probe.destroy());
    EXPECT_FALSE(probe.isLive());
}

// A start without multisampling chooses its pixel format before any context
// exists: the window system's string and wglChoosePixelFormatARB answer then
// as they do with one current, so the format is the one the probe gave.
TEST(PlatformGL, PixelFormatEntryPointsAnswerWithoutAContext) {
    ASSERT_TRUE(startWindowSystem());
    // Another test may have left a context current, such as the shared one, and the calls below
    // would then not show what happens without any.
    ASSERT_TRUE(makeCurrent(nullptr, nullptr));
    FrameWindow window;
    ASSERT_TRUE(window.create("Render", WS_OVERLAPPEDWINDOW, Rect{0, 0, 64, 64}));
    HDC dc = getDC(&window);
    auto names = reinterpret_cast<GetExtensionsStringARB>(getProcAddress("wglGetExtensionsStringARB"));
    auto choose = reinterpret_cast<ChoosePixelFormatARB>(getProcAddress("wglChoosePixelFormatARB"));
    ASSERT_NE(names, nullptr);
    ASSERT_NE(choose, nullptr);
    EXPECT_TRUE(listed(names(dc), "WGL_ARB_pixel_format"));
    // What the program asks for without multisampling.
    const int attributes[] = {WGL_DRAW_TO_WINDOW_ARB, 1, WGL_ACCELERATION_ARB,
                              WGL_FULL_ACCELERATION_ARB, WGL_DOUBLE_BUFFER_ARB, 1,
                              WGL_RED_BITS_ARB, 8, WGL_GREEN_BITS_ARB, 8, WGL_BLUE_BITS_ARB, 8,
                              WGL_ALPHA_BITS_ARB, 8, WGL_DEPTH_BITS_ARB, 16,
                              WGL_STENCIL_BITS_ARB, 0, 0};
    int without = 0, with = 0;
    unsigned count = 0;
    // The attribute list is read as name and value pairs up to a 0 in a name's place, so of its
    // last two zeros the first is the stencil size and the second ends the list. There is room for
    // 1 format, hence a count of 1. The null pointer stands for no float attributes.
    ASSERT_TRUE(choose(dc, attributes, nullptr, 1, &without, &count));
    ASSERT_EQ(count, 1u);
    {
        GLTestContext gl; // some context current, as the probe had
        ASSERT_TRUE(gl.ok());
        // The same DC and list are used again, so the current context is the only thing that
        // differs from the first call. The inner scope ends that context before the window is torn
        // down.
        ASSERT_TRUE(choose(dc, attributes, nullptr, 1, &with, &count));
    }
    EXPECT_EQ(without, with);
    PixelFormatAttributes a{};
    ASSERT_TRUE(describePixelFormat(without, &a));
    EXPECT_EQ(a.alphaBits, 8);
    EXPECT_EQ(a.depthBits, 16);
    EXPECT_TRUE(releaseDC(&window, dc));
    window.closeWindow();
    EXPECT_TRUE(window.destroy());
}

TEST(PlatformGL, MultisampledFormatOrNoneAndTheClassicFallback) {
    GLTestContext gl;
    ASSERT_TRUE(gl.ok());
    auto choose = reinterpret_cast<ChoosePixelFormatARB>(getProcAddress("wglChoosePixelFormatARB"));
    const int WGL_DRAW_TO_WINDOW = 0x2001, WGL_ACCELERATION = 0x2003, WGL_FULL = 0x2027,
              WGL_DOUBLE = 0x2011, WGL_RED = 0x2015, WGL_ALPHA = 0x201B, WGL_DEPTH = 0x2022,
              WGL_SAMPLE_BUFFERS = 0x2041, WGL_SAMPLES = 0x2042;
    const int attributes[] = {WGL_DRAW_TO_WINDOW,
                              1,
                              WGL_ACCELERATION,
                              WGL_FULL,
                              WGL_DOUBLE,
                              1,
                              WGL_RED,
                              8,
                              WGL_ALPHA,
                              8,
                              WGL_DEPTH,
                              16,
                              WGL_SAMPLE_BUFFERS,
                              1,
                              WGL_SAMPLES,
                              4,
                              0};
    // A float list holding just its terminator: the other way, besides a null pointer, to pass no
    // float attributes.
    const float none[] = {0};
    int format = 0;
    unsigned count = 99;
    // The return value tells that the search ran, and count tells how many formats it found. A
    // driver without multisampling therefore still returns 1 here, with a count of 0, and the test
    // takes the fallback branch further down.
    EXPECT_EQ(choose(gl.dc, attributes, none, 1, &format, &count), 1);
    // An impossible sample count finds nothing rather than failing.
    int tooMany[sizeof attributes / sizeof attributes[0]];
    std::memcpy(tooMany, attributes, sizeof attributes);
    // Index 15 is the value that follows WGL_SAMPLES at index 14. A pair added ahead of it in the
    // list would move this index by two.
    tooMany[15] = 4096;
    int other = 0;
    // Starts at a value that is no valid answer, so a call that forgets to write the count fails
    // the check for 0.
    unsigned otherCount = 99;
    EXPECT_EQ(choose(gl.dc, tooMany, none, 1, &other, &otherCount), 1);
    EXPECT_EQ(otherCount, 0u);

    FrameWindow window;
    ASSERT_TRUE(window.create("Render", WS_OVERLAPPEDWINDOW, Rect{0, 0, 64, 64}));
    HDC dc = getDC(&window);
    PixelFormatDescriptor pfd{
        40, 1, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 32, 0, 16,
        0,  0};
    // Both branches end with a format set on dc, so the context code below serves either. With a
    // match the format must really have 4 samples; without one, multisampleAvailable(4) has to
    // give the same answer as the empty search, and the plain descriptor chooses the format.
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
    // Starts at -1, which neither expected value equals, so a query that writes nothing is
    // noticed.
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
    GLint viewport[4], scissor[4], blendSrc, blendDst, matrixMode, activeTexture, boundTexture,
        program;
    GLboolean blend, depthTest, cull, texture2D, scissorTest, lighting, colorMask[4];
    GLint unpackAlignment, polygonMode[2], texEnvMode;
    GLfloat projection[16], clearColor[4];
    // Compares raw bytes, padding included. The GLboolean members take 10 bytes and a GLint
    // follows, which leaves 2 bytes of padding in front of it, so equality is only meaningful for
    // objects that were zeroed as a whole before being filled, as snapshot() does. Floats are
    // compared bit for bit, which suits values that must come back untouched.
    bool operator==(const StateSnapshot &o) const {
        return std::memcmp(this, &o, sizeof *this) == 0;
    }
};

// Reads the live GL state into a zeroed struct. A field added to StateSnapshot needs its query
// here as well: without one it is 0 in both snapshots and compares equal whatever the UI pass does
// to it.
StateSnapshot snapshot() {
    StateSnapshot s;
    std::memset(&s, 0, sizeof s);
    glGetIntegerv(GL_VIEWPORT, s.viewport);
    glGetIntegerv(GL_SCISSOR_BOX, s.scissor);
    glGetIntegerv(GL_BLEND_SRC, &s.blendSrc);
    glGetIntegerv(GL_BLEND_DST, &s.blendDst);
    glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &s.activeTexture);
    // The texture binding, the GL_TEXTURE_2D switch and the environment mode belong to a texture
    // unit, so these queries see only the unit that is active when snapshot() is called.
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

// Builds a window with a menu and two text controls, gives GL an unusual state, swaps three times
// and compares the state before and after. The UI is drawn inside swapBuffers(), so no drawing
// call for it appears here.
TEST(PlatformGL, MenuAndTextControlsLeaveTheStateAsTheyFoundIt) {
    ASSERT_TRUE(startWindowSystem());
    FrameWindow window;
    ASSERT_TRUE(window.create("Render", WS_OVERLAPPEDWINDOW, Rect{0, 0, 320, 240}));
    std::unique_ptr<Menu> menu(new Menu);
    Menu *file = menu->appendPopup("&File");
    file->appendItem("E&xit", 100);
    // The window takes over the menu here, and the strip is cut from the height of the client
    // area: with a strip of 20 rows, 220 of the 240 would be left. The controls are placed from
    // clientRect(), so the menu has to be set before they are created.
    window.setMenu(std::move(menu));
    int strip = window.menuStripHeight();
    EXPECT_GT(strip, 0);
    EXPECT_EQ(window.clientRect().height(), 240 - strip);
    TextControl input, output;
    Rect c = window.clientRect();
    // The input line takes the lowest 24 rows of the client area, and the output takes the 150
    // rows directly above it, so the two share an edge without overlapping.
    ASSERT_TRUE(input.create(WS_CHILD | WS_BORDER, Rect{c.left, c.bottom - 24, c.right, c.bottom},
                             &window, 1000));
    ASSERT_TRUE(output.create(WS_CHILD | WS_BORDER | WS_VSCROLL | ES_READONLY | ES_MULTILINE,
                              Rect{c.left, c.bottom - 24 - 150, c.right, c.bottom - 24}, &window,
                              1001));
    // Neither control was created with WS_VISIBLE, so both have to be shown for the UI pass to
    // have them to draw.
    input.show(true);
    output.show(true);
    input.setFocus();
    input.setText("help");
    output.setText("line one\r\nline two");

    HDC dc = getDC(&window);
    PixelFormatDescriptor pfd{
        40, 1, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 32, 0, 16,
        0,  0};
    ASSERT_TRUE(setPixelFormat(dc, choosePixelFormat(dc, &pfd), &pfd));
    HGLRC context = createContext(dc);
    ASSERT_TRUE(makeCurrent(dc, context));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[3], 240 - strip); // the scene's viewport is the client area

    // A frame's own odd state.
    glViewport(3, 4, 100, 90);
    // Values away from the GL defaults are used, such as an unpack alignment of 1 instead of 4,
    // GL_LINE instead of GL_FILL and GL_PROJECTION instead of GL_MODELVIEW. A UI pass that put
    // back defaults, rather than what it found, would then show up in the comparison.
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
    auto activeTexture =
        reinterpret_cast<PFNGLACTIVETEXTUREPROC>(getProcAddress("glActiveTexture"));
    // Unit 2 gets a switch of its own and unit 1 is then left active. As snapshot() does not look
    // at unit 2, its switch is checked separately after the swaps.
    activeTexture(GL_TEXTURE2);
    glEnable(GL_TEXTURE_3D);
    activeTexture(GL_TEXTURE1);
    // glGetError() clears one recorded error with each call, so the loop runs until none is left.
    // The check after the swaps then speaks for the frames alone and not for the setup.
    while (glGetError() != GL_NO_ERROR) {
    }

    StateSnapshot before = snapshot();
    // More than one frame is drawn, so the later passes also run on whatever the first one created
    // or left behind.
    for (int frame = 0; frame < 3; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(swapBuffers(dc));
    }
    StateSnapshot after = snapshot();
    EXPECT_TRUE(before == after);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Equal snapshots would also result if the state had been lost before the first one was taken,
    // so two of the chosen values are checked directly.
    EXPECT_EQ(after.viewport[0], 3);
    EXPECT_EQ(after.activeTexture, GL_TEXTURE1);
    activeTexture(GL_TEXTURE2);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_3D));

    // The UI really drew: the menu strip's pixels differ from the clear colour.
    // The front buffer of this window reads back as zeros here, so the strip
    // is read from the back buffer, which llvmpipe's swap leaves holding the
    // frame it just showed.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    // Under the earlier colour mask this clear would leave green and alpha unwritten, and the
    // colour compared below would not be what a bare background holds.
    glClear(GL_COLOR_BUFFER_BIT);
    swapBuffers(dc);
    glReadBuffer(GL_BACK);
    unsigned char pixel[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom while the strip is at the top of the 240 rows. With a strip
    // of 20 it covers GL rows 220 to 239, and 240 - 10 = 230 lies in its middle.
    glReadPixels(100, 240 - strip / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The clear colour in bytes: 0.25 * 255 = 63.75 gives 64, 0.5 * 255 = 127.5 gives 128 and 0.75
    // * 255 = 191.25 gives 191. A failed read that left zeros would pass this check too, which is
    // why the sum is tested next.
    EXPECT_FALSE(pixel[0] == 64 && pixel[1] == 128 && pixel[2] == 191);
    EXPECT_GT(pixel[0] + pixel[1] + pixel[2], 0) << "nothing was read back";

    // The texture is deleted while its context is still current. The controls go before their
    // parent window, and the context is released before it is deleted.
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
    // Asking a second time must succeed too and leave the shared DC current. Unlike the tests with
    // a local GLTestContext, this one tears nothing down at its end.
    ASSERT_TRUE(openGLTestContext());
    EXPECT_EQ(currentDC(), glTestDC());
}

} // namespace

// ---- frame windows, messages, keys and text controls (these need a display too) ----

#include <vector>

#include "platform/event_injection.h"
#include "platform/virtual_keys.h"

namespace {

// One recorded handler call. What key and flags hold depends on the message: WM_SIZE puts the
// width and height there, and WM_COMMAND puts its id in key. The frame's own handlers leave
// controlId at 0, so another value marks a record that came through OnNotify().
struct Seen {
    unsigned message;
    unsigned key, flags;
    int controlId;
};

// Notes each call it overrides, in order of arrival, so that tests can check routing. The key,
// size and command handlers only record and do not call the base class; OnClose() does, because
// the window would otherwise stay open.
class RecordingFrame : public FrameWindow {
public:
    std::vector<Seen> seen;
    // Handed back through OnNotify()'s result. Any value but 0 keeps the message from the focused
    // control.
    LRESULT swallow = 0;
    TextControl *hideOnEscape = nullptr;
    int OnCreate() override {
        seen.push_back({WM_CREATE, 0, 0, 0});
        // A result of -1 makes create() fail. The call is recorded either way, as the entry is
        // added first.
        return failCreate ? -1 : 0;
    }
    void OnSize(unsigned, int cx, int cy) override {
        seen.push_back({WM_SIZE, unsigned(cx), unsigned(cy), 0});
    }
    void OnClose() override {
        seen.push_back({WM_CLOSE, 0, 0, 0});
        FrameWindow::OnClose();
    }
    void OnKeyDown(unsigned key, unsigned, unsigned flags) override {
        seen.push_back({WM_KEYDOWN, key, flags, 0});
    }
    void OnKeyUp(unsigned key, unsigned, unsigned flags) override {
        seen.push_back({WM_KEYUP, key, flags, 0});
    }
    void OnSysKeyDown(unsigned key, unsigned, unsigned flags) override {
        seen.push_back({WM_SYSKEYDOWN, key, flags, 0});
    }
    void OnCommand(int id) override { seen.push_back({WM_COMMAND, unsigned(id), 0, 0}); }
    // Runs before the focused control receives the message. The high word of lParam carries the
    // key flags, so the 0x4000 and 0x2000 bits sit in the same place as in the records of
    // OnKeyDown().
    void OnNotify(const MessageFilter &f, LRESULT *result) override {
        seen.push_back({f.msg, unsigned(f.wParam),
                        unsigned(HIWORD(static_cast<std::uintptr_t>(f.lParam))), f.controlId});
        if (hideOnEscape && f.msg == WM_KEYDOWN && f.wParam == VK_ESCAPE) hideOnEscape->show(false);
        *result = swallow;
    }
    bool failCreate = false;
};

// Handles messages until the queue is empty. Peeking leaves a message in place and pumpMessage()
// takes it out, so each round shortens the queue. A false result, which WM_QUIT gives, does not
// end the loop.
void pumpAll() {
    Message m{};
    while (peekMessage(&m)) {
        if (!pumpMessage(nullptr)) continue;
    }
}

TEST(PlatformWindows, CreateSendsCreateThenSizeAndCloseEndsWithQuit) {
    ASSERT_TRUE(startWindowSystem());
    clearMessageQueue();
    RecordingFrame *frame = new RecordingFrame;
    // The frame deletes itself once its window has gone, so it is allocated with new, and the
    // pointer must not be used after WM_CLOSE has been pumped.
    frame->autoDelete = true;
    ASSERT_TRUE(frame->create("Render", WS_OVERLAPPEDWINDOW, Rect{10, 20, 210, 170}));
    setMainWindow(frame);
    ASSERT_EQ(frame->seen.size(), 2u);
    EXPECT_EQ(frame->seen[0].message, unsigned(WM_CREATE));
    EXPECT_EQ(frame->seen[1].message, unsigned(WM_SIZE));
    // For WM_SIZE, key is the width, 210 - 10 = 200, and flags the height, 170 - 20 = 150.
    EXPECT_EQ(frame->seen[1].key, 200u);
    EXPECT_EQ(frame->seen[1].flags, 150u);
    Rect outer = frame->windowRect();
    EXPECT_EQ(outer.width(), 200);
    EXPECT_EQ(outer.height(), 150);
    Point p = frame->clientToScreen(Point{5, 6});
    // The client area starts at the corner windowRect() gives, with no border or title added, so
    // client point 5,6 lies just 5 and 6 further on.
    EXPECT_EQ(p.x, outer.left + 5);
    EXPECT_EQ(p.y, outer.top + 6);

    EXPECT_TRUE(frame->postMessage(WM_COMMAND, 101, 0));
    EXPECT_TRUE(frame->postMessage(WM_CLOSE));
    Message m{};
    ASSERT_TRUE(peekMessage(&m));
    EXPECT_EQ(m.message, unsigned(WM_COMMAND)); // peeking leaves it queued
    ASSERT_TRUE(pumpMessage(&m));
    EXPECT_EQ(frame->seen.back().message, unsigned(WM_COMMAND));
    EXPECT_EQ(frame->seen.back().key, 101u);
    ASSERT_TRUE(pumpMessage(&m));
    EXPECT_EQ(m.message, unsigned(WM_CLOSE));
    // The main window is gone (and deleted, as it owned itself); the quit message follows.
    EXPECT_EQ(mainWindow(), nullptr);
    // WM_QUIT makes pumpMessage() return false, yet the message is still written to m.
    EXPECT_FALSE(pumpMessage(&m));
    EXPECT_EQ(m.message, unsigned(WM_QUIT));
}

TEST(PlatformWindows, FailedCreateDestroysTheWindow) {
    ASSERT_TRUE(startWindowSystem());
    RecordingFrame frame;
    frame.failCreate = true;
    EXPECT_FALSE(frame.create("Render", WS_OVERLAPPEDWINDOW, Rect{0, 0, 100, 100}));
    EXPECT_FALSE(frame.isLive());
    EXPECT_FALSE(postMessage(&frame, WM_CLOSE)); // no window, nothing queued
}

// A frame whose first creation fails makes its window again (a refused
// full-screen mode goes on in a window): the object that owns itself is not
// deleted for the failure once it lives again, and stays the main window.
TEST(PlatformWindows, AWindowMadeAgainAfterAFailedCreateLivesOn) {
    ASSERT_TRUE(startWindowSystem());
    clearMessageQueue();
    RecordingFrame *frame = new RecordingFrame;
    frame->autoDelete = true;
    frame->failCreate = true;
    EXPECT_FALSE(frame->create("Render", WS_OVERLAPPEDWINDOW, Rect{0, 0, 100, 100}));
    frame->failCreate = false;
    ASSERT_TRUE(frame->create("Render", WS_OVERLAPPEDWINDOW, Rect{0, 0, 120, 90}));
    setMainWindow(frame);
    // Anything the failed creation left in the queue is handled here, so the checks on the frame
    // have to come after it.
    pumpAll();
    ASSERT_EQ(mainWindow(), frame);
    EXPECT_TRUE(frame->isLive());
    Message m{};
    // Passes when the queue is empty as well as when another message comes first; only a waiting
    // WM_QUIT fails it.
    EXPECT_FALSE(peekMessage(&m) && m.message == unsigned(WM_QUIT));
    EXPECT_TRUE(frame->postMessage(WM_CLOSE));
    pumpAll();
    EXPECT_EQ(mainWindow(), nullptr);
}

TEST(PlatformWindows, AFullScreenWindowHasTheSizeOfTheModeItShows) {
    ASSERT_TRUE(startWindowSystem());
    DisplayModeRecord mode{};
    ASSERT_TRUE(enumDisplayMode(0, &mode));
    // The mode is changed before the window is made, so the popup takes the mode's size over the
    // one asked for: in a 640 by 480 mode, a request for 320 by 240 gives 640 by 480.
    ASSERT_TRUE(changeDisplayMode(mode));
    FrameWindow window;
    // Asked for less than the mode: the window still covers the screen.
    ASSERT_TRUE(window.create("Render", WS_POPUP, Rect{0, 0, mode.width / 2, mode.height / 2}));
    const Rect outer = window.windowRect(), client = window.clientRect();
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    EXPECT_EQ(outer.width(), mode.width);
    EXPECT_EQ(outer.height(), mode.height);
    EXPECT_EQ(client.width(), mode.width);
    EXPECT_EQ(client.height(), mode.height);
    window.destroy();
    EXPECT_TRUE(restoreDesktopMode());
    EXPECT_FALSE(fullScreenModeActive(nullptr));
}

TEST(PlatformWindows, IdleMessages) {
    Message paint{nullptr, WM_PAINT, 0, 0};
    EXPECT_FALSE(isIdleMessage(paint));
    Message move{nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(7, 9)};
    // isIdleMessage() remembers the mouse position between calls, so the same message at 7,9
    // counts once and not again. The first check relies on no earlier call having ended at that
    // position.
    EXPECT_TRUE(isIdleMessage(move));
    EXPECT_FALSE(isIdleMessage(move)); // the mouse did not move
    Message key{nullptr, WM_KEYDOWN, 37, 1};
    EXPECT_TRUE(isIdleMessage(key));
}

class KeyRouting : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(startWindowSystem());
        clearMessageQueue();
        ASSERT_TRUE(frame.create("Keys", WS_OVERLAPPEDWINDOW, Rect{30, 40, 330, 290}));
        frame.show();
        pumpAll();
        // Creating and showing the frame records messages of its own. They are pumped and dropped
        // here, so index 0 in a test is the first key it injects.
        frame.seen.clear();
    }
    void TearDown() override {
        // This runs after tests that never created the control as well, so destroy() is also
        // called on one without a window. The control goes before its parent.
        input.destroy();
        frame.destroy();
        clearMessageQueue();
    }
    RecordingFrame frame;
    TextControl input;
};

TEST_F(KeyRouting, KeysArriveAsVirtualKeysWithTheirFlags) {
    injectKeyEvent(&frame, VK_LEFT, true);
    injectKeyEvent(&frame, VK_LEFT, true, true); // auto-repeat
    injectKeyEvent(&frame, VK_LEFT, false);
    injectKeyEvent(&frame, VK_F9, true);
    injectKeyEvent(&frame, VK_RETURN, true, false, INJECT_ALT);
    injectKeyEvent(&frame, VK_RETURN, true, true, INJECT_ALT);
    pumpAll();
    // Six events give six records. The third argument selects press or release and the fourth
    // marks a repeat. With INJECT_ALT a press arrives as WM_SYSKEYDOWN instead of WM_KEYDOWN.
    ASSERT_EQ(frame.seen.size(), 6u);
    EXPECT_EQ(frame.seen[0].message, unsigned(WM_KEYDOWN));
    EXPECT_EQ(frame.seen[0].key, 37u);
    EXPECT_EQ(frame.seen[0].flags & 0x4000u, 0u);
    EXPECT_EQ(frame.seen[1].flags & 0x4000u, 0x4000u); // already down
    EXPECT_EQ(frame.seen[2].message, unsigned(WM_KEYUP));
    EXPECT_EQ(frame.seen[3].key, 120u);
    EXPECT_EQ(frame.seen[4].message, unsigned(WM_SYSKEYDOWN));
    EXPECT_EQ(frame.seen[4].key, 13u);
    // The mask 0x6000 takes in both bits: 0x4000 for a key already down and 0x2000 for Alt. A
    // first press with Alt leaves 0x2000, and its repeat leaves 0x6000.
    EXPECT_EQ(frame.seen[4].flags & 0x6000u, 0x2000u); // Alt held, not a repeat
    EXPECT_EQ(frame.seen[5].flags & 0x6000u, 0x6000u);
}

// Alt+Enter pressed as the window is made again: its release goes with the
// old window, and SDL calls the next press of the key a repeat. Sooner than
// any keyboard repeats it, after a window went, it is a press anew; with no
// window gone, or held past the repeat delay, a repeat is a repeat.
TEST_F(KeyRouting, APressWhoseReleaseWentWithAWindowIsAPressAnew) {
    injectKeyEvent(&frame, VK_RETURN, true, false, INJECT_ALT);
    pumpAll(); // taken, and then the window is made again
    {
        // A second window comes and goes while frame stays alive, so it is the loss of any window
        // that counts, not just of the one receiving the keys.
        FrameWindow gone;
        ASSERT_TRUE(gone.create("Gone", WS_OVERLAPPEDWINDOW, Rect{0, 0, 100, 100}));
        gone.destroy();
    }
    injectKeyEvent(&frame, VK_RETURN, true, true, INJECT_ALT); // its release never came
    injectKeyEvent(&frame, VK_RETURN, true, true, INJECT_ALT); // held: a repeat
    pumpAll();
    ASSERT_EQ(frame.seen.size(), 3u);
    for (const auto &seen : frame.seen)
        EXPECT_EQ(seen.message, unsigned(WM_SYSKEYDOWN));
    EXPECT_EQ(frame.seen[0].flags & 0x6000u, 0x2000u);
    // This event was injected as a repeat, but the 0x4000 bit is cleared because a window has just
    // gone. That happens once: the next repeat keeps its bit and reads 0x6000.
    EXPECT_EQ(frame.seen[1].flags & 0x6000u, 0x2000u);
    EXPECT_EQ(frame.seen[2].flags & 0x6000u, 0x6000u);
}

TEST_F(KeyRouting, AFocusedControlGetsTheKeysAfterTheFrameSawThem) {
    ASSERT_TRUE(input.create(WS_CHILD | WS_BORDER, Rect{0, 200, 300, 224}, &frame, 1000));
    // The mask asks for key events to be offered to the parent's OnNotify() ahead of the control.
    input.setEventMask(ENM_KEYEVENTS);
    input.show(true);
    input.setFocus();
    injectKeyEvent(&frame, 'H', true);
    injectTextEvent(&frame, "h");
    injectKeyEvent(&frame, 'I', true);
    injectTextEvent(&frame, "i");
    injectKeyEvent(&frame, VK_BACK, true);
    injectKeyEvent(&frame, VK_RETURN, true);
    pumpAll();
    // The text goes from "h" to "hi", and the backspace takes it back to "h". Return adds nothing
    // to it.
    EXPECT_EQ(input.getText(), "h");
    // The frame's own handlers saw none of them; its filter saw each.
    for (const Seen &s : frame.seen)
        EXPECT_EQ(s.controlId, 1000); // every record came through the filter
    // The records follow the order of injection: H, its character, I, its character, backspace,
    // Return at index 5. The count is a lower bound, so further records may follow.
    ASSERT_GE(frame.seen.size(), 6u);
    EXPECT_EQ(frame.seen[0].key, unsigned('H'));
    EXPECT_EQ(frame.seen[1].message, unsigned(WM_CHAR));
    EXPECT_EQ(frame.seen[5].key, unsigned(VK_RETURN));

    // A swallowed key never reaches the control.
    frame.swallow = 1;
    injectKeyEvent(&frame, 'X', true);
    injectTextEvent(&frame, "x");
    pumpAll();
    EXPECT_EQ(input.getText(), "h");

    // The filter may hide the control; focus returns to the frame and keys go there.
    frame.swallow = 0;
    frame.hideOnEscape = &input;
    // Both keys are injected before any is pumped. Up can reach the frame only if hiding the
    // control moves the focus while Escape is still being handled.
    injectKeyEvent(&frame, VK_ESCAPE, true);
    injectKeyEvent(&frame, VK_UP, true);
    pumpAll();
    EXPECT_FALSE(input.isVisible());
    EXPECT_TRUE(frame.hasFocus());
    EXPECT_EQ(frame.seen.back().message, unsigned(WM_KEYDOWN));
    EXPECT_EQ(frame.seen.back().key, unsigned(VK_UP));
}

TEST(PlatformTextControl, LinesAndScrolling) {
    ASSERT_TRUE(startWindowSystem());
    FrameWindow frame;
    ASSERT_TRUE(frame.create("Render", WS_OVERLAPPEDWINDOW, Rect{0, 0, 300, 300}));
    TextControl output;
    ASSERT_TRUE(
        output.create(WS_CHILD | ES_READONLY | ES_MULTILINE, Rect{0, 0, 300, 202}, &frame, 1001));
    EXPECT_EQ(output.getLineCount(), 1);
    std::string log;
    for (int i = 0; i < 40; ++i)
        log += "\r\n> line " + std::to_string(i);
    output.setText(log.c_str());
    // Each of the 40 entries begins with a line break, so an empty line comes first and the total
    // is 41. None is long enough to wrap, so the row count is the same.
    EXPECT_EQ(output.getLineCount(), 41);
    EXPECT_EQ(output.getRowCount(), 41);
    EXPECT_EQ(output.getFirstVisibleRow(), 0);
    int shown = output.visibleRowCount();
    EXPECT_GE(shown, 14);
    // Asks to scroll by 41 - 0 - 15 = 26 rows. The control stops where its last row reaches the
    // bottom, at 41 - shown: with 14 rows shown that is 27 and the 26 stands, with 16 it is 25 and
    // cuts the scroll short.
    output.rowScroll(output.getRowCount() - output.getFirstVisibleRow() - 15);
    EXPECT_EQ(output.getFirstVisibleRow(), std::min(41 - 15, 41 - shown));
    output.rowScroll(-1000);
    EXPECT_EQ(output.getFirstVisibleRow(), 0);
    output.destroy();
    frame.destroy();
}

// Where a drawn frame has text: which rows of the control's row height hold
// lit pixels, and the columns the lit pixels span (client coordinates).
struct Ink {
    std::vector<bool> rows;
    // Both start outside any real column, so the first lit pixel replaces them. With no lit pixel
    // they stay put and would pass the edge checks; the rows are what reveals an empty frame.
    int left = 1 << 20, right = -1;
};

// Scans the whole window and not just the given area, so text drawn outside the control is found
// as well. The result describes the last frame shown, so it has to be called after a swap and with
// that context current.
Ink inkOf(const GLTestContext &gl, const Rect &area) {
    const int width = gl.window.clientRect().width(), height = gl.window.clientRect().height();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height) * 4);
    glReadBuffer(GL_BACK); // llvmpipe's swap leaves the frame it showed there
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Ink ink;
    ink.rows.assign(static_cast<std::size_t>((area.height() - 2 * TEXT_PADDING) / TEXT_ROW_HEIGHT),
                    false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // glReadPixels() delivers the bottom row first, while y counts from the top: in a
            // window 160 high, y = 0 is found in row 159 of the buffer.
            const unsigned char *p = &pixels[static_cast<std::size_t>((height - 1 - y) * width + x) * 4];
            if (p[0] < 128) continue; // the text is light on the dark control
            EXPECT_TRUE(area.contains(x, y)) << "lit outside the control at " << x << "," << y;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            // A row counts where every lower-case letter has ink, its middle
            // (descenders reach into the next row's top).
            const int offset = y - area.top - TEXT_PADDING, row = offset / TEXT_ROW_HEIGHT;
            // Pixels 4 to 9 of a row count. Above the first row the offset is negative; division
            // rounds -3 up to row 0, but the remainder stays -3 and fails this test, so ink in the
            // top padding is not taken for row 0.
            const bool middle = offset % TEXT_ROW_HEIGHT >= 4 && offset % TEXT_ROW_HEIGHT < 10;
            if (middle && row >= 0 && row < static_cast<int>(ink.rows.size()))
                ink.rows[static_cast<std::size_t>(row)] = true;
        }
    }
    return ink;
}

TEST(PlatformTextControl, ALongLineIsDrawnOnRowsWithinTheControlsEdges) {
    GLTestContext gl(320, 160);
    ASSERT_TRUE(gl.ok());
    // The height is two paddings and exactly 10 text rows, so inkOf() reports 10 rows for it.
    const Rect wide{10, 20, 310, 20 + 2 * TEXT_PADDING + 10 * TEXT_ROW_HEIGHT};
    TextControl output;
    ASSERT_TRUE(output.create(WS_CHILD | ES_READONLY | ES_MULTILINE, wide, &gl.window, 1001));
    output.show(true);
    std::string line;
    for (int i = 0; i < 8; ++i)
        line += "wrapped words ";
    output.setText(line.c_str());
    // Each width: every row the line takes is drawn, one under the other, and
    // no pixel reaches the control's padding at either edge.
    for (int right : {310, 160}) {
        const Rect area{wide.left, wide.top, right, wide.bottom};
        output.moveWindow(area);
        // Read after the move, because the new width decides where the text wraps. The line must
        // take more than one row, or no wrapping is tested, and must fit without scrolling, so
        // that row n of the text is row n of the ink.
        const int rows = output.getRowCount();
        ASSERT_GT(rows, 1) << right;
        ASSERT_LE(rows, output.visibleRowCount()) << right;
        // Black lies below the brightness at which inkOf() counts a pixel, so the window around
        // the control adds no ink.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(gl.swap());
        const Ink ink = inkOf(gl, area);
        for (int row = 0; row < static_cast<int>(ink.rows.size()); ++row)
            EXPECT_EQ(ink.rows[static_cast<std::size_t>(row)], row < rows)
                << "row " << row << " of " << rows << " at width " << area.width();
        EXPECT_GE(ink.left, area.left + TEXT_PADDING) << right;
        EXPECT_LT(ink.right, area.right - TEXT_PADDING) << right;
    }
    output.destroy();
}

} // namespace

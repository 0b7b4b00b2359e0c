// The OpenGL context of the main window: pixel format, context, extension
// entry points, initial state and the renderer.
#include "app/demo_app.h"

#include <algorithm>

#include "app/frame_run.h"
#include "platform/frame_window.h"
#include "platform/gl_binding.h"
#include "render/gl_extensions.h"
#include "render/gl_renderer.h"
#include "render/text_overlay.h"

namespace {

// Filled on the first InitGraphics only and reused by every later one.
platform::PixelFormatDescriptor classicDescriptor;
bool classicDescriptorFilled = false;

void fillClassicDescriptor(const PixelFormatRequest &request) {
    classicDescriptor = platform::PixelFormatDescriptor{};
    // The Win32 descriptor carries its own size in bytes, 40, and its structure version, 1.
    classicDescriptor.size = 40;
    classicDescriptor.version = 1;
    classicDescriptor.flags =
        platform::PFD_DRAW_TO_WINDOW | platform::PFD_SUPPORT_OPENGL | platform::PFD_DOUBLEBUFFER;
    classicDescriptor.pixelType = platform::PFD_TYPE_RGBA;
    // Only alpha decides the colour depth here: 8 alpha bits give 32, none give 24. The separate
    // red, green and blue counts go into InitGraphics's attribute list alone.
    classicDescriptor.colorBits = request.alpha > 0 ? 32 : 24;
    classicDescriptor.depthBits = static_cast<unsigned char>(request.depth);
    classicDescriptor.stencilBits = static_cast<unsigned char>(request.stencil);
    classicDescriptor.layerType = platform::PFD_MAIN_PLANE;
}

// Whether the driver multisamples shows only while some context is current,
// so a throw-away context on a hidden window loads the extensions.
void probeExtensions() {
    // Windows lets a window's pixel format be set only once, so the probe spends a window of its
    // own and leaves the main one free for the format chosen later.
    platform::FrameWindow probe;
    if (!probe.create("PFormat",
                      platform::WS_POPUP | platform::WS_DISABLED | platform::WS_CLIPSIBLINGS |
                          platform::WS_CLIPCHILDREN,
                      platform::Rect{0, 0, 10, 10}))
        return;
    HDC dc = platform::getDC(&probe);
    platform::setPixelFormat(dc, platform::choosePixelFormat(dc, &classicDescriptor),
                             &classicDescriptor);
    HGLRC context = platform::createContext(dc);
    if (context && platform::makeCurrent(dc, context))
        initExtensions(dc, platform::getProcAddress);
    // Teardown runs backwards: the context stops being current before it is deleted, and the
    // device context is released while its window still exists.
    platform::makeCurrent(nullptr, nullptr);
    if (context)
        platform::deleteContext(context);
    platform::releaseDC(&probe, dc);
    probe.closeWindow();
    probe.destroy();
}

} // namespace

bool DemoApp::InitGraphics(platform::FrameWindow *window, std::int32_t fsaaLevel, bool,
                           std::int32_t) {
    PixelFormatRequest request;
    // The request has no initial values, so an override of the hook has to fill in all six counts.
    GetPixelFormatRequest(request);
    if (!classicDescriptorFilled) {
        fillClassicDescriptor(request);
        classicDescriptorFilled = true;
    }
    deviceContext = platform::getDC(window);
    // Whether the driver multisamples is known only with a context current,
    // so the throw-away one is made only when multisampling is asked for; the
    // pixel-format entry points need none.
    if (fsaaLevel > 0)
        probeExtensions();
    else
        initWindowSystemExtensions(deviceContext, platform::getProcAddress);
    // Read only after the extension set-up above, which runs before this flag is consulted. A
    // level of 0 turns multisampling off whatever the driver offers.
    const bool multisample = WGL_ARB_multisample_supported && fsaaLevel > 0;
    // Name and value pairs, closed by a zero. The nine pairs here fill 18 entries, the multisample
    // pairs take 4 more and the terminator 1, so at most 23 of the 24 are used; another pair needs
    // a larger array.
    int attributes[24] = {
        platform::WGL_DRAW_TO_WINDOW_ARB, 1,
        platform::WGL_ACCELERATION_ARB, platform::WGL_FULL_ACCELERATION_ARB,
        platform::WGL_DOUBLE_BUFFER_ARB, 1,
        platform::WGL_RED_BITS_ARB, request.red,
        platform::WGL_GREEN_BITS_ARB, request.green,
        platform::WGL_BLUE_BITS_ARB, request.blue,
        platform::WGL_ALPHA_BITS_ARB, request.alpha,
        platform::WGL_DEPTH_BITS_ARB, request.depth,
        platform::WGL_STENCIL_BITS_ARB, request.stencil,
    };
    // The index just past the nine fixed pairs; it has to change with them.
    int n = 18;
    if (multisample) {
        attributes[n++] = platform::WGL_SAMPLE_BUFFERS_ARB;
        attributes[n++] = 1;
        attributes[n++] = platform::WGL_SAMPLES_ARB;
        attributes[n++] = fsaaLevel;
    }
    attributes[n] = 0;
    const float floatAttributes[1] = {0.0f};

    pixelFormat = 0;
    unsigned int count = 0;
    bool chosen = false;
    // The call can succeed and still match no format, so the count is checked as well. Otherwise
    // the classic descriptor picks the format below.
    if (WGL_ARB_pixel_format_supported && wglChoosePixelFormatARB)
        chosen = wglChoosePixelFormatARB(deviceContext, attributes, floatAttributes, 1,
                                                   &pixelFormat, &count) &&
                 count > 0;
    if (!chosen)
        pixelFormat = platform::choosePixelFormat(deviceContext, &classicDescriptor);

    // The order matters: a context takes on the pixel format its device context has when it is
    // created, and the entry points are looked up with that context current.
    platform::setPixelFormat(deviceContext, pixelFormat, &classicDescriptor);
    glContext = platform::createContext(deviceContext);
    platform::makeCurrent(deviceContext, glContext);
    // Loaded again even after a probe, because WGL entry points belong to the context that was
    // current when they were fetched.
    initExtensions(deviceContext, platform::getProcAddress);

    if (glContext) {
        // Rows of pixels are read as tightly packed. With OpenGL's default alignment of 4, a row
        // of five RGB pixels, 15 bytes, would be taken as 16 and the picture would shear.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glFrontFace(GL_CW);
        // OpenGL's default planes pass x and y through to S and T but give zero for R and Q. These
        // make R yield z and Q yield w, so all four coordinates come through. An eye plane is
        // transformed by the modelview matrix current at the call, which is still the identity in
        // this new context.
        const GLfloat planeR[4] = {0.0f, 0.0f, 1.0f, 0.0f};
        const GLfloat planeQ[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glTexGenfv(GL_R, GL_OBJECT_PLANE, planeR);
        glTexGenfv(GL_Q, GL_OBJECT_PLANE, planeQ);
        glTexGenfv(GL_R, GL_EYE_PLANE, planeR);
        glTexGenfv(GL_Q, GL_EYE_PLANE, planeQ);
        if (multisample)
            glEnable(GL_MULTISAMPLE_ARB);
    }
    // Owned by the application until ExitGraphics deletes it.
    renderer = new GLRenderer(deviceContext, glContext);
    return true;
}

void DemoApp::Present() {
    if (deviceContext)
        platform::swapBuffers(deviceContext);
}

bool DemoApp::ExitGraphics(platform::FrameWindow *window) {
    if (renderer) {
        // Comes first, while the context is still current, since deleting OpenGL objects needs
        // one. The pointers are cleared as each step finishes, so a second call finds nothing to
        // free.
        renderer->releaseAll();
        delete renderer;
        renderer = nullptr;
    }
    platform::makeCurrent(nullptr, nullptr);
    if (glContext)
        platform::deleteContext(glContext);
    glContext = nullptr;
    if (deviceContext)
        platform::releaseDC(window, deviceContext);
    deviceContext = nullptr;
    return true;
}

void DemoApp::OnResize(std::int32_t width, std::int32_t height) {
    if (glContext)
        glViewport(0, 0, width, height);
}

void DemoApp::SetSceneArea(std::int32_t width, std::int32_t height) {
    if (glContext)
        glViewport(0, 0, width, height);
}

bool DemoApp::DrawShownFrame() {
    // The closed panel costs one call.
    if (!ScenePanelOpen() || frameReadBack(*this))
        return DrawFrame();
    // The viewport stands for the whole client area here, so it must span that area when this is
    // called; it is put back after the frame for the drawing that follows.
    GLint client[4];
    glGetIntegerv(GL_VIEWPORT, client);
    // With a client area 1280 wide and a panel of 320, the scene gets 960 columns. At least one
    // column is kept, so the width never reaches zero.
    const int beside = std::max(1, client[2] - ScenePanelWidth(client[2]));
    SetSceneArea(beside, client[3]);
    const bool drawn = DrawFrame();
    SetSceneArea(client[2], client[3]);
    return drawn;
}

float DemoApp::SceneWidthShare() const {
    const platform::FrameWindow *window = platform::mainWindow();
    if (!window || !ScenePanelOpen())
        return 1.0f;
    const int width = window->clientRect().width();
    // An area without width counts as whole, which also avoids a division by zero. Otherwise 1280
    // across with a panel of 320 gives 960 / 1280 = 0.75.
    if (width <= 0)
        return 1.0f;
    return static_cast<float>(std::max(1, width - ScenePanelWidth(width))) /
           static_cast<float>(width);
}

void appendGLErrorName(String &out, std::uint32_t code) {
    switch (code) {
    case GL_INVALID_ENUM: out.append("GL_INVALID_ENUM"); break;
    case GL_INVALID_VALUE: out.append("GL_INVALID_VALUE"); break;
    case GL_INVALID_OPERATION: out.append("GL_INVALID_OPERATION"); break;
    case GL_STACK_OVERFLOW: out.append("GL_STACK_OVERFLOW"); break;
    case GL_STACK_UNDERFLOW: out.append("GL_STACK_UNDERFLOW"); break;
    case GL_OUT_OF_MEMORY: out.append("GL_OUT_OF_MEMORY"); break;
    // A code not listed is given in hexadecimal, so 0x0506 reads as 0x506.
    default: format(out, "Unknown error: 0x%X", static_cast<unsigned>(code)); break;
    }
}

void DemoApp::GetGLErrors(String &errors) {
    // Bounded: a lost context may keep reporting an error forever.
    for (int i = 0; i < 64; i++) {
        // Each call returns one recorded error and clears it, so the loop repeats until none is
        // left. Two errors read as GL_INVALID_ENUM,GL_INVALID_VALUE; no comma goes before the
        // first, even when the text already holds something.
        const GLenum code = glGetError();
        if (code == GL_NO_ERROR)
            break;
        if (i > 0)
            errors.append(",");
        appendGLErrorName(errors, code);
    }
}

void DemoApp::DrawText(const char *text, float x, float y, float charWidth, float charHeight) {
    // Left of an open panel, so no line runs on under it.
    drawText(text, x, y, charWidth, charHeight, SceneWidthShare());
}

// Render targets as framebuffer objects of the window's context. The
// framebuffer entry points are part of the libGL every target system ships,
// so they are called directly; create() refuses when the context lacks them.
#define GL_GLEXT_PROTOTYPES 1

#include "render/render_target.h"

#include <new>

#include "platform/gl_binding.h"
#include "render/gl_extensions.h"
#include "render/renderer.h"

namespace {

// The target drawing now, and what to return to afterwards.
RenderTarget *drawingTarget = nullptr;
GLint windowViewport[4] = {0, 0, 0, 0};

bool hasFramebufferObjects() {
    const char *extensions = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
    return isExtensionSupported(extensions, "GL_ARB_framebuffer_object");
}

// Runs `body` with `framebuffer` bound, then rebinds what was bound before.
template <typename F> void withFramebuffer(GLuint framebuffer, F body) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    body();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

GLenum textureBinding(GLenum target) {
    return target == GL_TEXTURE_CUBE_MAP_ARB ? GL_TEXTURE_BINDING_CUBE_MAP_ARB
                                             : GL_TEXTURE_BINDING_2D;
}

} // namespace

GLenum renderTargetInternalFormat(std::int32_t format) {
    if (format >= 7 && format <= 9)
        return GL_RGBA32F_ARB;
    if (format >= 4)
        return GL_RGBA16F_ARB; // also the smallest float format for codes past 9
    if (format >= 1 && format <= 3)
        return GL_RGBA16;
    return GL_RGBA8;
}

RenderTarget::RenderTarget()
    : width(0), height(0), texture(0), framebuffer(0), hdc(nullptr), hglrc(nullptr),
      depthBuffer(0), target(GL_TEXTURE_2D), cubeFace(0), mipmaps(false) {}

RenderTarget::~RenderTarget() {
    if (drawingTarget == this)
        drawingTarget = nullptr;
}

bool RenderTarget::bindTexImage() {
    // The texture is bound on the active unit: rebuild its chain from level 0.
    if (mipmaps && texture != 0)
        glGenerateMipmap(target);
    return texture != 0;
}

bool RenderTarget::releaseTexImage() { return texture != 0; }

bool RenderTarget::create(std::int32_t w, std::int32_t h, bool withMipMaps, bool cubeMap,
                          std::int32_t format) {
    if (w < 1 || h < 1 || !hasFramebufferObjects())
        return false;
    // Like a pbuffer asked for the largest size: take less when the driver
    // cannot give all of it. Cube faces are square.
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    width = w < largest ? w : largest;
    height = h < largest ? h : largest;
    if (cubeMap)
        width = height = width < height ? width : height;
    mipmaps = withMipMaps;
    target = cubeMap ? GL_TEXTURE_CUBE_MAP_ARB : GL_TEXTURE_2D;
    cubeFace = 0;
    // Drawing into the target needs the context it lives in.
    hdc = platform::currentDC();
    hglrc = platform::currentContext();

    const GLenum internal = renderTargetInternalFormat(format);
    const GLenum type = format >= 4 ? GL_FLOAT : GL_UNSIGNED_BYTE;
    GLint previousTexture = 0;
    glGetIntegerv(textureBinding(target), &previousTexture);
    glGenTextures(1, &texture);
    glBindTexture(target, texture);
    for (int face = 0; face < (cubeMap ? 6 : 1); ++face) {
        GLenum faceTarget = cubeMap ? GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + face : GL_TEXTURE_2D;
        glTexImage2D(faceTarget, 0, static_cast<GLint>(internal), width, height, 0, GL_RGBA, type,
                     nullptr);
    }
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (mipmaps)
        glGenerateMipmap(target); // a complete chain before anything is drawn
    glBindTexture(target, static_cast<GLuint>(previousTexture));

    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    glGenFramebuffers(1, &framebuffer);
    GLenum status = 0;
    withFramebuffer(framebuffer, [&] {
        GLenum attach = cubeMap ? GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB : GL_TEXTURE_2D;
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, attach, texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  depthBuffer);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    });
    return status == GL_FRAMEBUFFER_COMPLETE;
}

bool RenderTarget::destroy() {
    if (drawingTarget == this)
        leaveRenderTarget();
    if (framebuffer != 0)
        glDeleteFramebuffers(1, &framebuffer);
    if (depthBuffer != 0)
        glDeleteRenderbuffers(1, &depthBuffer);
    framebuffer = 0;
    depthBuffer = 0;
    return true;
}

bool RenderTarget::makeCurrent() {
    if (framebuffer == 0)
        return false;
    if (hglrc && platform::currentContext() != hglrc)
        platform::makeCurrent(hdc, hglrc);
    if (!drawingTarget)
        glGetIntegerv(GL_VIEWPORT, windowViewport);
    drawingTarget = this;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    return true;
}

bool RenderTarget::endRendering() { return true; }

bool RenderTarget::isLost() {
    if (framebuffer == 0)
        return true;
    GLenum status = 0;
    withFramebuffer(framebuffer, [&] { status = glCheckFramebufferStatus(GL_FRAMEBUFFER); });
    return status != GL_FRAMEBUFFER_COMPLETE;
}

bool RenderTarget::setCubeFace(std::int32_t face) {
    if (target != GL_TEXTURE_CUBE_MAP_ARB || face < 0 || face > 5 || framebuffer == 0)
        return false;
    withFramebuffer(framebuffer, [&] {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                               GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + static_cast<GLenum>(face),
                               texture, 0);
    });
    cubeFace = face;
    return true;
}

void leaveRenderTarget() {
    if (!drawingTarget)
        return;
    drawingTarget = nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(windowViewport[0], windowViewport[1], windowViewport[2], windowViewport[3]);
}

std::int32_t Renderer::addRenderTarget(std::int32_t width, std::int32_t height, bool mipmaps,
                                       bool cubeMap, std::int32_t format) {
    Texture record = {};
    record.type = cubeMap ? TEXTURE_CUBEMAP : TEXTURE_2D;
    record.clampS = record.clampT = true;
    record.isRenderTarget = true;
    createTexture(record);
    RenderTarget *target = record.renderTarget();
    if (!target)
        return -1;
    const bool made = target->create(width, height, mipmaps, cubeMap, format);
    // One name for both: the entry is in use and is deleted once, with the entry.
    record.id = target->texture;
    if (!made || record.id == 0) {
        destroyTexture(record);
        return -1;
    }
    return insertTexture(record);
}

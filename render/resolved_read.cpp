// The framebuffer entry points are part of the libGL every target system
// ships, so they are called directly where the context names them.
#define GL_GLEXT_PROTOTYPES 1

#include "render/resolved_read.h"

#include "render/gl_extensions.h"
#include "render/gl_types.h"

namespace {

bool multisampledWindow() {
    GLint read = 0, draw = 0, sampleBuffers = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    if (read != 0 || draw != 0) return false;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (sampleBuffers == 0) return false;
    const char *extensions = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
    return extensions && isExtensionSupported(extensions, "GL_ARB_framebuffer_object");
}

} // namespace

ResolvedRead::ResolvedRead(int width, int height) {
    if (width <= 0 || height <= 0 || !multisampledWindow()) return;
    GLint renderbufferBinding = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbufferBinding);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbufferBinding));
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // Only the scissor test acts on a blit.
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (complete) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        return;
    }
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
    framebuffer = colour = 0;
}

ResolvedRead::~ResolvedRead() {
    if (!framebuffer) return;
    // A read into a pixel buffer already took the copy's pixels: deleting it
    // now leaves that read as it was made.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
}

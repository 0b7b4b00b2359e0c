/*
 * Copies the drawn frame to memory in two steps that share one FrameReadBack: the start queues a
 * read into a pixel buffer, or reads at once where there are none, and the take hands the pixels
 * over once. A new start drops pixels not yet taken. The pixel buffer is kept between frames until
 * release.
 */
#include "render/frame_read_back.h"

#include <cstddef>
#include <cstring>

#include "image/image.h"
#include "render/gl_extensions.h"
#include "render/gl_types.h"
#include "render/resolved_read.h"
#include "render/screenshot.h"

namespace {

// Asked once and remembered, so the first call already needs a current context and loaded entry
// points.
bool pixelBuffersWork() {
    static int known = -1;
    if (known < 0) {
        const char *extensions = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
        known = extensions && isExtensionSupported(extensions, "GL_ARB_pixel_buffer_object") &&
                glGenBuffersARB && glBindBufferARB && glBufferDataARB && glMapBufferARB &&
                glUnmapBufferARB && glDeleteBuffersARB;
    }
    return known == 1;
}

// Widened before multiplying, so the product isn't an int: 1920 by 1080 gives 8294400.
std::size_t bytesOf(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

} // namespace

bool startFrameReadBack(FrameReadBack &r, int width, int height) {
    imageFree(r.pixels);
    r.pixels = nullptr;
    r.started = false;
    if (width <= 0 || height <= 0 || !isImageSizeAllowed(width, height)) return false;
    if (!pixelBuffersWork()) {
        r.pixels = readFramePixelsBGRA(width, height);
        r.width = width;
        r.height = height;
        return r.started = r.pixels != nullptr;
    }
    if (!r.buffer) glGenBuffersARB(1, &r.buffer);
    glBindBufferARB(GL_PIXEL_PACK_BUFFER_ARB, r.buffer);
    // Storage is made again only when the size changes; release zeroes the size, so a new buffer
    // gets its own.
    if (r.width != width || r.height != height)
        glBufferDataARB(GL_PIXEL_PACK_BUFFER_ARB, static_cast<GLsizeiptrARB>(bytesOf(width, height)),
                        nullptr, GL_STREAM_READ_ARB);
    r.width = width;
    r.height = height;
    {
        const ResolvedRead resolved(width, height);
        // With a pack buffer bound, the null pointer means offset 0 in it.
        glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    }
    glBindBufferARB(GL_PIXEL_PACK_BUFFER_ARB, 0);
    return r.started = true;
}

unsigned char *takeFrameReadBack(FrameReadBack &r) {
    if (!r.started) return nullptr;
    r.started = false;
    if (r.pixels) {
        unsigned char *pixels = r.pixels;
        // The caller owns them now; a pointer left here would be freed by the next start.
        r.pixels = nullptr;
        return pixels;
    }
    unsigned char *pixels = imageAlloc(bytesOf(r.width, r.height));
    glBindBufferARB(GL_PIXEL_PACK_BUFFER_ARB, r.buffer);
    const void *mapped = pixels ? glMapBufferARB(GL_PIXEL_PACK_BUFFER_ARB, GL_READ_ONLY_ARB) : nullptr;
    if (mapped) {
        std::memcpy(pixels, mapped, bytesOf(r.width, r.height));
        glUnmapBufferARB(GL_PIXEL_PACK_BUFFER_ARB);
    } else {
        imageFree(pixels);
        pixels = nullptr;
    }
    glBindBufferARB(GL_PIXEL_PACK_BUFFER_ARB, 0);
    return pixels;
}

void releaseFrameReadBack(FrameReadBack &r) {
    imageFree(r.pixels);
    r.pixels = nullptr;
    if (r.buffer && pixelBuffersWork()) glDeleteBuffersARB(1, &r.buffer);
    r.buffer = 0;
    r.width = r.height = 0;
    r.started = false;
}

#include "render/screenshot.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "platform/paths.h"
#include "image/image.h"
#include "image/pixel_format.h"
#include "render/gl_types.h"

namespace {

int pending = 0;

} // namespace

bool findFreeScreenshotPath(const char *folder, char *path, std::size_t size) {
    static const char name[] = "/ScreenShot00.png";
    const std::size_t folderLength = std::strlen(folder);
    if (folderLength + sizeof name > size)
        return false;
    std::memcpy(path, folder, folderLength);
    std::memcpy(path + folderLength, name, sizeof name);
    char *digits = path + folderLength + 11;
    for (int n = 0; n < 100; n++) {
        digits[0] = static_cast<char>('0' + n / 10);
        digits[1] = static_cast<char>('0' + n % 10);
        // Any entry of the name is taken; opening one to find out would
        // block for ever on a named pipe.
        struct stat entry;
        if (lstat(path, &entry) != 0)
            return true;
    }
    return false;
}

bool saveScreenshot(const char *path, int width, int height) {
    if (width <= 0 || height <= 0 || !isImageSizeAllowed(width, height))
        return false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    const std::size_t bytes = rowBytes * static_cast<std::size_t>(height);
    unsigned char *read = imageAlloc(bytes);
    unsigned char *flipped = imageAlloc(bytes);
    if (!read || !flipped) {
        imageFree(read);
        imageFree(flipped);
        return false;
    }
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, read);
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    // OpenGL delivers the bottom row first; images keep the top row first.
    for (int k = 0; k < height; k++)
        std::memcpy(flipped + rowBytes * k, read + rowBytes * (height - 1 - k), rowBytes);
    imageFree(read);

    Image image;
    image.setPixels(flipped, width, height, FORMAT_RGB8, true, false);
    return image.saveImage(path, true, 75);
}

bool takeScreenshot(const char *folder, int width, int height) {
    char path[platform::PATH_LIMIT];
    if (!findFreeScreenshotPath(folder, path, sizeof path))
        return false;
    return saveScreenshot(path, width, height);
}

void requestScreenshot() { pending++; }

int pendingScreenshots() { return pending; }

int takePendingScreenshots(const char *folder, int width, int height) {
    int saved = 0;
    for (; pending > 0; pending--) {
        if (takeScreenshot(folder, width, height))
            saved++;
    }
    return saved;
}

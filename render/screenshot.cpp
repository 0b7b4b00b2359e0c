#include "render/screenshot.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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

unsigned char *readFramePixels(int width, int height) {
    if (width <= 0 || height <= 0 || !isImageSizeAllowed(width, height))
        return nullptr;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    const std::size_t bytes = rowBytes * static_cast<std::size_t>(height);
    unsigned char *read = imageAlloc(bytes);
    unsigned char *flipped = imageAlloc(bytes);
    if (!read || !flipped) {
        imageFree(read);
        imageFree(flipped);
        return nullptr;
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
    return flipped;
}

bool saveScreenshot(const char *path, int width, int height) {
    unsigned char *pixels = readFramePixels(width, height);
    if (!pixels)
        return false;
    Image image;
    image.setPixels(pixels, width, height, FORMAT_RGB8, true, false);
    return image.saveImage(path, true, 75);
}

bool takeScreenshot(const char *folder, int width, int height) {
    char path[platform::PATH_LIMIT];
    return takeScreenshotTo(folder, width, height, path, sizeof path) == ScreenshotOutcome::SAVED;
}

ScreenshotOutcome takeScreenshotTo(const char *folder, int width, int height, char *path,
                                   std::size_t size) {
    path[0] = '\0';
    if (access(folder, W_OK) != 0)
        return ScreenshotOutcome::FOLDER_NOT_WRITABLE;
    if (!findFreeScreenshotPath(folder, path, size))
        return std::strlen(folder) + sizeof "/ScreenShot00.png" > size ? ScreenshotOutcome::NOT_SAVED
                                                                       : ScreenshotOutcome::ALL_NAMES_TAKEN;
    return saveScreenshot(path, width, height) ? ScreenshotOutcome::SAVED : ScreenshotOutcome::NOT_SAVED;
}

void describeScreenshotOutcome(ScreenshotOutcome outcome, const char *folder, const char *path,
                               char *text, std::size_t size) {
    switch (outcome) {
    case ScreenshotOutcome::SAVED:
        std::snprintf(text, size, "Screenshot saved: %s", path);
        break;
    case ScreenshotOutcome::ALL_NAMES_TAKEN:
        std::snprintf(text, size, "No screenshot: ScreenShot00 to 99.png all exist in %s", folder);
        break;
    case ScreenshotOutcome::FOLDER_NOT_WRITABLE:
        std::snprintf(text, size, "No screenshot: cannot write into %s", folder);
        break;
    case ScreenshotOutcome::NOT_SAVED:
        std::snprintf(text, size, "No screenshot: %s could not be written", path[0] ? path : folder);
        break;
    }
}

void requestScreenshot() { pending++; }

int pendingScreenshots() { return pending; }

int takePendingScreenshots(const char *folder, int width, int height, char *note,
                           std::size_t noteSize) {
    int saved = 0;
    char path[platform::PATH_LIMIT];
    for (; pending > 0; pending--) {
        const ScreenshotOutcome outcome = takeScreenshotTo(folder, width, height, path, sizeof path);
        if (outcome == ScreenshotOutcome::SAVED)
            saved++;
        if (note && noteSize > 0)
            describeScreenshotOutcome(outcome, folder, path, note, noteSize);
    }
    return saved;
}

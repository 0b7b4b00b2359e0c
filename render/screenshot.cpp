/*
 * Turns the frame in the read buffer into numbered PNG files, or hands its raw pixels to a caller.
 * Requests raise a counter that takePendingScreenshots() works off after a frame is drawn, with
 * the GL context current. For each picture, takeScreenshotTo() looks up a free name, saves the
 * pixels to a temporary file and lets claimScreenshotName() give that file its final name. The
 * name found first is just a starting point, since another program may take it during the save.
 */
#include "render/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/file_replace.h"
#include "platform/paths.h"
#include "image/image.h"
#include "image/pixel_format.h"
#include "render/gl_types.h"
#include "render/resolved_read.h"

namespace {

int pending = 0;

const char SCREENSHOT_NAME[] = "ScreenShot00.png";
// "ScreenShot" has 10 letters, so the digits sit at 10 and 11 of the 16 characters.
const std::size_t DIGITS_AT = 10;

bool isScreenshotName(const std::string &name) {
    if (name.size() != sizeof SCREENSHOT_NAME - 1) return false;
    for (std::size_t i = 0; i < name.size(); i++) {
        const bool digit = i == DIGITS_AT || i == DIGITS_AT + 1;
        if (digit ? name[i] < '0' || name[i] > '9' : name[i] != SCREENSHOT_NAME[i]) return false;
    }
    return true;
}

// A screenshot's own temporaries, and those of the writer it saved them
// with (".ScreenShot07.png.sf-tmp.Ab3xYz" as a target's name).
bool isScreenshotTemporaryStem(const std::string &stem) {
    std::string inner;
    return isScreenshotName(stem) ||
           (stemOfTemporary(stem.c_str(), &inner) && isScreenshotName(inner));
}

// Puts file at path only when nothing has that name; false with errno set.
bool putAtFreeName(const char *file, const char *path) {
    // link() tests and creates the name in one step, failing with EEXIST if it is in use, so
    // nothing is overwritten. On success the file has both names until the caller removes the old
    // one.
    if (link(file, path) == 0) return true;
    if (errno == EEXIST) return false;
    // A file system without links: the name checked, then renamed to.
    struct stat entry;
    if (errno != EPERM && errno != ENOSYS && errno != EMLINK) return false;
    // rename() would replace an existing file, hence the test. lstat() does not follow symbolic
    // links, so a dangling one counts as taken. The caller reads EEXIST as a reason to try the
    // next number.
    if (lstat(path, &entry) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(file, path) == 0;
}

} // namespace

bool findFreeScreenshotPath(const char *folder, char *path, std::size_t size) {
    static const char name[] = "/ScreenShot00.png";
    const std::size_t folderLength = std::strlen(folder);
    // sizeof name is 18 with the terminator, so the folder /tmp needs a size of at least 22.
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
        // Whatever makes lstat() fail counts as free, even a missing folder; the later write has
        // to report that.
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
    unsigned char *pixels = imageAlloc(bytes);
    unsigned char *row = imageAlloc(rowBytes);
    if (!pixels || !row) {
        imageFree(pixels);
        imageFree(row);
        return nullptr;
    }
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // The buffer has no room for row padding. With an alignment of 4, a row of 5 pixels would take
    // 16 bytes instead of 15, and later rows would drift past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    {
        // The braces end the resolved copy's life right after the read. No pixel pack buffer may
        // be bound, or OpenGL would take pixels as an offset into it.
        const ResolvedRead resolved(width, height);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    // OpenGL delivers the bottom row first; images keep the top row first.
    // Turned in place: a second frame-sized buffer costs more in page faults
    // than the copy.
    for (int k = 0; k < height / 2; k++) {
        // With 5 rows, k is 0 and then 1: rows 0 and 4 change places, then 1 and 3, and the middle
        // one stays.
        unsigned char *top = pixels + rowBytes * k;
        unsigned char *bottom = pixels + rowBytes * (height - 1 - k);
        std::memcpy(row, top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row, rowBytes);
    }
    imageFree(row);
    return pixels;
}

unsigned char *readFramePixelsBGRA(int width, int height) {
    if (width <= 0 || height <= 0 || !isImageSizeAllowed(width, height))
        return nullptr;
    // Rows of four-byte pixels are multiples of 4, so the default pack alignment adds no padding:
    // 5 pixels give 20 bytes.
    unsigned char *pixels =
        imageAlloc(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (!pixels)
        return nullptr;
    {
        const ResolvedRead resolved(width, height);
        glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    }
    return pixels;
}

bool saveScreenshot(const char *path, int width, int height) {
    unsigned char *pixels = readFramePixels(width, height);
    if (!pixels)
        return false;
    Image image;
    image.setPixels(pixels, width, height, FORMAT_RGB8, true, false);
    return image.savePNG(path, true);
}

bool takeScreenshot(const char *folder, int width, int height) {
    char path[platform::PATH_LIMIT];
    return takeScreenshotTo(folder, width, height, path, sizeof path) == ScreenshotOutcome::SAVED;
}

ScreenshotOutcome claimScreenshotName(const char *file, char *path) {
    const std::size_t length = std::strlen(path);
    // Counted from the end, so path must already finish with a screenshot name. For
    // /tmp/ScreenShot07.png that is 21 - 16 + 10 = 15, and the search starts at 7.
    char *digits = path + length - (sizeof SCREENSHOT_NAME - 1) + DIGITS_AT;
    for (int n = (digits[0] - '0') * 10 + (digits[1] - '0'); n < 100; n++) {
        digits[0] = static_cast<char>('0' + n / 10);
        digits[1] = static_cast<char>('0' + n % 10);
        if (putAtFreeName(file, path)) {
            unlink(file);
            return ScreenshotOutcome::SAVED;
        }
        if (errno != EEXIST) break;
    }
    // Read before unlink(), which may change errno. When 99 is taken too, the loop ends with
    // EEXIST still set, which tells a full folder from a failed write.
    const bool taken = errno == EEXIST;
    unlink(file);
    return taken ? ScreenshotOutcome::ALL_NAMES_TAKEN : ScreenshotOutcome::NOT_SAVED;
}

ScreenshotOutcome takeScreenshotTo(const char *folder, int width, int height, char *path,
                                   std::size_t size) {
    // Emptied first so that an early return leaves a valid string; describeScreenshotOutcome()
    // names the folder when path is empty.
    path[0] = '\0';
    if (!folder[0] || access(folder, W_OK) != 0)
        return ScreenshotOutcome::FOLDER_NOT_WRITABLE;
    removeStaleReplacementsIn(folder, isScreenshotTemporaryStem);
    // One false covers two failures, so the length test is repeated to tell a path that is too
    // long from a full folder.
    if (!findFreeScreenshotPath(folder, path, size))
        return std::strlen(folder) + sizeof "/ScreenShot00.png" > size ? ScreenshotOutcome::NOT_SAVED
                                                                       : ScreenshotOutcome::ALL_NAMES_TAKEN;
    // Written under a name of its own, then claimed: another program saving
    // at the same moment takes the next free name, never this one.
    const std::string file = unusedTemporaryPath(path);
    if (file.empty() || !saveScreenshot(file.c_str(), width, height)) {
        if (!file.empty()) unlink(file.c_str());
        return ScreenshotOutcome::NOT_SAVED;
    }
    return claimScreenshotName(file.c_str(), path);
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
        if (!folder[0])
            std::snprintf(text, size, "No screenshot: there is no home folder to save it in");
        else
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
    // The count drops even when a save fails, so a full folder is not tried again on each frame.
    // Two requests give two files of the same frame.
    for (; pending > 0; pending--) {
        const ScreenshotOutcome outcome = takeScreenshotTo(folder, width, height, path, sizeof path);
        if (outcome == ScreenshotOutcome::SAVED)
            saved++;
        if (note && noteSize > 0)
            describeScreenshotOutcome(outcome, folder, path, note, noteSize);
    }
    return saved;
}

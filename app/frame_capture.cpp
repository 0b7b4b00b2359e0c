#include "app/frame_capture.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "image/image.h"
#include "image/pixel_format.h"
#include "platform/paths.h"

namespace {

// zlib's fastest level: a capture of many frames is worth twice the speed
// for a fifth more bytes; a screenshot keeps the default.
constexpr int CAPTURE_COMPRESSION = 1;

// PNG compression is what a capture waits on (some 30 ms of a core for an
// 800 x 600 frame): a writer on each core but the loop's keeps up with it.
unsigned captureWriterCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 8u);
}

bool writeFramePng(const std::string &folder, const CapturedFrame &frame, std::string &failure) {
    const std::string path = captureFramePath(folder, frame.index);
    // The image only lends the pixels: the writers free them.
    Image image;
    image.setPixels(frame.pixels, frame.width, frame.height, FORMAT_RGB8, false, false);
    errno = 0;
    if (image.savePNG(path.c_str(), true, CAPTURE_COMPRESSION)) return true;
    const int error = errno;
    failure = path + " could not be written" +
              (error ? std::string(": ") + std::strerror(error) : std::string());
    return false;
}

} // namespace

std::string captureFramePath(const std::string &folder, std::int64_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame%06lld.png", static_cast<long long>(index));
    return folder + name;
}

std::string captureFolderFault(const std::string &folder) {
    struct stat info;
    if (stat(folder.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode)) return folder + " is not a folder";
        if (access(folder.c_str(), W_OK | X_OK) != 0)
            return "cannot write into " + folder + ": " + std::strerror(errno);
        return std::string();
    }
    if (errno != ENOENT) return folder + ": " + std::strerror(errno);
    // Made at the start of the run: the nearest folder that exists must take it.
    std::string parent = platform::folderOfPath(folder);
    while (!parent.empty() && stat(parent.c_str(), &info) != 0)
        parent = platform::folderOfPath(parent);
    if (parent.empty()) parent = ".";
    if (!S_ISDIR(info.st_mode) || access(parent.c_str(), W_OK | X_OK) != 0)
        return "cannot make " + folder + ": " + parent + " cannot be written";
    return std::string();
}

bool makeCaptureFolder(const std::string &folder) {
    if (platform::makeFolders(folder)) return true;
    std::fprintf(stderr, "shadowfog: cannot make %s: %s\n", folder.c_str(), std::strerror(errno));
    return false;
}

void startFrameCapture(FrameWriters &writers, const std::string &folder) {
    writers.start([folder](const CapturedFrame &frame,
                           std::string &failure) { return writeFramePng(folder, frame, failure); },
                  captureWriterCount());
}

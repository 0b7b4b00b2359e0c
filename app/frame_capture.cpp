#include "app/frame_capture.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <sched.h>
#include <unistd.h>

#include "image/image.h"
#include "platform/paths.h"

namespace {

// A frame takes a writer some 3 ms of a core at 800 x 600 and 13 ms at
// 1920 x 1080, against one frame of the flight: a few writers keep up, and
// more would only take cores from the driver, which draws with a thread on
// each core the process may use.
unsigned captureWriterCount() {
    cpu_set_t usable;
    const int cores = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 1;
    return static_cast<unsigned>(std::clamp(cores - 1, 1, 4));
}

bool writeFramePng(const std::string &folder, const CapturedFrame &frame, std::string &failure) {
    const std::string path = captureFramePath(folder, frame.index);
    errno = 0;
    if (saveReadBackPNG(path.c_str(), frame.pixels, frame.width, frame.height)) return true;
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

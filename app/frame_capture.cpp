#include "app/frame_capture.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <sched.h>
#include <unistd.h>

#include "app/program_identity.h"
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

// The names captureFramePath gives: "frame", six digits or more, ".png".
bool isFrameName(const char *name) {
    if (std::strncmp(name, "frame", 5) != 0) return false;
    const char *digits = name + 5;
    std::size_t n = 0;
    while (digits[n] >= '0' && digits[n] <= '9')
        n++;
    return n >= 6 && std::strcmp(digits + n, ".png") == 0;
}

} // namespace

std::string captureFramePath(const std::string &folder, std::int64_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame%06lld.png", static_cast<long long>(index));
    return folder + name;
}

std::string captureFolderFault(const std::string &folder) {
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 && errno == ENOENT && lstat(folder.c_str(), &info) == 0)
        return folder + " is a symbolic link to a folder that does not exist";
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

std::vector<std::string> earlierCaptureFrames(const std::string &folder) {
    std::vector<std::string> frames;
    DIR *dir = opendir(folder.c_str());
    if (!dir) return frames;
    while (const dirent *entry = readdir(dir))
        if (isFrameName(entry->d_name)) frames.push_back(folder + "/" + entry->d_name);
    closedir(dir);
    std::sort(frames.begin(), frames.end());
    return frames;
}

bool makeCaptureFolder(const std::string &folder, bool overwrite) {
    if (!platform::makeFolders(folder)) {
        std::fprintf(stderr, "%s: cannot make %s: %s\n", programName(), folder.c_str(),
                     std::strerror(errno));
        return false;
    }
    const std::vector<std::string> earlier = earlierCaptureFrames(folder);
    if (earlier.empty()) return true;
    if (!overwrite) {
        // Frames of two captures mixed, of other sizes, with no word: never.
        std::fprintf(stderr,
                     "%s: %s already holds %zu frame%s of an earlier capture "
                     "(--overwrite removes them first)\n",
                     programName(), folder.c_str(), earlier.size(), earlier.size() == 1 ? "" : "s");
        return false;
    }
    for (const std::string &frame : earlier)
        if (unlink(frame.c_str()) != 0 && errno != ENOENT) {
            std::fprintf(stderr, "%s: cannot remove %s: %s\n", programName(), frame.c_str(),
                         std::strerror(errno));
            return false;
        }
    return true;
}

void startFrameCapture(FrameWriters &writers, const std::string &folder,
                       std::atomic<std::int64_t> *written) {
    writers.start(
        [folder, written](const CapturedFrame &frame, std::string &failure) {
            if (!writeFramePng(folder, frame, failure)) return false;
            if (written) written->fetch_add(1);
            return true;
        },
        captureWriterCount());
}

#include "app/video_pipe.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "image/image_io.h"
#include "platform/paths.h"

extern char **environ;

namespace {

// One row per format: the ending, ffmpeg's muxer and its encoder options.
struct VideoFormat {
    const char *ending;
    std::vector<const char *> options;
};

const VideoFormat videoFormats[] = {
    {".mp4",
     {"-f", "mp4", "-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-pix_fmt", "yuv420p",
      "-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2", "-movflags", "+faststart"}},
    {".webm",
     {"-f", "webm", "-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-row-mt", "1",
      "-b:v", "0", "-crf", "32", "-pix_fmt", "yuv420p"}},
    {".gif", {"-f", "gif", "-vf", "split[a][b];[a]palettegen[p];[b][p]paletteuse"}},
};

const VideoFormat *formatOf(const std::string &path) {
    for (const VideoFormat &format : videoFormats)
        if (hasExtension(path.c_str(), format.ending)) return &format;
    return nullptr;
}

bool writeAll(int fd, const unsigned char *bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t done = write(fd, bytes, count);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        count -= static_cast<std::size_t>(done);
    }
    return true;
}

// The frame as read back has its bottom row first: the rows go out the
// other way round straight from it, in batches, instead of through a copy.
bool writeRowsBottomUp(int fd, const unsigned char *pixels, std::size_t rowBytes, int rows) {
    constexpr int BATCH = 64;
    iovec batch[BATCH];
    for (int row = rows - 1; row >= 0;) {
        int n = 0;
        for (; n < BATCH && row - n >= 0; n++)
            batch[n] = {const_cast<unsigned char *>(pixels + rowBytes * std::size_t(row - n)), rowBytes};
        const ssize_t done = writev(fd, batch, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        // Cut short (a signal): the rest of the batch through plain writes.
        std::size_t written = static_cast<std::size_t>(done);
        for (int k = 0; k < n; k++) {
            const std::size_t taken = std::min(written, rowBytes);
            written -= taken;
            if (taken < rowBytes &&
                !writeAll(fd, static_cast<const unsigned char *>(batch[k].iov_base) + taken,
                          rowBytes - taken))
                return false;
        }
        row -= n;
    }
    return true;
}

} // namespace

std::string videoPathFault(const std::string &path) {
    if (!formatOf(path)) return path + ": the file must end in .mp4 (H.264), .webm (VP9) or .gif";
    return platform::newFileFault(path);
}

bool ffmpegOnPath() {
    const char *variable = std::getenv("PATH");
    const std::string path = variable ? variable : "";
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = std::min(path.find(':', begin), path.size());
        const std::string folder = path.substr(begin, end - begin);
        const std::string candidate = (folder.empty() ? "." : folder) + "/ffmpeg";
        struct stat info;
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return true;
        if (end >= path.size()) return false;
        begin = end + 1;
    }
}

VideoPipe::~VideoPipe() {
    if (running()) finish();
    removeTemporary();
}

std::string VideoPipe::start(const std::string &path, int width, int height, int fps) {
    const VideoFormat *format = formatOf(path);
    target = path;
    // Beside the target, so the finished video takes its place in one rename.
    const std::string folder = platform::folderOfPath(path);
    std::string pattern = folder + "/.shadowfog-video-XXXXXX";
    std::string logPattern = pattern;
    const int tempFd = mkstemp(pattern.data());
    const int logFd = tempFd >= 0 ? mkstemp(logPattern.data()) : -1;
    if (tempFd >= 0) temporary = pattern;
    if (logFd >= 0) errorLog = logPattern;
    int pipeFds[2] = {-1, -1};
    const bool ready = format && tempFd >= 0 && logFd >= 0 && pipe2(pipeFds, O_CLOEXEC) == 0;
    const int error = errno;
    if (tempFd >= 0) {
        // The video gets the mode a new file of the user's gets.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(tempFd, 0666 & ~mask);
        close(tempFd);
    }
    if (!ready) {
        if (logFd >= 0) close(logFd);
        removeTemporary();
        return "cannot make a video in " + folder + ": " + std::strerror(error);
    }
    char size[32], rate[16];
    std::snprintf(size, sizeof size, "%dx%d", width, height);
    std::snprintf(rate, sizeof rate, "%d", fps);
    std::vector<const char *> args = {"ffmpeg", "-hide_banner", "-nostats", "-loglevel", "error",
                                      "-f",     "rawvideo",     "-pix_fmt", "bgr0",      "-s",
                                      size,     "-r",           rate,       "-i",        "pipe:0"};
    args.insert(args.end(), format->options.begin(), format->options.end());
    // The run's record in the container, where the format keeps one.
    const std::string metadata = "comment=" + comment;
    if (!comment.empty()) {
        args.push_back("-metadata");
        args.push_back(metadata.c_str());
    }
    args.push_back("-y");
    args.push_back(temporary.c_str());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_adddup2(&actions, logFd, 2);
    posix_spawn_file_actions_adddup2(&actions, logFd, 1);
    const int spawned = posix_spawnp(&child, "ffmpeg", &actions, nullptr,
                                     const_cast<char *const *>(args.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[0]);
    close(logFd);
    if (spawned != 0) {
        child = -1;
        close(pipeFds[1]);
        removeTemporary();
        return std::string("cannot run ffmpeg: ") + std::strerror(spawned);
    }
    input = pipeFds[1];
    frameBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    writers.start([this](const CapturedFrame &frame,
                         std::string &failure) { return writeFrame(frame, failure); },
                  1);
    return std::string();
}

void VideoPipe::submit(CapturedFrame frame) {
    writers.submit(frame);
}

bool VideoPipe::writeFrame(const CapturedFrame &frame, std::string &failure) {
    if (frameBytes == std::size_t(frame.width) * std::size_t(frame.height) * 4 &&
        writeRowsBottomUp(input, frame.pixels, std::size_t(frame.width) * 4, frame.height))
        return true;
    failure = "ffmpeg stopped taking frames";
    return false;
}

std::string VideoPipe::lastErrorLine() const {
    std::FILE *log = std::fopen(errorLog.c_str(), "r");
    if (!log) return std::string();
    std::string last;
    char line[1024];
    while (std::fgets(line, sizeof line, log)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
            text.pop_back();
        if (!text.empty()) last = text;
    }
    std::fclose(log);
    return last;
}

std::string VideoPipe::finish() {
    std::string failure = writers.finish();
    if (input >= 0) {
        close(input);
        input = -1;
    }
    int status = 0;
    if (child > 0) {
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        child = -1;
        const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok) {
            const std::string line = lastErrorLine();
            failure = "ffmpeg failed" + (line.empty() ? std::string() : ": " + line);
        }
    } else if (failure.empty()) {
        failure = "ffmpeg could not be started";
    }
    if (failure.empty() && std::rename(temporary.c_str(), target.c_str()) != 0)
        failure = "cannot put the video at " + target + ": " + std::strerror(errno);
    if (failure.empty()) temporary.clear();
    removeTemporary();
    return failure;
}

void VideoPipe::removeTemporary() {
    if (!temporary.empty()) unlink(temporary.c_str());
    if (!errorLog.empty()) unlink(errorLog.c_str());
    temporary.clear();
    errorLog.clear();
}

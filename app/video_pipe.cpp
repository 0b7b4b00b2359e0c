#include "app/video_pipe.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <vector>

extern "C" {
#include <libswscale/swscale.h>
}

#include "app/program_identity.h"
#include "foundation/file_replace.h"
#include "image/image_io.h"
#include "platform/paths.h"
#include "platform/signals.h"

extern char **environ;

namespace {

// One row per format: the ending, ffmpeg's muxer and its encoder options,
// whether the picture needs an even width and height (padded to them), and
// whether the encoder takes yuv420p, which the writer then makes: less than
// half the bytes through the pipe, and no conversion in ffmpeg's one thread.
struct VideoFormat {
    const char *ending;
    std::vector<const char *> options;
    bool evenSize = false;
    bool yuvInput = false;
};

// H.264 at x264's superfast preset and a CRF of 20: against veryfast at 18,
// four tenths less of the encoder's time and as good a picture (SSIM and
// PSNR against the captured frames), for half as many bytes again.
const VideoFormat videoFormats[] = {
    {".mp4",
     {"-f", "mp4", "-c:v", "libx264", "-preset", "superfast", "-crf", "20", "-pix_fmt", "yuv420p",
      "-movflags", "+faststart"},
     true, true},
    {".webm",
     {"-f", "webm", "-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-row-mt", "1",
      "-b:v", "0", "-crf", "32", "-pix_fmt", "yuv420p"},
     false, true},
    {".gif", {"-f", "gif", "-vf", "split[a][b];[a]palettegen[p];[b][p]paletteuse"}},
};

const VideoFormat *formatOf(const std::string &path) {
    for (const VideoFormat &format : videoFormats)
        if (hasExtension(path.c_str(), format.ending)) return &format;
    return nullptr;
}

// How long ffmpeg may take to finish once its input ended, and to take a
// frame, before it is taken for hung; after a close signal it gets a moment
// only, as the whole run must end within a second.
constexpr auto FINISH_LIMIT = std::chrono::seconds(30);
constexpr auto STALL_LIMIT = std::chrono::seconds(30);
constexpr auto FINISH_AFTER_SIGNAL = std::chrono::milliseconds(400);
// An ffmpeg still writing its video after the signal (flushing what it
// holds, on a loaded machine) has that moment again from its last write, up
// to this; one that writes nothing, hung, is stopped at the moment's end.
constexpr auto WRITING_AFTER_SIGNAL = std::chrono::seconds(3);
// Said on stderr when the finish takes longer than this.
constexpr auto FINISH_TOLD_AFTER = std::chrono::seconds(1);
// From SIGTERM to SIGKILL, and from SIGKILL to giving up on the exit.
constexpr auto TERM_GRACE = std::chrono::milliseconds(200);
constexpr auto KILL_GRACE = std::chrono::seconds(1);
// How often a wait looks again.
constexpr int POLL_MS = 10;

using Clock = std::chrono::steady_clock;

// Into a non-blocking pipe, waiting for room in slices so that the wait
// can end: when the writers are given up on, or when ffmpeg takes nothing
// for STALL_LIMIT.
enum class Written { ALL, BROKEN, ABANDONED, STALLED };
Written writeAll(int fd, const unsigned char *bytes, std::size_t count, const FrameWriters &writers) {
    Clock::time_point progress = Clock::now();
    while (count > 0) {
        const ssize_t done = write(fd, bytes, count);
        if (done > 0) {
            bytes += done;
            count -= static_cast<std::size_t>(done);
            progress = Clock::now();
            continue;
        }
        if (done < 0 && errno == EINTR) continue;
        if (done == 0 || errno != EAGAIN) return Written::BROKEN;
        if (writers.abandoned()) return Written::ABANDONED;
        if (Clock::now() - progress >= STALL_LIMIT) return Written::STALLED;
        pollfd room{fd, POLLOUT, 0};
        poll(&room, 1, 5 * POLL_MS);
    }
    return Written::ALL;
}

// ffmpeg's niceness above ours: the driver's threads get the cores first
// when both want them, and the encoder takes what they leave (a tenth of a
// core against each busy one at worst, so it never stalls for long).
constexpr int ENCODER_NICENESS = 10;

// ffmpeg started from a thread of its own that lowered its own priority,
// which the child inherits (on Linux the niceness is a thread's); the
// loop's own thread keeps its priority. posix_spawnp's result.
int spawnBelowTheDriver(pid_t &child, const posix_spawn_file_actions_t &actions,
                        const char *const *args) {
    int spawned = 0;
    std::thread spawner([&] {
        const id_t self = static_cast<id_t>(syscall(SYS_gettid));
        errno = 0;
        const int niceness = getpriority(PRIO_PROCESS, self);
        if (errno == 0) setpriority(PRIO_PROCESS, self, niceness + ENCODER_NICENESS);
        spawned = posix_spawnp(&child, "ffmpeg", &actions, nullptr, const_cast<char *const *>(args),
                               environ);
    });
    spawner.join();
    return spawned;
}

// A file for ffmpeg's errors that needs no room beside the video: nameless,
// in the temporary folder, else in memory.
int openErrorLog() {
    const char *folder = std::getenv("TMPDIR");
    int fd = open(folder && folder[0] ? folder : "/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) fd = memfd_create("ffmpeg-errors", MFD_CLOEXEC);
    return fd;
}

} // namespace

std::size_t yuv420pBytes(int width, int height) {
    const std::size_t w = std::size_t(width), h = std::size_t(height);
    return w * h + 2 * ((w + 1) / 2) * ((h + 1) / 2);
}

bool bgraToYuv420p(const unsigned char *bgra, int width, int height, unsigned char *out) {
    if (width < 2 || height < 2 || width % 2 || height % 2) return false;
    // ffmpeg's own scaler, on the writer's thread; one context per thread,
    // kept while the size stays.
    thread_local SwsContext *context = nullptr;
    context = sws_getCachedContext(context, width, height, AV_PIX_FMT_BGRA, width, height,
                                   AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!context) return false;
    // swscale's vector code reads and writes whole vectors past a row's end.
    // It writes into planes of aligned rows with room after them, packed as
    // ffmpeg reads them afterwards; it reads the picture upwards from the
    // last row read back, and the two rows at the frame's end come from a
    // copy with room after it.
    constexpr std::size_t ROOM = 64;
    const std::size_t w = std::size_t(width), h = std::size_t(height), cw = w / 2, ch = h / 2;
    const std::size_t rowBytes = w * 4;
    const std::size_t lumaStride = (w + ROOM - 1) / ROOM * ROOM;
    const std::size_t chromaStride = (cw + ROOM - 1) / ROOM * ROOM;
    thread_local std::vector<std::uint8_t> planes, topRows;
    planes.resize(lumaStride * h + 2 * chromaStride * ch + 3 * ROOM);
    topRows.resize(2 * rowBytes + ROOM);
    std::memcpy(topRows.data(), bgra + (h - 2) * rowBytes, 2 * rowBytes);
    std::uint8_t *const dest[3] = {planes.data(), planes.data() + lumaStride * h + ROOM,
                                   planes.data() + lumaStride * h + chromaStride * ch + 2 * ROOM};
    const int destStride[3] = {int(lumaStride), int(chromaStride), int(chromaStride)};
    const int upwards[1] = {-int(rowBytes)};
    const std::uint8_t *top[1] = {topRows.data() + rowBytes};
    // Each slice gives the rows its input completes: all of them in the end.
    int made = sws_scale(context, top, upwards, 0, 2, dest, destStride);
    const std::uint8_t *rest[1] = {bgra + (h - 3) * rowBytes};
    if (h > 2) made += sws_scale(context, rest, upwards, 2, height - 2, dest, destStride);
    if (made != height) return false;
    for (std::size_t y = 0; y < h; y++)
        std::memcpy(out + y * w, dest[0] + y * lumaStride, w);
    for (std::size_t plane = 1; plane < 3; plane++)
        for (std::size_t y = 0; y < ch; y++)
            std::memcpy(out + w * h + (plane - 1) * cw * ch + y * cw, dest[plane] + y * chromaStride,
                        cw);
    return true;
}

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
    stoppedBySignal = stalled = false;
    // Beside the target, so the finished video takes its place in one rename;
    // with the mode a new file of the user's gets.
    const std::string folder = platform::folderOfPath(path);
    temporaryFd = format ? createTemporaryFor(path.c_str(), 0666, &temporary) : -1;
    if (temporaryFd >= 0) errorLog = openErrorLog();
    int pipeFds[2] = {-1, -1};
    const bool ready = temporaryFd >= 0 && errorLog >= 0 && pipe2(pipeFds, O_CLOEXEC) == 0;
    const int error = errno;
    if (!ready) {
        removeTemporary();
        return "cannot make a video in " + folder + ": " + std::strerror(error);
    }
    char size[32], rate[16];
    std::snprintf(size, sizeof size, "%dx%d", width, height);
    std::snprintf(rate, sizeof rate, "%d", fps);
    // An odd size goes as read back: ffmpeg pads and converts it.
    sendYuv = format->yuvInput && width % 2 == 0 && height % 2 == 0;
    const char *pixels = sendYuv ? "yuv420p" : "bgr0";
    std::vector<const char *> args = {"ffmpeg", "-hide_banner", "-nostats", "-loglevel", "error",
                                      "-f",     "rawvideo",     "-pix_fmt", pixels,      "-s",
                                      size,     "-r",           rate,       "-i",        "pipe:0"};
    args.insert(args.end(), format->options.begin(), format->options.end());
    // Only where needed: the filter copies every frame.
    if (format->evenSize && (width % 2 || height % 2))
        args.insert(args.end(), {"-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2"});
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
    posix_spawn_file_actions_adddup2(&actions, errorLog, 2);
    posix_spawn_file_actions_adddup2(&actions, errorLog, 1);
    const int spawned = spawnBelowTheDriver(child, actions, args.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[0]);
    if (spawned != 0) {
        child = -1;
        close(pipeFds[1]);
        removeTemporary();
        return std::string("cannot run ffmpeg: ") + std::strerror(spawned);
    }
    input = pipeFds[1];
    // Only this end: a wait for room in the pipe must be one that can end.
    fcntl(input, F_SETFL, fcntl(input, F_GETFL) | O_NONBLOCK);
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
    // The frame as read back: BGRA rows, the bottom one first; ffmpeg takes
    // them top first, made into yuv420p or each straight from the frame.
    const std::size_t rowBytes = std::size_t(frame.width) * 4;
    if (frameBytes != rowBytes * std::size_t(frame.height)) {
        failure = "a frame of another size";
        return false;
    }
    Written written = Written::ALL;
    if (sendYuv) {
        yuv.resize(yuv420pBytes(frame.width, frame.height));
        if (!bgraToYuv420p(frame.pixels, frame.width, frame.height, yuv.data())) {
            failure = "the frame could not be converted for the encoder";
            return false;
        }
        written = writeAll(input, yuv.data(), yuv.size(), writers);
    }
    for (int row = frame.height - 1; !sendYuv && row >= 0 && written == Written::ALL; row--)
        written = writeAll(input, frame.pixels + rowBytes * std::size_t(row), rowBytes, writers);
    switch (written) {
    case Written::ALL: return true;
    case Written::BROKEN: failure = "ffmpeg stopped taking frames"; break;
    case Written::ABANDONED: failure = "ffmpeg did not take the last frames"; break;
    case Written::STALLED:
        stalled = true;
        failure = "ffmpeg took no frame for 30 s";
        break;
    }
    return false;
}

// ffmpeg's last line of errors; where a line before it names a system error
// ("No space left on device") and the last does not ("Error initializing
// output stream 0:0 --"), that line, which says why.
std::string VideoPipe::lastErrorLine() const {
    // Its end is enough: the last lines are the ones said.
    char tail[8192];
    const off_t size = lseek(errorLog, 0, SEEK_END);
    if (size <= 0) return std::string();
    const off_t from = size > off_t(sizeof tail) ? size - off_t(sizeof tail) : 0;
    const ssize_t got = pread(errorLog, tail, sizeof tail, from);
    if (got <= 0) return std::string();
    const std::string text(tail, static_cast<std::size_t>(got));
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        std::string line = text.substr(begin, end - begin);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty()) lines.push_back(line);
        begin = end + 1;
    }
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        for (int error = 1; error < 134; error++)
            if (line->find(std::strerror(error)) != std::string::npos) return *line;
    return lines.empty() ? std::string() : lines.back();
}

// The size of the video so far (ffmpeg writes the file we hold).
off_t writtenSize(int fd) {
    struct stat info {};
    return fd >= 0 && fstat(fd, &info) == 0 ? info.st_size : 0;
}

// Waits for ffmpeg to end: FINISH_LIMIT at most; when the run was stopped
// by a signal, FINISH_AFTER_SIGNAL from its last write, WRITING_AFTER_SIGNAL
// at most; and never past a new signal.
VideoPipe::End VideoPipe::waitForExit(int &status, bool interrupted, unsigned signals) {
    const Clock::time_point begin = Clock::now();
    Clock::time_point deadline = begin + (interrupted ? Clock::duration(FINISH_AFTER_SIGNAL)
                                                      : Clock::duration(FINISH_LIMIT));
    off_t size = writtenSize(temporaryFd);
    bool told = interrupted;
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR)) {
            if (ended < 0) status = -1; // not ours to wait for: taken as failed
            child = -1;
            return End::EXITED;
        }
        if (platform::closeSignalCount() != signals) return End::SIGNALLED;
        const Clock::time_point now = Clock::now();
        if (interrupted && writtenSize(temporaryFd) != size) {
            size = writtenSize(temporaryFd);
            deadline = std::min(now + FINISH_AFTER_SIGNAL, begin + WRITING_AFTER_SIGNAL);
        }
        if (now >= deadline) return End::TIMED_OUT;
        if (!told && now - begin >= FINISH_TOLD_AFTER) {
            std::fprintf(
                stderr, "%s: waiting for ffmpeg to finish the video (%d s at most)\n",
                programName(),
                static_cast<int>(
                    std::chrono::duration_cast<std::chrono::seconds>(FINISH_LIMIT).count()));
            told = true;
        }
        poll(nullptr, 0, POLL_MS);
    }
}

// SIGTERM, a moment, then SIGKILL; the exit is waited for a bounded time.
void VideoPipe::stopChild() {
    if (child <= 0) return;
    kill(child, SIGTERM);
    const Clock::time_point begin = Clock::now();
    bool killed = false;
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR)) break;
        const Clock::duration waited = Clock::now() - begin;
        if (!killed && waited >= TERM_GRACE) {
            kill(child, SIGKILL);
            killed = true;
        }
        if (waited >= TERM_GRACE + KILL_GRACE) break; // left to init when we end
        poll(nullptr, 0, POLL_MS);
    }
    child = -1;
}

std::string VideoPipe::finish() {
    std::string failure = writers.finish();
    const bool abandoned = writers.abandoned();
    // A signal during the frames: the run is stopped, and what follows is
    // cut short. The count is taken first, so a signal after the look ends
    // the wait below.
    const unsigned signals = platform::closeSignalCount();
    const bool interrupted = writers.interrupted();
    if (input >= 0) {
        close(input);
        input = -1;
    }
    if (child > 0) {
        int status = 0;
        const End end = abandoned || stalled ? End::SIGNALLED : waitForExit(status, interrupted, signals);
        if (end == End::EXITED) {
            if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
                const std::string line = lastErrorLine();
                failure = "ffmpeg failed" + (line.empty() ? std::string() : ": " + line);
            }
        } else {
            stopChild();
            if (stalled) {
                // said by the writer
            } else if (end == End::TIMED_OUT && !interrupted) {
                failure = "ffmpeg did not finish within 30 s";
            } else {
                stoppedBySignal = true;
                failure = "stopped before ffmpeg had finished the video";
            }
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
    temporary.clear();
    if (temporaryFd >= 0) close(temporaryFd);
    if (errorLog >= 0) close(errorLog);
    temporaryFd = errorLog = -1;
}

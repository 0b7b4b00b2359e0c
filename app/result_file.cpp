/*
 * Writes a run's result to one of four kinds of target: "-", the file that stdout or stderr
 * already is, a device or pipe, or a file that is replaced whole. The early check and the save
 * test for these in the same order, and must go on doing so to agree on the target. For a device
 * or pipe, resultFileFault leaves the open descriptor in heldOpen() under its path; saveResult
 * takes it from there, writes and closes it, or opens the path itself if none is held.
 */
#include "app/result_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "app/program_identity.h"
#include "foundation/file_replace.h"
#include "foundation/regular_file.h"

namespace {

// The standard stream that path already is (stdout or stderr), else null.
std::FILE *streamOf(const std::string &path) {
    // Device and inode identify the file whatever name it goes by: with stdout redirected to
    // out.json, that path is written through stdout, not replaced, and what was printed earlier
    // stays in it.
    struct stat file, stream;
    if (stat(path.c_str(), &file) != 0) return nullptr;
    if (fstat(STDOUT_FILENO, &stream) == 0 && stream.st_dev == file.st_dev &&
        stream.st_ino == file.st_ino)
        return stdout;
    if (fstat(STDERR_FILENO, &stream) == 0 && stream.st_dev == file.st_dev &&
        stream.st_ino == file.st_ino)
        return stderr;
    return nullptr;
}

bool isSpecial(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

bool writeStream(std::FILE *stream, const std::string &bytes, int &error) {
    // Cleared so that an older error is not reported as this one; a failure that sets no errno
    // becomes EIO. The flush brings out errors that buffering would hide until later.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
        std::fflush(stream) == 0)
        return true;
    error = errno ? errno : EIO;
    std::clearerr(stream);
    return false;
}

// Devices and pipes opened by the check, held until their result is written:
// a reader of the pipe sees no end of it in between.
std::map<std::string, int> &heldOpen() {
    static std::map<std::string, int> held;
    return held;
}

// Opened without waiting for a reader: a pipe nobody reads is a failure, not
// a hang. The descriptor, or -1 with errno set.
int openSpecial(const std::string &path) {
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // Non-blocking mode is needed just for the open, which fails with ENXIO on a pipe without a
    // reader. Writes then wait for a slow reader instead of failing with EAGAIN.
    if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool writeSpecial(const std::string &path, const std::string &bytes, int &error) {
    int fd = -1;
    const auto held = heldOpen().find(path);
    if (held != heldOpen().end()) {
        fd = held->second;
        // The descriptor belongs to this call from here on and is closed on each way out; another
        // save to the same path opens it again.
        heldOpen().erase(held);
    } else if ((fd = openSpecial(path)) < 0) {
        error = errno;
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved before close, which may change errno.
            error = n < 0 ? errno : EIO;
            close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (close(fd) != 0 && errno != EINTR) {
        error = errno;
        return false;
    }
    return true;
}

std::string errorText(int error) {
    return error == ENXIO ? std::string("nobody reads the pipe") : fileErrorText(error);
}

} // namespace

bool resultToStandardOutput(const std::string &path) { return path == "-"; }

std::string resultFileFault(const std::string &path) {
    if (resultToStandardOutput(path) || streamOf(path)) return std::string();
    if (isSpecial(path)) {
        if (heldOpen().count(path)) return std::string();
        const int fd = openSpecial(path);
        if (fd < 0) return errorText(errno);
        heldOpen()[path] = fd;
        return std::string();
    }
    FileReplacement replacement;
    if (replacement.begin(path.c_str())) return std::string(); // abandoned: the old file stays
    return fileErrorText(replacement.error());
}

bool saveResult(const std::string &path, const std::string &bytes) {
    int error = 0;
    bool ok;
    if (resultToStandardOutput(path))
        ok = writeStream(stdout, bytes, error);
    else if (std::FILE *stream = streamOf(path))
        ok = writeStream(stream, bytes, error);
    else if (isSpecial(path))
        ok = writeSpecial(path, bytes, error);
    else
        ok = replaceFileWith(path.c_str(), bytes, &error);
    if (!ok)
        std::fprintf(stderr, "%s: could not write %s: %s\n", programName(),
                     resultToStandardOutput(path) ? "to standard output" : path.c_str(),
                     errorText(error).c_str());
    return ok;
}

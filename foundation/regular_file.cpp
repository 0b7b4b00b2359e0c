#include "foundation/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps an open descriptor only when it is a regular file, and makes its
// reads and writes blocking again (O_NONBLOCK was only for the open).
int keepRegular(int fd, struct stat *info, int *error) {
    if (fd < 0) {
        *error = errno;
        return -1;
    }
    if (fstat(fd, info) != 0 || !S_ISREG(info->st_mode)) {
        *error = info->st_mode == 0 ? errno : S_ISDIR(info->st_mode) ? EISDIR : FILE_NOT_REGULAR;
        close(fd);
        return -1;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// A stream over fd, which it then owns; fd is closed when none can be made.
std::FILE *streamOf(int fd, const char *mode, int *error) {
    if (fd < 0) return nullptr;
    std::FILE *file = fdopen(fd, mode);
    if (!file) {
        *error = errno;
        close(fd);
    }
    return file;
}

} // namespace

std::string fileErrorText(int error) {
    if (error == FILE_NOT_REGULAR) return "not a regular file";
    return std::strerror(error);
}

int openRegularFileForReading(const char *path, std::uint64_t *size, int *error) {
    struct stat info {};
    int fd = keepRegular(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC), &info, error);
    if (fd >= 0) *size = std::uint64_t(info.st_size);
    return fd;
}

int openRegularFileForWriting(const char *path, int *error) {
    struct stat info {};
    int fd = keepRegular(open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666), &info,
                         error);
    if (fd >= 0 && ftruncate(fd, 0) != 0) {
        *error = errno;
        close(fd);
        return -1;
    }
    return fd;
}

std::FILE *openRegularStreamForReading(const char *path, std::uint64_t *size, int *error) {
    return streamOf(openRegularFileForReading(path, size, error), "rb", error);
}

std::FILE *openRegularStreamForWriting(const char *path, int *error) {
    return streamOf(openRegularFileForWriting(path, error), "wb", error);
}

bool readRegularFile(const char *path, std::size_t limit, std::string *bytes, int *error) {
    std::uint64_t size = 0;
    int fd = openRegularFileForReading(path, &size, error);
    if (fd < 0) return false;
    bytes->clear();
    bool ok = size <= limit;
    if (!ok) *error = EFBIG;
    if (ok) bytes->reserve(std::size_t(size));
    // Read to the end rather than to the size seen: the file may grow, but
    // never past the limit.
    char buffer[65536];
    while (ok) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = errno;
            ok = false;
        } else if (n == 0) {
            break;
        } else if (bytes->size() + std::size_t(n) > limit) {
            *error = EFBIG;
            ok = false;
        } else {
            bytes->append(buffer, std::size_t(n));
        }
    }
    close(fd);
    return ok;
}

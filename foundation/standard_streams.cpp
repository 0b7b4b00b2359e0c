#include "foundation/standard_streams.h"

#include <errno.h>
#include <fcntl.h>
#include <cstdio>
#include <cstring>
#include <unistd.h>

void reopenClosedStandardStreams() {
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open() takes the lowest free number, which is fd, since every
        // lower one is open by now.
        const int null = open("/dev/null", O_RDWR);
        if (null < 0) return; // no /dev/null: nothing better to point it at
        if (null != fd) {
            dup2(null, fd);
            close(null);
        }
    }
}

bool flushStandardOutput(const char *program) {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program,
                 std::strerror(error));
    return false;
}

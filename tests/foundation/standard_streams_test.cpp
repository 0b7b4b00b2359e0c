// A program started with standard descriptors closed gets /dev/null in their
// place, and the ones that were open stay what they were. Each case runs in
// a child process, whose descriptors it may close.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/standard_streams.h"

namespace {

bool sameFile(const struct stat &a, const struct stat &b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// In a child: closes the descriptors among 0..2 whose bit is set in
// `closed`, puts a pipe on the rest, then calls reopenClosedStandardStreams.
// The child's exit status is 0 when every closed one now reads /dev/null
// and every other still holds its pipe, else 10 + the first wrong one.
int statusAfterClosing(unsigned closed) {
    const pid_t pid = fork();
    if (pid == 0) {
        struct stat null {}, pipeEnd {};
        int ends[2];
        if (stat("/dev/null", &null) != 0 || pipe(ends) != 0) _exit(2);
        for (int fd = 0; fd <= 2; fd++) {
            if (closed & (1u << fd)) close(fd);
            else dup2(ends[1], fd);
        }
        if (fstat(ends[1], &pipeEnd) != 0) _exit(3);
        close(ends[0]);
        close(ends[1]);
        reopenClosedStandardStreams();
        for (int fd = 0; fd <= 2; fd++) {
            struct stat now {};
            if (fstat(fd, &now) != 0) _exit(10 + fd);
            if (!sameFile(now, (closed & (1u << fd)) ? null : pipeEnd)) _exit(10 + fd);
        }
        // The next file opened takes a number above the standard ones.
        const int next = open("/dev/null", O_RDONLY);
        _exit(next > 2 ? 0 : 20);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

TEST(StandardStreams, ClosedOnesReadDevNullOpenOnesStay) {
    // Every combination of 0, 1 and 2 closed, none closed included.
    for (unsigned closed = 0; closed < 8; closed++)
        EXPECT_EQ(statusAfterClosing(closed), 0) << "closed mask " << closed;
}

} // namespace

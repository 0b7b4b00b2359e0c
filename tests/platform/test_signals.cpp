#include <gtest/gtest.h>

#include <errno.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/signals.h"

TEST(Signals, CloseSignalsAreTakenOnceAndADeadPipeOnlyFailsTheWrite) {
    platform::setUpSignals();
    EXPECT_FALSE(platform::takeCloseSignal());
    for (int signalNumber : {SIGHUP, SIGTERM, SIGINT}) {
        ASSERT_EQ(raise(signalNumber), 0); // would end the test without the handler
        EXPECT_TRUE(platform::takeCloseSignal()) << signalNumber;
        EXPECT_FALSE(platform::takeCloseSignal()) << signalNumber;
    }

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]); // the reader went away
    errno = 0;
    EXPECT_EQ(write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    close(ends[1]);
}

TEST(Signals, ACloseSignalEndsTheProcessShowingABox) {
    platform::setUpSignals();
    pid_t box = fork();
    ASSERT_GE(box, 0);
    if (box == 0) {
        platform::setMessageBoxProcess(getpid()); // as the box's process does
        signal(SIGTERM, SIG_IGN);                // it would not go by itself
        for (;;)
            pause();
    }
    // The box's process has said who it is once its pid is stored.
    ASSERT_EQ(raise(SIGTERM), 0);
    int status = 0;
    for (int tries = 0; tries < 200 && waitpid(box, &status, WNOHANG) == 0; tries++) {
        usleep(20000);
        raise(SIGTERM);
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    platform::setMessageBoxProcess(0);
    EXPECT_TRUE(platform::takeCloseSignal());
}

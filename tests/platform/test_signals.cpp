#include <gtest/gtest.h>

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include "platform/signals.h"

TEST(Signals, AHangUpIsTakenOnceAndADeadPipeOnlyFailsTheWrite) {
    platform::setUpSignals();
    EXPECT_FALSE(platform::takeHangUp());
    ASSERT_EQ(raise(SIGHUP), 0); // would end the test without the handler
    EXPECT_TRUE(platform::takeHangUp());
    EXPECT_FALSE(platform::takeHangUp());

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]); // the reader went away
    errno = 0;
    EXPECT_EQ(write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    close(ends[1]);
}

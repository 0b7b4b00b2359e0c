#pragma once

// Whether a test or a benchmark reaches the X display it needs, asked once a
// process. Without one it skips; under CI (CI=true), whose run brings its own
// display, not reaching it is a failure, so a lost display never passes as a
// run of skips. A connection that a busy server refuses now and then is
// tried again a few times first.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/gl_binding.h"
#include "platform/last_error.h"

inline bool testRunUnderCI() {
    const char *ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

// Empty when the X window system runs; otherwise why it does not.
inline const std::string &xDisplayProblem() {
    static const std::string problem = [] {
        const char *display = std::getenv("DISPLAY");
        // With no display named there is nothing to try again.
        const int tries = display && *display ? 4 : 1;
        std::string why;
        for (int i = 1; i <= tries; ++i) {
            platform::clearLastError();
            if (platform::startX11WindowSystem())
                return std::string();
            why = platform::lastErrorText();
            if (i == tries)
                break;
            std::fprintf(stderr, "X display %s not reached (try %d of %d): %s\n", display, i, tries,
                         why.c_str());
            std::this_thread::sleep_for(std::chrono::milliseconds(150 << (i - 1)));
        }
        return "no X display" + (why.empty() ? std::string() : ": " + why);
    }();
    return problem;
}

// What a benchmark's main does without the display: says so, and ends
// with 0 (skipped), or 1 under CI. True when it can go on.
inline bool xDisplayOrExitStatus(int *status) {
    if (xDisplayProblem().empty())
        return true;
    *status = testRunUnderCI() ? 1 : 0;
    std::fprintf(stderr, *status ? "%s, under CI=true\n" : "skipped: %s\n",
                 xDisplayProblem().c_str());
    return false;
}

// In a GoogleTest test, a fixture's SetUp or a listener's OnTestStart: skips
// the test without the display, or fails it under CI.
#define SKIP_WITHOUT_X_DISPLAY()                                                                   \
    do {                                                                                           \
        if (!xDisplayProblem().empty()) {                                                          \
            if (testRunUnderCI())                                                                  \
                GTEST_FAIL() << xDisplayProblem() << ", under CI=true";                            \
            GTEST_SKIP() << "skipped: " << xDisplayProblem();                                      \
        }                                                                                          \
    } while (0)

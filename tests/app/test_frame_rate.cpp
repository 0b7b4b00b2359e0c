/*
 * Checks how one frame rate is picked from a history of samples, how it is rounded for display,
 * and how the history wraps. The history is global, so the wrap test resets its position first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "app/frame_rate.h"

TEST(FrameRate, MedianOfFifteenDistinctInAnyOrder) {
    float samples[15];
    for (int i = 0; i < 15; i++)
        samples[i] = 10.0f * (i + 1);
    std::mt19937 rng(7);
    for (int round = 0; round < 5; round++) {
        std::shuffle(samples, samples + 15, rng);
        EXPECT_EQ(selectFrameRate(samples, 15), 80.0f);
    }
}

TEST(FrameRate, EqualSamplesCountOnce) {
    float samples[15];
    for (int i = 0; i < 14; i++)
        samples[i] = 10.0f * (i + 1);
    samples[14] = 140.0f;
    // The pick is the eighth smallest distinct sample: of 10, 20 and so on up to 140 that is 80.
    EXPECT_EQ(selectFrameRate(samples, 15), 80.0f);
}

TEST(FrameRate, NonPositiveSamplesAreSkipped) {
    float samples[15] = {0};
    for (int i = 0; i < 8; i++)
        samples[i] = 100.0f + i;
    samples[8] = -5.0f;
    // Without the zeros and the -5, eight samples remain and the eighth is 107. Counting the
    // others in would move the pick down.
    EXPECT_EQ(selectFrameRate(samples, 15), 107.0f);
}

TEST(FrameRate, TooFewDistinctSamplesShowTheLargest) {
    // A steady rate, and the first frames after start with zeros still in
    // the history: the counter shows a real rate, never the search start.
    float steady[15];
    std::fill(steady, steady + 15, 60.0f);
    EXPECT_EQ(selectFrameRate(steady, 15), 60.0f);

    float starting[15] = {0};
    starting[0] = 250.0f;
    starting[1] = 300.0f;
    EXPECT_EQ(selectFrameRate(starting, 15), 300.0f);

    float empty[15] = {0};
    EXPECT_EQ(selectFrameRate(empty, 15), 0.0f);
}

TEST(FrameRate, InfiniteAndNanSamplesAreIgnored) {
    float samples[15] = {0};
    samples[0] = INFINITY;
    samples[1] = NAN;
    samples[2] = 42.0f;
    EXPECT_EQ(selectFrameRate(samples, 15), 42.0f);
}

TEST(FrameRate, RoundingAndRange) {
    // Halves go up, negatives and NaN give 0, and 1e20 stops at the largest 32-bit int, since
    // converting an out-of-range float is undefined.
    struct Case {
        float in;
        int out;
    } cases[] = {{79.5f, 80}, {79.49f, 79}, {0.0f, 0}, {-3.0f, 0}, {NAN, 0}, {1e20f, 2147483647}};
    for (const Case &c : cases)
        EXPECT_EQ(roundFrameRate(c.in), c.out) << c.in;
}

TEST(FrameRate, HistoryWrapsAfterFifteen) {
    fpsHistoryPosition = 0;
    for (int i = 0; i < 16; i++)
        addFpsSample(static_cast<float>(i + 1));
    // The sixteenth sample has overwritten slot 0, so the next one goes to slot 1.
    EXPECT_EQ(fpsHistoryPosition, 1);
    EXPECT_EQ(fpsHistory[0], 16.0f);
    EXPECT_EQ(fpsHistory[14], 15.0f);
}

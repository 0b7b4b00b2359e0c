// Frame-time statistics on data whose answers are known by hand.
#include <gtest/gtest.h>

#include <vector>

#include "app/frame_stats.h"
#include "app/frame_time_history.h"

namespace {

TEST(FrameStats, NearestRankPercentilesAndMedians) {
    std::vector<float> hundred;
    for (int i = 1; i <= 100; i++)
        hundred.push_back(static_cast<float>(i));
    struct Case {
        std::vector<float> sorted;
        double p, percentile, median;
    } cases[] = {
        {hundred, 99.0, 99.0, 50.5}, // p99 of 100: the second slowest
        {hundred, 95.0, 95.0, 50.5},
        {hundred, 100.0, 100.0, 50.5},
        {{7.0f}, 99.0, 7.0, 7.0}, // one frame is every percentile
        {{1.0f, 2.0f, 4.0f}, 50.0, 2.0, 2.0},
        {{1.0f, 2.0f, 4.0f}, 99.0, 4.0, 2.0},
        {{1.0f, 3.0f}, 1.0, 1.0, 2.0},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(percentileOfSorted(c.sorted.data(), c.sorted.size(), c.p), c.percentile)
            << c.sorted.size() << " values, p" << c.p;
        EXPECT_DOUBLE_EQ(medianOfSorted(c.sorted.data(), c.sorted.size()), c.median);
    }
}

TEST(FrameStats, SummaryOfUnsortedFrameTimes) {
    // 200 frames: 198 of 5 ms, then two slow ones of 25 and 45 ms, out of order.
    std::vector<float> ms(198, 5.0f);
    ms.insert(ms.begin() + 17, 45.0f);
    ms.insert(ms.begin() + 90, 25.0f);
    const FrameStats s = computeFrameStats(ms.data(), ms.size());
    EXPECT_EQ(s.frames, 200);
    EXPECT_NEAR(s.seconds, (198 * 5.0 + 70.0) / 1000.0, 1e-9);
    EXPECT_NEAR(s.msMean, 5.3, 1e-9);
    EXPECT_NEAR(s.fpsMean, 1000.0 / 5.3, 1e-9);
    EXPECT_EQ(s.msMin, 5.0);
    EXPECT_EQ(s.msMedian, 5.0);
    EXPECT_EQ(s.msP95, 5.0);
    EXPECT_EQ(s.msP99, 5.0); // rank 198 of 200: the two slow ones lie above it
    EXPECT_EQ(s.msMax, 45.0);
    // The slowest 1 %: two frames, 35 ms on average.
    EXPECT_NEAR(s.fps1PercentLow, 1000.0 / 35.0, 1e-9);
    EXPECT_EQ(ms[17], 45.0f) << "the caller's frames are left in their order";
}

// The slowest 1 % is the frame count over 100 rounded up, at least one
// frame: counts that are not multiples of 100 tell rounding up from rounding
// down or to the nearest.
TEST(FrameStats, OnePercentLowRoundsTheSlowFramesUp) {
    struct Case {
        int frames, slowest;
    } cases[] = {{1, 1}, {50, 1}, {100, 1}, {101, 2}, {199, 2}, {200, 2}, {201, 3}, {1050, 11}};
    for (const Case &c : cases) {
        // Frame i takes i ms, given slowest first.
        std::vector<float> ms;
        for (int i = c.frames; i >= 1; i--)
            ms.push_back(static_cast<float>(i));
        const FrameStats s = computeFrameStats(ms.data(), ms.size());
        // The mean of frames frames - slowest + 1 .. frames.
        const double slowMean = (2.0 * c.frames - c.slowest + 1) / 2.0;
        EXPECT_NEAR(s.fps1PercentLow, 1000.0 / slowMean, 1e-9) << c.frames << " frames";
    }
}

TEST(FrameStats, NoFramesGiveZeros) {
    const FrameStats s = computeFrameStats(nullptr, 0);
    EXPECT_EQ(s.frames, 0);
    EXPECT_EQ(s.fpsMean, 0.0);
    EXPECT_EQ(s.fps1PercentLow, 0.0);
    EXPECT_EQ(s.msMax, 0.0);
}

TEST(FrameStats, ConsoleLineNamesFramesFpsP99AndOnePercentLow) {
    const float ms[4] = {10.0f, 10.0f, 10.0f, 20.0f};
    EXPECT_EQ(frameStatsLine("Demo pass 1", computeFrameStats(ms, 4)),
              "Demo pass 1: 4 frames, 80.0 fps mean, p99 20.00 ms, 1 % low 50.0 fps");
}

} // namespace

namespace {

TEST(FrameTimeHistory, KeepsTheLastFramesAndTheirFigures) {
    FrameTimeHistory h;
    EXPECT_EQ(frameTimeFigures(h).worst, 0.0f);
    addFrameTime(h, 4.0f);
    addFrameTime(h, 2.0f);
    FrameTimeFigures f = frameTimeFigures(h);
    EXPECT_EQ(f.current, 2.0f);
    EXPECT_EQ(f.median, 3.0f);
    EXPECT_EQ(f.worst, 4.0f);
    // Round the ring more than once: a slow frame early on drops out, and
    // the newest is still the one just added.
    addFrameTime(h, 50.0f);
    for (int i = 0; i < FRAME_TIME_HISTORY; i++)
        addFrameTime(h, static_cast<float>(1 + i % 10));
    f = frameTimeFigures(h);
    EXPECT_EQ(h.count, FRAME_TIME_HISTORY);
    EXPECT_EQ(f.current, 10.0f);
    EXPECT_EQ(f.worst, 10.0f);
    EXPECT_EQ(f.median, 5.5f);
}

} // namespace

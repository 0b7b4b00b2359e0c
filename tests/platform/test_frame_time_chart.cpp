// The chart's ticks: steps of 1, 2 or 5 times a power of ten, about as many
// as asked for, over spans of milliseconds, frames and seconds.
#include <gtest/gtest.h>

#include "platform/frame_time_chart.h"

TEST(FrameTimeChart, TickStepsAreRoundAndAboutAsManyAsAsked) {
    struct Case {
        double span;
        int ticks;
        double step;
    } cases[] = {
        {20.0, 6, 5.0},      // a frame-time axis to 20 ms
        {2.4, 6, 0.5},       // a fast run
        {0.1, 6, 0.02},      // the smallest scale
        {2500.0, 8, 500.0},  // frames of the built-in flight
        {40.0, 8, 5.0},      // a short path
        {8.76, 8, 2.0},      // its seconds
        {1.0, 8, 0.2},
        {100000.0, 8, 20000.0},
    };
    for (const Case &c : cases) {
        const double step = platform::chartTickStep(c.span, c.ticks);
        EXPECT_NEAR(step, c.step, c.step * 1e-9) << c.span << " in " << c.ticks;
        EXPECT_LE(c.span / step, c.ticks + 1e-9) << "no more ticks than asked";
        EXPECT_GE(c.span / step, c.ticks / 2.5 - 1e-9) << "not far fewer";
    }
    EXPECT_EQ(platform::chartTickStep(0.0, 6), 1.0) << "an empty run still has a scale";
    EXPECT_EQ(platform::chartTickStep(5.0, 0), 1.0);
}

#include <gtest/gtest.h>

#include "app/scene_clock.h"

TEST(SceneClock, DefaultsFollowRealTime) {
    SceneClock clock;
    for (float real : {0.016f, 0.25f, 0.0f}) {
        const FrameStep step = advanceSceneClock(clock, real);
        EXPECT_EQ(step.real, real);
        EXPECT_EQ(step.motion, real);
        EXPECT_EQ(step.scene, real);
        EXPECT_EQ(step.poses, 1.0);
    }
}

TEST(SceneClock, FixedStepIgnoresTheRealTimeButReportsIt) {
    SceneClock clock;
    clock.fixedStep = 1.0 / 60.0;
    const FrameStep step = advanceSceneClock(clock, 0.5f);
    EXPECT_EQ(step.real, 0.5f);
    EXPECT_EQ(step.motion, static_cast<float>(1.0 / 60.0));
    EXPECT_EQ(step.scene, static_cast<float>(1.0 / 60.0));
    // Paths hold 100 poses a second: 100/60 poses a frame.
    EXPECT_DOUBLE_EQ(step.poses, 100.0 / 60.0);
}

TEST(SceneClock, ScaleMovesTheSceneNotTheFlight) {
    struct Case {
        double fixedStep;
        float scale, real, scene;
        double poses;
    };
    const Case cases[] = {
        {0.0, 2.0f, 0.1f, 0.2f, 2.0},   {0.0, 0.5f, 0.1f, 0.05f, 0.5},
        {0.01, 4.0f, 0.3f, 0.04f, 4.0}, {0.01, 9.0f, 0.3f, 0.04f, 4.0}, // clamped to 4
        {0.01, -1.0f, 0.3f, 0.0f, 0.0},                                 // clamped to 0
    };
    for (const Case &c : cases) {
        SceneClock clock;
        clock.fixedStep = c.fixedStep;
        clock.scale = c.scale;
        const FrameStep step = advanceSceneClock(clock, c.real);
        const float motion = c.fixedStep > 0.0 ? static_cast<float>(c.fixedStep) : c.real;
        EXPECT_EQ(step.motion, motion) << c.scale;
        EXPECT_FLOAT_EQ(step.scene, c.scene) << c.scale;
        EXPECT_DOUBLE_EQ(step.poses, c.poses) << c.scale;
    }
}

TEST(SceneClock, PauseHoldsTheSceneAndASingleStepMovesOneFrame) {
    SceneClock clock;
    clock.fixedStep = 0.02;
    clock.paused = true;
    FrameStep step = advanceSceneClock(clock, 0.1f);
    EXPECT_EQ(step.scene, 0.0f);
    EXPECT_EQ(step.poses, 0.0);
    EXPECT_EQ(step.motion, 0.02f); // the camera still flies
    EXPECT_EQ(step.real, 0.1f);

    clock.stepPending = true;
    step = advanceSceneClock(clock, 0.1f);
    EXPECT_EQ(step.scene, 0.02f);
    EXPECT_DOUBLE_EQ(step.poses, 2.0);
    EXPECT_FALSE(clock.stepPending);
    EXPECT_EQ(advanceSceneClock(clock, 0.1f).scene, 0.0f);

    // Unpaused, a step asked for is moot and does not linger.
    clock.paused = false;
    clock.stepPending = true;
    EXPECT_EQ(advanceSceneClock(clock, 0.1f).scene, 0.02f);
    EXPECT_FALSE(clock.stepPending);
}

// A path recorded at another frame rate plays at its own poses a second:
// its pass lasts as long as the flight did, in scene time.
TEST(SceneClock, APathRatePlaysSoManyPosesASecond) {
    struct Case {
        double fixedStep, rate;
        std::int64_t poses, frames;
    } cases[] = {
        {1.0 / 60, 100, 2500, 1500}, // the built-in flight: 25 s
        {1.0 / 60, 217, 2170, 600},  // 10 s flown at 217 fps
        {1.0 / 30, 60, 600, 300},    // 10 s flown at 60 fps
        {1.0 / 30, 1, 3, 90},        // one pose a second
        {0.0, 217, 2170, 2170},      // real time: one pose a frame, whatever the rate
    };
    for (const Case &c : cases) {
        SceneClock clock;
        clock.fixedStep = c.fixedStep;
        clock.posesPerSecond = c.rate;
        EXPECT_EQ(framesPerPathPass(clock, c.poses), c.frames) << c.rate;
        if (c.fixedStep > 0) {
            EXPECT_DOUBLE_EQ(advanceSceneClock(clock, 0.5f).poses, c.fixedStep * c.rate);
        }
    }
}

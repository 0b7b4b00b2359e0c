#include "app/scene_clock.h"

#include <algorithm>
#include <cmath>

FrameStep advanceSceneClock(SceneClock &clock, float realSeconds) {
    const bool fixed = clock.fixedStep > 0.0;
    const float motion = fixed ? static_cast<float>(clock.fixedStep) : realSeconds;
    const float scale = std::clamp(clock.scale, 0.0f, 4.0f);
    // A single step is asked for while paused; unpaused it is moot.
    const bool moving = !clock.paused || clock.stepPending;
    clock.stepPending = false;
    if (!moving) return FrameStep{realSeconds, motion, 0.0f, 0.0};
    const double poses = fixed ? clock.fixedStep * scale * clock.posesPerSecond : scale;
    return FrameStep{realSeconds, motion, motion * scale, poses};
}

std::int64_t framesPerPathPass(const SceneClock &clock, std::int64_t count) {
    if (clock.fixedStep <= 0.0)
        return count;
    // Frame k shows pose floor(k * poses): the first frame past the path ends the pass.
    const double poses = clock.fixedStep * clock.posesPerSecond;
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(count) / poses));
}

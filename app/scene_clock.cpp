#include "app/scene_clock.h"

#include <algorithm>

FrameStep advanceSceneClock(SceneClock &clock, float realSeconds) {
    const bool fixed = clock.fixedStep > 0.0;
    const float motion = fixed ? static_cast<float>(clock.fixedStep) : realSeconds;
    const float scale = std::clamp(clock.scale, 0.0f, 4.0f);
    // A single step is asked for while paused; unpaused it is moot.
    const bool moving = !clock.paused || clock.stepPending;
    clock.stepPending = false;
    if (!moving) return FrameStep{realSeconds, motion, 0.0f, 0.0};
    const double poses = fixed ? clock.fixedStep * scale * PATH_POSES_PER_SECOND : scale;
    return FrameStep{realSeconds, motion, motion * scale, poses};
}

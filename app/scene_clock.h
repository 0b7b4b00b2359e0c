#pragma once

#include <cstdint>

// The built-in flight holds this many poses per second of flight.
constexpr double PATH_POSES_PER_SECOND = 100.0;

// How the scene's time moves from one frame to the next. The frame loop
// owns one; the command line sets the fixed step, the technique panel the
// scale and the pause.
struct SceneClock {
    double fixedStep = 0.0; // seconds per frame; 0: real time
    float scale = 1.0f;     // 0..4
    bool paused = false;
    bool stepPending = false; // while paused: advance one frame, then stop again
    // Camera-path poses a second of scene time at a fixed step.
    double posesPerSecond = PATH_POSES_PER_SECOND;
};

// One frame's times, in seconds.
struct FrameStep {
    float real;   // measured: the fps counter and the benchmark
    float motion; // free flight: the fixed step if set, else real
    float scene;  // the light, playback and demo.log: motion * scale, 0 while paused
    // How far camera-path playback moves, in poses: in real time one a frame
    // (times the scale), at a fixed step posesPerSecond a second of scene time.
    double poses;
};


// The frames one pass through a path of count poses takes at the clock's
// step (unscaled, unpaused).
std::int64_t framesPerPathPass(const SceneClock &clock, std::int64_t count);

// The step of the frame that took realSeconds. A pending single step is
// used up here.
FrameStep advanceSceneClock(SceneClock &clock, float realSeconds);

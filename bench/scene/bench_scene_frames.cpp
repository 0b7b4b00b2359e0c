// Frames per second of the demo: the scene set up as the program sets it up,
// run through the application's frame step (controls, the scene's passes, the
// counter, the buffer swap) for a fixed number of frames from the start pose.
// Needs a display (Xvfb): xvfb-run -a -s "-screen 0 1280x1024x24" bench_scene_frames
//
// SHADOWFOG_BENCH_FRAMES overrides the frame count (for profiling runs).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "render/gpu_timers.h"
#include "tests/gl/test_scene_window.h"

namespace {

int frameCount() {
    const char *n = std::getenv("SHADOWFOG_BENCH_FRAMES");
    const int frames = n ? std::atoi(n) : 0;
    return frames > 0 ? frames : 300;
}

void sceneFrames(benchmark::State &state) {
    if (!xDisplayProblem().empty()) {
        state.SkipWithError(("skipped: " + xDisplayProblem()).c_str());
        return;
    }
    SceneWindow win;
    if (!SceneWindow::enterProgramFolder(SHADOWFOG_BENCH_BINARY_DIR) ||
        !win.open(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
        state.SkipWithError("the scene could not load");
        return;
    }
    // The third argument: 1 times the passes by timer queries, 2 by glFinish
    // and the clock, as the technique panel does while it is open.
    const TimingMethod method = state.range(2) == 2 ? TIMING_FINISH : TIMING_QUERIES;
    if (state.range(2) != 0 && !startGpuTimers(win.scene.passTimers, PASS_COUNT, method)) {
        state.SkipWithError("no timer queries");
        return;
    }
    long frame = 0;
    win.scene.OnIdle(frame++); // first frame: uploads settle
    glFinish();
    for (auto _ : state) {
        // Back to the start pose each frame, so every frame draws the same view.
        win.scene.ResetCamera();
        win.scene.time = 0.0f;
        win.scene.OnIdle(frame++);
    }
    glFinish();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
    state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)) +
                   (state.range(2) == 1   ? " passes timed by queries"
                    : state.range(2) == 2 ? " passes timed by glFinish"
                                          : ""));
}

} // namespace

BENCHMARK(sceneFrames)
    ->Args({800, 600, 0})
    ->Args({800, 600, 1})
    ->Args({800, 600, 2})
    ->Args({1024, 768, 0})
    ->Iterations(frameCount())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();

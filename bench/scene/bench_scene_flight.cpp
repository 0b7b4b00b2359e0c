// Frames per second of the scene along the built-in demo flight, run through
// the application's frame step as the program runs it, without a main frame
// (no menu, no console, no event loop): what benchmark mode must match.
// Needs a display (Xvfb): xvfb-run -a -s "-screen 0 1280x1024x24" bench_scene_flight
//
// SHADOWFOG_BENCH_SIZE=WxH sets the window (default 800x600).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "app/camera_path.h"
#include "tests/gl/test_scene_window.h"

namespace {

void sceneFlight(benchmark::State &state) {
    int w = 800, h = 600;
    if (const char *size = std::getenv("SHADOWFOG_BENCH_SIZE")) std::sscanf(size, "%dx%d", &w, &h);
    SceneWindow win;
    if (!SceneWindow::enterProgramFolder(SHADOWFOG_BENCH_BINARY_DIR) || !win.open(w, h) ||
        !readCameraPath("../Textures/demo.path", &win.scene.demoRecords,
                        &win.scene.demoRecordCount)) {
        state.SkipWithError("no display, the scene could not load, or no built-in flight");
        return;
    }
    win.scene.playing = true; // no frame-time log: demoFile stays null
    long frame = 0;
    win.scene.OnIdle(frame++); // first frame: uploads settle
    glFinish();
    for (auto _ : state)
        win.scene.OnIdle(frame++);
    glFinish();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}

} // namespace

// One pass of the 2500-pose flight.
BENCHMARK(sceneFlight)->Iterations(2500)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();

// What a capture costs the frame loop itself: frames of the scene along the
// built-in flight at 800 x 600, drawn through the program's frame step,
// without capture, and with each frame read back and handed to the PNG
// writers as --capture does, side by side. The writers compress on threads
// of their own. The time is the loop's a frame, read-back and hand-off
// included; "readback_ms" is the read-back alone, "handoff_ms" the hand-off
// (which waits only when the writers are behind).
// Needs a display: xvfb-run -a -s "-screen 0 1280x1024x24" bench_capture_loop
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "app/camera_path.h"
#include "app/frame_capture.h"
#include "render/screenshot.h"
#include "tests/gl/test_scene_window.h"

namespace {

constexpr int W = 800, H = 600;

void flightFrames(benchmark::State &state, bool capture) {
    SceneWindow win;
    if (!SceneWindow::enterProgramFolder(SHADOWFOG_BENCH_BINARY_DIR) || !win.open(W, H) ||
        !readCameraPath("../Textures/demo.path", &win.scene.demoRecords,
                        &win.scene.demoRecordCount)) {
        state.SkipWithError("no display, the scene could not load, or no built-in flight");
        return;
    }
    char folder[] = "/tmp/sf_capture_loop_XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    win.scene.playing = true;
    win.scene.showFps = false;
    win.scene.sceneClock.fixedStep = 1.0 / 60.0;
    FrameWriters writers;
    if (capture) startFrameCapture(writers, folder);
    long frame = 0;
    double readback = 0.0, handoff = 0.0;
    win.scene.OnIdle(frame++);
    glFinish();
    for (auto _ : state) {
        win.scene.OnIdle(frame);
        if (capture) {
            // The read-back at once and the loop's hand-off (the program
            // reads into a pixel buffer and takes it after the swap).
            const auto start = std::chrono::steady_clock::now();
            CapturedFrame f{frame, W, H, readFramePixelsBGRA(W, H)};
            const auto read = std::chrono::steady_clock::now();
            writers.submit(f);
            readback += std::chrono::duration<double>(read - start).count();
            handoff +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - read).count();
        }
        frame++;
    }
    writers.finish();
    std::system(("rm -rf '" + std::string(folder) + "'").c_str());
    const double frames = static_cast<double>(state.iterations());
    state.counters["readback_ms"] = readback * 1000.0 / frames;
    state.counters["handoff_ms"] = handoff * 1000.0 / frames;
}

} // namespace

BENCHMARK_CAPTURE(flightFrames, no_capture, false)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(flightFrames, png_capture, true)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();

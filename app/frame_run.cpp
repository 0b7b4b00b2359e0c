#include "app/frame_run.h"

#include <cstdio>

#include "app/demo_app.h"
#include "app/frame_capture.h"
#include "image/image.h"
#include "platform/frame_window.h"
#include "platform/messages.h"
#include "render/screenshot.h"

namespace {

bool capturing(const RunOptions &o) {
    return !o.captureFolder.empty() || !o.videoPath.empty();
}

// The frames the run will take: --frames, else one pass of the path that a
// capture plays, else the benchmark's; 0 when open.
std::int64_t plannedFrames(const DemoApp &app) {
    const RunOptions &o = app.runOptions;
    if (o.frames > 0) return o.frames;
    if (app.benchmark.active)
        return static_cast<std::int64_t>(app.benchmark.framesWanted) + o.warmup;
    if (capturing(o) && app.playing) return framesPerPathPass(app.sceneClock, app.demoRecordCount);
    return 0;
}

void endRun(DemoApp &app, int status) {
    app.frameRun.ending = true;
    if (status != 0) app.exitCode = status;
    if (platform::mainWindow()) platform::mainWindow()->postMessage(platform::WM_CLOSE);
}

void startVideo(DemoApp &app) {
    FrameRun &run = app.frameRun;
    const platform::Rect client = platform::mainWindow()->clientRect();
    run.videoWidth = client.width();
    run.videoHeight = client.height();
    run.video = std::make_unique<VideoPipe>();
    const std::string fault = run.video->start(app.runOptions.videoPath, run.videoWidth,
                                               run.videoHeight, app.runOptions.fixedFps);
    if (fault.empty()) return;
    std::fprintf(stderr, "shadowfog: %s\n", fault.c_str());
    run.video.reset();
    endRun(app, 1);
}

} // namespace

void startFrameRun(DemoApp &app) {
    const RunOptions &o = app.runOptions;
    FrameRun &run = app.frameRun;
    if (!o.captureFolder.empty()) startFrameCapture(run.capture, o.captureFolder);
    if (!o.videoPath.empty() && platform::mainWindow()) startVideo(app);
    if (capturing(o) || app.benchmark.active)
        startRunProgress(run.progress, plannedFrames(app), capturing(o));
}

bool frameReadBack(const DemoApp &app) {
    const FrameRun &run = app.frameRun;
    return run.capture.running() || run.video || pendingScreenshots() > 0;
}

void captureFrame(DemoApp &app, bool overlayDrawn) {
    FrameRun &run = app.frameRun;
    platform::FrameWindow *window = platform::mainWindow();
    if (run.ending || overlayDrawn != app.runOptions.captureOverlay || !window ||
        (!run.capture.running() && !run.video))
        return;
    const platform::Rect client = window->clientRect();
    CapturedFrame frame{run.framesDone, client.width(), client.height(), nullptr};
    frame.pixels = readFramePixels(frame.width, frame.height);
    if (!frame.pixels) {
        std::fprintf(stderr, "shadowfog: frame %lld could not be read back\n",
                     static_cast<long long>(frame.index));
        endRun(app, 1);
        return;
    }
    if (run.video) {
        if (frame.width != run.videoWidth || frame.height != run.videoHeight) {
            std::fprintf(stderr, "shadowfog: the window changed size during the video\n");
            imageFree(frame.pixels);
            endRun(app, 1);
            return;
        }
        CapturedFrame copy = frame;
        if (run.capture.running()) {
            const std::size_t bytes = static_cast<std::size_t>(frame.width) * frame.height * 3;
            copy.pixels = imageAlloc(bytes);
            if (copy.pixels) std::copy(frame.pixels, frame.pixels + bytes, copy.pixels);
        }
        if (copy.pixels) run.video->submit(copy);
    }
    if (run.capture.running())
        run.capture.submit(frame);
    else if (!run.video)
        imageFree(frame.pixels);
}

void afterFrameRun(DemoApp &app) {
    FrameRun &run = app.frameRun;
    if (run.ending) return;
    run.framesDone++;
    showRunProgress(run.progress, run.framesDone);
    const std::string captureFault = run.capture.running() ? run.capture.failure() : "";
    const std::string videoFault = run.video ? run.video->failure() : "";
    if (!captureFault.empty() || !videoFault.empty()) {
        endRun(app, 1); // said at the end, with ffmpeg's own words
        return;
    }
    const RunOptions &o = app.runOptions;
    const bool passDone = o.frames == 0 && capturing(o) && app.playing && !app.benchmark.active &&
                          app.playbackWrapped;
    if ((o.frames > 0 && run.framesDone >= o.frames) || passDone) endRun(app, 0);
}

void endFrameRun(DemoApp &app) {
    FrameRun &run = app.frameRun;
    // Closed (a signal, Escape, the window) before its frames were done: what
    // was made is kept, and the status says that it is not all.
    const std::int64_t planned = app.benchmark.active ? 0 : plannedFrames(app);
    if (!run.ending && planned > 0 && run.framesDone < planned) {
        std::fprintf(stderr, "shadowfog: stopped after %lld of %lld frames\n",
                     static_cast<long long>(run.framesDone), static_cast<long long>(planned));
        if (app.exitCode == 0) app.exitCode = 130;
    }
    run.ending = true;
    endRunProgress(run.progress, run.framesDone);
    if (run.capture.running()) {
        const std::string fault = run.capture.finish();
        if (!fault.empty()) {
            std::fprintf(stderr, "shadowfog: %s\n", fault.c_str());
            app.exitCode = 1;
        }
    }
    if (run.video) {
        const std::string fault = run.video->finish();
        // A signal that cut ffmpeg short stopped the run, as any other.
        const bool stopped = run.video->stopped();
        run.video.reset();
        if (!fault.empty()) {
            std::fprintf(stderr, "shadowfog: %s\n", fault.c_str());
            if (!stopped) app.exitCode = 1;
            else if (app.exitCode == 0) app.exitCode = 130;
        }
    }
}

/*
 * Drives a run whose frames are counted and, on request, saved as PNG files or fed to a video.
 * startFrameRun sets up the record, the writers and the progress; for a shown frame, captureFrame
 * starts the read-back and afterFrameRun collects it, hands out the pixels, counts the frame and
 * decides whether the run is over. Ending goes through endRun, which sets run.ending and posts
 * WM_CLOSE, so later frames are neither captured nor counted. endFrameRun then finishes the
 * writers, settles the exit code and writes run.json. The state between these calls lives in
 * app.frameRun.
 */
#include "app/frame_run.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/demo_app.h"
#include "app/frame_capture.h"
#include "app/program_identity.h"
#include "app/result_file.h"
#include "image/image.h"
#include "platform/frame_window.h"
#include "platform/messages.h"
#include "render/frame_read_back.h"
#include "render/gl_types.h"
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
    // Warm-up frames are added because framesDone counts them as well: 1000 wanted after 100 of
    // warm-up makes a plan of 1100.
    if (app.benchmark.active)
        return static_cast<std::int64_t>(app.benchmark.framesWanted) + o.warmup;
    if (capturing(o) && app.playing) return framesPerPathPass(app.sceneClock, app.demoRecordCount);
    return 0;
}

// Only asks for the end: the window closes when it handles the message, so callers must return by
// themselves. A status of 0 leaves an exit code set earlier in place.
void endRun(DemoApp &app, int status) {
    app.frameRun.ending = true;
    if (status != 0) app.exitCode = status;
    if (platform::mainWindow()) platform::mainWindow()->postMessage(platform::WM_CLOSE);
}

// The record as far as it is known at the first frame: the video's file
// carries it in its metadata, written before the frames.
std::string videoComment(const DemoApp &app) {
    RunRecord record = app.frameRun.record;
    record.framesPlanned = plannedFrames(app);
    nlohmann::ordered_json out;
    addRunRecord(out, record);
    // These two are known only when the run is over, so the video's metadata must not carry their
    // starting values.
    out.erase("frames_counted");
    out.erase("complete");
    // The replace handler puts a substitute character for invalid UTF-8, such as in an odd path,
    // where dump would otherwise throw.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// DIR/run.json: the record, the frames saved and the scene's time of the
// first and last of them.
bool writeCaptureRecord(const DemoApp &app, bool complete) {
    const FrameRun &run = app.frameRun;
    RunRecord record = run.record;
    record.framesCounted = run.framesDone;
    record.framesPlanned = plannedFrames(app);
    record.complete = complete;
    nlohmann::ordered_json out;
    addRunRecord(out, record);
    // Final only once the writers have finished, which is why endFrameRun calls finish before this
    // function.
    out["frames_written"] = run.framesWritten.load();
    // With no frame taken, the time is written as null, so it can't be mistaken for a real scene
    // time of 0.
    out["scene_time_first"] = run.framesTaken > 0 ? nlohmann::ordered_json(run.firstSceneTime)
                                                  : nlohmann::ordered_json();
    out["scene_time_last"] = run.framesTaken > 0 ? nlohmann::ordered_json(run.lastSceneTime)
                                                 : nlohmann::ordered_json();
    out["start_time"] = app.runOptions.startTime;
    const std::string text =
        out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    return saveResult(app.runOptions.captureFolder + "/run.json", text);
}

void startVideo(DemoApp &app) {
    FrameRun &run = app.frameRun;
    const platform::Rect client = platform::mainWindow()->clientRect();
    run.videoWidth = client.width();
    run.videoHeight = client.height();
    run.video = std::make_unique<VideoPipe>();
    run.video->setComment(videoComment(app));
    const std::string fault = run.video->start(app.runOptions.videoPath, run.videoWidth,
                                               run.videoHeight, app.runOptions.fixedFps);
    if (fault.empty()) return;
    std::fprintf(stderr, "%s: %s\n", programName(), fault.c_str());
    // With the pointer empty, captureFrame and endFrameRun treat the run as one without a video.
    run.video.reset();
    endRun(app, 1);
}

} // namespace

void startFrameRun(DemoApp &app) {
    const RunOptions &o = app.runOptions;
    FrameRun &run = app.frameRun;
    run.record = startRunRecord(app);
    // The writers keep the address of framesWritten and add to it as they save, so app.frameRun
    // must stay in place until they have finished.
    if (!o.captureFolder.empty())
        startFrameCapture(run.capture, o.captureFolder, &run.framesWritten);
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
    // Called at two points of a frame, before and after the overlay; captureOverlay matches just
    // one of them, so a frame is read back at most once.
    if (run.ending || overlayDrawn != app.runOptions.captureOverlay || !window ||
        (!run.capture.running() && !run.video))
        return;
    const platform::Rect client = window->clientRect();
    if (!startFrameReadBack(run.readBack, client.width(), client.height())) {
        std::fprintf(stderr, "%s: frame %lld could not be read back\n", programName(),
                     static_cast<long long>(run.framesDone));
        endRun(app, 1);
    }
}

namespace {

// After the swap: the frame read back, to the video and the capture.
void submitReadBack(DemoApp &app) {
    FrameRun &run = app.frameRun;
    if (!run.readBack.started) return;
    // The index is taken before afterFrameRun counts the frame, so the first one is number 0.
    CapturedFrame frame{run.framesDone, run.readBack.width, run.readBack.height, nullptr};
    frame.pixels = takeFrameReadBack(run.readBack);
    if (!frame.pixels) {
        std::fprintf(stderr, "%s: frame %lld could not be read back\n", programName(),
                     static_cast<long long>(frame.index));
        endRun(app, 1);
        return;
    }
    if (run.video) {
        // The video was started with one fixed frame size, so a frame of another size ends the
        // run. Its pixels are freed here as nobody has taken them yet.
        if (frame.width != run.videoWidth || frame.height != run.videoHeight) {
            std::fprintf(stderr, "%s: the window changed size during the video\n", programName());
            imageFree(frame.pixels);
            endRun(app, 1);
            return;
        }
        // Video and capture each need a buffer of their own when both run, so the video gets a
        // copy of 4 bytes a pixel. With the video alone, the original buffer is handed over and
        // must not be touched afterwards.
        CapturedFrame copy = frame;
        if (run.capture.running()) {
            const std::size_t bytes = static_cast<std::size_t>(frame.width) * frame.height * 4;
            copy.pixels = imageAlloc(bytes);
            if (copy.pixels) std::copy(frame.pixels, frame.pixels + bytes, copy.pixels);
        }
        if (copy.pixels) run.video->submit(copy);
    }
    if (run.framesTaken++ == 0) run.firstSceneTime = app.sceneSeconds;
    run.lastSceneTime = app.sceneSeconds;
    if (run.capture.running())
        run.capture.submit(frame);
    else if (!run.video)
        imageFree(frame.pixels);
}

} // namespace

void afterFrameRun(DemoApp &app) {
    FrameRun &run = app.frameRun;
    // The size the frame was drawn at: the window's viewport, which follows
    // its client area (asking the window would cost X round trips a frame).
    if (app.glContext) {
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        noteDrawnSize(run.record, viewport[2], viewport[3]);
    }
    if (run.ending) return;
    submitReadBack(app);
    // Checked again because submitReadBack may have ended the run; a frame that failed there is
    // not counted.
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
    // Without --frames, a capture ends when the playback wraps, after that frame has been
    // submitted and counted. A benchmark is excluded, so a wrap during it does not close the
    // window here.
    const bool passDone = o.frames == 0 && capturing(o) && app.playing && !app.benchmark.active &&
                          app.playbackWrapped;
    if ((o.frames > 0 && run.framesDone >= o.frames) || passDone) endRun(app, 0);
}

void endFrameRun(DemoApp &app) {
    FrameRun &run = app.frameRun;
    // Closed (a signal, Escape, the window) before its frames were done: what
    // was made is kept, and the status says that it is not all.
    const std::int64_t planned = app.benchmark.active ? 0 : plannedFrames(app);
    // ending is still false only if nothing in this code asked for the end. With 600 planned and
    // 250 done, the run counts as cut and the exit code becomes 130, unless an earlier failure has
    // set one.
    const bool cut = !run.ending && planned > 0 && run.framesDone < planned;
    if (cut) {
        std::fprintf(stderr, "%s: stopped after %lld of %lld frames\n", programName(),
                     static_cast<long long>(run.framesDone), static_cast<long long>(planned));
        if (app.exitCode == 0) app.exitCode = 130;
    }
    run.ending = true;
    releaseFrameReadBack(run.readBack);
    endRunProgress(run.progress, run.framesDone);
    if (run.capture.running()) {
        const std::string fault = run.capture.finish();
        if (!fault.empty()) {
            std::fprintf(stderr, "%s: %s\n", programName(), fault.c_str());
            app.exitCode = 1;
        }
        // The record is written even for a failed or cut run, but is marked complete only when
        // nothing has gone wrong up to here.
        if (!writeCaptureRecord(app, !cut && fault.empty() && app.exitCode == 0))
            app.exitCode = 1;
    }
    if (run.video) {
        const std::string fault = run.video->finish();
        // A signal that cut ffmpeg short stopped the run, as any other.
        const bool stopped = run.video->stopped();
        run.video.reset();
        if (!fault.empty()) {
            std::fprintf(stderr, "%s: %s\n", programName(), fault.c_str());
            if (!stopped) app.exitCode = 1;
            else if (app.exitCode == 0) app.exitCode = 130;
        }
    }
}

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "app/frame_writers.h"
#include "app/run_progress.h"
#include "app/run_record.h"
#include "app/video_pipe.h"
#include "render/frame_read_back.h"

class DemoApp;

// A frame-exact run: frames counted from the first, the run ended after
// --frames of them, each frame captured as a PNG or into a video, and the
// progress shown.
struct FrameRun {
    std::int64_t framesDone = 0;
    bool ending = false; // the last frame is done: no more are counted
    FrameWriters capture;
    std::unique_ptr<VideoPipe> video;
    int videoWidth = 0, videoHeight = 0;
    FrameReadBack readBack; // started with the frame, taken after its swap
    RunProgress progress;
    // What made the run, its sizes drawn as they come; a capture's frames
    // saved, and the scene's time in its first and last frame.
    RunRecord record;
    std::atomic<std::int64_t> framesWritten{0};
    double firstSceneTime = 0.0, lastSceneTime = 0.0;
    std::int64_t framesTaken = 0;
};

// Once the first window is up and the run's playback started: the scene's
// clock, the capture, the video and the progress line.
void startFrameRun(DemoApp &app);
// Between the scene and the overlay (overlayDrawn false), and after the
// overlay: starts reading the frame back for the capture when it is due
// there; afterFrameRun, after the swap, hands it to the writers.
void captureFrame(DemoApp &app, bool overlayDrawn);
// Whether this frame is read back whole, by the capture, the video or a
// screenshot: then every pixel of the scene must be drawn.
bool frameReadBack(const DemoApp &app);
// After each shown frame: counts it, and ends the run when it is done or a
// writer failed.
void afterFrameRun(DemoApp &app);
// At shutdown: waits for the writers and ffmpeg, says what failed (exit 1),
// and writes a capture's DIR/run.json.
void endFrameRun(DemoApp &app);

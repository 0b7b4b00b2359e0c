#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/frame_stats.h"

class DemoApp;

// Frame times of the playback pass under way, and the statistics of the last
// pass completed.
struct PlaybackTimes {
    std::vector<float> passMs;      // reserved at the start, so frames never allocate
    std::uint64_t lastFrameEnd = 0; // monotonic clock (ns) when the last frame was shown
    std::int32_t passesDone = 0;
    bool havePass = false;
    FrameStats lastPass;
};

enum PlaybackStart { PLAYBACK_FAILED, PLAYBACK_STARTED, PLAYBACK_STARTED_WITHOUT_LOG };

// Plays the path at path (a full path) as demoplay does: stops a running
// playback, loads the path, starts at its first pose and opens the frame-time
// log beside it, else in the state folder (always there for a path in the
// data folder); *logPath, when given, gets the log's path.
PlaybackStart startDemoPlayback(DemoApp &app, const char *path, std::string *logPath = nullptr);

// The toggle-demo key: free flight to the built-in flight and back.
void toggleDemoFlight(DemoApp &app);

// After every shown frame: takes its time, and at the end of a pass shows
// the pass's statistics line in the console.
void afterShownFrame(DemoApp &app);

// Counts one frame of a playback whose step has just run.
void countPlaybackFrame(DemoApp &app, float ms);

// Starting camera-path playback (console, toggle key, command line) and the
// frame times of its passes.
#include "app/demo_playback.h"

#include <cstdio>

#include "app/benchmark_run.h"
#include "app/built_in_flight.h"
#include "app/camera_path.h"
#include "app/demo_app.h"
#include "app/working_directory.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "ui/main_frame.h"

PlaybackStart startDemoPlayback(DemoApp &app, const char *path, std::string *logPath) {
    if (app.playing)
        stopDemoPlayback(app);
    app.playing = app.LoadDemo(path);
    if (!app.playing) return PLAYBACK_FAILED;
    app.playbackPath = path;
    app.playbackIndex = 0;
    app.playbackCredit = 0.0;
    app.playbackHeld = app.playbackWrapped = false;
    app.playbackTimes.passMs.clear();
    app.playbackTimes.passMs.reserve(static_cast<std::size_t>(app.demoRecordCount));
    app.playbackTimes.passesDone = 0;
    // The data folder belongs to the installation, even where it can be
    // written (as root): its flight logs into the state folder.
    const std::string folder = platform::folderOfPath(path);
    std::string log;
    app.demoFile = openPlaybackLog(folder == dataFolder() ? std::string() : folder,
                                   platform::stateFolder(), log);
    if (logPath)
        *logPath = log;
    return app.demoFile ? PLAYBACK_STARTED : PLAYBACK_STARTED_WITHOUT_LOG;
}

void toggleDemoFlight(DemoApp &app) {
    if (app.benchmark.active) return; // the benchmark's path plays to its end
    if (app.playing)
        stopDemoPlayback(app);
    else if (!app.recording)
        startDemoPlayback(app, builtInFlightPath().c_str());
}

void countPlaybackFrame(DemoApp &app, float ms) {
    PlaybackTimes &t = app.playbackTimes;
    t.passMs.push_back(ms);
    // The step wrapped round: this frame showed the path's last pose.
    if (!app.playbackWrapped) return;
    t.lastPass = computeFrameStats(t.passMs.data(), t.passMs.size());
    t.havePass = true;
    t.passesDone++;
    t.passMs.clear();
    char label[32];
    std::snprintf(label, sizeof label, "Demo pass %d", static_cast<int>(t.passesDone));
    showInConsole(frameStatsLine(label, t.lastPass).c_str());
}

void afterShownFrame(DemoApp &app) {
    const std::uint64_t now = platform::performanceCounter();
    PlaybackTimes &t = app.playbackTimes;
    const float ms =
        t.lastFrameEnd ? static_cast<float>(static_cast<double>(now - t.lastFrameEnd) / 1e6) : 0.0f;
    t.lastFrameEnd = now;
    addFrameTime(app.frameTimes, ms);
    showFrameTimeGraph(app.frameTimes, app.showFrameTimeGraph);
    if (app.benchmark.active)
        benchmarkFrame(app, now, ms);
    else if (app.playing)
        countPlaybackFrame(app, ms);
}

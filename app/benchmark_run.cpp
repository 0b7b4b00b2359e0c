#include "app/benchmark_run.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <signal.h>

#include "app/benchmark_baseline.h"
#include "app/camera_path.h"
#include "app/frame_time_plot.h"
#include "app/demo_app.h"
#include "app/demo_playback.h"
#include "app/program_identity.h"
#include "app/result_file.h"
#include "platform/clock.h"
#include "platform/frame_window.h"
#include "platform/messages.h"
#include "render/gl_types.h"

namespace {

volatile std::sig_atomic_t interruptSignalled = 0;
// What SIGINT did before the benchmark took it, given back at its end.
struct sigaction previousInterrupt;

void onInterrupt(int) {
    interruptSignalled = 1;
}

void catchInterrupt() {
    interruptSignalled = 0;
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInterrupt);
}

BenchmarkSummary summaryOf(const DemoApp &app, bool interrupted) {
    const BenchmarkRun &run = app.benchmark;
    BenchmarkSummary s{computeFrameStats(run.countedMs.data(), run.countedMs.size()),
                       run.startupMs < 0.0 ? 0.0 : run.startupMs,
                       run.width,
                       run.height,
                       run.renderer,
                       programIdentity().version,
                       app.frameRun.record,
                       run.extras,
                       run.extras.empty() ? std::vector<float>() : run.countedMs};
    s.record.framesCounted = static_cast<std::int64_t>(run.countedMs.size());
    s.record.framesPlanned = static_cast<std::int64_t>(run.framesWanted);
    // Ended by its last pass, however many frames the passes took.
    s.record.complete = !interrupted;
    return s;
}

void closeMainWindow() {
    if (platform::mainWindow()) platform::mainWindow()->postMessage(platform::WM_CLOSE);
}

// The summary goes to stdout, unless a result file does: then to stderr.
std::FILE *summaryStream(const RunOptions &o) {
    return resultToStandardOutput(o.benchmarkJsonPath) || resultToStandardOutput(o.benchmarkCsvPath)
               ? stderr
               : stdout;
}

// The summary, checked like the files: a full disk or a reader that went
// away fails the run.
bool printSummary(std::FILE *stream, const std::string &text) {
    errno = 0;
    const bool ok = std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
    if (!ok) {
        const int error = errno ? errno : EIO;
        std::clearerr(stream);
        std::fprintf(stderr, "%s: could not write the summary to standard %s: %s\n", programName(),
                     stream == stdout ? "output" : "error", std::strerror(error));
    }
    return ok;
}

// The size of the client area as drawn, the window manager's doing
// included: asked of the window, never taken from the command line.
void recordDrawnSize(BenchmarkRun &run) {
    if (!platform::mainWindow()) return;
    const platform::Rect client = platform::mainWindow()->clientRect();
    run.width = client.width();
    run.height = client.height();
}

namespace {

// The summary on stdout and in the files asked for; the run's status.
int reportBenchmark(DemoApp &app, bool interrupted) {
    BenchmarkRun &run = app.benchmark;
    // A frame fitted after the start changed what the last frames drew.
    recordDrawnSize(run);
    const BenchmarkSummary summary = summaryOf(app, interrupted);
    const RunOptions &o = app.runOptions;
    std::FILE *stream = summaryStream(o);
    bool saved = printSummary(stream, benchmarkSummaryText(summary, interrupted));
    if (!o.benchmarkJsonPath.empty())
        saved = saveResult(o.benchmarkJsonPath, benchmarkSummaryJson(summary)) && saved;
    if (!o.benchmarkCsvPath.empty())
        saved = saveResult(o.benchmarkCsvPath, frameTimesCsv(run.countedMs)) && saved;
    if (!o.plotPath.empty())
        saved = writeFrameTimePlot(app, o.plotPath, summary, run.countedMs) && saved;
    int verdict = 0;
    if (!o.baselinePath.empty() && interrupted) {
        std::fprintf(stderr, "%s: not compared with the baseline: this run is incomplete\n",
                     programName());
    } else if (!o.baselinePath.empty()) {
        const BaselineComparison c = compareWithBaseline(summary, o.baseline, o.tolerancePercent);
        if (c.verdict == BASELINE_NOT_COMPARABLE)
            std::fputs(c.text.c_str(), stderr);
        else
            saved = printSummary(stream, c.text) && saved;
        verdict = c.verdict;
    }
    // A result that could not be saved is a failed run, not a success.
    return interrupted ? 130 : !saved ? 1 : verdict;
}

} // namespace

void finishBenchmark(DemoApp &app, bool interrupted) {
    BenchmarkRun &run = app.benchmark;
    if (run.finished) return;
    run.finished = true;
    endRunProgress(app.frameRun.progress, app.frameRun.framesDone);
    // A run that failed before its first counted frame (missing extensions)
    // measured nothing: no summary, and the files named for one keep what
    // they held; stderr has said why.
    const bool measuredNothing = app.exitCode != 0 && run.countedMs.empty();
    run.exitStatus = measuredNothing ? app.exitCode : reportBenchmark(app, interrupted);
    sigaction(SIGINT, &previousInterrupt, nullptr);
}

void startBenchmark(DemoApp &app) {
    BenchmarkRun &run = app.benchmark;
    run.active = true;
    run.startCounter = app.runOptions.startCounter;
    run.warmupLeft = app.runOptions.warmup;
    if (startDemoPlayback(app, app.runOptions.benchmarkPath.c_str()) == PLAYBACK_FAILED) {
        std::fprintf(stderr, "%s: Error playing demo: %s\n", programName(),
                     app.runOptions.benchmarkPath.c_str());
        run.finished = true;
        run.exitStatus = 1;
        closeMainWindow();
        return;
    }
    run.framesWanted = static_cast<std::size_t>(app.runOptions.passes) *
                       static_cast<std::size_t>(framesPerPathPass(app.sceneClock, app.demoRecordCount));
    // Room for the usual runs up front; a run of more frames than this (hours
    // of them) grows the store as it goes rather than asking for it at once.
    run.countedMs.reserve(std::min<std::size_t>(run.framesWanted, 1u << 22));
    if (const GLubyte *name = glGetString(GL_RENDERER))
        run.renderer = reinterpret_cast<const char *>(name);
    recordDrawnSize(run);
    catchInterrupt();
}

} // namespace

std::string benchmarkSummaryText(const BenchmarkSummary &s, bool interrupted) {
    char tail[400];
    std::snprintf(tail, sizeof tail,
                  "startup ms    %.1f\n"
                  "window        %d x %d\n"
                  "renderer      %s\n",
                  s.startupMs, static_cast<int>(s.width), static_cast<int>(s.height),
                  s.renderer.c_str());
    std::string head = programIdentity().command + " " + s.version + " benchmark" +
                       (interrupted ? " (interrupted: the frames counted so far)" : "") + "\n";
    return head + frameStatsTable(s.stats) + tail + extraFiguresText(s.extras, s.countedMs) +
           runRecordText(s.record);
}

std::string benchmarkSummaryJson(const BenchmarkSummary &s) {
    const FrameStats &f = s.stats;
    nlohmann::ordered_json out;
    out["frames"] = f.frames;
    out["seconds"] = f.seconds;
    out["fps_mean"] = f.fpsMean;
    out["ms_mean"] = f.msMean;
    out["ms_min"] = f.msMin;
    out["ms_median"] = f.msMedian;
    out["ms_p95"] = f.msP95;
    out["ms_p99"] = f.msP99;
    out["ms_max"] = f.msMax;
    out["fps_1pct_low"] = f.fps1PercentLow;
    out["startup_ms"] = s.startupMs;
    out["width"] = s.width;
    out["height"] = s.height;
    addRunRecord(out, s.record);
    // The renderer of the summary is the one the figures were measured on.
    out["renderer"] = s.renderer;
    out["version"] = s.version;
    addExtraFiguresJson(out, s.extras, s.countedMs);
    return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string frameTimesCsv(const std::vector<float> &ms) {
    std::string rows = "frame,ms\n";
    char row[64];
    for (std::size_t i = 0; i < ms.size(); i++) {
        std::snprintf(row, sizeof row, "%zu,%.4f\n", i + 1, static_cast<double>(ms[i]));
        rows += row;
    }
    return rows;
}

void startRunPlayback(DemoApp &app) {
    // The first frame is timed from here, the window and the scene ready.
    app.playbackTimes.lastFrameEnd = platform::performanceCounter();
    if (app.runOptions.benchmark)
        startBenchmark(app);
    else if (!app.runOptions.playPath.empty())
        startDemoPlayback(app, app.runOptions.playPath.c_str());
}

void benchmarkFrame(DemoApp &app, std::uint64_t now, float ms) {
    BenchmarkRun &run = app.benchmark;
    if (run.finished) return;
    if (run.startupMs < 0.0) run.startupMs = static_cast<double>(now - run.startCounter) / 1e6;
    if (interruptSignalled || run.interruptRequested) {
        finishBenchmark(app, true);
        closeMainWindow();
        return;
    }
    if (run.warmupLeft > 0) {
        // Counting starts at the path's first pose, so passes are whole.
        if (--run.warmupLeft == 0) {
            app.playbackIndex = 0;
            app.playbackCredit = 0.0;
            app.playbackHeld = false;
        }
        return;
    }
    run.countedMs.push_back(ms);
    countPlaybackFrame(app, ms);
    // Whole passes: at a fixed step a pass takes fewer or more frames than poses.
    if (app.playbackTimes.passesDone >= app.runOptions.passes) {
        finishBenchmark(app, false);
        closeMainWindow();
    }
}

int endBenchmark(DemoApp &app) {
    if (!app.benchmark.active) return 0;
    finishBenchmark(app, true);
    return app.benchmark.exitStatus;
}

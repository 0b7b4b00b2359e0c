#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/benchmark_baseline.h"

// What the command line asks of this one run. None of it is written to the
// settings file: a value left at "unset" keeps what the settings say (the
// built-in default in an unattended run).
struct RunOptions {
    enum Display : std::int32_t { DISPLAY_FROM_SETTINGS, DISPLAY_FULLSCREEN, DISPLAY_WINDOWED };
    std::int32_t display = DISPLAY_FROM_SETTINGS;
    std::int32_t width = 0, height = 0; // 0: from the settings
    std::int32_t fsaaLevel = -1;        // -1: from the settings
    std::int32_t vSync = -1;            // -1: from the settings, else 0 or 1

    // A camera path to play from the first frame (absolute; empty: none).
    std::string playPath;

    // Benchmark mode: plays benchmarkPath (the built-in flight when empty)
    // passes times after warmup uncounted frames, then ends the program.
    bool benchmark = false;
    std::string benchmarkPath;
    std::int32_t warmup = 30;
    std::int32_t passes = 1;
    // Checked before any window, written whole at the end (empty: not written).
    std::string benchmarkJsonPath, benchmarkCsvPath;

    // Frame-exact runs: every frame advances the scene by 1/fixedFps s (0:
    // real time), from startTime; the run ends after frames frames (0: no
    // limit).
    std::int32_t fixedFps = 0;
    double startTime = 0.0;
    std::int64_t frames = 0;
    // Every frame as DIR/frame000000.png, ... (empty: none), with or without
    // the overlay text; and as a video through ffmpeg (empty: none).
    std::string captureFolder;
    bool captureOverlay = false;
    std::string videoPath;
    // Benchmark: a chart of the frame times, and a summary to compare with.
    std::string plotPath;
    std::string baselinePath;
    BaselineSummary baseline; // read from baselinePath before any window
    double tolerancePercent = 5.0;

    // Benchmark: the mean time of each of the scene's passes in the
    // summary, the JSON and the chart (--pass-times); the chart's size,
    // whatever the window's.
    bool passTimes = false;
    std::int32_t plotWidth = 1200, plotHeight = 600;

    // Console lines to run after the scene has loaded, before the first
    // frame, in order (--exec); what they change holds for this run only.
    std::vector<std::string> execLines;

    // Runs that stand on their own. The preferences of this run from another
    // settings file, read only (empty: the user's file, or in an unattended
    // run the built-in defaults).
    std::string settingsPath;
    // Poses a second a fixed-step run plays of a camera path (--path-rate).
    std::int32_t pathRate = 100;

    // The run's record: the command line as given, and a capture folder's
    // frames of an earlier capture removed first (--overwrite).
    std::vector<std::string> commandLine;
    bool overwrite = false;

    // Monotonic clock reading (ns) when the process started its work.
    std::uint64_t startCounter = 0;

    // Nobody is there: a benchmark, a capture, a video or a run of so many
    // frames reports on stderr and ends with a status instead of showing a
    // box, starts from the built-in preferences (or --settings) and writes
    // nothing to the settings.
    bool unattended() const {
        return benchmark || frames > 0 || !captureFolder.empty() || !videoPath.empty();
    }
    // The settings store keeps to memory for this run.
    bool settingsInMemory() const { return unattended() || !settingsPath.empty(); }
};

// Window sizes the command line accepts, on each side.
constexpr std::int32_t MIN_WINDOW_SIDE = 64;
constexpr std::int32_t MAX_WINDOW_SIDE = 16384;

// The first window's create mode (CreateMode): the display option, else
// `otherwise`.
std::int32_t createModeForRun(const RunOptions &run, std::int32_t otherwise);

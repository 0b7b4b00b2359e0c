#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/benchmark_figures.h"
#include "app/frame_stats.h"
#include "app/run_record.h"

class DemoApp;

// Benchmark mode: the path plays once for the warm-up, uncounted, then
// passes times counted from its first pose; the summary goes to stdout (and
// the JSON and CSV files; to stderr when one of them goes to stdout) and the
// program ends, with status 1 when any of them could not be written.
struct BenchmarkRun {
    bool active = false;
    bool finished = false;
    bool interruptRequested = false; // Escape
    std::int32_t warmupLeft = 0;
    std::size_t framesWanted = 0;
    std::vector<float> countedMs;
    std::uint64_t startCounter = 0; // process start (ns)
    double startupMs = -1.0;        // start to the first frame shown
    std::int32_t width = 0, height = 0;
    std::string renderer;
    int exitStatus = 0;
    // What the scene measured beside the frame times (--pass-times).
    ExtraFigures extras;
};

// Everything the summary reports: the figures, the size of the last frame,
// and what made the run.
struct BenchmarkSummary {
    FrameStats stats;
    double startupMs;
    std::int32_t width, height;
    std::string renderer;
    std::string version;
    RunRecord record;
    // The scene's figures, and the counted frames they go with.
    ExtraFigures extras;
    std::vector<float> countedMs;
};

// The summary as printed, and as one JSON object with the documented keys:
// the figures, then the record's.
std::string benchmarkSummaryText(const BenchmarkSummary &summary, bool interrupted);
std::string benchmarkSummaryJson(const BenchmarkSummary &summary);
// The frame-time rows: "frame,ms" and one line per counted frame.
std::string frameTimesCsv(const std::vector<float> &ms);

// What the command line asked for once the first window is up: --play or
// --benchmark. A benchmark whose path will not load ends the program (1).
void startRunPlayback(DemoApp &app);
// One shown frame of a running benchmark, ms after the one before.
void benchmarkFrame(DemoApp &app, std::uint64_t now, float ms);
// At shutdown: a benchmark still running was interrupted (window closed,
// Escape, SIGINT) and reports what it counted. The program's exit status.
int endBenchmark(DemoApp &app);

#pragma once

#include <string>
#include <vector>

#include "app/benchmark_run.h"

// A benchmark summary written earlier by --json, to compare a run with.
struct BaselineSummary {
    FrameStats stats;
    int width = 0, height = 0;
    std::string renderer;
};

// Reads path; empty on success, else why it is not a summary.
std::string readBaselineSummary(const std::string &path, BaselineSummary &baseline);

// The outcome of comparing a run with its baseline.
enum BaselineVerdict : int {
    BASELINE_HELD = 0,
    BASELINE_NOT_COMPARABLE = 2, // another window size or renderer
    BASELINE_SLOWER = 3,         // the median frame time slower than the tolerance allows
};

struct BaselineComparison {
    BaselineVerdict verdict;
    std::string text; // each figure beside the baseline's with the change in per cent
};

BaselineComparison compareWithBaseline(const BenchmarkSummary &run, const BaselineSummary &baseline,
                                       double tolerancePercent);

#pragma once

#include <string>
#include <vector>

#include "app/benchmark_run.h"

// A benchmark summary written earlier by --json, to compare a run with.
struct BaselineSummary {
    FrameStats stats;
    int width = 0, height = 0;
    std::string renderer;
    std::string json; // the whole summary, checked: its record is compared field by field
};

// Reads path; empty on success, else why it is not a summary to compare
// with: not JSON, a figure missing, zero, negative or out of range, a size
// that does not fit.
std::string readBaselineSummary(const std::string &path, BaselineSummary &baseline);

// The outcome of comparing a run with its baseline.
enum BaselineVerdict : int {
    BASELINE_HELD = 0,
    BASELINE_SLOWER = 3,         // the median frame time slower than the tolerance allows
    BASELINE_NOT_COMPARABLE = 4, // made otherwise: see the text
};

struct BaselineComparison {
    BaselineVerdict verdict;
    // Each figure beside the baseline's with the change in per cent; or,
    // not comparable, every difference, one a line.
    std::string text;
};

// What differs between the run and the baseline in what made them, one
// phrase each; empty when they compare.
std::vector<std::string> baselineDifferences(const BenchmarkSummary &run,
                                             const BaselineSummary &baseline);

BaselineComparison compareWithBaseline(const BenchmarkSummary &run, const BaselineSummary &baseline,
                                       double tolerancePercent);

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Statistics of a run of frame times, in milliseconds.
struct FrameStats {
    std::int32_t frames = 0;
    double seconds = 0.0;
    double msMean = 0.0, msMin = 0.0, msMedian = 0.0, msP95 = 0.0, msP99 = 0.0, msMax = 0.0;
    double fpsMean = 0.0;        // 1000 / msMean
    double fps1PercentLow = 0.0; // 1000 / the mean of the slowest 1 % of frames (at least one)
};

// The value at percentile p (0 to 100] of sorted values: the nearest rank,
// so p99 of 100 frames is the 99th fastest, the second slowest.
double percentileOfSorted(const float *sorted, std::size_t count, double p);

// Median of sorted values: the middle one, or the mean of the middle two.
double medianOfSorted(const float *sorted, std::size_t count);

// Everything above for count frame times (all zero for none). Sorts a copy.
FrameStats computeFrameStats(const float *ms, std::size_t count);

// One line: frames, mean fps, p99 ms and 1 % low, after a label.
std::string frameStatsLine(const char *label, const FrameStats &stats);
// One "name value" line per figure, lines ended by "\n".
std::string frameStatsTable(const FrameStats &stats);

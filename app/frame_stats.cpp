/*
 * Turns a list of frame times into summary figures and prints them as one line or as a table.
 * computeFrameStats sorts a copy once, and the median, the percentiles and the slowest frames are
 * all read from that order. The two helpers rely on ascending input and do not check it.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

double percentileOfSorted(const float *sorted, std::size_t count, double p) {
    if (count == 0) return 0.0;
    const double rank = std::ceil(p / 100.0 * static_cast<double>(count));
    // The clamp keeps the rank within 1 to count, so a tiny p still picks the first value. For p95
    // of 10 frames the rank is 9.5, rounded up to 10, so index 9, the slowest.
    const std::size_t i =
        static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(count)));
    return sorted[i - 1];
}

double medianOfSorted(const float *sorted, std::size_t count) {
    if (count == 0) return 0.0;
    if (count % 2 == 1) return sorted[count / 2];
    return 0.5 * (static_cast<double>(sorted[count / 2 - 1]) + sorted[count / 2]);
}

FrameStats computeFrameStats(const float *ms, std::size_t count) {
    FrameStats s;
    if (count == 0) return s;
    std::vector<float> sorted(ms, ms + count);
    std::sort(sorted.begin(), sorted.end());
    // Summed in double, so that long runs of small float values lose little precision.
    double sum = 0.0;
    for (float v : sorted)
        sum += v;
    s.frames = static_cast<std::int32_t>(count);
    s.seconds = sum / 1000.0;
    s.msMean = sum / static_cast<double>(count);
    s.msMin = sorted.front();
    s.msMax = sorted.back();
    s.msMedian = medianOfSorted(sorted.data(), count);
    s.msP95 = percentileOfSorted(sorted.data(), count, 95.0);
    s.msP99 = percentileOfSorted(sorted.data(), count, 99.0);
    s.fpsMean = s.msMean > 0.0 ? 1000.0 / s.msMean : 0.0;
    // One percent rounded up, and at least one frame: 250 frames give 349 / 100 = 3, the last
    // three of the sorted copy.
    const std::size_t slowest = std::max<std::size_t>(1, (count + 99) / 100);
    double slowSum = 0.0;
    for (std::size_t i = count - slowest; i < count; i++)
        slowSum += sorted[i];
    s.fps1PercentLow = slowSum > 0.0 ? 1000.0 * static_cast<double>(slowest) / slowSum : 0.0;
    return s;
}

std::string frameStatsLine(const char *label, const FrameStats &s) {
    char line[200];
    // snprintf cuts a label that is too long instead of writing past the buffer.
    std::snprintf(line, sizeof line, "%s: %d frames, %.1f fps mean, p99 %.2f ms, 1 %% low %.1f fps",
                  label, static_cast<int>(s.frames), s.fpsMean, s.msP99, s.fps1PercentLow);
    return line;
}

std::string frameStatsTable(const FrameStats &s) {
    char text[600];
    std::snprintf(text, sizeof text,
                  "frames        %d\n"
                  "seconds       %.3f\n"
                  "fps mean      %.1f\n"
                  "ms mean       %.3f\n"
                  "ms min        %.3f\n"
                  "ms median     %.3f\n"
                  "ms p95        %.3f\n"
                  "ms p99        %.3f\n"
                  "ms max        %.3f\n"
                  "fps 1 %% low   %.1f\n",
                  static_cast<int>(s.frames), s.seconds, s.fpsMean, s.msMean, s.msMin, s.msMedian,
                  s.msP95, s.msP99, s.msMax, s.fps1PercentLow);
    return text;
}

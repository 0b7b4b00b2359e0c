#include "app/benchmark_baseline.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "foundation/regular_file.h"

namespace {

// A summary is a few hundred bytes; anything far bigger is not one.
constexpr std::size_t MAX_SUMMARY_BYTES = 1 << 16;

// The figures compared, in the order of the summary, with their JSON keys.
struct Figure {
    const char *label, *key;
    double FrameStats::*field;
    bool higherIsBetter;
};

const Figure figures[] = {
    {"fps mean", "fps_mean", &FrameStats::fpsMean, true},
    {"ms mean", "ms_mean", &FrameStats::msMean, false},
    {"ms min", "ms_min", &FrameStats::msMin, false},
    {"ms median", "ms_median", &FrameStats::msMedian, false},
    {"ms p95", "ms_p95", &FrameStats::msP95, false},
    {"ms p99", "ms_p99", &FrameStats::msP99, false},
    {"ms max", "ms_max", &FrameStats::msMax, false},
    {"fps 1 % low", "fps_1pct_low", &FrameStats::fps1PercentLow, true},
};

double change(double now, double before) {
    return before != 0.0 ? (now - before) / before * 100.0 : 0.0;
}

std::string figureLine(const char *label, double now, double before) {
    char line[128];
    std::snprintf(line, sizeof line, "%-13s %10.3f  baseline %10.3f  %+7.1f %%\n", label, now,
                  before, change(now, before));
    return line;
}

} // namespace

std::string readBaselineSummary(const std::string &path, BaselineSummary &baseline) {
    std::string bytes;
    int error = 0;
    if (!readRegularFile(path.c_str(), MAX_SUMMARY_BYTES, &bytes, &error))
        return path + ": " + fileErrorText(error);
    const nlohmann::json summary = nlohmann::json::parse(bytes, nullptr, false);
    const char *notSummary = ": not a benchmark summary written by --json";
    if (!summary.is_object()) return path + notSummary;
    for (const Figure &f : figures) {
        const auto value = summary.find(f.key);
        if (value == summary.end() || !value->is_number() || !std::isfinite(value->get<double>()))
            return path + notSummary + " (no " + f.key + ")";
        baseline.stats.*f.field = value->get<double>();
    }
    const auto width = summary.find("width"), height = summary.find("height");
    const auto renderer = summary.find("renderer");
    if (width == summary.end() || !width->is_number_integer() || height == summary.end() ||
        !height->is_number_integer() || renderer == summary.end() || !renderer->is_string())
        return path + notSummary + " (no width, height or renderer)";
    baseline.width = width->get<int>();
    baseline.height = height->get<int>();
    baseline.renderer = renderer->get<std::string>();
    return std::string();
}

BaselineComparison compareWithBaseline(const BenchmarkSummary &run, const BaselineSummary &base,
                                       double tolerancePercent) {
    if (run.width != base.width || run.height != base.height || run.renderer != base.renderer) {
        char text[512];
        std::snprintf(
            text, sizeof text,
            "baseline not comparable: it ran at %d x %d on %s, this run at %d x %d on %s\n",
            base.width, base.height, base.renderer.c_str(), static_cast<int>(run.width),
            static_cast<int>(run.height), run.renderer.c_str());
        return BaselineComparison{BASELINE_NOT_COMPARABLE, text};
    }
    std::string text = "compared with the baseline:\n";
    for (const Figure &f : figures)
        text += figureLine(f.label, run.stats.*f.field, base.stats.*f.field);
    const double slower = change(run.stats.msMedian, base.stats.msMedian);
    char verdict[160];
    if (slower > tolerancePercent) {
        std::snprintf(
            verdict, sizeof verdict,
            "slower: the median frame time is %.1f %% above the baseline's (tolerance %.1f %%)\n",
            slower, tolerancePercent);
        return BaselineComparison{BASELINE_SLOWER, text + verdict};
    }
    std::snprintf(verdict, sizeof verdict, "within the tolerance of %.1f %%\n", tolerancePercent);
    return BaselineComparison{BASELINE_HELD, text + verdict};
}

/*
 * Checks a benchmark summary saved earlier as JSON and judges a new run against it.
 * readBaselineSummary limits the size, parses the text and puts it through the fault checks, which
 * return an empty string or the reason for refusal; the first reason ends the reading.
 * compareWithBaseline asks baselineDifferences whether the two were made alike, and only then sets
 * the figures side by side and lets the median decide. A baseline has to pass readBaselineSummary
 * before it is compared, because the later code indexes its record without repeating those checks.
 */
#include "app/benchmark_baseline.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/program_identity.h"
#include "app/run_options.h"
#include "foundation/regular_file.h"

namespace {

using Json = nlohmann::ordered_json;

// A summary is a few kilobytes; anything far bigger is not one.
constexpr std::size_t MAX_SUMMARY_BYTES = 1 << 20;

// No frame takes longer than an hour, and no driver draws ten million a second.
constexpr double MAX_FRAME_MS = 3.6e6;
constexpr double MAX_FPS = 1e7;

// The figures compared, in the order of the summary, with their JSON keys.
struct Figure {
    // The first letter of key matters: figuresFault applies the limit for rates when it is f.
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

// Per cent relative to before: 11 against 10 gives +10, 9 gives -10. A before of zero gives 0
// instead of a division by it.
double change(double now, double before) {
    return before != 0.0 ? (now - before) / before * 100.0 : 0.0;
}

std::string figureLine(const char *label, double now, double before) {
    char line[128];
    std::snprintf(line, sizeof line, "%-13s %10.3f  baseline %10.3f  %+7.1f %%\n", label, now,
                  before, change(now, before));
    return line;
}

// A string comes without its quotes, anything else as compact JSON such as [800,600] or null. The
// replace handler keeps dump from throwing on invalid UTF-8 in a nested string.
std::string shown(const Json &value) {
    return value.is_string() ? value.get<std::string>()
                             : value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// An integer from lo to hi, whatever JSON type holds it; false otherwise.
bool integerIn(const Json &value, long long lo, long long hi, long long &out) {
    // The unsigned test comes first because is_number_integer is true of unsigned values too.
    // Above LLONG_MAX the cast could not hold the value, so it is refused before.
    if (value.is_number_unsigned()) {
        if (value.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
            return false;
        out = static_cast<long long>(value.get<unsigned long long>());
    } else if (value.is_number_integer()) {
        out = value.get<long long>();
    } else {
        // A float such as 800.0 is refused although it is whole, and so is a string of digits.
        return false;
    }
    // out is already written when the range test fails, so it means something only after a true
    // result.
    return out >= lo && out <= hi;
}

std::string rangeFault(const char *key, const Json &value, const std::string &range) {
    return std::string(key) + " " + shown(value) + " is out of range (" + range + ")";
}

// The figures: each a number above zero and within reason, in order.
std::string figuresFault(const Json &summary, FrameStats &stats) {
    long long frames = 0;
    const auto count = summary.find("frames");
    if (count == summary.end()) return "not a benchmark summary written by --json (no frames)";
    if (!integerIn(*count, 1, INT_MAX, frames))
        return shown(*count) == "0" ? std::string("frames is 0: it measured nothing")
                                    : rangeFault("frames", *count, "1 to " + std::to_string(INT_MAX));
    stats.frames = static_cast<std::int32_t>(frames);
    for (const Figure &f : figures) {
        const auto value = summary.find(f.key);
        if (value == summary.end() || !value->is_number())
            return std::string("not a benchmark summary written by --json (no ") + f.key + ")";
        const double v = value->get<double>();
        // fps_mean and fps_1pct_low get the limit for rates, the ms_ keys the one for frame times.
        const double limit = f.key[0] == 'f' ? MAX_FPS : MAX_FRAME_MS;
        if (!std::isfinite(v) || v <= 0.0 || v > limit)
            return rangeFault(f.key, *value, "above 0, at most " + shown(Json(limit)));
        stats.*f.field = v;
    }
    // The slack of one part in a million lets rounding through: a median of 10.000005 passes
    // against a p95 of 10, whose bound becomes 10.00001. The mean is held only between min and
    // max, since a few very slow frames can lift it above the median or even p95.
    const double slack = 1.0 + 1e-6;
    if (stats.msMin > stats.msMedian * slack || stats.msMedian > stats.msP95 * slack ||
        stats.msP95 > stats.msP99 * slack || stats.msP99 > stats.msMax * slack ||
        stats.msMin > stats.msMean * slack || stats.msMean > stats.msMax * slack)
        return "its frame times are not in order (ms_min, median, p95, p99, max)";
    return std::string();
}

// w and h are set only when both sides pass, so a fault leaves them as they were.
std::string sizeFault(const Json &width, const Json &height, int &w, int &h) {
    long long a = 0, b = 0;
    const std::string range = "1 to " + std::to_string(MAX_WINDOW_SIDE);
    if (!integerIn(width, 1, MAX_WINDOW_SIDE, a)) return rangeFault("width", width, range);
    if (!integerIn(height, 1, MAX_WINDOW_SIDE, b)) return rangeFault("height", height, range);
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return std::string();
}

// The record of a summary that has one: the sizes and counts it compares by.
std::string recordFault(const Json &summary) {
    long long n = 0;
    // The caller has made sure that schema is there: on a const Json, [] must not be given a key
    // that is missing.
    if (!integerIn(summary["schema"], 1, INT_MAX, n)) return rangeFault("schema", summary["schema"], "1 and up");
    // The fields below go unchecked for another schema, which works because baselineDifferences
    // stops at the mismatch before it reads them.
    if (n != RUN_RECORD_SCHEMA) return std::string(); // said when compared
    const auto sizes = summary.find("window_sizes");
    if (sizes == summary.end() || !sizes->is_array() || sizes->empty())
        return "not a benchmark summary written by --json (no window_sizes)";
    // The sizes read here are thrown away; the loop is there so that sizesText can later take two
    // elements from each entry.
    for (const Json &size : *sizes) {
        int w = 0, h = 0;
        if (!size.is_array() || size.size() != 2)
            return "window_sizes holds " + shown(size) + ", not a width and a height";
        const std::string fault = sizeFault(size[0], size[1], w, h);
        if (!fault.empty()) return "window_sizes: " + fault;
    }
    for (const char *key : {"frames_counted", "frames_planned"}) {
        const auto value = summary.find(key);
        if (value == summary.end() || !integerIn(*value, 0, LLONG_MAX, n))
            return std::string("not a benchmark summary written by --json (no ") + key + ")";
    }
    const auto complete = summary.find("complete");
    if (complete == summary.end() || !complete->is_boolean())
        return "not a benchmark summary written by --json (no complete)";
    return std::string();
}

// Takes s as non-const, so that [] on an absent key adds a null and shows it as such.
std::string framesText(Json &s) {
    return shown(s["frames_counted"]) + " of " + shown(s["frames_planned"]) + " frames";
}

std::string sizesText(const Json &sizes) {
    std::string text;
    for (const Json &size : sizes)
        text += (text.empty() ? "" : ", then ") + shown(size[0]) + " x " + shown(size[1]);
    return text;
}

std::string pathText(Json &path) {
    return shown(path["file"]) + " (sha256 " + shown(path["sha256"]) + ")";
}

// An absent key counts as null, so a field missing on one side equals an explicit null on the
// other, and one missing on both is no difference. Numbers compare by value: 60 equals 60.0.
void compareField(const Json &base, const Json &run, const char *key, const char *label,
                  std::vector<std::string> &out) {
    const Json none;
    const Json &a = base.contains(key) ? base[key] : none;
    const Json &b = run.contains(key) ? run[key] : none;
    if (a != b) out.push_back(std::string(label) + ": baseline " + shown(a) + ", this run " + shown(b));
}

} // namespace

std::string readBaselineSummary(const std::string &path, BaselineSummary &baseline) {
    std::string bytes;
    int error = 0;
    if (!readRegularFile(path.c_str(), MAX_SUMMARY_BYTES, &bytes, &error))
        return path + ": " + fileErrorText(error);
    // With exceptions turned off, bad JSON gives a discarded value, which the is_object test below
    // turns away along with arrays and bare numbers.
    const Json summary = Json::parse(bytes, nullptr, false);
    const std::string notSummary = path + ": not a benchmark summary written by --json";
    if (!summary.is_object()) return notSummary;
    // The figures are stored as they are checked, so after a failure baseline may be partly filled
    // and must not be used.
    std::string fault = figuresFault(summary, baseline.stats);
    const auto width = summary.find("width"), height = summary.find("height");
    const auto renderer = summary.find("renderer");
    if (fault.empty() && (width == summary.end() || height == summary.end() ||
                          renderer == summary.end() || !renderer->is_string()))
        return notSummary + " (no width, height or renderer)";
    // width and height may be dereferenced here because an empty fault means that the test above
    // found them; the same holds for renderer further down.
    if (fault.empty()) fault = sizeFault(*width, *height, baseline.width, baseline.height);
    // A summary without a schema is still accepted here; baselineDifferences is what reports it as
    // not comparable.
    if (fault.empty() && summary.contains("schema")) fault = recordFault(summary);
    if (!fault.empty()) return path + ": " + fault;
    baseline.renderer = renderer->get<std::string>();
    baseline.json = bytes;
    return std::string();
}

std::vector<std::string> baselineDifferences(const BenchmarkSummary &summary,
                                             const BaselineSummary &baseline) {
    // Both are parsed into local, non-const copies: [] may then add a null for an absent key
    // without touching the caller's data. The run goes through its own JSON so that both sides
    // have the same form.
    Json base = Json::parse(baseline.json, nullptr, false);
    Json run = Json::parse(benchmarkSummaryJson(summary), nullptr, false);
    std::vector<std::string> out;
    if (!base.is_object() || !base.contains("schema")) {
        out.push_back(std::string("the baseline was written by an older version of ") +
                      programName() + ", which did not record what made it (no schema)");
        return out;
    }
    if (base["schema"] != RUN_RECORD_SCHEMA) {
        out.push_back("the baseline's record is of schema " + shown(base["schema"]) +
                      ", this run's of schema " + std::to_string(RUN_RECORD_SCHEMA));
        return out;
    }
    compareField(base, run, "renderer", "renderer", out);
    compareField(base, run, "gl_vendor", "GL vendor", out);
    compareField(base, run, "gl_version", "GL version", out);
    // The whole list has to agree, order included. With 800 x 600 in the baseline and a second
    // size of 1024 x 768 in the run, the label is "a resize", as one list has more than one entry.
    if (base["window_sizes"] != run["window_sizes"]) {
        const bool resized = base["window_sizes"].size() > 1 || run["window_sizes"].size() > 1;
        out.push_back(std::string(resized ? "a resize" : "window size") + ": baseline " +
                      sizesText(base["window_sizes"]) + ", this run " +
                      sizesText(run["window_sizes"]));
    }
    compareField(base, run, "fsaa", "FSAA", out);
    compareField(base, run, "vsync", "VSync", out);
    compareField(base, run, "anisotropic", "anisotropic filtering", out);
    compareField(base, run, "keep_aspect_ratio", "keep aspect ratio", out);
    compareField(base, run, "fixed_fps", "fixed step (fps)", out);
    compareField(base, run, "time_scale", "time scale", out);
    compareField(base, run, "debug_info", "debug info", out);
    compareField(base, run, "frame_time_graph", "frame-time graph", out);
    // The path is judged by its sha256 alone, so a renamed file with the same hash still compares.
    // is_object is tested first because value() throws on anything else. ordered_json keeps its
    // members in a vector, so adding a key to base or run would invalidate these references.
    Json &basePath = base["camera_path"], &runPath = run["camera_path"];
    if (!basePath.is_object() || basePath.value("sha256", Json()) != runPath["sha256"])
        out.push_back("camera path: baseline " + (basePath.is_object() ? pathText(basePath) : shown(basePath)) +
                      ", this run " + pathText(runPath));
    compareField(base, run, "warmup", "warm-up", out);
    compareField(base, run, "passes", "passes", out);
    const Json a = base.contains("technique") ? base["technique"] : Json::object();
    const Json b = run["technique"];
    if (!a.is_object()) {
        out.push_back("technique: baseline " + shown(a));
    } else {
        // Two passes are needed to see both sides. With a and b in the baseline, and b changed and
        // c new in the run, the first pass reports b and c, the second a.
        for (const auto &item : b.items())
            if (!a.contains(item.key()) || a[item.key()] != item.value())
                out.push_back("technique " + item.key() + ": baseline " +
                              (a.contains(item.key()) ? shown(a[item.key()]) : "none") +
                              ", this run " + shown(item.value()));
        for (const auto &item : a.items())
            if (!b.contains(item.key()))
                out.push_back("technique " + item.key() + ": baseline " + shown(item.value()) +
                              ", this run none");
    }
    if (base["complete"] != true)
        out.push_back("the baseline's run is incomplete: " + framesText(base));
    if (run["complete"] != true) out.push_back("this run is incomplete: " + framesText(run));
    return out;
}

BaselineComparison compareWithBaseline(const BenchmarkSummary &run, const BaselineSummary &base,
                                       double tolerancePercent) {
    const std::vector<std::string> differences = baselineDifferences(run, base);
    if (!differences.empty()) {
        std::string text = std::string(programName()) + ": Not comparable with the baseline:\n";
        for (const std::string &d : differences)
            text += "  " + d + "\n";
        return BaselineComparison{BASELINE_NOT_COMPARABLE, text};
    }
    std::string text = "compared with the baseline:\n";
    for (const Figure &f : figures)
        text += figureLine(f.label, run.stats.*f.field, base.stats.*f.field);
    // Only the median sets the verdict; the other figures are printed for the reader. A median of
    // 10.6 ms against 10 is 6 % slower and fails a tolerance of 5, while a change equal to the
    // tolerance holds. The test uses the unrounded value, so 5.04 fails although it prints as 5.0.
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

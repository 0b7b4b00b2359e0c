/*
 * Reduces the sampled pass times to means and reports them as text or as JSON members. Both forms
 * take the frame's mean from sampledFrameMeanMs, subtract the sum of the figures' means and give
 * the rest as time outside the passes.
 */
#include "app/benchmark_figures.h"

#include <cstdio>
#include <set>

namespace {

double figuresSum(const ExtraFigures &extras) {
    double sum = 0;
    for (const ExtraFigure &f : extras.figures)
        sum += extraFigureMeanMs(f);
    return sum;
}

} // namespace

double extraFigureMeanMs(const ExtraFigure &figure) {
    if (figure.samples.empty()) return 0.0;
    double sum = 0;
    for (const auto &s : figure.samples)
        sum += s.second;
    return sum / static_cast<double>(figure.samples.size());
}

double sampledFrameMeanMs(const ExtraFigures &extras, const std::vector<float> &countedMs) {
    if (!extras.frames.empty()) return extraFigureMeanMs(ExtraFigure{"", extras.frames});
    // A set counts a frame once however many figures sampled it: two figures that both sampled
    // frames 0 and 10 give two frames, not four. Indexes outside countedMs are dropped.
    std::set<std::int64_t> frames;
    for (const ExtraFigure &f : extras.figures)
        for (const auto &s : f.samples)
            if (s.first >= 0 && static_cast<std::size_t>(s.first) < countedMs.size())
                frames.insert(s.first);
    if (frames.empty()) return 0.0;
    double sum = 0;
    for (std::int64_t i : frames)
        sum += countedMs[static_cast<std::size_t>(i)];
    return sum / static_cast<double>(frames.size());
}

std::string extraFiguresText(const ExtraFigures &extras, const std::vector<float> &countedMs) {
    if (extras.empty()) return "";
    const double frame = sampledFrameMeanMs(extras, countedMs);
    // Per cent per millisecond: a frame of 8 ms gives 12.5, so a pass of 2 ms shows 25.0 %.
    // Without a frame time the shares are 0.
    const double share = frame > 0 ? 100.0 / frame : 0.0;
    std::string text = "pass times    " + extras.method + "\n";
    char line[160];
    for (const ExtraFigure &f : extras.figures) {
        const double ms = extraFigureMeanMs(f);
        std::snprintf(line, sizeof line, "  %-16s %8.3f ms  %5.1f %%\n", f.name.c_str(), ms,
                      ms * share);
        text += line;
    }
    // This goes negative when the figures' means add up to more than the frame's.
    const double outside = frame - figuresSum(extras);
    std::snprintf(line, sizeof line, "  %-16s %8.3f ms  %5.1f %%\n", "outside", outside,
                  outside * share);
    text += line;
    std::snprintf(line, sizeof line, "  %-16s %8.3f ms\n", "sampled frames", frame);
    return text + line;
}

void addExtraFiguresJson(nlohmann::ordered_json &out, const ExtraFigures &extras,
                         const std::vector<float> &countedMs) {
    if (extras.empty()) return;
    nlohmann::ordered_json passes = nlohmann::ordered_json::object();
    // Figures that share a name overwrite each other here, yet figuresSum counts them all.
    for (const ExtraFigure &figure : extras.figures)
        passes[figure.name] = extraFigureMeanMs(figure);
    const double frame = sampledFrameMeanMs(extras, countedMs);
    out["pass_ms"] = passes;
    out["pass_outside_ms"] = frame - figuresSum(extras);
    out["pass_frame_ms"] = frame;
    out["pass_method"] = extras.method;
}

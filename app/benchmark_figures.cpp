#include "app/benchmark_figures.h"

#include <cstdio>
#include <set>

namespace {

std::string jsonText(const std::string &text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c >= 0x20) out += static_cast<char>(c);
    }
    return out + "\"";
}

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
    const double share = frame > 0 ? 100.0 / frame : 0.0;
    std::string text = "pass times    " + extras.method + "\n";
    char line[160];
    for (const ExtraFigure &f : extras.figures) {
        const double ms = extraFigureMeanMs(f);
        std::snprintf(line, sizeof line, "  %-16s %8.3f ms  %5.1f %%\n", f.name.c_str(), ms,
                      ms * share);
        text += line;
    }
    const double outside = frame - figuresSum(extras);
    std::snprintf(line, sizeof line, "  %-16s %8.3f ms  %5.1f %%\n", "outside", outside,
                  outside * share);
    text += line;
    std::snprintf(line, sizeof line, "  %-16s %8.3f ms\n", "sampled frames", frame);
    return text + line;
}

std::string extraFiguresJson(const ExtraFigures &extras, const std::vector<float> &countedMs) {
    if (extras.empty()) return "";
    std::string json = ", \"pass_ms\": {";
    char number[64];
    for (std::size_t i = 0; i < extras.figures.size(); ++i) {
        std::snprintf(number, sizeof number, "%.6f", extraFigureMeanMs(extras.figures[i]));
        json += (i ? ", " : "") + jsonText(extras.figures[i].name) + ": " + number;
    }
    const double frame = sampledFrameMeanMs(extras, countedMs);
    std::snprintf(number, sizeof number, "%.6f", frame - figuresSum(extras));
    json += std::string("}, \"pass_outside_ms\": ") + number;
    std::snprintf(number, sizeof number, "%.6f", frame);
    json += std::string(", \"pass_frame_ms\": ") + number;
    return json + ", \"pass_method\": " + jsonText(extras.method);
}

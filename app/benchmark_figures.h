#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Figures a scene hands a benchmark beside its frame times (--pass-times:
// the time of each pass), each a named series of samples taken on some of
// the counted frames. The report adds their means to the summary, the JSON
// and the chart; the benchmark itself measures none of them.
struct ExtraFigure {
    std::string name; // one word: the summary's label and the JSON key
    // (counted frame, from 0; ms) of the frames sampled.
    std::vector<std::pair<std::int64_t, float>> samples;
};

struct ExtraFigures {
    std::string method; // how the samples were taken, one line
    std::vector<ExtraFigure> figures;
    // The sampled frames' own time on the figures' clock; when empty, their
    // times among the counted frames.
    std::vector<std::pair<std::int64_t, float>> frames;
    bool empty() const { return figures.empty(); }
};

// The mean of a figure's samples; 0 without any.
double extraFigureMeanMs(const ExtraFigure &figure);
// The counted frames that were sampled, and their mean time (0 without any):
// the figures and the time outside them add up to it.
double sampledFrameMeanMs(const ExtraFigures &extras, const std::vector<float> &countedMs);

// The summary's lines for the figures ("" when none), after its frame times.
std::string extraFiguresText(const ExtraFigures &extras, const std::vector<float> &countedMs);
// Their JSON members, added to out (none when there are no figures):
// "pass_ms": {name: mean, ...}, "pass_outside_ms", "pass_frame_ms", "pass_method".
void addExtraFiguresJson(nlohmann::ordered_json &out, const ExtraFigures &extras,
                         const std::vector<float> &countedMs);

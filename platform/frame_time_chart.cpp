/*
 * Paints the chart into ImGui's background draw list during a UI pass. drawFrameTimeChart clears
 * the framebuffer and hands drawChart to drawUiPicture with the chart as its argument. drawChart
 * picks the millisecond scale, measures the legend and gives the plot the width that is left. It
 * then paints from back to front, so the order of its calls decides what covers what. The
 * functions that draw in the plot share one Plot, which turns frames and milliseconds into pixels.
 */
#include "platform/frame_time_chart.h"

#include <SDL_opengl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/window_system_data.h"

namespace platform {

namespace {

constexpr float LEFT = 64.0f, TOP = 30.0f, BOTTOM = 46.0f, GAP = 20.0f, PAD = 10.0f;
constexpr float LEGEND_SHARE = 0.4f, SMALLEST_FONT = 6.0f, BAND_BIN_PIXELS = 6.0f;
const ImU32 BACKGROUND = IM_COL32(24, 24, 28, 255), AXIS = IM_COL32(160, 160, 170, 255),
            GRID = IM_COL32(60, 60, 68, 255), LINE = IM_COL32(90, 170, 255, 255),
            MEDIAN = IM_COL32(120, 220, 120, 255), P99 = IM_COL32(255, 150, 60, 255),
            TEXT = IM_COL32(230, 230, 235, 255);
const ImU32 BAND_COLOURS[] = {IM_COL32(170, 80, 60, 200), IM_COL32(80, 120, 170, 200),
                              IM_COL32(150, 130, 60, 200), IM_COL32(120, 80, 150, 200),
                              IM_COL32(70, 140, 110, 200), IM_COL32(150, 90, 120, 200)};
constexpr int BAND_COLOUR_COUNT = sizeof BAND_COLOURS / sizeof BAND_COLOURS[0];

struct Plot {
    const FrameTimeChart *chart;
    float left, top, right, bottom, top_ms;
    // Frame 0 lies on the left edge and frame count - 1 on the right. With 101 frames between 64
    // and 564, frame 50 is at 314. The minimum of 1 avoids dividing by zero for a single frame.
    float x(double frame) const {
        const int last = std::max(chart->count - 1, 1);
        return left + (right - left) * static_cast<float>(frame / last);
    }
    // Screen y grows downwards, so 0 ms is at the bottom. Times above top_ms are drawn on the top
    // edge instead of outside the plot. top_ms must be above zero, which drawChart sees to with
    // its 0.1 minimum.
    float y(float ms) const { return bottom - (bottom - top) * std::min(ms / top_ms, 1.0f); }
};

// The legend's lines, with the bands' names first, at the size that fits.
struct Legend {
    std::vector<std::string> lines;
    int bandLines = 0;
    float width = 0, fontSize = 13.0f;
};

// Must advance exactly as drawLegend does, 2 pixels between lines and a space in place of an empty
// line, or the size chosen from it will not fit what is drawn.
float wrappedHeight(const Legend &l, float size, float width) {
    ImFont *font = ImGui::GetFont();
    float h = 0;
    for (const std::string &line : l.lines)
        h += font->CalcTextSizeA(size, FLT_MAX, width, line.empty() ? " " : line.c_str()).y + 2.0f;
    return h;
}

// Band names go first because drawLegend gives colour squares to the first bandLines lines; the
// leading spaces keep the text clear of the square.
Legend legendOf(const FrameTimeChart &c, ImVec2 display) {
    Legend l;
    for (const ChartBand &b : c.bands)
        l.lines.push_back("   " + b.label);
    l.bandLines = static_cast<int>(c.bands.size());
    l.lines.insert(l.lines.end(), c.legend.begin(), c.legend.end());
    l.fontSize = ImGui::GetFontSize();
    ImFont *font = ImGui::GetFont();
    // The widest line without wrapping; the pixel added to it below keeps rounding from wrapping
    // that line.
    float natural = 0;
    for (const std::string &line : l.lines)
        natural = std::max(natural, font->CalcTextSizeA(l.fontSize, FLT_MAX, 0, line.c_str()).x);
    // Wider than its share: the lines wrap; taller than the chart: smaller.
    l.width = std::min(natural + 1.0f, LEGEND_SHARE * display.x);
    const float room = display.y - 2.0f * PAD;
    // Scales the font by the overshoot: at 500 pixels for a room of 400, size 13 becomes 10.4.
    // Smaller text also wraps less, so the height is measured again on each pass. One pass at most
    // halves the size, and SMALLEST_FONT is the floor.
    for (int i = 0; i < 8 && l.fontSize > SMALLEST_FONT; ++i) {
        const float h = wrappedHeight(l, l.fontSize, l.width);
        if (h <= room) break;
        l.fontSize = std::max(SMALLEST_FONT, l.fontSize * std::max(0.5f, room / h));
    }
    return l;
}

void drawLegend(ImDrawList &list, const Legend &l, float x) {
    ImFont *font = ImGui::GetFont();
    float y = PAD;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        const char *text = l.lines[i].empty() ? " " : l.lines[i].c_str();
        // The same index and modulo as in drawBands, so a square has its band's colour; colours
        // repeat after the last one.
        if (static_cast<int>(i) < l.bandLines)
            list.AddRectFilled(ImVec2(x, y + 2.0f), ImVec2(x + 0.8f * l.fontSize, y + l.fontSize - 2.0f),
                               BAND_COLOURS[i % BAND_COLOUR_COUNT]);
        list.AddText(font, l.fontSize, ImVec2(x, y), TEXT, text, nullptr, l.width);
        y += font->CalcTextSizeA(l.fontSize, FLT_MAX, l.width, text).y + 2.0f;
    }
}

// Just enough decimals to tell neighbouring ticks apart: a step of 0.5 gives one, 0.05 gives two.
void tickLabel(char *out, std::size_t size, double value, double step) {
    const int decimals = step >= 1.0 ? 0 : step >= 0.1 ? 1 : step >= 0.01 ? 2 : 3;
    std::snprintf(out, size, "%.*f", decimals, value);
}

void drawMillisecondAxis(ImDrawList &list, const Plot &p) {
    char label[32];
    const double step = chartTickStep(p.top_ms, 6);
    // The small tolerance keeps the top tick when repeated adding lands a little above it. A top
    // of 30 ms gives a step of 5 and lines from 0 to 30.
    for (double ms = 0; ms <= p.top_ms * 1.0001; ms += step) {
        const float y = p.y(static_cast<float>(ms));
        list.AddLine(ImVec2(p.left, y), ImVec2(p.right, y), GRID);
        list.AddLine(ImVec2(p.left - 4.0f, y), ImVec2(p.left, y), AXIS);
        tickLabel(label, sizeof label, ms, step);
        const float w = ImGui::CalcTextSize(label).x;
        list.AddText(ImVec2(p.left - 8.0f - w, y - 7.0f), AXIS, label);
    }
    list.AddLine(ImVec2(p.left, p.top), ImVec2(p.left, p.bottom), AXIS);
    list.AddText(ImVec2(p.left, 8.0f), TEXT, "frame time (ms) over the run");
}

// Tick marks and labels along the bottom, at frames where `at` gives them;
// a label that would run into the one before is left out.
template <typename F>
void drawBottomTicks(ImDrawList &list, const Plot &p, float row, const char *unit, F at) {
    const float y = p.bottom + row;
    list.AddText(ImVec2(p.left - 8.0f - ImGui::CalcTextSize(unit).x, y), AXIS, unit);
    float lastEnd = -FLT_MAX;
    // Ticks must come from left to right, since only the end of the last label drawn is
    // remembered.
    at([&](double frame, const char *label) {
        const float x = p.x(frame);
        list.AddLine(ImVec2(x, y - 2.0f), ImVec2(x, y + 1.0f), AXIS);
        const float w = ImGui::CalcTextSize(label).x;
        // Centres the label on its tick but keeps that centre within the plot, as a tick can lie
        // one frame past the last.
        const float left = std::min(std::max(x - w / 2.0f, p.left - w / 2.0f), p.right - w / 2.0f);
        // The mark is already drawn, so a crowded tick loses only its label.
        if (left < lastEnd + 8.0f) return;
        list.AddText(ImVec2(left, y + 2.0f), AXIS, label);
        lastEnd = left + w;
    });
}

void drawFrameAxis(ImDrawList &list, const Plot &p) {
    const FrameTimeChart &c = *p.chart;
    list.AddLine(ImVec2(p.left, p.bottom), ImVec2(p.right, p.bottom), AXIS);
    char label[32];
    drawBottomTicks(list, p, 4.0f, "frame", [&](auto tick) {
        const double step = chartTickStep(std::max(c.count, 1), 8);
        // Frame 1 gets its own tick because the multiples of step start later: 1000 frames give 1,
        // 200, 400 and so on to 1000.
        tick(0.0, "1");
        for (double f = step; f <= c.count; f += step) {
            std::snprintf(label, sizeof label, "%.0f", f);
            tick(f - 1.0, label); // frame n is the n-th, from 1
        }
    });
    double total = 0;
    for (int i = 0; i < c.count; ++i)
        total += c.ms[i];
    total /= 1000.0;
    drawBottomTicks(list, p, 22.0f, "s", [&](auto tick) {
        const double step = chartTickStep(std::max(total, 1e-3), 8);
        // Both carry over from tick to tick, so the frames are walked once. A tick stands at the
        // first frame that ends after its time: with 32 frames of 250 ms, second 1 is at index 4.
        double sum = 0;
        int frame = 0;
        for (double s = 0; s <= total * 1.0001; s += step) {
            while (frame < c.count && sum + c.ms[frame] / 1000.0 <= s)
                sum += c.ms[frame++] / 1000.0;
            tickLabel(label, sizeof label, s, step);
            tick(frame, label);
        }
    });
}

// Each band stacked on the ones before it. The samples are averaged over
// stretches a few pixels wide, so the bands show the passes' share rather
// than every sample's noise.
void drawBands(ImDrawList &list, const Plot &p) {
    const FrameTimeChart &c = *p.chart;
    if (c.bands.empty()) return;
    const std::size_t n = c.bands.size();
    // Frames that cover BAND_BIN_PIXELS on the screen, at least one: 6001 frames over 600 pixels
    // give 60 per stretch.
    const double framesPerBin =
        std::max(1.0, static_cast<double>(BAND_BIN_PIXELS) * std::max(c.count - 1, 1) /
                          static_cast<double>(std::max(p.right - p.left, 1.0f)));
    // Per stretch: the sum of each band's samples, their count, and the frames.
    struct Bin {
        std::vector<double> sum;
        std::vector<int> count;
        double frames = 0;
        int samples = 0;
    };
    // The map keeps stretches in frame order for the quads below. A stretch without samples has no
    // entry, so its neighbours are joined straight across it.
    std::map<long long, Bin> bins;
    for (std::size_t b = 0; b < n; ++b)
        for (const auto &s : c.bands[b].samples) {
            Bin &bin = bins[static_cast<long long>(static_cast<double>(s.first) / framesPerBin)];
            bin.sum.resize(n, 0.0);
            bin.count.resize(n, 0);
            bin.sum[b] += s.second;
            bin.count[b] += 1;
            // Summed over the samples of all bands, to place the stretch at their mean frame
            // rather than at its middle.
            bin.frames += static_cast<double>(s.first);
            bin.samples += 1;
        }
    std::vector<std::pair<double, std::vector<float>>> stacked; // frame, band tops
    for (const auto &entry : bins) {
        const Bin &bin = entry.second;
        std::vector<float> tops(n, 0.0f);
        // Averages add up from the bottom: 2 ms and 3 ms give tops of 2 and 5. A band without
        // samples here adds no height but keeps its place in the stack.
        for (std::size_t b = 0; b < n; ++b)
            tops[b] = (b ? tops[b - 1] : 0.0f) +
                      (bin.count[b] ? static_cast<float>(bin.sum[b] / bin.count[b]) : 0.0f);
        // samples is at least 1, since an entry is made only when a sample goes into it.
        stacked.emplace_back(bin.frames / bin.samples, tops);
    }
    // Quads span two neighbouring stretches, so a single stretch draws nothing.
    for (std::size_t i = 1; i < stacked.size(); ++i) {
        const auto &a = stacked[i - 1], &z = stacked[i];
        const float x0 = p.x(a.first), x1 = p.x(z.first);
        for (std::size_t b = 0; b < n; ++b) {
            const float base0 = b ? a.second[b - 1] : 0.0f, base1 = b ? z.second[b - 1] : 0.0f;
            list.AddQuadFilled(ImVec2(x0, p.y(base0)), ImVec2(x0, p.y(a.second[b])),
                               ImVec2(x1, p.y(z.second[b])), ImVec2(x1, p.y(base1)),
                               BAND_COLOURS[b % BAND_COLOUR_COUNT]);
        }
    }
}

void drawLines(ImDrawList &list, const Plot &p) {
    const FrameTimeChart &c = *p.chart;
    for (int i = 1; i < c.count; i++)
        list.AddLine(ImVec2(p.x(i - 1), p.y(c.ms[i - 1])), ImVec2(p.x(i), p.y(c.ms[i])), LINE);
}

void drawMedianAndP99(ImDrawList &list, const Plot &p) {
    const FrameTimeChart &c = *p.chart;
    list.AddLine(ImVec2(p.left, p.y(c.median)), ImVec2(p.right, p.y(c.median)), MEDIAN, 2.0f);
    list.AddLine(ImVec2(p.left, p.y(c.p99)), ImVec2(p.right, p.y(c.p99)), P99, 2.0f);
    list.AddText(ImVec2(p.right - 60.0f, p.y(c.median) - 16.0f), MEDIAN, "median");
    list.AddText(ImVec2(p.right - 60.0f, p.y(c.p99) - 16.0f), P99, "p99");
}

void drawChart(void *argument) {
    const FrameTimeChart &c = *static_cast<const FrameTimeChart *>(argument);
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    ImDrawList &list = *ImGui::GetBackgroundDrawList();
    list.AddRectFilled(ImVec2(0, 0), size, BACKGROUND);
    // An empty run has no largest element to read, hence the fixed 1.0. With a worst frame of 80
    // ms and a p99 of 20, the scale below ends at 40 and the worst frame touches the top edge.
    const float worst = c.count > 0 ? *std::max_element(c.ms, c.ms + c.count) : 1.0f;
    // The worst frame may be far off: the scale keeps room for the p99 and
    // the median, and clips what lies above twice the p99.
    const float topMs = std::max({std::min(worst, c.p99 * 2.0f), c.p99 * 1.2f, 0.1f});
    const Legend legend = legendOf(c, size);
    // The plot keeps at least 40 pixels however wide the legend is. At 1000 pixels with a legend
    // of 300, the plot ends at 660 and the legend runs from 680 to 980.
    const float right = std::max(size.x - legend.width - 2.0f * GAP, LEFT + 2.0f * GAP);
    const Plot p{&c, LEFT, TOP, right, std::max(size.y - BOTTOM, TOP + GAP), topMs};
    drawMillisecondAxis(list, p);
    drawFrameAxis(list, p);
    drawLines(list, p);
    // Over the frame times, which they are parts of.
    drawBands(list, p);
    drawMedianAndP99(list, p);
    drawLegend(list, legend, right + GAP);
}

} // namespace

// Rounds the rough step up, so the span holds at most `ticks` steps: 12 over 6 gives 2, 50 over 6
// gives 10. The negated test also catches NaN.
double chartTickStep(double span, int ticks) {
    if (!(span > 0) || ticks < 1) return 1.0;
    const double rough = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= rough) return m * power;
    return 10.0 * power;
}

void drawFrameTimeChart(FrameWindow *window, HGLRC context, int width, int height,
                        const FrameTimeChart &chart) {
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The cast only fits the callback's void pointer; drawChart reads the chart as const again.
    drawUiPicture(window, context, width, height, drawChart, const_cast<FrameTimeChart *>(&chart));
}

} // namespace platform

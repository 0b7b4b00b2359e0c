#include "platform/frame_time_chart.h"

#include <SDL_opengl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "platform/window_system_data.h"

namespace platform {

namespace {

constexpr float MARGIN = 48.0f, LEGEND_WIDTH = 230.0f;
const ImU32 BACKGROUND = IM_COL32(24, 24, 28, 255), AXIS = IM_COL32(160, 160, 170, 255),
            GRID = IM_COL32(60, 60, 68, 255), LINE = IM_COL32(90, 170, 255, 255),
            MEDIAN = IM_COL32(120, 220, 120, 255), P99 = IM_COL32(255, 150, 60, 255),
            TEXT = IM_COL32(230, 230, 235, 255);

struct Plot {
    const FrameTimeChart *chart;
    float left, top, right, bottom, top_ms;
    float x(int frame) const {
        const int last = std::max(chart->count - 1, 1);
        return left + (right - left) * static_cast<float>(frame) / static_cast<float>(last);
    }
    float y(float ms) const { return bottom - (bottom - top) * std::min(ms / top_ms, 1.0f); }
};

void drawAxes(ImDrawList &list, const Plot &p) {
    char label[32];
    for (int i = 0; i <= 4; i++) {
        const float ms = p.top_ms * static_cast<float>(i) / 4.0f;
        list.AddLine(ImVec2(p.left, p.y(ms)), ImVec2(p.right, p.y(ms)), GRID);
        std::snprintf(label, sizeof label, "%.1f", static_cast<double>(ms));
        list.AddText(ImVec2(4.0f, p.y(ms) - 7.0f), AXIS, label);
    }
    list.AddLine(ImVec2(p.left, p.top), ImVec2(p.left, p.bottom), AXIS);
    list.AddLine(ImVec2(p.left, p.bottom), ImVec2(p.right, p.bottom), AXIS);
    list.AddText(ImVec2(p.left, 8.0f), TEXT, "frame time (ms) over the run");
    std::snprintf(label, sizeof label, "frame %d", p.chart->count);
    list.AddText(ImVec2(p.right - ImGui::CalcTextSize(label).x, p.bottom + 6.0f), AXIS, label);
    list.AddText(ImVec2(p.left, p.bottom + 6.0f), AXIS, "frame 1");
}

void drawLines(ImDrawList &list, const Plot &p) {
    const FrameTimeChart &c = *p.chart;
    for (int i = 1; i < c.count; i++)
        list.AddLine(ImVec2(p.x(i - 1), p.y(c.ms[i - 1])), ImVec2(p.x(i), p.y(c.ms[i])), LINE);
    list.AddLine(ImVec2(p.left, p.y(c.median)), ImVec2(p.right, p.y(c.median)), MEDIAN, 2.0f);
    list.AddLine(ImVec2(p.left, p.y(c.p99)), ImVec2(p.right, p.y(c.p99)), P99, 2.0f);
    list.AddText(ImVec2(p.right - 60.0f, p.y(c.median) - 16.0f), MEDIAN, "median");
    list.AddText(ImVec2(p.right - 60.0f, p.y(c.p99) - 16.0f), P99, "p99");
}

void drawLegend(ImDrawList &list, const Plot &p) {
    float y = p.top;
    for (const std::string &line : p.chart->legend) {
        list.AddText(ImVec2(p.right + 16.0f, y), TEXT, line.c_str());
        y += ImGui::GetTextLineHeightWithSpacing();
    }
}

void drawChart(void *argument) {
    const FrameTimeChart &c = *static_cast<const FrameTimeChart *>(argument);
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    ImDrawList &list = *ImGui::GetBackgroundDrawList();
    list.AddRectFilled(ImVec2(0, 0), size, BACKGROUND);
    const float worst = c.count > 0 ? *std::max_element(c.ms, c.ms + c.count) : 1.0f;
    // The worst frame may be far off: the scale keeps room for the p99 and
    // the median, and clips what lies above twice the p99.
    const float topMs = std::max({std::min(worst, c.p99 * 2.0f), c.p99 * 1.2f, 0.1f});
    const Plot p{
        &c, MARGIN, MARGIN, std::max(size.x - LEGEND_WIDTH, MARGIN * 2.0f), size.y - MARGIN, topMs};
    drawAxes(list, p);
    drawLines(list, p);
    drawLegend(list, p);
}

} // namespace

void drawFrameTimeChart(FrameWindow *window, HGLRC context, int width, int height,
                        const FrameTimeChart &chart) {
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    drawUiPicture(window, context, width, height, drawChart, const_cast<FrameTimeChart *>(&chart));
}

} // namespace platform

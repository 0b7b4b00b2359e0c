/*
 * Holds the latest graph description and draws it as a small ImGui window that takes no input.
 * setFrameTimeGraph replaces the description, and each drawFrameTimeGraph call reads it afresh,
 * inside an ImGui frame.
 */
#include "platform/frame_time_graph.h"

#include <imgui.h>

#include <cstdio>

#include "platform/row_panel.h"

namespace platform {

namespace {

FrameTimeGraph shown;

constexpr float GRAPH_WIDTH = 320.0f, GRAPH_HEIGHT = 80.0f, MARGIN = 8.0f;

} // namespace

void setFrameTimeGraph(const FrameTimeGraph &graph) {
    // Copies the struct but not the samples: ms still points into the caller's ring.
    shown = graph;
}

// A null or empty ring counts as hidden, so PlotLines is never given one.
bool frameTimeGraphVisible() {
    return shown.visible && shown.ms && shown.count > 0;
}

void drawFrameTimeGraph(int stripHeight) {
    if (!frameTimeGraphVisible()) return;
    const ImGuiIO &io = ImGui::GetIO();
    // At the top right, left of the panel's column when it is open.
    const float right =
        io.DisplaySize.x -
        static_cast<float>(rowPanelShownWidth(static_cast<int>(io.DisplaySize.x)));
    // The pivot (1, 0) pins the top right corner, so automatic resizing grows the window left and
    // down.
    ImGui::SetNextWindowPos(
        ImVec2(right - MARGIN, static_cast<float>(stripHeight) + MARGIN),
        ImGuiCond_Always, ImVec2(1.0f, 0.0f));
    ImGui::SetNextWindowBgAlpha(0.85f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("##frame-time-graph", nullptr, flags)) {
        char figures[96];
        std::snprintf(figures, sizeof figures, "now %.2f  median %.2f  worst %.2f ms",
                      static_cast<double>(shown.current), static_cast<double>(shown.median),
                      static_cast<double>(shown.worst));
        // Zero at the bottom, a little room above the worst frame.
        ImGui::PlotLines("##ms", shown.ms, shown.count, shown.offset, figures, 0.0f,
                         shown.worst * 1.15f + 0.1f, ImVec2(GRAPH_WIDTH, GRAPH_HEIGHT));
    }
    // ImGui needs End after Begin even when Begin returned false.
    ImGui::End();
}

} // namespace platform

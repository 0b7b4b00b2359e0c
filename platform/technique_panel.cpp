#include "platform/technique_panel.h"

#include <imgui.h>

#include "platform/frame_time_graph.h"

namespace platform {

namespace {

TechniquePanel *shown = nullptr;

constexpr float MARGIN = 8.0f, WIDTH = 330.0f, GRAPH_ROOM = 110.0f;

void note(bool changed) {
    if (changed) shown->edited = true;
}

constexpr float COLUMN = 150.0f; // the second column of check boxes

void heading(const char *text) {
    ImGui::Spacing();
    ImGui::TextDisabled("%s", text);
    ImGui::Separator();
}

void drawPasses(TechniquePanel &p) {
    heading("Passes");
    for (int i = 0; i < p.passCount; ++i) {
        if (i % 2) ImGui::SameLine(COLUMN);
        note(ImGui::Checkbox(p.passLabels[i], &p.passes[i]));
    }
}

void drawShow(TechniquePanel &p) {
    heading("Show");
    if (p.view >= 0 && p.view < p.viewCount && ImGui::BeginCombo("View", p.viewLabels[p.view])) {
        for (int i = 0; i < p.viewCount; ++i)
            if (ImGui::Selectable(p.viewLabels[i], i == p.view)) {
                p.view = i;
                note(true);
            }
        ImGui::EndCombo();
    }
    note(ImGui::Checkbox("Volume edges", &p.volumeEdges));
    ImGui::SameLine(COLUMN);
    note(ImGui::Checkbox("Light marker", &p.lightMarker));
}

void drawFogAndLight(TechniquePanel &p) {
    heading("Fog and light");
    note(ImGui::ColorEdit3("Fog colour", p.fogColour));
    note(
        ImGui::SliderFloat("Fog full at", &p.fogRange, p.fogRangeMin, p.fogRangeMax, "%.0f units"));
    note(ImGui::SliderFloat("Light reaches", &p.lightRange, p.lightRangeMin, p.lightRangeMax,
                            "%.0f units"));
    note(ImGui::Checkbox("Freeze light", &p.freezeLight));
}

void drawTime(TechniquePanel &p) {
    heading("Time");
    note(ImGui::Checkbox("Pause", &p.paused));
    ImGui::SameLine();
    if (ImGui::Button("Step")) p.stepPressed = true;
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-1.0f);
    note(ImGui::SliderFloat("##speed", &p.timeScale, 0.0f, p.timeScaleMax, "speed %.2f"));
}

void drawReadouts(const TechniquePanel &p) {
    heading("Readouts");
    ImGui::TextUnformatted(p.readouts ? p.readouts : "");
}

void drawTimings(const TechniquePanel &p) {
    heading("GPU time per pass (60 frames, 1 in 8 timed)");
    if (p.timersMissing) {
        ImGui::TextUnformatted("This driver has no timer queries.");
        return;
    }
    for (int i = 0; i < p.passCount; ++i) {
        if (p.passMs[i] < 0)
            ImGui::Text("%-20s      -", p.passLabels[i]);
        else
            ImGui::Text("%-20s %6.3f ms", p.passLabels[i], static_cast<double>(p.passMs[i]));
    }
    ImGui::Text("%-20s %6.3f ms", "Whole frame", static_cast<double>(p.frameMs));
}

} // namespace

void setTechniquePanel(TechniquePanel *panel) {
    shown = panel;
}

bool techniquePanelVisible() {
    return shown && shown->open;
}

void drawTechniquePanel(int stripHeight) {
    if (!techniquePanelVisible()) return;
    TechniquePanel &p = *shown;
    // At the top right, below the frame-time graph when it is shown: the
    // counter and the debug text keep the left.
    const float below = frameTimeGraphVisible() ? GRAPH_ROOM : 0.0f;
    ImGui::SetNextWindowPos(ImVec2(ImGui::GetIO().DisplaySize.x - MARGIN,
                                   static_cast<float>(stripHeight) + MARGIN + below),
                            ImGuiCond_Appearing, ImVec2(1.0f, 0.0f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(WIDTH, 0.0f), ImVec2(WIDTH, 10000.0f));
    ImGui::SetNextWindowBgAlpha(0.9f);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6.0f, 2.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4.0f, 1.0f));
    bool open = true;
    if (ImGui::Begin("Technique", &open,
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::PushItemWidth(-100.0f);
        drawPasses(p);
        drawShow(p);
        drawFogAndLight(p);
        drawTime(p);
        drawReadouts(p);
        drawTimings(p);
        ImGui::PopItemWidth();
        ImGui::Spacing();
        if (ImGui::Button("Reset")) p.resetPressed = true;
    }
    ImGui::End();
    ImGui::PopStyleVar(2);
    if (!open) p.open = false;
}

} // namespace platform

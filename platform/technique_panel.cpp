#include "platform/technique_panel.h"

#include <imgui.h>

namespace platform {

namespace {

TechniquePanel *shown = nullptr;

// The client area's columns at its right edge that the last UI pass covered
// with the panel's opaque window, top to bottom.
int coveredWidth = 0;

constexpr float WIDTH = static_cast<float>(TECHNIQUE_PANEL_WIDTH);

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
    for (int i = 0; i < p.passCount; ++i)
        note(ImGui::Checkbox(p.passLabels[i], &p.passes[i]));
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
    heading("GPU time per pass");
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
    ImGui::TextDisabled("mean of 60 frames, 1 in 8 timed");
}

} // namespace

void setTechniquePanel(TechniquePanel *panel) {
    shown = panel;
}

bool techniquePanelVisible() {
    return shown && shown->open;
}

int techniquePanelCoverWidth() {
    return techniquePanelVisible() ? coveredWidth : 0;
}

void drawTechniquePanel(int stripHeight) {
    coveredWidth = 0;
    if (!techniquePanelVisible()) return;
    TechniquePanel &p = *shown;
    // A column at the client area's right edge, from the menu strip down,
    // opaque: the scene need not be drawn beneath it.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float top = static_cast<float>(stripHeight);
    ImGui::SetNextWindowPos(ImVec2(display.x, top), ImGuiCond_Always, ImVec2(1.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(WIDTH, display.y - top), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(1.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6.0f, 2.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4.0f, 1.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    bool open = true;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;
    if (ImGui::Begin("Technique", &open, flags)) {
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
    const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    if (!ImGui::IsWindowAppearing() && at.x <= display.x - WIDTH && at.y <= top &&
        size.y >= display.y - top)
        coveredWidth = TECHNIQUE_PANEL_WIDTH;
    ImGui::End();
    ImGui::PopStyleVar(3);
    if (!open) p.open = false;
}

} // namespace platform

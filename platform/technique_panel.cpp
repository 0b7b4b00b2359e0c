#include "platform/technique_panel.h"

#include <imgui.h>

namespace platform {

namespace {

TechniquePanel *shown = nullptr;

constexpr float MARGIN = 8.0f, WIDTH = 330.0f;

void note(bool changed) {
    if (changed)
        shown->edited = true;
}

void drawPasses(TechniquePanel &p) {
    if (!ImGui::CollapsingHeader("Passes", ImGuiTreeNodeFlags_DefaultOpen))
        return;
    for (int i = 0; i < p.passCount; ++i)
        note(ImGui::Checkbox(p.passLabels[i], &p.passes[i]));
}

void drawShow(TechniquePanel &p) {
    if (!ImGui::CollapsingHeader("Show", ImGuiTreeNodeFlags_DefaultOpen))
        return;
    for (int i = 0; i < p.viewCount; ++i)
        note(ImGui::RadioButton(p.viewLabels[i], &p.view, i));
    note(ImGui::Checkbox("Shadow volume edges", &p.volumeEdges));
    note(ImGui::Checkbox("Light marker", &p.lightMarker));
}

void drawFogAndLight(TechniquePanel &p) {
    if (ImGui::CollapsingHeader("Fog", ImGuiTreeNodeFlags_DefaultOpen)) {
        note(ImGui::ColorEdit3("Colour", p.fogColour));
        note(ImGui::SliderFloat("Full at", &p.fogRange, p.fogRangeMin, p.fogRangeMax, "%.0f units"));
    }
    if (ImGui::CollapsingHeader("Light", ImGuiTreeNodeFlags_DefaultOpen)) {
        note(ImGui::SliderFloat("Reaches", &p.lightRange, p.lightRangeMin, p.lightRangeMax,
                                "%.0f units"));
        note(ImGui::Checkbox("Freeze light", &p.freezeLight));
    }
}

void drawTime(TechniquePanel &p) {
    if (!ImGui::CollapsingHeader("Time", ImGuiTreeNodeFlags_DefaultOpen))
        return;
    note(ImGui::Checkbox("Pause", &p.paused));
    ImGui::SameLine();
    if (ImGui::Button("Step"))
        p.stepPressed = true;
    note(ImGui::SliderFloat("Speed", &p.timeScale, 0.0f, p.timeScaleMax, "%.2f"));
}

void drawReadouts(const TechniquePanel &p) {
    if (ImGui::CollapsingHeader("Readouts", ImGuiTreeNodeFlags_DefaultOpen))
        ImGui::TextUnformatted(p.readouts ? p.readouts : "");
}

void drawTimings(const TechniquePanel &p) {
    if (!ImGui::CollapsingHeader("GPU time per pass", ImGuiTreeNodeFlags_DefaultOpen))
        return;
    if (p.timersMissing) {
        ImGui::TextUnformatted("This driver has no timer queries.");
        return;
    }
    for (int i = 0; i < p.passCount; ++i) {
        if (p.passMs[i] < 0)
            ImGui::Text("%-30s    -", p.passLabels[i]);
        else
            ImGui::Text("%-30s %6.3f ms", p.passLabels[i], static_cast<double>(p.passMs[i]));
    }
    ImGui::Text("%-30s %6.3f ms", "Whole frame (CPU clock)", static_cast<double>(p.frameMs));
    ImGui::TextDisabled("averaged over the last 60 frames");
}

} // namespace

void setTechniquePanel(TechniquePanel *panel) { shown = panel; }

bool techniquePanelVisible() { return shown && shown->open; }

void drawTechniquePanel(int stripHeight) {
    if (!techniquePanelVisible()) return;
    TechniquePanel &p = *shown;
    ImGui::SetNextWindowPos(ImVec2(MARGIN, static_cast<float>(stripHeight) + MARGIN),
                            ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(WIDTH, 0.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.9f);
    bool open = true;
    if (ImGui::Begin("Technique", &open, ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::PushItemWidth(-90.0f);
        drawPasses(p);
        drawShow(p);
        drawFogAndLight(p);
        drawTime(p);
        drawReadouts(p);
        drawTimings(p);
        ImGui::PopItemWidth();
        ImGui::Separator();
        if (ImGui::Button("Reset"))
            p.resetPressed = true;
    }
    ImGui::End();
    if (!open)
        p.open = false;
}

} // namespace platform

/*
 * Draws the technique panel as an ImGui column and writes the user's input straight into the
 * TechniquePanel that the scene handed over. The pointer in shown is the only state kept here, and
 * drawing, visibility and width all depend on it. Changed values go through note, which raises the
 * edited flag, while Step and Reset raise flags of their own. This code only raises those flags;
 * lowering them is left to the scene.
 */
#include "platform/technique_panel.h"

#include <imgui.h>

#include <algorithm>

namespace platform {

namespace {

TechniquePanel *shown = nullptr;

// Needs a panel in shown, which holds because the drawing functions run only after
// drawTechniquePanel has checked it. The flag is never set back to false here, so an unchanged
// control cannot wipe out an earlier edit in the same pass.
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
    // passCount must not exceed MAX_ROWS, the length of the arrays. ImGui tells controls apart by
    // their labels, so the labels must differ too.
    for (int i = 0; i < p.passCount; ++i)
        note(ImGui::Checkbox(p.passLabels[i], &p.passes[i]));
}

void drawShow(TechniquePanel &p) {
    heading("Show");
    // The range is tested first because the label of the current view is looked up for the closed
    // box. With no views the box is left out.
    if (p.view >= 0 && p.view < p.viewCount && ImGui::BeginCombo("View", p.viewLabels[p.view])) {
        for (int i = 0; i < p.viewCount; ++i)
            if (ImGui::Selectable(p.viewLabels[i], i == p.view)) {
                // Clicking the view already chosen also counts as an edit.
                p.view = i;
                note(true);
            }
        ImGui::EndCombo();
    }
    note(ImGui::Checkbox("Volume edges", &p.volumeEdges));
    // Side by side where the column has room for both.
    if (ImGui::GetContentRegionAvail().x >= 2.0f * COLUMN - 50.0f) ImGui::SameLine(COLUMN);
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
    // A step is an action and not a value, so it does not mark the panel as edited.
    if (ImGui::Button("Step")) p.stepPressed = true;
    ImGui::SameLine();
    // A negative width stretches the slider over the rest of the line, which is why its label is
    // hidden behind ## and the word stands in the format.
    ImGui::SetNextItemWidth(-1.0f);
    note(ImGui::SliderFloat("##speed", &p.timeScale, 0.0f, p.timeScaleMax, "speed %.2f"));
}

void drawReadouts(const TechniquePanel &p) {
    heading("Readouts");
    // Drawn unformatted, so a percent sign in the text is shown as it is.
    ImGui::TextUnformatted(p.readouts ? p.readouts : "");
}

void timeRow(const char *label, float ms) {
    if (ms < 0)
        ImGui::Text("%-20s      -", label);
    else
        ImGui::Text("%-20s %6.3f ms", label, static_cast<double>(ms));
}

void drawTimings(const TechniquePanel &p) {
    heading("Time per pass");
    if (p.timersMissing) {
        ImGui::TextUnformatted("The passes cannot be timed here.");
        return;
    }
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextDisabled("%s", p.timingMethod ? p.timingMethod : "");
    ImGui::PopTextWrapPos();
    for (int i = 0; i < p.passCount; ++i)
        timeRow(p.passLabels[i], p.passMs[i]);
    timeRow("Outside the passes", p.outsideMs);
    timeRow("Timed frame", p.timedFrameMs);
    timeRow("Other frames", p.frameMs);
    ImGui::PushTextWrapPos(0.0f);
    // Both means are needed, as a negative one stands for no measurement yet. Timed frames of 5.2
    // ms against 4.9 ms for the others show a cost of 0.300 ms.
    if (p.timedFrameMs >= 0 && p.frameMs >= 0)
        ImGui::TextDisabled("Timing costs the timed frames %.3f ms; means of the last 60 frames.",
                            static_cast<double>(p.timedFrameMs - p.frameMs));
    ImGui::PopTextWrapPos();
}

} // namespace

void setTechniquePanel(TechniquePanel *panel) {
    shown = panel;
}

bool techniquePanelVisible() {
    return shown && shown->open;
}

int techniquePanelWidth(int clientWidth) {
    // A client area 800 wide gives the full 300, one of 500 gives 250, and a negative width gives
    // 0.
    return std::max(0, std::min(TECHNIQUE_PANEL_WIDTH, clientWidth / 2));
}

int techniquePanelShownWidth(int clientWidth) {
    return techniquePanelVisible() ? techniquePanelWidth(clientWidth) : 0;
}

void drawTechniquePanel(int stripHeight) {
    if (!techniquePanelVisible()) return;
    TechniquePanel &p = *shown;
    // A column at the client area's right edge, from the menu strip down,
    // opaque: the scene draws beside it.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float top = static_cast<float>(stripHeight);
    const float width = static_cast<float>(techniquePanelWidth(static_cast<int>(display.x)));
    // The pivot (1, 0) places the window by its top right corner: on a display 1000 wide, a panel
    // of 300 covers 700 to 1000.
    ImGui::SetNextWindowPos(ImVec2(display.x, top), ImGuiCond_Always, ImVec2(1.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(width, display.y - top), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(1.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6.0f, 2.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4.0f, 1.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    bool open = true;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;
    if (ImGui::Begin("Technique", &open, flags)) {
        // The groups scroll when the column is short; Reset stays in view
        // at its foot.
        const float footer = ImGui::GetFrameHeightWithSpacing() + 4.0f;
        // A negative height means all the room left except that much, which keeps the footer free.
        ImGui::BeginChild("##groups", ImVec2(0.0f, -footer));
        // A negative item width reserves that many pixels at the right for the labels: 100 in a
        // panel of 300, 90 in one of 200.
        ImGui::PushItemWidth(-std::min(100.0f, 0.45f * width));
        drawPasses(p);
        drawShow(p);
        drawFogAndLight(p);
        drawTime(p);
        drawReadouts(p);
        drawTimings(p);
        ImGui::PopItemWidth();
        ImGui::EndChild();
        ImGui::Separator();
        if (ImGui::Button("Reset")) p.resetPressed = true;
    }
    // ImGui wants End after every Begin, even one that returned false, so this stays outside the
    // block. The pop count must match the three pushes above.
    ImGui::End();
    ImGui::PopStyleVar(3);
    if (!open) p.open = false;
}

} // namespace platform

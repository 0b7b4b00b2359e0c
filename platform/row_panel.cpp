/*
 * Draws one panel of rows as an ImGui window and writes the user's edits straight into those rows.
 * The panel set by setRowPanel is borrowed, not copied, and each drawRowPanel call walks its rows
 * in order, placing and then drawing each, with the timings after them. Edits and presses are only
 * ever marked here, so a mark outlives the pass that made it.
 */
#include "platform/row_panel.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

RowPanel *shown = nullptr;

constexpr float COLUMN = 150.0f; // the second column of check boxes side by side

void heading(const char *text) {
    ImGui::Spacing();
    ImGui::TextDisabled("%s", text);
    ImGui::Separator();
}

// The second character is read only after a '#', so an empty label is not read past its end.
bool hidden(const char *label) { return label[0] == '#' && label[1] == '#'; }

// Where the row goes: a new line, or beside the row above when it is
// meant to and fits (check boxes in a second column).
void place(const PanelRow &row, const PanelRow *above) {
    if (!row.beside || !above) return;
    if (row.kind == PanelRowKind::Switch && above->kind == PanelRowKind::Switch) {
        // Needs 2 * 150 - 50 = 250 pixels: in a client area 480 wide the panel gets 240, and the
        // check boxes stack.
        if (ImGui::GetContentRegionAvail().x >= 2.0f * COLUMN - 50.0f) ImGui::SameLine(COLUMN);
        return;
    }
    ImGui::SameLine();
}

void drawChoice(PanelRow &row) {
    // Keeps the lookup below inside choices, and draws nothing for an empty list.
    if (row.index < 0 || row.index >= row.choiceCount) return;
    if (!ImGui::BeginCombo(row.label, row.choices[row.index])) return;
    for (int i = 0; i < row.choiceCount; ++i)
        if (ImGui::Selectable(row.choices[i], i == row.index)) {
            // Picking the entry already chosen marks an edit too.
            row.index = i;
            row.edited = true;
        }
    ImGui::EndCombo();
}

void drawRow(PanelRow &row, const PanelRow *below) {
    switch (row.kind) {
    case PanelRowKind::Switch:
        // Or-ed in, since the control returns false on the next pass and would wipe a mark not yet
        // seen.
        row.edited |= ImGui::Checkbox(row.label, &row.on);
        break;
    case PanelRowKind::Choice:
        drawChoice(row);
        break;
    case PanelRowKind::Number:
        // A slider without a label takes the line, but for the rows beside it.
        if (hidden(row.label))
            ImGui::SetNextItemWidth(below && below->beside ? 0.5f * ImGui::GetContentRegionAvail().x
                                                           : -1.0f);
        row.edited |= ImGui::SliderFloat(row.label, &row.value[0], row.min, row.max, row.format);
        break;
    case PanelRowKind::Colour:
        row.edited |= ImGui::ColorEdit3(row.label, row.value);
        break;
    case PanelRowKind::Button:
        if (ImGui::Button(row.label)) row.pressed = true;
        break;
    case PanelRowKind::Text:
        ImGui::TextUnformatted(row.text ? row.text : "");
        break;
    }
}

void drawRows(RowPanel &p) {
    const char *group = nullptr;
    const PanelRow *above = nullptr;
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        PanelRow &row = p.rows[i];
        // Only neighbours are compared, so a group name that comes back later gets a second
        // heading.
        if (!group || std::strcmp(group, row.group) != 0) {
            group = row.group;
            if (group[0]) heading(group);
            // The first row of a group has nothing above it to sit beside, even when the group has
            // no heading.
            above = nullptr;
        }
        place(row, above);
        drawRow(row, i + 1 < p.rows.size() ? &p.rows[i + 1] : nullptr);
        // A row's mark raises the panel's again on every pass, so clearing only the panel's does
        // not last.
        p.edited |= row.edited;
        above = &row;
    }
}

void timeLine(const char *label, float ms) {
    // The dash lands in column 27, under the last digit of a time: 20 for the label, a space and
    // six for the number.
    if (ms < 0)
        ImGui::Text("%-20s      -", label);
    else
        ImGui::Text("%-20s %6.3f ms", label, static_cast<double>(ms));
}

void drawTimings(const PanelTimings &t) {
    if (!t.shown) return;
    heading(t.heading);
    if (t.unavailable) {
        ImGui::TextUnformatted(t.unavailable);
        return;
    }
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextDisabled("%s", t.method ? t.method : "");
    // Popped before the times, so that those lines do not wrap.
    ImGui::PopTextWrapPos();
    for (const PanelTimings::Line &line : t.lines)
        timeLine(line.label, line.ms);
    ImGui::PushTextWrapPos(0.0f);
    if (t.footnote && t.footnote[0]) ImGui::TextDisabled("%s", t.footnote);
    ImGui::PopTextWrapPos();
}

} // namespace

void setRowPanel(RowPanel *panel) {
    shown = panel;
}

bool rowPanelVisible() {
    return shown && shown->open;
}

int rowPanelWidth(int clientWidth) {
    // A width of 500 gives 250, 600 and up gives 300, and a negative one gives 0.
    return std::max(0, std::min(ROW_PANEL_WIDTH, clientWidth / 2));
}

int rowPanelShownWidth(int clientWidth) {
    return rowPanelVisible() ? rowPanelWidth(clientWidth) : 0;
}

void drawRowPanel(int stripHeight) {
    if (!rowPanelVisible()) return;
    RowPanel &p = *shown;
    // A column at the client area's right edge, from the menu strip down,
    // opaque: the program draws beside it.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float top = static_cast<float>(stripHeight);
    const float width = static_cast<float>(rowPanelWidth(static_cast<int>(display.x)));
    // The pivot (1, 0) pins the window's top right corner, and setting it on every pass follows a
    // resized client area.
    ImGui::SetNextWindowPos(ImVec2(display.x, top), ImGuiCond_Always, ImVec2(1.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(width, display.y - top), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(1.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6.0f, 2.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4.0f, 1.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    bool open = true;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;
    if (ImGui::Begin(p.title && p.title[0] ? p.title : "Parameters", &open, flags)) {
        // The groups scroll when the column is short; Reset stays in view
        // at its foot.
        const float footer = ImGui::GetFrameHeightWithSpacing() + 4.0f;
        ImGui::BeginChild("##groups", ImVec2(0.0f, -footer));
        // A negative width leaves that much room for labels on the right: 100 pixels in a column
        // of 300, 90 in one of 200.
        ImGui::PushItemWidth(-std::min(100.0f, 0.45f * width));
        drawRows(p);
        drawTimings(p.timings);
        ImGui::PopItemWidth();
        ImGui::EndChild();
        ImGui::Separator();
        if (ImGui::Button("Reset")) p.resetPressed = true;
    }
    // End is due even when Begin returns false, unlike EndCombo.
    ImGui::End();
    ImGui::PopStyleVar(3);
    if (!open) p.open = false;
}

} // namespace platform

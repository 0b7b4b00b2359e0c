/*
 * Carries values between the parameter table and the row panel that the UI pass draws. The panel's
 * rows are built once, by whichever entry point is called first. After that, edits, presses and
 * the reset flag found in the panel are applied to the table, and the values in force are copied
 * back. app.panelRows ties the two together: entry i is the table row behind panel row i. Edits
 * have to be taken before the panel is filled, or filling overwrites them with the old values.
 */
#include "app/parameter_panel.h"

#include "app/demo_app.h"
#include "app/parameter.h"
#include "app/parameter_settings.h"
#include "platform/frame_window.h"
#include "platform/menu.h"
#include "ui/main_frame.h"
#include "ui/menu_bar.h"

namespace {

platform::PanelRowKind panelKind(ParameterKind kind) {
    switch (kind) {
    case ParameterKind::Switch: return platform::PanelRowKind::Switch;
    case ParameterKind::Choice: return platform::PanelRowKind::Choice;
    case ParameterKind::Number: return platform::PanelRowKind::Number;
    case ParameterKind::Colour: return platform::PanelRowKind::Colour;
    case ParameterKind::Button: return platform::PanelRowKind::Button;
    default: return platform::PanelRowKind::Text;
    }
}

// The panel's rows, once: the table does not change.
void buildRows(DemoApp &app) {
    const ParameterTable &table = app.parameterTable();
    platform::RowPanel &p = app.panel;
    p.title = table.title;
    p.rows.clear();
    app.panelRows.clear();
    std::size_t labels = 0;
    // Counted first because each panel row keeps a raw pointer into panelChoiceLabels: if the
    // vector grew while being filled, the earlier pointers would dangle. Rows with 3 and 2 choices
    // reserve 5.
    for (const Parameter &row : table.rows)
        labels += row.inPanel ? static_cast<std::size_t>(row.choiceCount) : 0;
    app.panelChoiceLabels.clear();
    app.panelChoiceLabels.reserve(labels); // the rows point into it
    for (const Parameter &row : table.rows) {
        if (!row.inPanel) continue;
        platform::PanelRow r;
        r.kind = panelKind(row.kind);
        r.label = row.label;
        r.group = row.group;
        r.beside = row.beside;
        r.min = row.kind == ParameterKind::Colour ? 0.0f : row.min;
        r.max = row.kind == ParameterKind::Colour ? 1.0f : row.max;
        r.format = row.format;
        // Taken before this row's labels are pushed, so it points where the first of them will
        // land: data() + 3 after a row of 3 choices.
        r.choices = app.panelChoiceLabels.data() + app.panelChoiceLabels.size();
        r.choiceCount = row.choiceCount;
        for (int i = 0; i < row.choiceCount; ++i)
            app.panelChoiceLabels.push_back(row.choices[i].label);
        p.rows.push_back(r);
        app.panelRows.push_back(&row);
    }
    app.panelBuilt = true;
}

void followOpening(DemoApp &app) {
    platform::RowPanel &p = app.panel;
    // However it was opened or closed, the View menu's check mark and the
    // console's width follow, and an opened panel gets the pointer.
    if (platform::mainWindow() && platform::mainWindow()->menu())
        platform::mainWindow()->menu()->checkItem(ID_VIEW_SCENE_PANEL, p.open);
    // The cast gives null without a main window as well as for a window of another class, so one
    // test covers both.
    if (MainFrame *frame = dynamic_cast<MainFrame *>(platform::mainWindow())) {
        if (p.open) frame->ReleasePointer();
        frame->LayoutConsole(); // beside the panel, or back across the window
    }
}

// The edited row's value, as the panel holds it.
void take(DemoApp &app, const Parameter &row, const platform::PanelRow &r) {
    // Numbers and colours come from value; a switch or choice has its edit in on or index, which
    // replaces v[0]: index 2 is passed on as 2.0f.
    float v[3] = {r.value[0], r.value[1], r.value[2]};
    if (row.kind == ParameterKind::Switch) v[0] = r.on ? 1.0f : 0.0f;
    if (row.kind == ParameterKind::Choice) v[0] = static_cast<float>(r.index);
    writeParameter(app, row, v);
}

} // namespace

bool hasParameterPanel(DemoApp &app) {
    if (!app.panelBuilt) buildRows(app);
    return !app.panel.rows.empty();
}

void takeParameterPanelEdits(DemoApp &app) {
    if (!app.panelBuilt) buildRows(app);
    platform::RowPanel &p = app.panel;
    const bool opened = p.open != app.panelWasOpen;
    app.panelWasOpen = p.open;
    if (opened) followOpening(app);
    if (p.resetPressed) {
        p.resetPressed = false;
        p.edited = false;
        resetParameters(app);
        saveParameterSettings(app);
        return;
    }
    bool stored = false;
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        platform::PanelRow &r = p.rows[i];
        const Parameter &row = *app.panelRows[i];
        if (r.pressed && row.press) row.press(app);
        r.pressed = false;
        if (!r.edited) continue;
        r.edited = false;
        take(app, row, r);
        stored |= row.setting && row.saved;
    }
    if (!p.edited) {
        // A value edited in earlier passes is saved once the editing stops.
        if (app.panelUnsaved || opened) saveParameterSettings(app);
        app.panelUnsaved = false;
        return;
    }
    p.edited = false;
    // Remembers a stored edit until a pass without edits: with p.edited set in 40 passes in a row,
    // the file is written once, on the 41st.
    app.panelUnsaved = app.panelUnsaved || stored;
}

void fillParameterPanel(DemoApp &app) {
    if (!app.panelBuilt) buildRows(app);
    platform::RowPanel &p = app.panel;
    platform::setRowPanel(&p);
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        platform::PanelRow &r = p.rows[i];
        const Parameter &row = *app.panelRows[i];
        if (row.kind == ParameterKind::Text) {
            r.text = row.text;
            continue;
        }
        readParameter(row, r.value);
        r.on = r.value[0] != 0.0f;
        r.index = static_cast<int>(r.value[0]);
    }
}

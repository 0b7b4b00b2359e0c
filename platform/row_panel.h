#pragma once

#include <cstdint>
#include <vector>

// A panel of rows the UI pass draws over the frame, a column at the client
// area's right edge: the program fills in the rows' labels and values every
// frame, the controls edit the values in place and mark what the user did;
// the program decides what that means.

namespace platform {

enum class PanelRowKind : std::uint8_t { Switch, Choice, Number, Colour, Button, Text };

struct PanelRow {
    PanelRowKind kind = PanelRowKind::Text;
    const char *label = "";   // "##..." hides it
    const char *group = "";   // a heading where it differs from the row above's
    bool beside = false;      // on the line of the row above, where there is room
    // The value: a switch's `on`, a choice's `index` into `choices`, a
    // number's value[0] (min to max, shown with format), a colour's three.
    bool on = false;
    int index = 0;
    float value[3] = {0.0f, 0.0f, 0.0f};
    float min = 0.0f, max = 1.0f;
    const char *format = "%.3f";
    const char *const *choices = nullptr;
    int choiceCount = 0;
    const char *text = ""; // a text row's lines, shown as they are

    // What the user did in the last UI pass; the program clears them.
    bool edited = false;
    bool pressed = false;
};

// Times the panel lists at its foot, "label   1.234 ms" (negative: none
// yet), with a note on how they are taken above and one below.
struct PanelTimings {
    bool shown = false;
    const char *heading = "";
    const char *unavailable = nullptr; // instead of the lines when set
    const char *method = "";
    struct Line {
        const char *label;
        float ms;
    };
    std::vector<Line> lines;
    const char *footnote = "";
};

struct RowPanel {
    bool open = false; // the window's own close box clears it
    const char *title = "";
    std::vector<PanelRow> rows;
    PanelTimings timings;
    // What the user did in the last UI pass; the program clears them.
    bool edited = false; // any row's value
    bool resetPressed = false;
};

// Pixels across of the panel's column at the client area's right edge; in a
// narrow client area the column takes at most half of it, so the picture
// beside it keeps a useful width.
constexpr int ROW_PANEL_WIDTH = 300;
int rowPanelWidth(int clientWidth);
// The same while the panel is shown, else 0.
int rowPanelShownWidth(int clientWidth);

// What the next UI passes draw and edit; null for no panel. The panel must
// stay valid until replaced.
void setRowPanel(RowPanel *panel);
bool rowPanelVisible();

// The UI pass's part: the panel's window, a column at the client area's
// right edge below the menu strip.
void drawRowPanel(int stripHeight);

} // namespace platform

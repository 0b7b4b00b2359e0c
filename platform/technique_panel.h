#pragma once

// The technique panel the UI pass draws over the frame: the scene fills in
// the values and labels every frame, the panel's controls edit them in
// place and say what the user did; the scene decides what that means.

namespace platform {

struct TechniquePanel {
    static constexpr int MAX_ROWS = 8;

    bool open = false; // the window's own close box clears it

    int passCount = 0;
    const char *passLabels[MAX_ROWS] = {};
    bool passes[MAX_ROWS] = {};
    int viewCount = 0;
    const char *viewLabels[MAX_ROWS] = {};
    int view = 0;
    bool volumeEdges = false, lightMarker = false;

    float fogColour[3] = {};
    float fogRange = 0, fogRangeMin = 0, fogRangeMax = 0;
    float lightRange = 0, lightRangeMin = 0, lightRangeMax = 0;
    bool freezeLight = false;

    bool paused = false;
    float timeScale = 1, timeScaleMax = 4;

    // Lines of text shown as they are: time, light, camera, shadow.
    const char *readouts = "";

    // GPU time per pass in ms (negative: none yet); timersMissing when the
    // driver has no timer queries.
    bool timersMissing = false;
    float passMs[MAX_ROWS] = {};
    float frameMs = 0;

    // What the user did in the last UI pass; the scene clears them.
    bool edited = false; // any value above but open
    bool stepPressed = false;
    bool resetPressed = false;
};

// Pixels across of the panel's column at the client area's right edge.
constexpr int TECHNIQUE_PANEL_WIDTH = 300;

// What the next UI passes draw and edit; null for no panel. The panel must
// stay valid until replaced.
void setTechniquePanel(TechniquePanel *panel);
bool techniquePanelVisible();

// The columns at the client area's right edge, top to bottom, that the last
// UI pass covered with the opaque panel and that stay covered while it is
// open: 0 once it is closed, or while it has not been drawn whole.
int techniquePanelCoverWidth();

// The UI pass's part: the panel's window, a column at the client area's
// right edge below the menu strip.
void drawTechniquePanel(int stripHeight);

} // namespace platform

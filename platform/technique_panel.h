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

    // Time per pass in ms (negative: none yet) and how it is taken;
    // timersMissing when it cannot be. The passes and the time outside them
    // add up to the timed frames; the other frames show what timing costs.
    bool timersMissing = false;
    const char *timingMethod = "";
    float passMs[MAX_ROWS] = {};
    float outsideMs = -1, timedFrameMs = -1, frameMs = -1;

    // What the user did in the last UI pass; the scene clears them.
    bool edited = false; // any value above but open
    bool stepPressed = false;
    bool resetPressed = false;
};

// Pixels across of the panel's column at the client area's right edge; in a
// narrow client area the column takes at most half of it, so the picture
// beside it keeps a useful width.
constexpr int TECHNIQUE_PANEL_WIDTH = 300;
int techniquePanelWidth(int clientWidth);
// The same while the panel is shown, else 0.
int techniquePanelShownWidth(int clientWidth);

// What the next UI passes draw and edit; null for no panel. The panel must
// stay valid until replaced.
void setTechniquePanel(TechniquePanel *panel);
bool techniquePanelVisible();

// The UI pass's part: the panel's window, a column at the client area's
// right edge below the menu strip.
void drawTechniquePanel(int stripHeight);

} // namespace platform

#pragma once

// Display modes of the primary display, and the full-screen switch.

namespace platform {

// One enumerated mode, a fixed-size record kept by the mode list.
struct DisplayModeRecord {
    int width;
    int height;
    int bitsPerPixel; // bytes per pixel x 8: a 24-bit colour mode in 32-bit pixels is 32
    int refreshRate;  // Hz, 0 when unknown
    int index;        // the mode's enumeration index
    unsigned format;  // the window system's pixel-format code
};

// Mode number index of the primary display; false past the last one.
bool enumDisplayMode(int index, DisplayModeRecord *out);

// The desktop mode of the primary display.
bool desktopDisplayMode(DisplayModeRecord *out);

// Switches to mode for full screen: popup windows created from now on cover
// the screen in this mode, with its size. False when the display has no such
// mode; nothing changes then. The display takes the mode when such a window
// is shown, and the window is checked then: if the display refuses, creating
// the window fails and the switch is undone (fullScreenModeActive is false).
bool changeDisplayMode(const DisplayModeRecord &mode);

// Back to the desktop mode: full-screen windows leave full screen.
bool restoreDesktopMode();

// True while a full-screen mode is switched; its record goes to *out.
bool fullScreenModeActive(DisplayModeRecord *out);

// A server that only emulates modes (Xwayland, Wayland) takes a mode but keeps
// full-screen windows at its output's size. Full screen is then a window over
// the whole output in the desktop mode, which becomes the mode in use.
void fullScreenInDesktopMode();

// True once the display has been seen to keep full-screen windows at the
// desktop mode's size: the mode in use is then the desktop mode.
bool displayKeepsDesktopMode();

} // namespace platform

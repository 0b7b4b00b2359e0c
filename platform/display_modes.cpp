/*
 * Lists the primary display's modes through SDL and remembers which one full screen uses.
 * changeDisplayMode and fullScreenInDesktopMode only store a record and raise a flag; neither asks
 * SDL to switch the display. Window code learns the choice from fullScreenModeActive, and
 * restoreDesktopMode drops the flag before it takes windows out of full screen.
 */
#include "platform/display_modes.h"

#include <SDL.h>

#include <cerrno>

#include "platform/gl_binding.h"
#include "platform/last_error.h"
#include "platform/window_system_data.h"

namespace platform {

namespace {
bool fullScreenActive = false;
// Stays set once raised: restoreDesktopMode clears fullScreenActive but leaves this alone.
bool keepsDesktopMode = false;
DisplayModeRecord fullScreenMode{};

DisplayModeRecord recordOf(const SDL_DisplayMode &m, int index) {
    return DisplayModeRecord{
        m.w,   m.h,     static_cast<int>(SDL_BYTESPERPIXEL(m.format)) * 8, m.refresh_rate,
        index, m.format};
}
} // namespace

bool enumDisplayMode(int index, DisplayModeRecord *out) {
    if (!out || index < 0 || !startWindowSystem()) return false;
    SDL_DisplayMode mode{};
    if (index >= SDL_GetNumDisplayModes(0) || SDL_GetDisplayMode(0, index, &mode) != 0)
        return false;
    *out = recordOf(mode, index);
    return true;
}

// The index of -1 marks a record that is not from the list; passed to changeDisplayMode as it is,
// it fails with EINVAL.
bool desktopDisplayMode(DisplayModeRecord *out) {
    SDL_DisplayMode mode{};
    if (!out || !startWindowSystem() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    *out = recordOf(mode, -1);
    return true;
}

bool changeDisplayMode(const DisplayModeRecord &mode) {
    // The index alone is not enough: the entry is read again and must still match in size, depth
    // and refresh rate.
    DisplayModeRecord listed{};
    if (!enumDisplayMode(mode.index, &listed) || listed.width != mode.width ||
        listed.height != mode.height || listed.bitsPerPixel != mode.bitsPerPixel ||
        listed.refreshRate != mode.refreshRate) {
        setLastError(EINVAL, "The display has no such mode.");
        return false;
    }
    fullScreenMode = listed;
    fullScreenActive = true;
    return true;
}

bool restoreDesktopMode() {
    fullScreenActive = false;
    if (!windowSystemRunning()) return true;
    leaveFullScreenEverywhere();
    return true;
}

bool fullScreenModeActive(DisplayModeRecord *out) {
    if (fullScreenActive && out) *out = fullScreenMode;
    return fullScreenActive;
}

void fullScreenInDesktopMode() {
    keepsDesktopMode = true;
    DisplayModeRecord desktop{};
    if (!desktopDisplayMode(&desktop)) return;
    // The listed record of the desktop's size, so its index names a mode.
    DisplayModeRecord listed{};
    // The first match wins. SDL sorts modes of one size by depth, then refresh rate, highest
    // first. Without a match the index stays -1.
    for (int i = 0; enumDisplayMode(i, &listed); i++) {
        if (listed.width == desktop.width && listed.height == desktop.height) {
            desktop.index = listed.index;
            desktop.refreshRate = listed.refreshRate;
            break;
        }
    }
    fullScreenMode = desktop;
    fullScreenActive = true;
}

bool displayKeepsDesktopMode() { return keepsDesktopMode; }

} // namespace platform

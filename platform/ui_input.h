#pragma once

// What the UI (menu strip, text controls, dialogs) showed in its last frame,
// reported so the frame can decide who a key or a click belongs to, and the
// way the frame hands a key over to the UI. The layer feeds the UI the
// pointer itself, from the window system's own motion and button events.

#include "platform/frame_window.h"

namespace platform {

struct UiInputState {
    bool menuOpen;   // a menu or a drop-down list is open, or the menu bar has the keyboard
    bool dialogOpen; // a dialog or message box is up over this window
};
UiInputState uiInputState(const FrameWindow *window);

// True when the point (client coordinates: the menu strip lies above 0) is on
// something the UI drew in its last frame.
bool uiCoversPoint(const FrameWindow *window, Point client);

// Hands a key press or release (virtual-key code) to the UI. A press and its
// release within one frame still reach it as a press, and every press of a
// frame counts: three quick Tabs move a dialog's focus three controls on.
// A key the menu bar takes while it does not have the keyboard yet (F10,
// Alt and a title's letter) is handed over as any other.
void uiKeyEvent(const FrameWindow *window, unsigned virtualKey, bool down);

// True for a key the UI acts on while it has the keyboard: those that move,
// choose and close in menus and dialogs, and those that type in a text
// control (letters, digits, Space, punctuation, the number pad). The
// function keys but F10, and keys such as Pause, are not the UI's.
bool uiUsesKey(unsigned virtualKey);

} // namespace platform

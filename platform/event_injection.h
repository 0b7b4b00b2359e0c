#pragma once

// Window-system events made by the program itself, as if the user had typed:
// for tests that drive a frame through the real event path.

namespace platform {

class FrameWindow;

enum : unsigned { INJECT_SHIFT = 1, INJECT_CONTROL = 2, INJECT_ALT = 4 };

// A key press or release of a virtual key on the window (repeat: an
// auto-repeat of a held key). False when the key has no window-system key.
bool injectKeyEvent(FrameWindow *window, int virtualKey, bool down, bool repeat = false,
                    unsigned modifiers = 0);
// Typed text (UTF-8, up to 31 bytes) on the window.
bool injectTextEvent(FrameWindow *window, const char *text);
// A mouse button (1 left, 3 right) or motion at client coordinates.
bool injectMouseButton(FrameWindow *window, int button, bool down, int x, int y);
bool injectMouseMotion(FrameWindow *window, int x, int y);

} // namespace platform

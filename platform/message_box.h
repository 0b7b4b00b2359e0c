#pragma once

// Message boxes: owner, text, caption and icon; the call returns when the box
// is dismissed. Callable from any thread: from a worker thread the box is a
// dialog drawn in the program's own window (Enter or Escape dismisses it);
// the main thread, which draws that window, gets the window system's own box
// instead, ended with the program if the program ends first. A handler can
// replace the box, so tests record instead of blocking.

#include "platform/dialog.h"

namespace platform {

class FrameWindow;

enum : unsigned {
    MB_OK = 0x00000000u,
    MB_ICONERROR = 0x00000010u,
    MB_ICONQUESTION = 0x00000020u,
    MB_ICONWARNING = 0x00000030u,
    MB_ICONINFORMATION = 0x00000040u,
};

// The in-window box of a text (lines split at '\n') and caption.
DialogTemplate messageBoxTemplate(const char *text, const char *caption);

// Returns IDOK (1) when the box was shown, 0 when it could not be or boxes
// are not shown. An error or warning also goes to stderr, as
// "<program>: <caption>: <text>", whether or not a box is shown.
int messageBox(FrameWindow *owner, const char *text, const char *caption, unsigned type);

// Whether boxes are shown at all (default: yes). In a run that nobody
// watches, no box waits for someone to press OK: the text goes to stderr
// alone.
void showMessageBoxes(bool shown);

typedef int (*MessageBoxHandler)(FrameWindow *owner, const char *text, const char *caption,
                                 unsigned type);
// Installs a handler in place of the real box (null restores it); returns the
// previous one.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

} // namespace platform

#pragma once

// The mouse cursor: shown or hidden by a display count, moved in screen
// coordinates.

namespace platform {

// Adds 1 (show) or -1 (hide) to the display count and returns the new count;
// the cursor is visible while the count is 0 or more. The count starts at 0.
int showCursor(bool show);

// Moves the cursor to screen coordinates.
bool setCursorPos(int x, int y);

// The cursor's screen coordinates.
bool getCursorPos(int *x, int *y);

} // namespace platform

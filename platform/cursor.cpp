/*
 * Counts show and hide requests for the mouse cursor and passes visibility and position on to SDL;
 * the count changes even when startWindowSystem() fails, while the position calls then return
 * false.
 */
#include "platform/cursor.h"

#include <SDL.h>

#include "platform/gl_binding.h"

namespace platform {

namespace {
int displayCount = 0;
}

int showCursor(bool show) {
    displayCount += show ? 1 : -1;
    if (startWindowSystem()) SDL_ShowCursor(displayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return displayCount;
}

bool setCursorPos(int x, int y) {
    if (!startWindowSystem()) return false;
    return SDL_WarpMouseGlobal(x, y) == 0;
}

bool getCursorPos(int *x, int *y) {
    if (!startWindowSystem()) return false;
    SDL_GetGlobalMouseState(x, y);
    return true;
}

} // namespace platform

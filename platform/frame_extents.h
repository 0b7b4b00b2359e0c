#pragma once

// The frame a window manager puts round a top-level window. Only the layer's
// .cpp files include this.

struct SDL_Window;

namespace platform {

struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// The window's frame now, from _NET_FRAME_EXTENTS; zeros when it has none
// (no window manager, a borderless or full-screen window).
FrameExtents frameExtents(SDL_Window *window);

// The window's own rectangle on the screen (without the frame), asked of the
// X server: SDL's record lags behind what the window manager just did, and
// after a full-screen switch it gives the mode's size whatever the window
// has. False when the server cannot say (the caller keeps SDL's answer).
bool screenRect(SDL_Window *window, int *x, int *y, int *width, int *height);

// For a window not shown yet: asks the window manager which frame it will
// give the window (_NET_REQUEST_FRAME_EXTENTS) and waits briefly for the
// answer. True with the frame, or with zeros when no window manager runs;
// false (zeros) when one runs but does not tell: it may frame the window
// once it is shown.
bool requestFrameExtents(SDL_Window *window, FrameExtents *out);

} // namespace platform

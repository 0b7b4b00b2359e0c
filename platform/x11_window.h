#pragma once

// X errors and the X server's view of a window, for what SDL leaves to
// Xlib's defaults. Only the layer's .cpp files include this.

struct SDL_Window;

namespace platform {

// From now on a failed X request is reported (stderr and the error text)
// and the program goes on: Xlib's default handler would end the process.
// Called once the window system runs.
void keepGoingOnXErrors();

// Waits, at most timeoutMs, until the server says the window is viewable
// (mapped, and its window manager's frame too): only then may it take the
// input focus. True when it is; also true off X, where nobody can say.
bool waitUntilViewable(SDL_Window *window, unsigned timeoutMs);

} // namespace platform

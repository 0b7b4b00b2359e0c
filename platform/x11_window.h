#pragma once

// X errors and the X server's view of a window, for what SDL leaves to
// Xlib's defaults. Only the layer's .cpp files include this.

struct SDL_Window;
struct SDL_SysWMmsg;
struct _XDisplay; // Xlib's Display

namespace platform {

// The X display and window behind an SDL window (null and 0 off X).
struct XWindow {
    _XDisplay *display = nullptr;
    unsigned long window = 0;
};
XWindow xWindowOf(SDL_Window *window);

// From now on a failed X request is reported (stderr and the error text)
// and the program goes on: Xlib's default handler would end the process.
// Called once the window system runs.
void keepGoingOnXErrors();

// Waits, at most timeoutMs, until the server says the window is viewable
// (mapped, and its window manager's frame too): only then may it take the
// input focus. True when it is; also true off X, where nobody can say.
bool waitUntilViewable(SDL_Window *window, unsigned timeoutMs);
// Waits until the server has handled every request sent so far, so the
// events it sent before are all in (nothing off X).
void syncXServer(SDL_Window *window);

// The window manager keeps the window maximised in either direction
// (_NET_WM_STATE), as the server says now; false off X.
bool maximizedEitherWay(SDL_Window *window);

// The window's X id (0 off X).
unsigned long xWindowId(SDL_Window *window);

// Asks the server to say when the window is wholly covered and uncovered;
// the notices arrive as the window system's own messages (SDL_SYSWMEVENT).
void watchVisibility(SDL_Window *window);

// How long the X server of the window waits before it repeats a key held
// down (ms); 0 off X or when it does not say.
unsigned keyRepeatDelayMs(SDL_Window *window);

// What an X message tells about a window of ours, if anything.
struct XWindowNotice {
    enum Kind { NONE, COVERED, UNCOVERED, DESTROYED, KEY_PRESSED } kind = NONE;
    unsigned long window = 0;
    bool altHeld = false; // KEY_PRESSED: Alt was down as the key went down
};
XWindowNotice windowNotice(const SDL_SysWMmsg &message);

// Before SDL destroys a window whose X window another program destroyed:
// SDL would hide it first and wait for the server to say it is unmapped,
// which the server never says of a window it no longer has.
void forgetDestroyedXWindow(SDL_Window *window);

} // namespace platform

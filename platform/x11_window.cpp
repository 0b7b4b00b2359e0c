// X errors through Xlib: SDL's own handler ends the process on the first
// failed request, and a window manager that maps a frame late makes some
// requests fail (the focus of a window not viewable yet).

#include "platform/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

#include "platform/last_error.h"

namespace platform {

namespace {

// The request's name from Xlib's error database ("X_SetInputFocus"), or its
// numbers for an extension's request.
std::string requestName(Display *display, const XErrorEvent &event) {
    const std::string numbers =
        std::to_string(event.request_code) + "." + std::to_string(event.minor_code);
    char name[128] = "";
    XGetErrorDatabaseText(display, "XRequest", std::to_string(event.request_code).c_str(), "",
                          name, sizeof name);
    return name[0] ? std::string(name) : "request " + numbers;
}

// Runs inside Xlib: it sends no request of its own.
int reportXError(Display *display, XErrorEvent *event) {
    char text[256] = "";
    XGetErrorText(display, event->error_code, text, sizeof text);
    const std::string line =
        "X error " + std::string(text) + " in " + requestName(display, *event) + ", ignored";
    // Once on stderr and in the error text, however often it comes.
    reportLastingError(line);
    return 0;
}

} // namespace

XWindow xWindowOf(SDL_Window *window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return XWindow{};
    return XWindow{info.info.x11.display, info.info.x11.window};
}

void keepGoingOnXErrors() {
    // Xlib keeps one handler for the process; SDL's calls its predecessor,
    // which is Xlib's exit. Replacing it is the point.
    XSetErrorHandler(reportXError);
}

bool waitUntilViewable(SDL_Window *window, unsigned timeoutMs) {
    const XWindow x = xWindowOf(window);
    if (!x.display) return true;
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(x.display, x.window, &attributes) &&
            attributes.map_state == IsViewable)
            return true;
        if (SDL_GetTicks() - start >= timeoutMs) return false;
        SDL_Delay(1);
    }
}

void syncXServer(SDL_Window *window) {
    const XWindow x = xWindowOf(window);
    if (x.display) XSync(x.display, False);
}

bool maximizedEitherWay(SDL_Window *window) {
    const XWindow x = xWindowOf(window);
    if (!x.display) return false;
    const Atom state = XInternAtom(x.display, "_NET_WM_STATE", False);
    const Atom vertical = XInternAtom(x.display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horizontal = XInternAtom(x.display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    bool maximized = false;
    if (XGetWindowProperty(x.display, x.window, state, 0, 64, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const Atom *atoms = reinterpret_cast<const Atom *>(data);
        for (unsigned long i = 0; i < count; ++i)
            maximized = maximized || atoms[i] == vertical || atoms[i] == horizontal;
    }
    if (data) XFree(data);
    return maximized;
}

unsigned long xWindowId(SDL_Window *window) {
    return xWindowOf(window).window;
}

void watchVisibility(SDL_Window *window) {
    const XWindow x = xWindowOf(window);
    XWindowAttributes attributes{};
    if (!x.display || !XGetWindowAttributes(x.display, x.window, &attributes)) return;
    XSelectInput(x.display, x.window, attributes.your_event_mask | VisibilityChangeMask);
}

void forgetDestroyedXWindow(SDL_Window *window) {
    const XWindow x = xWindowOf(window);
    if (!x.display) return;
    // The notice SDL waits for, put where it looks first; were SDL not to
    // wait, it is one stray notice for a window nobody has.
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.display = x.display;
    unmapped.xunmap.event = x.window;
    unmapped.xunmap.window = x.window;
    XPutBackEvent(x.display, &unmapped);
}

unsigned keyRepeatDelayMs(SDL_Window *window) {
    static unsigned delay = 0; // asked until the server says
    if (delay > 0) return delay;
    const XWindow x = window ? xWindowOf(window) : XWindow{};
    unsigned wait = 0, interval = 0;
    if (x.display && XkbGetAutoRepeatRate(x.display, XkbUseCoreKbd, &wait, &interval))
        delay = wait;
    return delay;
}

XWindowNotice windowNotice(const SDL_SysWMmsg &message) {
    XWindowNotice notice;
    if (message.subsystem != SDL_SYSWM_X11) return notice;
    const XEvent &event = message.msg.x11.event;
    if (event.type == VisibilityNotify) {
        notice.window = event.xvisibility.window;
        notice.kind = event.xvisibility.state == VisibilityFullyObscured ? XWindowNotice::COVERED
                                                                          : XWindowNotice::UNCOVERED;
    } else if (event.type == KeyPress) {
        notice.window = event.xkey.window;
        notice.kind = XWindowNotice::KEY_PRESSED;
        notice.altHeld = (event.xkey.state & Mod1Mask) != 0;
    } else if (event.type == DestroyNotify && event.xdestroywindow.event ==
                                                  event.xdestroywindow.window) {
        notice.window = event.xdestroywindow.window;
        notice.kind = XWindowNotice::DESTROYED;
    }
    return notice;
}

} // namespace platform

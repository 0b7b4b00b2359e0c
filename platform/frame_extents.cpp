// Frame extents through Xlib: SDL learns them only after a window is shown,
// too late to give a new window the outer size it was asked for.

#include "platform/frame_extents.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

#include "platform/x11_window.h"

namespace platform {

namespace {

// A 32-bit property of a window, its values as Xlib gives them (longs);
// empty when the window does not have it with that type.
std::vector<long> property(Display *display, Window window, const char *name, Atom type,
                           long length) {
    Atom atom = XInternAtom(display, name, False);
    Atom got = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, atom, 0, length, False, type, &got, &format, &count,
                           &after, &data) == Success &&
        got == type && format == 32) {
        const long *v = reinterpret_cast<const long *>(data);
        values.assign(v, v + count);
    }
    if (data) XFree(data);
    return values;
}

// _NET_FRAME_EXTENTS of the window: false while the window manager has not set it.
bool readExtents(const XWindow &x, FrameExtents *out) {
    std::vector<long> v = property(x.display, x.window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (v.size() != 4) return false;
    *out = FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                        static_cast<int>(v[3])};
    return true;
}

bool managerRuns(Display *display) {
    return property(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1)
               .size() == 1;
}

// True when the running window manager says it answers frame-extent requests.
bool managerAnswersRequests(Display *display) {
    const long request =
        static_cast<long>(XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False));
    for (long atom : property(display, DefaultRootWindow(display), "_NET_SUPPORTED", XA_ATOM, 4096))
        if (atom == request) return true;
    return false;
}

} // namespace

FrameExtents frameExtents(SDL_Window *window) {
    FrameExtents e;
    XWindow x = xWindowOf(window);
    if (x.display) {
        readExtents(x, &e);
    } else if (window) {
        SDL_GetWindowBordersSize(window, &e.top, &e.left, &e.bottom, &e.right);
    }
    return e;
}

bool screenRect(SDL_Window *window, int *x, int *y, int *width, int *height) {
    XWindow w = xWindowOf(window);
    if (!w.display) return false;
    Window root = 0, child = 0;
    int localX = 0, localY = 0;
    unsigned int wide = 0, high = 0, border = 0, depth = 0;
    if (!XGetGeometry(w.display, w.window, &root, &localX, &localY, &wide, &high, &border,
                      &depth) ||
        !XTranslateCoordinates(w.display, w.window, root, 0, 0, x, y, &child))
        return false;
    *width = static_cast<int>(wide);
    *height = static_cast<int>(high);
    return true;
}

bool requestFrameExtents(SDL_Window *window, FrameExtents *out) {
    *out = FrameExtents{};
    XWindow x = xWindowOf(window);
    if (!x.display) return true;
    if (!managerAnswersRequests(x.display)) return !managerRuns(x.display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = x.window;
    event.xclient.message_type = XInternAtom(x.display, "_NET_REQUEST_FRAME_EXTENTS", False);
    event.xclient.format = 32;
    XSendEvent(x.display, DefaultRootWindow(x.display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // A manager answers within a few milliseconds; one that does not gets a
    // tenth of a second.
    for (int waited = 0; waited < 100; ++waited) {
        XSync(x.display, False);
        if (readExtents(x, out)) return true;
        SDL_Delay(1);
    }
    return false;
}

} // namespace platform

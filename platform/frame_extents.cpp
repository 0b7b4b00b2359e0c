// Frame extents through Xlib: SDL learns them only after a window is shown,
// too late to give a new window the outer size it was asked for.

#include "platform/frame_extents.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

struct XWindow {
    Display *display = nullptr;
    Window window = 0;
};

XWindow xWindowOf(SDL_Window *window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return XWindow{};
    return XWindow{info.info.x11.display, info.info.x11.window};
}

// _NET_FRAME_EXTENTS of the window: false while the window manager has not set it.
bool readExtents(const XWindow &x, FrameExtents *out) {
    Atom atom = XInternAtom(x.display, "_NET_FRAME_EXTENTS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    bool found = XGetWindowProperty(x.display, x.window, atom, 0, 4, False, XA_CARDINAL, &type,
                                    &format, &count, &after, &data) == Success &&
                 type == XA_CARDINAL && format == 32 && count == 4;
    if (found) {
        const long *v = reinterpret_cast<const long *>(data);
        *out = FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]),
                            static_cast<int>(v[2]), static_cast<int>(v[3])};
    }
    if (data) XFree(data);
    return found;
}

bool managerRuns(Display *display) {
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    bool runs = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                   XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return runs;
}

// True when the running window manager says it answers frame-extent requests.
bool managerAnswersRequests(Display *display) {
    Window root = DefaultRootWindow(display);
    Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    bool answers = false;
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const Atom *atoms = reinterpret_cast<const Atom *>(data);
        for (unsigned long i = 0; i < count && !answers; ++i)
            answers = atoms[i] == request;
    }
    if (data) XFree(data);
    return answers;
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

bool screenOrigin(SDL_Window *window, int *x, int *y) {
    XWindow w = xWindowOf(window);
    Window child = 0;
    return w.display && XTranslateCoordinates(w.display, w.window, DefaultRootWindow(w.display),
                                              0, 0, x, y, &child);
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

// X errors through Xlib: SDL's own handler ends the process on the first
// failed request, and a window manager that maps a frame late makes some
// requests fail (the focus of a window not viewable yet).

#include "platform/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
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

} // namespace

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

} // namespace platform

/*
 * Puts a failed start of the window system or of OpenGL into one sentence. windowSystemFailure
 * narrows down the cause from the environment first and then from a trial connection to the X
 * server. openGLContextWorks instead tries a real context in a hidden window. X errors reach the
 * program through a callback, so firstXError carries them from the handler to the check that
 * installed it.
 */
#include "platform/startup_checks.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

#include "platform/last_error.h"

namespace platform {

namespace {

// The first X error while the check runs; Xlib's own handler would end the
// process on it.
std::string firstXError;

// Later errors are dropped, as they often only follow from the first. Xlib ignores the result;
// what matters is that the handler returns, which lets the process go on.
int recordXError(Display *display, XErrorEvent *event) {
    if (!firstXError.empty()) return 0;
    char text[256] = "";
    XGetErrorText(display, event->error_code, text, sizeof text);
    // Request 150 with minor code 3 ends the text as "(X request 150.3)".
    firstXError = std::string(text) + " (X request " + std::to_string(event->request_code) + "." +
                  std::to_string(event->minor_code) + ")";
    return 0;
}

// Waits until the server has answered every request, so its errors are in.
void syncWithServer(SDL_Window *window) {
    // SDL compares this version with its own before it fills in the rest, so it must be set before
    // the call.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        XSync(info.info.x11.display, False);
}

std::string contextFailure() {
    if (SDL_GL_LoadLibrary(nullptr) != 0) return SDL_GetError();
    SDL_Window *window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return SDL_GetError();
    std::string failure;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        failure = SDL_GetError();
    } else {
        if (SDL_GL_MakeCurrent(window, context) != 0) failure = SDL_GetError();
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
    }
    // X errors arrive late. They must be in while recordXError is still installed, and the window
    // is needed to find the connection.
    syncWithServer(window);
    SDL_DestroyWindow(window);
    return failure;
}

} // namespace

std::string windowSystemFailure() {
    const char *driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver && std::strcmp(driver, "x11") != 0)
        return std::string("cannot open a window: the window system \"") + driver +
               "\" that SDL_VIDEODRIVER names is not available here";
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display)
        return std::string("cannot open a window: DISPLAY is ") + (display ? "empty" : "not set") +
               ", so there is no X display to show it on; run it on a desktop, or set DISPLAY "
               "to the X server's display, such as :0";
    const std::string named = std::string("the X display \"") + display + "\"";
    if (Display *connection = XOpenDisplay(display)) {
        XCloseDisplay(connection);
        return "cannot open a window on " + named + ", which answers, but the window system " +
               "did not start there (" + lastErrorText() + ")";
    }
    return "cannot open a window: no X server answers on " + named +
           ", or this user may not use it (see DISPLAY and XAUTHORITY)";
}

bool openGLContextWorks(std::string &reason) {
    firstXError.clear();
    XErrorHandler previous = XSetErrorHandler(recordXError);
    reason = contextFailure();
    XSetErrorHandler(previous);
    // SDL's own message goes first. An X error alone still fails the check, even when every SDL
    // call reported success.
    if (reason.empty()) reason = firstXError;
    return reason.empty();
}

} // namespace platform

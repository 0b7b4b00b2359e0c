#include "platform/message_box.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/dialog.h"
#include "platform/signals.h"
#include "platform/thread.h"
#include "platform/window_system_data.h"

namespace platform {

namespace {

std::atomic<MessageBoxHandler> handler{nullptr};
std::atomic<bool> boxesShown{true};

// A problem's box is also one line on stderr (more lines indented under it),
// for whoever started the program from a terminal or a script.
void tellOnStderr(const char *text, const char *caption, unsigned type) {
    const unsigned icon = type & 0xF0u;
    if (icon != MB_ICONERROR && icon != MB_ICONWARNING) return;
    std::string line = std::string(program_invocation_short_name) + ": " + (caption ? caption : "");
    const std::string body = text ? text : "";
    bool first = true;
    for (std::size_t start = 0; start <= body.size();) {
        std::size_t end = body.find('\n', start);
        if (end == std::string::npos) end = body.size();
        if (end > start) {
            line += (first ? ": " : "\n    ") + body.substr(start, end - start);
            first = false;
        }
        start = end + 1;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

// The window system's own box runs in a child process of the thread that
// shows it; it must not outlive the program, so the child asks to be ended
// with its parent.
thread_local bool showingNativeBox = false;
pid_t boxParent = 0;

void endWithParent() {
    if (!showingNativeBox) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL); // the window system catches SIGTERM
    if (getppid() != boxParent) _exit(0); // the parent went before the request took
    setMessageBoxProcess(getpid()); // so that a close signal to the parent ends it
}

int nativeBox(FrameWindow *owner, const char *text, const char *caption, unsigned type) {
    static std::once_flag installed;
    std::call_once(installed, [] { pthread_atfork(nullptr, nullptr, endWithParent); });
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    unsigned icon = type & 0xF0u;
    if (icon == MB_ICONERROR)
        flags = SDL_MESSAGEBOX_ERROR;
    else if (icon == MB_ICONWARNING)
        flags = SDL_MESSAGEBOX_WARNING;
    boxParent = getpid();
    showingNativeBox = true;
    int shown = SDL_ShowSimpleMessageBox(flags, caption ? caption : "", text ? text : "",
                                         sdlWindowOf(owner));
    showingNativeBox = false;
    setMessageBoxProcess(0);
    return shown == 0 ? IDOK : 0;
}

} // namespace

DialogTemplate messageBoxTemplate(const char *text, const char *caption) {
    const std::string body = text ? text : "";
    int lines = 1, longest = 0, run = 0;
    for (char ch : body) {
        if (ch == '\n') {
            ++lines;
            run = 0;
        } else {
            longest = std::max(longest, ++run);
        }
    }
    // Four dialog units to a character, eight to a line; the dialog widens
    // its units where the font needs more.
    const int textWidth = std::max(64, longest * 4), textHeight = lines * 8;
    const int width = textWidth + 14;
    return DialogTemplate{caption ? caption : "",
                          width,
                          textHeight + 35,
                          {
                              {DIALOG_LABEL, -1, body, 7, 7, textWidth, textHeight},
                              {DIALOG_DEFAULT_PUSH_BUTTON, IDOK, "OK", (width - 50) / 2,
                               textHeight + 14, 50, 14},
                          }};
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler h) {
    return handler.exchange(h);
}

void showMessageBoxes(bool shown) {
    boxesShown.store(shown);
}

int messageBox(FrameWindow *owner, const char *text, const char *caption, unsigned type) {
    if (MessageBoxHandler h = handler.load()) return h(owner, text, caption, type);
    tellOnStderr(text, caption, type);
    if (!boxesShown.load()) return 0;
    // Off the main thread the box is drawn in the program's own window, and
    // goes when the program goes. The main thread draws that window, so it
    // cannot wait for it there.
    if (!isMainThread() && windowSystemRunning()) {
        Dialog box(messageBoxTemplate(text, caption));
        box.doModal();
        return IDOK;
    }
    return nativeBox(isMainThread() ? owner : nullptr, text, caption, type);
}

} // namespace platform

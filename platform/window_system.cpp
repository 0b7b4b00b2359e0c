// The message queue and the frame windows over SDL: events become our
// message records, handlers run on the main thread.

#include <SDL.h>
#include <SDL_syswm.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "platform/cursor.h"
#include "platform/display_modes.h"
#include "platform/frame_extents.h"
#include "platform/last_error.h"
#include "platform/messages.h"
#include "platform/signals.h"
#include "platform/text_control.h"
#include "platform/thread.h"
#include "platform/virtual_keys.h"
#include "platform/window_system_data.h"
#include "platform/x11_window.h"

namespace platform {

namespace {

// Internal messages (the WM_APP range): a key meant for a text control.
enum : unsigned { WM_CONTROL_KEY = 0x8001 };

struct ControlKey {
    unsigned msg;   // WM_KEYDOWN ... or WM_CHAR
    int virtualKey; // or the first character for WM_CHAR
    LPARAM keyData;
    bool control;      // Ctrl held
    std::string typed; // WM_CHAR: the typed text (UTF-8)
};

std::recursive_mutex queueLock;
std::deque<Message> queue;
std::map<LPARAM, ControlKey> controlKeys;
LPARAM nextControlKey = 1;
std::vector<FrameWindow *> liveWindows;
std::vector<FrameWindow *> pendingDeletes;
// A destroyed main window that had the keyboard stays on screen, holding the
// focus, until the next window is shown and takes it: keys typed in between
// (Alt+Enter just after a rebuild) reach the new main window, not nobody.
std::vector<SDL_Window *> retiringWindows;
std::vector<unsigned> retiredIds;
FrameWindow *theMainWindow = nullptr;
// Whether Alt was down at the last key press, as the X server said with it
// (-1: not said): SDL lets go of held keys when the window that had the
// keyboard goes, so a key pressed as the main window is made again would
// come without the Alt still held.
int altAtLastPress = -1;
bool videoStarted = false;
int dispatchDepth = 0;
int lastIdleX = -100000, lastIdleY = -100000;

bool isLiveWindow(const FrameWindow *w) {
    return w && std::find(liveWindows.begin(), liveWindows.end(), w) != liveWindows.end();
}

FrameWindow *windowOfId(unsigned id) {
    for (FrameWindow *w : liveWindows) {
        if (w->system->windowId == id) return w;
    }
    return nullptr;
}

void enqueue(FrameWindow *w, unsigned msg, WPARAM wp, LPARAM lp) {
    std::lock_guard<std::recursive_mutex> lock(queueLock);
    queue.push_back(Message{w, msg, wp, lp});
}

// Keys that Windows reports with the extended-key bit.
bool isExtendedKey(int vk) {
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
        return true;
    default:
        return false;
    }
}

unsigned mouseFlags(const WindowSystemData &d) {
    unsigned f = d.buttons;
    SDL_Keymod mod = SDL_GetModState();
    if (mod & KMOD_SHIFT) f |= MK_SHIFT;
    if (mod & KMOD_CTRL) f |= MK_CONTROL;
    return f;
}

TextControl *visibleFocusControl(FrameWindow *w) {
    TextControl *c = w->system->focusControl;
    return c && c->visible ? c : nullptr;
}

void queueControlKey(FrameWindow *w, TextControl *c, const ControlKey &key) {
    std::lock_guard<std::recursive_mutex> lock(queueLock);
    LPARAM serial = nextControlKey++;
    controlKeys[serial] = key;
    queue.push_back(Message{w, WM_CONTROL_KEY, static_cast<WPARAM>(c->id), serial});
}

// When each key was last pressed anew (by scan code): the time (ms) and how
// many windows had gone by then. A press SDL calls a repeat is a new one when
// a window went since the key's last press and it comes sooner than the
// keyboard repeats a held key: its release went with the window (none had
// the keyboard to take it), and taken for a repeat the press would be lost.
struct PressRecord {
    Uint32 at = 0;
    unsigned windowsGone = 0;
};
std::map<int, PressRecord> pressedAnew;
unsigned windowsGone = 0;

bool keyRepeated(const FrameWindow *w, const SDL_KeyboardEvent &key) {
    if (key.type != SDL_KEYDOWN) return false;
    const int code = key.keysym.scancode;
    const auto last = pressedAnew.find(code);
    if (key.repeat) {
        if (last == pressedAnew.end() || last->second.windowsGone == windowsGone) return true;
        const unsigned told = keyRepeatDelayMs(w->system->window);
        const Uint32 delay = told > 0 ? told : 150;
        if (key.timestamp - last->second.at >= delay / 2) return true;
    }
    pressedAnew[code] = PressRecord{key.timestamp, windowsGone};
    return false;
}

void translateKey(FrameWindow *w, const SDL_KeyboardEvent &key) {
    int vk = virtualKeyFromSystemKey(key.keysym.sym, key.keysym.scancode);
    if (vk == 0) return;
    bool down = key.type == SDL_KEYDOWN;
    bool alt = (key.keysym.mod & KMOD_ALT) != 0 || vk == VK_MENU;
    if (down && altAtLastPress >= 0) alt = alt || altAtLastPress == 1;
    if (down) altAtLastPress = -1;
    bool system = alt || vk == VK_F10;
    unsigned msg = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    std::uint32_t data = 1u | (std::uint32_t(key.keysym.scancode & 0xFF) << 16);
    if (isExtendedKey(vk)) data |= 1u << 24;
    if (alt) data |= 1u << 29;
    if (!down || keyRepeated(w, key)) data |= 1u << 30; // the key was down before
    if (!down) data |= 1u << 31;
    LPARAM lp = static_cast<LPARAM>(data);
    if (TextControl *c = visibleFocusControl(w)) {
        queueControlKey(w, c,
                        ControlKey{msg, vk, lp, (key.keysym.mod & KMOD_CTRL) != 0, std::string()});
        return;
    }
    enqueue(w, msg, static_cast<WPARAM>(vk), lp);
}

// Buttons 0 left, 1 right, 2 middle, as the UI counts them; -1 for others.
int buttonIndex(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// Every click reaches the frame at the event's own point; the frame asks the
// UI whether the point is its own.
void translateMouseButton(FrameWindow *w, const SDL_MouseButtonEvent &b) {
    WindowSystemData &d = *w->system;
    const int index = buttonIndex(b.button);
    const bool down = b.type == SDL_MOUSEBUTTONDOWN;
    uiPointerButton(w, index, down, b.x, b.y);
    if (index != 0 && index != 1) return;
    const unsigned bit = index == 0 ? MK_LBUTTON : MK_RBUTTON;
    if (down)
        d.buttons |= bit;
    else
        d.buttons &= ~bit;
    unsigned msg = bit == MK_LBUTTON ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP)
                                     : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
    enqueue(w, msg, mouseFlags(d), MAKELPARAM(b.x, b.y - w->menuStripHeight()));
}

void translateWindowEvent(FrameWindow *w, const SDL_WindowEvent &e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
        enqueue(w, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_MOVED:
        enqueue(w, WM_WINDOWPOSCHANGED, SWP_NOSIZE, 0);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        enqueue(w, WM_WINDOWPOSCHANGED, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        enqueue(w, WM_SETFOCUS, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        uiReleaseKeys();
        enqueue(w, WM_KILLFOCUS, 0, 0);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        uiPointerLeft(w);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        enqueue(w, WM_PAINT, 0, 0);
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        enqueue(w, WM_SHOWWINDOW, 1, 0);
        break;
    default:
        break;
    }
}

bool isKeyEvent(const SDL_Event &event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
}

bool isRetiredId(unsigned id) {
    return std::find(retiredIds.begin(), retiredIds.end(), id) != retiredIds.end();
}

FrameWindow *windowOfXId(unsigned long id) {
    for (FrameWindow *w : liveWindows) {
        if (id != 0 && xWindowId(w->system->window) == id) return w;
    }
    return nullptr;
}

// What X tells of a window that SDL does not: covered wholly or uncovered,
// or destroyed by another program, which closes it as the close box does.
void translateXNotice(const SDL_SysWMmsg *message) {
    if (!message) return;
    const XWindowNotice notice = windowNotice(*message);
    if (notice.kind == XWindowNotice::KEY_PRESSED) {
        altAtLastPress = notice.altHeld ? 1 : 0;
        return;
    }
    FrameWindow *w = notice.kind == XWindowNotice::NONE ? nullptr : windowOfXId(notice.window);
    if (!w) return;
    switch (notice.kind) {
    case XWindowNotice::COVERED:
        w->system->covered = true;
        break;
    case XWindowNotice::UNCOVERED:
        if (w->system->covered) enqueue(w, WM_SHOWWINDOW, 1, 0);
        w->system->covered = false;
        break;
    case XWindowNotice::DESTROYED:
        w->system->destroyedByOthers = true;
        enqueue(w, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

void translate(const SDL_Event &event) {
    if (event.type == SDL_QUIT) {
        if (theMainWindow) enqueue(theMainWindow, WM_CLOSE, 0, 0);
        return;
    }
    if (event.type == SDL_SYSWMEVENT) {
        translateXNotice(event.syswm.msg);
        return;
    }
    unsigned id = 0;
    switch (event.type) {
    case SDL_WINDOWEVENT:
        id = event.window.windowID;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        id = event.key.windowID;
        break;
    case SDL_TEXTINPUT:
        id = event.text.windowID;
        break;
    case SDL_MOUSEMOTION:
        id = event.motion.windowID;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        id = event.button.windowID;
        break;
    case SDL_MOUSEWHEEL:
        id = event.wheel.windowID;
        break;
    default:
        return;
    }
    FrameWindow *w = windowOfId(id);
    // Keys the window system took before it gave a new window the focus come
    // without a window (or with a retired one): they are the main window's.
    if (!w && isKeyEvent(event) && (id == 0 || isRetiredId(id))) w = theMainWindow;
    if (!w) return;
    WindowSystemData &d = *w->system;
    switch (event.type) {
    case SDL_WINDOWEVENT:
        translateWindowEvent(w, event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (d.style & WS_DISABLED) break;
        translateKey(w, event.key);
        break;
    case SDL_TEXTINPUT:
        // Typed text goes to the control that has the focus when it is typed.
        if (TextControl *c = visibleFocusControl(w)) {
            unsigned first = static_cast<unsigned char>(event.text.text[0]);
            queueControlKey(
                w, c, ControlKey{WM_CHAR, static_cast<int>(first), 1, false, event.text.text});
        }
        break;
    case SDL_MOUSEMOTION:
        uiPointerMoved(w, event.motion.x, event.motion.y);
        if (d.style & WS_DISABLED) break;
        d.lastMouseX = event.motion.x;
        d.lastMouseY = event.motion.y - w->menuStripHeight();
        enqueue(w, WM_MOUSEMOVE, mouseFlags(d), MAKELPARAM(d.lastMouseX, d.lastMouseY));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (d.style & WS_DISABLED) break;
        translateMouseButton(w, event.button);
        break;
    case SDL_MOUSEWHEEL: {
        uiPointerWheel(w, static_cast<float>(event.wheel.y));
        if (TextControl *c = controlAt(w, d.lastMouseX, d.lastMouseY))
            c->rowScroll(-3 * event.wheel.y);
        break;
    }
    default:
        break;
    }
}

void gatherEvents() {
    if (!videoStarted || !isMainThread()) return;
    for (FrameWindow *w : liveWindows) {
        mapPendingWindow(w);
        fitLateFrame(w);
        maximizeWhenFitted(w);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
        translate(event);
    // A close signal closes the main window as SDL's quit does; it waits for one.
    if (theMainWindow && takeCloseSignal()) enqueue(theMainWindow, WM_CLOSE, 0, 0);
}

void runPendingDeletes() {
    if (dispatchDepth > 0) return;
    while (!pendingDeletes.empty()) {
        FrameWindow *w = pendingDeletes.back();
        pendingDeletes.pop_back();
        delete w; // the destructor takes it off pendingDeletes too
    }
}

void dispatchControlKey(FrameWindow *w, const Message &m) {
    ControlKey key;
    {
        std::lock_guard<std::recursive_mutex> lock(queueLock);
        auto it = controlKeys.find(m.lParam);
        if (it == controlKeys.end()) return;
        key = it->second;
        controlKeys.erase(it);
    }
    TextControl *target = nullptr;
    for (TextControl *c : w->system->controls) {
        if (c->id == static_cast<int>(m.wParam)) target = c;
    }
    if (!target) return;
    LRESULT result = 0;
    if (target->eventMask & ENM_KEYEVENTS) {
        MessageFilter filter{target->id, EN_MSGFILTER, key.msg, static_cast<WPARAM>(key.virtualKey),
                             key.keyData};
        result = w->windowProc(WM_NOTIFY, static_cast<WPARAM>(target->id),
                               reinterpret_cast<LPARAM>(&filter));
    }
    if (result != 0 || !isLiveWindow(w) || !target->visible || w->system->focusControl != target)
        return;
    const bool sized = (target->eventMask & ENM_REQUESTRESIZE) != 0;
    const int rowsBefore = sized ? target->getRowCount() : 0;
    if (key.msg == WM_CHAR)
        target->insertText(key.typed.c_str());
    else if (key.msg == WM_KEYDOWN || key.msg == WM_SYSKEYDOWN)
        target->editKey(key.virtualKey, key.control);
    const int rows = sized ? target->getRowCount() : 0;
    if (rows != rowsBefore) {
        MessageFilter request{target->id, EN_REQUESTRESIZE, 0, static_cast<WPARAM>(rows), 0};
        w->windowProc(WM_NOTIFY, static_cast<WPARAM>(target->id),
                      reinterpret_cast<LPARAM>(&request));
    }
}

void dispatch(const Message &m) {
    if (!m.window) return;
    if (!isLiveWindow(m.window)) return;
    ++dispatchDepth;
    if (m.message == WM_CONTROL_KEY) {
        dispatchControlKey(m.window, m);
    } else if (m.message == WM_WINDOWPOSCHANGED && m.lParam == 0) {
        Rect r = m.window->windowRect();
        WindowPos pos{r.left, r.top, r.width(), r.height(), static_cast<unsigned>(m.wParam)};
        m.window->windowProc(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    } else {
        m.window->windowProc(m.message, m.wParam, m.lParam);
    }
    --dispatchDepth;
}

} // namespace

namespace {

// X11 unless the user asks for Wayland (SHADOWFOG_VIDEO=wayland, or SDL's own
// SDL_VIDEODRIVER): without a choice the window system would quietly fall
// back to drawing off screen where nobody sees it. The variable keeps its
// documented name whichever program runs: every program on the framework
// reads the same one, so one setting moves them all.
void chooseVideoDriver() {
    const char *wanted = std::getenv("SHADOWFOG_VIDEO");
    if (wanted && *wanted) {
        if (std::strcmp(wanted, "wayland") == 0 || std::strcmp(wanted, "x11") == 0) {
            setenv("SDL_VIDEODRIVER", wanted, 1);
        } else {
            std::fprintf(stderr,
                         "%s: SHADOWFOG_VIDEO=%s is not a window system this program knows "
                         "(x11 or wayland); using X11\n",
                         program_invocation_short_name, wanted);
            setenv("SDL_VIDEODRIVER", "x11", 1);
        }
    }
    setenv("SDL_VIDEODRIVER", "x11", 0);
}

bool startVideo() {
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
    const char *driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::strcmp(driver, "wayland") != 0) return false;
    // Where Wayland cannot start (no compositor, no socket), X11 may.
    std::fprintf(stderr, "%s: the Wayland window system did not start (%s); using X11\n",
                 program_invocation_short_name, SDL_GetError());
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return SDL_Init(SDL_INIT_VIDEO) == 0;
}

} // namespace

void setApplicationId(const char *id) {
    if (!id || !*id) return;
    // Wayland's app id and X's class: the desktop finds its entry by them.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", id, 0);
    setenv("SDL_VIDEO_X11_WMCLASS", id, 0);
}

bool startWindowSystem() {
    if (videoStarted) return true;
    chooseVideoDriver();
    // On Wayland, SDL's decorations through libdecor crash when a window is
    // made again (full screen and back): the compositor's own decorations or
    // none, unless the user asks for libdecor.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (!startVideo()) {
        setLastError(ERROR_WINDOW_SYSTEM, SDL_GetError());
        return false;
    }
    videoStarted = true;
    const char *driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string(driver) == "x11") {
        keepGoingOnXErrors();
        // X's own notices: a window covered, uncovered or destroyed.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
    return true;
}

bool startX11WindowSystem() {
    if (!videoStarted) setenv("SDL_VIDEODRIVER", "x11", 1);
    if (!startWindowSystem()) return false;
    const char *driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) == "x11";
}

bool windowSystemRunning() {
    return videoStarted;
}

void leaveFullScreenEverywhere() {
    for (FrameWindow *w : liveWindows) {
        if (!w->system->fullScreen) continue;
        SDL_SetWindowFullscreen(w->system->window, 0);
        w->system->fullScreen = false;
    }
}

void forgetWindowMessages(FrameWindow *window) {
    std::lock_guard<std::recursive_mutex> lock(queueLock);
    for (auto it = queue.begin(); it != queue.end();) {
        if (it->window == window) {
            if (it->message == WM_CONTROL_KEY) controlKeys.erase(it->lParam);
            it = queue.erase(it);
        } else {
            ++it;
        }
    }
}

bool peekMessage(Message *out) {
    gatherEvents();
    runPendingDeletes();
    std::lock_guard<std::recursive_mutex> lock(queueLock);
    if (queue.empty()) return false;
    if (out) *out = queue.front();
    return true;
}

bool pumpMessage(Message *out) {
    Message m{};
    for (;;) {
        gatherEvents();
        runPendingDeletes();
        {
            std::lock_guard<std::recursive_mutex> lock(queueLock);
            if (!queue.empty()) {
                m = queue.front();
                queue.pop_front();
                break;
            }
        }
        if (videoStarted && isMainThread())
            SDL_WaitEventTimeout(nullptr, 10);
        else
            SDL_Delay(1);
    }
    if (out) *out = m;
    if (m.message == WM_QUIT) return false;
    dispatch(m);
    runPendingDeletes();
    return true;
}

bool isIdleMessage(const Message &message) {
    if (message.message == WM_PAINT) return false;
    if (message.message == WM_MOUSEMOVE) {
        int x = GET_X_LPARAM(message.lParam), y = GET_Y_LPARAM(message.lParam);
        bool same = x == lastIdleX && y == lastIdleY;
        lastIdleX = x;
        lastIdleY = y;
        return !same;
    }
    return true;
}

bool postMessage(FrameWindow *window, unsigned message, WPARAM wParam, LPARAM lParam) {
    {
        std::lock_guard<std::recursive_mutex> lock(queueLock);
        if (window && !isLiveWindow(window)) return false;
        queue.push_back(Message{window, message, wParam, lParam});
    }
    // Wake a pump that waits for events.
    if (videoStarted) {
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    }
    return true;
}

void postQuitMessage(int exitCode) {
    postMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

FrameWindow *mainWindow() {
    return theMainWindow;
}

void setMainWindow(FrameWindow *window) {
    theMainWindow = window;
}

void clearMessageQueue() {
    gatherEvents();
    std::lock_guard<std::recursive_mutex> lock(queueLock);
    queue.clear();
    controlKeys.clear();
}

TextControl *controlAt(FrameWindow *w, int x, int clientY) {
    for (TextControl *c : w->system->controls) {
        if (c->visible && c->rect.contains(x, clientY)) return c;
    }
    return nullptr;
}

// ---- FrameWindow ----

FrameWindow::FrameWindow() : system(new WindowSystemData) {
    system->dc.window = this;
}

FrameWindow::~FrameWindow() {
    if (isLive()) {
        autoDelete = false;
        destroy();
    }
    pendingDeletes.erase(std::remove(pendingDeletes.begin(), pendingDeletes.end(), this),
                         pendingDeletes.end());
    delete system;
}

namespace {

bool wantsFullScreen(unsigned style, DisplayModeRecord *mode) {
    return (style & WS_POPUP) && !(style & WS_DISABLED) && fullScreenModeActive(mode);
}

// The icon, given to the window system's window (again after a new one).
void applyIcon(WindowSystemData &d) {
    if (!d.window || d.icon.empty()) return;
    SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormatFrom(
        d.icon.data(), d.iconWidth, d.iconHeight, 32, d.iconWidth * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(d.window, surface);
    SDL_FreeSurface(surface);
}

// A framed window's outer rectangle is its frame's: the window manager puts
// the frame's top-left corner where the window was asked to go, so only the
// size of the window within it needs the frame's extents.
void fitIntoFrame(SDL_Window *window, const Rect &outer, const FrameExtents &e) {
    if (e.left == 0 && e.right == 0 && e.top == 0 && e.bottom == 0) return;
    SDL_SetWindowSize(window, std::max(1, outer.width() - e.left - e.right),
                      std::max(1, outer.height() - e.top - e.bottom));
}

// A full-screen window has the size of the mode the display is switched to,
// whatever size was asked for. *fullScreen says whether it was made so.
// *framePending: a framed window whose frame the window manager did not tell
// before it is shown.
SDL_Window *makeSdlWindow(const char *title, unsigned style, const Rect &rect, int format,
                          bool *fullScreen, bool *framePending) {
    applyGlAttributes(format);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (style & WS_POPUP)
        flags |= SDL_WINDOW_BORDERLESS;
    else if (style & WS_THICKFRAME)
        flags |= SDL_WINDOW_RESIZABLE;
    DisplayModeRecord mode{};
    const bool full = wantsFullScreen(style, &mode);
    const Rect r = full ? Rect{0, 0, mode.width, mode.height} : rect;
    int w = std::max(1, r.width()), h = std::max(1, r.height());
    SDL_Window *window = SDL_CreateWindow(title ? title : "", r.left, r.top, w, h, flags);
    if (!window) {
        setLastError(ERROR_WINDOW_SYSTEM, SDL_GetError());
        return nullptr;
    }
    watchVisibility(window);
    *fullScreen = *framePending = false;
    if (full) {
        SDL_DisplayMode sdlMode{};
        *fullScreen = SDL_GetDisplayMode(0, mode.index, &sdlMode) == 0 &&
                      SDL_SetWindowDisplayMode(window, &sdlMode) == 0 &&
                      SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
    } else if (!(style & WS_POPUP)) {
        FrameExtents e;
        *framePending = !requestFrameExtents(window, &e);
        fitIntoFrame(window, r, e);
    }
    return window;
}

void mapWindow(WindowSystemData &d) {
    d.showPending = false;
    d.mapped = true;
    d.mappedAt = SDL_GetTicks();
    SDL_ShowWindow(d.window);
    if (d.fullScreen) SDL_RaiseWindow(d.window);
    // Maximised once placed and fitted into its frame, as the user would:
    // the manager keeps the size it had to give back when it is restored.
    d.maximizePending = (d.style & WS_MAXIMIZE) && !(d.style & WS_POPUP);
    d.fittedAt = d.mappedAt;
    if (retiringWindows.empty()) return;
    // The focus passes straight from the old window to this one, once the
    // server says it can take it: a window manager may map its frame later.
    if (waitUntilViewable(d.window, 1000)) SDL_SetWindowInputFocus(d.window);
    // Keys typed into the old windows until the focus moved are taken
    // first, as fresh presses: SDL drops what comes for a window it no
    // longer has, and a release it never saw would make the next press of
    // that key look like a repeat.
    SDL_ResetKeyboard();
    syncXServer(d.window);
    SDL_PumpEvents();
    for (SDL_Window *old : retiringWindows)
        SDL_DestroyWindow(old);
    retiringWindows.clear();
}

bool onX11() {
    const char *driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

void retireOrDestroy(FrameWindow *w, SDL_Window *window) {
    if (w->system->destroyedByOthers) {
        forgetDestroyedXWindow(window);
        SDL_DestroyWindow(window);
    } else if (w == theMainWindow && SDL_GetKeyboardFocus() == window) {
        retiringWindows.push_back(window);
        retiredIds.push_back(SDL_GetWindowID(window));
    } else {
        SDL_DestroyWindow(window);
    }
}


} // namespace

bool windowPositionsKnown() { return onX11(); }

namespace {

// The display switches when a full-screen window is shown, so it is shown at
// once and checked: true when the window covers the display in its mode.
// Wayland never switches the output: it scales a full-screen window of the
// mode's size to cover it, so there the window's size is what counts.
bool tookFullScreen(WindowSystemData &d) {
    DisplayModeRecord wanted{};
    fullScreenModeActive(&wanted);
    mapWindow(d);
    SDL_DisplayMode now{};
    int w = 0, h = 0;
    SDL_GetWindowSize(d.window, &w, &h);
    const bool switched = SDL_GetCurrentDisplayMode(0, &now) == 0 && now.w == wanted.width &&
                          now.h == wanted.height;
    return (SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN) && (switched || !onX11()) &&
           w == wanted.width && h == wanted.height;
}

// A server that only emulates modes (Xwayland) takes the mode but keeps the
// window at its output's size: full screen is then the window over the whole
// output in the desktop mode. True when the window covers it, within a second.
bool coversOutputInstead(WindowSystemData &d) {
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 ||
        SDL_SetWindowFullscreen(d.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return false;
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        SDL_PumpEvents();
        int w = 0, h = 0;
        SDL_GetWindowSize(d.window, &w, &h);
        if ((SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN) && w == desktop.w &&
            h == desktop.h)
            break;
        if (SDL_GetTicks() - start > 1000) return false;
        SDL_Delay(10);
    }
    fullScreenInDesktopMode();
    return true;
}

} // namespace

void mapPendingWindow(FrameWindow *window) {
    if (!window->isLive() || !window->system->showPending) return;
    WindowSystemData &d = *window->system;
    if (!d.fullScreen) {
        mapWindow(d);
        return;
    }
    if (tookFullScreen(d) || coversOutputInstead(d)) return;
    // Refused: the window leaves full screen unseen and the mode switch is
    // undone; its owner learns it from fullScreenModeActive() being false.
    SDL_SetWindowFullscreen(d.window, 0);
    SDL_HideWindow(d.window);
    d.fullScreen = false;
    d.mapped = false;
    restoreDesktopMode();
    setLastError(ERROR_WINDOW_SYSTEM, "The display did not take the full-screen mode.");
}

void fitLateFrame(FrameWindow *window) {
    WindowSystemData &d = *window->system;
    if (!window->isLive() || !d.framePending || !d.mapped) return;
    // A maximised window has the size its manager gave it.
    if (window->isMaximized()) {
        d.framePending = false;
        return;
    }
    // A window manager that frames a window only once it is shown: the
    // window is fitted then, so its outer size is still the one asked for.
    FrameExtents e = frameExtents(d.window);
    const bool framed = e.left || e.right || e.top || e.bottom;
    if (framed) fitIntoFrame(d.window, d.placed, e);
    if (framed || SDL_GetTicks() - d.mappedAt > 1000) {
        d.framePending = false;
        d.fittedAt = SDL_GetTicks();
    }
}

void maximizeWhenFitted(FrameWindow *window) {
    WindowSystemData &d = *window->system;
    if (!window->isLive() || !d.maximizePending || d.framePending) return;
    int x = 0, y = 0, w = 0, h = 0, wantW = 0, wantH = 0;
    SDL_GetWindowSize(d.window, &wantW, &wantH);
    const bool fitted = screenRect(d.window, &x, &y, &w, &h) && w == wantW && h == wantH;
    if (!fitted && SDL_GetTicks() - d.fittedAt < 500) return;
    d.maximizePending = false;
    SDL_MaximizeWindow(d.window);
}

SDL_Window *sdlWindowOf(const FrameWindow *window) {
    return window && window->system ? window->system->window : nullptr;
}

bool recreateSdlWindow(FrameWindow *fw, int format) {
    WindowSystemData &d = *fw->system;
    Rect r = fw->windowRect();
    bool shown = (SDL_GetWindowFlags(d.window) & SDL_WINDOW_SHOWN) != 0;
    bool fullScreen = false, framePending = false;
    SDL_Window *fresh =
        makeSdlWindow(d.title.c_str(), d.style, r, format, &fullScreen, &framePending);
    if (!fresh) return false;
    if (!fullScreen) {
        // The same window again: its size is kept as it was, fitted or set
        // by its owner (setClientSize), and a frame already fitted is not
        // fitted a second time.
        int w = 0, h = 0;
        SDL_GetWindowSize(d.window, &w, &h);
        SDL_SetWindowSize(fresh, w, h);
        framePending = framePending && d.framePending;
    }
    uiForgetWindow(fw);
    SDL_DestroyWindow(d.window);
    d.window = fresh;
    d.windowId = SDL_GetWindowID(fresh);
    applyIcon(d);
    d.fullScreen = fullScreen;
    d.createdFormat = format;
    d.placed = r;
    d.mapped = false;
    d.covered = false;
    d.framePending = framePending;
    if (shown) mapWindow(d);
    return true;
}

void FrameWindow::setTitle(const char *title) {
    if (!system) return;
    system->title = title ? title : "";
    if (system->window) SDL_SetWindowTitle(system->window, system->title.c_str());
}

void FrameWindow::setIcon(const unsigned char *rgba, int width, int height) {
    if (!system || !rgba || width <= 0 || height <= 0) return;
    WindowSystemData &d = *system;
    d.icon.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    d.iconWidth = width;
    d.iconHeight = height;
    applyIcon(d);
}

bool FrameWindow::create(const char *title, unsigned style, const Rect &rect,
                         FrameWindow * /*parent*/) {
    if (isLive() || !startWindowSystem()) return false;
    WindowSystemData &d = *system;
    d.title = title ? title : "";
    d.style = style;
    // A new window takes the format of the last window that set one, so a
    // re-created main window seldom needs its window made again.
    int format = lastPixelFormatSet();
    bool fullScreen = false, framePending = false;
    d.window = makeSdlWindow(d.title.c_str(), style, rect, format, &fullScreen, &framePending);
    if (!d.window && format != 0) {
        format = 0;
        d.window = makeSdlWindow(d.title.c_str(), style, rect, format, &fullScreen, &framePending);
    }
    if (!d.window) return false;
    // A window made again after a failed creation: the object lives on.
    pendingDeletes.erase(std::remove(pendingDeletes.begin(), pendingDeletes.end(), this),
                         pendingDeletes.end());
    d.windowId = SDL_GetWindowID(d.window);
    d.createdFormat = format;
    d.fullScreen = fullScreen;
    d.placed = rect;
    d.mapped = false;
    d.framePending = framePending;
    liveWindows.push_back(this);
    ++dispatchDepth;
    LRESULT created = windowProc(WM_CREATE, 0, 0);
    --dispatchDepth;
    if (created == -1) {
        destroy();
        return false;
    }
    if (!isLive()) return false;
    Rect client = clientRect();
    sendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.width(), client.height()));
    if (isLive() && (style & WS_VISIBLE)) show(SW_SHOW);
    return isLive();
}

bool FrameWindow::destroy() {
    if (!isLive()) return false;
    WindowSystemData &d = *system;
    ++dispatchDepth;
    windowProc(WM_DESTROY, 0, 0);
    --dispatchDepth;
    for (TextControl *c : d.controls)
        c->parent = nullptr;
    d.controls.clear();
    d.focusControl = nullptr;
    d.menu.reset();
    if (currentDC() == &d.dc) makeCurrent(nullptr, nullptr);
    uiForgetWindow(this);
    retireOrDestroy(this, d.window);
    ++windowsGone;
    d.window = nullptr;
    d.windowId = 0;
    d.pixelFormat = 0;
    d.buttons = 0;
    d.visible = d.showPending = d.mapped = d.covered = d.destroyedByOthers = false;
    d.maximizePending = false;
    liveWindows.erase(std::remove(liveWindows.begin(), liveWindows.end(), this), liveWindows.end());
    forgetWindowMessages(this);
    if (theMainWindow == this) {
        theMainWindow = nullptr;
        postQuitMessage(0);
    }
    if (autoDelete &&
        std::find(pendingDeletes.begin(), pendingDeletes.end(), this) == pendingDeletes.end())
        pendingDeletes.push_back(this);
    return true;
}

bool FrameWindow::isLive() const {
    return system && system->window != nullptr;
}

void FrameWindow::show(int command) {
    if (!isLive()) return;
    WindowSystemData &d = *system;
    if (command == SW_HIDE) {
        d.visible = d.showPending = false;
        SDL_HideWindow(d.window);
        return;
    }
    if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED) {
        SDL_MinimizeWindow(d.window);
        return;
    }
    const bool wasVisible = d.visible;
    d.visible = true;
    // Setting a pixel format may need a new window: a window without one
    // is mapped once it has one (or at the next pump), so none is seen to
    // appear and be replaced. A full-screen window switches the display then.
    if (d.pixelFormat == 0 || !(SDL_GetWindowFlags(d.window) & SDL_WINDOW_SHOWN)) {
        d.showPending = true;
        if (d.pixelFormat != 0) mapPendingWindow(this);
    }
    if (!wasVisible) {
        Rect r = windowRect();
        WindowPos pos{r.left, r.top, r.width(), r.height(), SWP_NOSIZE | SWP_NOMOVE};
        ++dispatchDepth;
        windowProc(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
        --dispatchDepth;
    }
}

void FrameWindow::closeWindow() {
    if (isLive() && (SDL_GetWindowFlags(system->window) & SDL_WINDOW_SHOWN))
        SDL_MinimizeWindow(system->window);
}

bool FrameWindow::canBeSeen() const {
    if (!isLive()) return false;
    const Uint32 flags = SDL_GetWindowFlags(system->window);
    return (flags & SDL_WINDOW_SHOWN) && !(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) &&
           !system->covered;
}

bool FrameWindow::isMaximized() const {
    // Either way counts: a manager may maximise one direction first.
    return isLive() && ((SDL_GetWindowFlags(system->window) & SDL_WINDOW_MAXIMIZED) ||
                        maximizedEitherWay(system->window));
}

bool FrameWindow::setForeground() {
    if (!isLive()) return false;
    SDL_RaiseWindow(system->window);
    return true;
}

void FrameWindow::setFocus() {
    if (isLive()) system->focusControl = nullptr;
}

bool FrameWindow::hasFocus() const {
    return isLive() && system->focusControl == nullptr;
}

Rect FrameWindow::windowRect() const {
    if (!isLive()) return Rect{0, 0, 0, 0};
    // Until it is mapped, the window manager has not placed it yet.
    if (!system->mapped && !system->fullScreen) return system->placed;
    int x = 0, y = 0, w = 0, h = 0;
    if (!screenRect(system->window, &x, &y, &w, &h)) {
        SDL_GetWindowPosition(system->window, &x, &y);
        SDL_GetWindowSize(system->window, &w, &h);
    }
    // The outer rectangle is the frame's: read and written with the same
    // extents (fitIntoFrame), so a window put back where it was stays there.
    FrameExtents e = system->fullScreen ? FrameExtents{} : frameExtents(system->window);
    return Rect{x - e.left, y - e.top, x + w + e.right, y + h + e.bottom};
}

Rect FrameWindow::clientRect() const {
    if (!isLive()) return Rect{0, 0, 0, 0};
    // The size of the window that really exists: the viewport, the console
    // and screenshots follow it.
    int x = 0, y = 0, w = 0, h = 0;
    if (!screenRect(system->window, &x, &y, &w, &h)) SDL_GetWindowSize(system->window, &w, &h);
    return Rect{0, 0, w, std::max(0, h - menuStripHeight())};
}

void FrameWindow::setClientSize(int width, int height) {
    if (!isLive() || system->fullScreen) return;
    WindowSystemData &d = *system;
    const int w = std::max(1, width), h = std::max(1, height + menuStripHeight());
    SDL_SetWindowSize(d.window, w, h);
    // The size is the caller's; a frame that comes later only adds to it.
    d.framePending = false;
    const FrameExtents e = frameExtents(d.window);
    d.placed.right = d.placed.left + w + e.left + e.right;
    d.placed.bottom = d.placed.top + h + e.top + e.bottom;
}

Point FrameWindow::clientToScreen(Point p) const {
    int x = 0, y = 0;
    if (isLive()) SDL_GetWindowPosition(system->window, &x, &y);
    return Point{x + p.x, y + menuStripHeight() + p.y};
}

Point FrameWindow::screenToClient(Point p) const {
    int x = 0, y = 0;
    if (isLive()) SDL_GetWindowPosition(system->window, &x, &y);
    return Point{p.x - x, p.y - y - menuStripHeight()};
}

int windowMenuStripHeight() { return uiMenuStripHeight(); }

int FrameWindow::menuStripHeight() const {
    return system && system->menu && !system->fullScreen ? uiMenuStripHeight() : 0;
}

void FrameWindow::setMenu(std::unique_ptr<Menu> menu) {
    system->menu = std::move(menu);
}

Menu *FrameWindow::menu() const {
    return system->menu.get();
}

bool FrameWindow::postMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
    return platform::postMessage(this, message, wParam, lParam);
}

LRESULT FrameWindow::sendMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
    if (!isLive()) return 0;
    ++dispatchDepth;
    LRESULT r = windowProc(message, wParam, lParam);
    --dispatchDepth;
    return r;
}

LRESULT FrameWindow::windowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
    unsigned repeat = static_cast<unsigned>(LOWORD(static_cast<std::uintptr_t>(lParam)));
    unsigned flags = static_cast<unsigned>(HIWORD(static_cast<std::uintptr_t>(lParam)));
    unsigned key = static_cast<unsigned>(wParam);
    Point point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    unsigned mk = static_cast<unsigned>(wParam);
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_SIZE:
        OnSize(static_cast<unsigned>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
               HIWORD(static_cast<std::uintptr_t>(lParam)));
        return 0;
    case WM_WINDOWPOSCHANGED:
        if (lParam) OnWindowPosChanged(*reinterpret_cast<const WindowPos *>(lParam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(key, repeat, flags);
        return 0;
    case WM_KEYUP:
        OnKeyUp(key, repeat, flags);
        return 0;
    case WM_SYSKEYDOWN:
        OnSysKeyDown(key, repeat, flags);
        return 0;
    case WM_SYSKEYUP:
        OnSysKeyUp(key, repeat, flags);
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(mk, point);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(mk, point);
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(mk, point);
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(mk, point);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(mk, point);
        return 0;
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus();
        return 0;
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (lParam) OnNotify(*reinterpret_cast<const MessageFilter *>(lParam), &result);
        return result;
    }
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return 0;
    default:
        return 0;
    }
}

int FrameWindow::OnCreate() {
    return 0;
}
void FrameWindow::OnDestroy() {}
void FrameWindow::OnSize(unsigned, int, int) {}
void FrameWindow::OnWindowPosChanged(const WindowPos &pos) {
    // As the window system's default: a size change is reported as WM_SIZE.
    if (!(pos.flags & SWP_NOSIZE)) {
        Rect c = clientRect();
        OnSize(SIZE_RESTORED, c.width(), c.height());
    }
}
void FrameWindow::OnClose() {
    destroy();
}
void FrameWindow::OnKeyDown(unsigned, unsigned, unsigned) {}
void FrameWindow::OnKeyUp(unsigned, unsigned, unsigned) {}
void FrameWindow::OnSysKeyDown(unsigned, unsigned, unsigned) {}
void FrameWindow::OnSysKeyUp(unsigned, unsigned, unsigned) {}
void FrameWindow::OnLButtonDown(unsigned, Point) {}
void FrameWindow::OnLButtonUp(unsigned, Point) {}
void FrameWindow::OnRButtonDown(unsigned, Point) {}
void FrameWindow::OnRButtonUp(unsigned, Point) {}
void FrameWindow::OnMouseMove(unsigned, Point) {}
void FrameWindow::OnSetFocus() {}
void FrameWindow::OnKillFocus() {}
void FrameWindow::OnNotify(const MessageFilter &, LRESULT *result) {
    if (result) *result = 0;
}
void FrameWindow::OnCommand(int) {}

int screenWidth() {
    SDL_DisplayMode mode{};
    if (!startWindowSystem() || SDL_GetCurrentDisplayMode(0, &mode) != 0) return 0;
    return mode.w;
}

int screenHeight() {
    SDL_DisplayMode mode{};
    if (!startWindowSystem() || SDL_GetCurrentDisplayMode(0, &mode) != 0) return 0;
    return mode.h;
}

} // namespace platform

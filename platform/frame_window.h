#pragma once

// A top-level window with virtual message handlers that have working
// defaults. A windowed frame with a menu attached has a menu strip at its top:
// the outer rectangle includes it, the client area is the rest, and the
// OpenGL viewport (origin bottom left) covers only the client area.

#include <memory>

#include "platform/messages.h"

namespace platform {

class Menu;
struct WindowSystemData; // the layer's own per-window data

struct Rect {
    int left, top, right, bottom;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    // The right and bottom edges lie outside.
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct Point {
    int x, y;
};

// Window style bits, with their Windows values. WS_POPUP is borderless; when
// a display mode has been switched for full screen (display_modes.h), a popup
// window covers the screen in that mode.
enum : unsigned {
    WS_OVERLAPPED = 0x00000000u,
    WS_POPUP = 0x80000000u,
    WS_CHILD = 0x40000000u,
    WS_VISIBLE = 0x10000000u,
    WS_MAXIMIZE = 0x01000000u, // shown maximised; rect stays its size when restored
    WS_DISABLED = 0x08000000u,
    WS_CLIPSIBLINGS = 0x04000000u,
    WS_CLIPCHILDREN = 0x02000000u,
    WS_CAPTION = 0x00C00000u,
    WS_BORDER = 0x00800000u,
    WS_VSCROLL = 0x00200000u,
    WS_SYSMENU = 0x00080000u,
    WS_THICKFRAME = 0x00040000u,
    WS_MINIMIZEBOX = 0x00020000u,
    WS_MAXIMIZEBOX = 0x00010000u,
    WS_OVERLAPPEDWINDOW = 0x00CF0000u,
    WS_EX_CLIENTEDGE = 0x00000200u,
};

// show() commands
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOW = 5, SW_MINIMIZE = 6 };

// Whether the window system tells and takes where a window stands on the
// screen: X does; Wayland keeps it to itself, so a position read there is
// no place to put a window again.
bool windowPositionsKnown();

class FrameWindow {
public:
    FrameWindow();
    // Destroying a live window closes it without calling its handlers.
    virtual ~FrameWindow();
    FrameWindow(const FrameWindow &) = delete;
    FrameWindow &operator=(const FrameWindow &) = delete;

    // Creates the window, hidden unless style has WS_VISIBLE, with the outer
    // rectangle rect (screen pixels, the window manager's frame included).
    // A full-screen popup (display_modes.h) takes the size of the mode
    // instead; the display switches when it is shown. Sends WM_CREATE
    // (OnCreate) and then WM_SIZE before returning. False when the window
    // system refuses or OnCreate returns -1 (the window is then destroyed
    // again).
    bool create(const char *title, unsigned style, const Rect &rect, FrameWindow *parent = nullptr);

    // Destroys the window: it disappears, its queued messages are dropped, and
    // if it is the main window the main-window pointer is cleared and WM_QUIT
    // posted. With autoDelete set, the object is deleted once the handler
    // that is running returns (or at the next pump when no handler runs).
    bool destroy();

    bool isLive() const;
    // The text in the window's title bar (kept across a re-made window).
    void setTitle(const char *title);
    // A window whose pixel format is not set yet appears once it is set (or
    // at the next message pump), since setting it may need a new window: so
    // one window is mapped, full screen too. When the display does not take
    // a full-screen window's mode then, the window stays hidden, the switch
    // is undone and fullScreenModeActive() says so.
    void show(int command = SW_SHOW);
    // Minimises the window (the Windows CloseWindow: it does not close it).
    void closeWindow();
    // False while nobody can see the window: not shown yet, minimised,
    // hidden by the window manager or wholly covered by other windows.
    // WM_SHOWWINDOW comes when it can be seen again.
    bool canBeSeen() const;
    // Maximised by the user or the window manager (or made so, WS_MAXIMIZE),
    // in either direction.
    bool isMaximized() const;
    bool setForeground();
    // Gives the keyboard focus to the frame itself (away from its text controls).
    void setFocus();
    bool hasFocus() const;

    // Outer rectangle in screen pixels: the window manager's frame, and within
    // it the menu strip and the client area.
    Rect windowRect() const;
    // Client rectangle: (0, 0, width, height), the area below the menu strip.
    Rect clientRect() const;
    // Sizes the window where it stands so that its client area is width x
    // height; the menu strip and the window manager's frame come on top.
    void setClientSize(int width, int height);
    Point clientToScreen(Point p) const;
    Point screenToClient(Point p) const;
    // Height of the menu strip in pixels (0 without a menu).
    int menuStripHeight() const;

    // The window's icon (the window manager's _NET_WM_ICON), from RGBA
    // pixels, rows from the top; kept for the window's life.
    void setIcon(const unsigned char *rgba, int width, int height);

    // Attaches a menu shown as the window's menu strip; the window owns it.
    // Null removes the menu.
    void setMenu(std::unique_ptr<Menu> menu);
    Menu *menu() const;

    bool postMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Dispatches at once, on the calling (main) thread.
    LRESULT sendMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);

    // The dispatcher: calls the handler of the message. Override to see
    // messages before (or instead of) the handlers.
    virtual LRESULT windowProc(unsigned message, WPARAM wParam, LPARAM lParam);

    // Handlers. The defaults do nothing, except OnCreate (0: go on) and
    // OnClose (destroys the window).
    virtual int OnCreate();
    virtual void OnDestroy();
    virtual void OnSize(unsigned type, int cx, int cy);
    virtual void OnWindowPosChanged(const WindowPos &pos);
    virtual void OnClose();
    // key: virtual-key code; flags: the high word of the key data (bit 14,
    // 0x4000: the key was already down; bit 13, 0x2000: Alt held; bit 15: up).
    virtual void OnKeyDown(unsigned key, unsigned repeatCount, unsigned flags);
    virtual void OnKeyUp(unsigned key, unsigned repeatCount, unsigned flags);
    virtual void OnSysKeyDown(unsigned key, unsigned repeatCount, unsigned flags);
    virtual void OnSysKeyUp(unsigned key, unsigned repeatCount, unsigned flags);
    // flags: MK_* bits; point in client coordinates.
    virtual void OnLButtonDown(unsigned flags, Point point);
    virtual void OnLButtonUp(unsigned flags, Point point);
    virtual void OnRButtonDown(unsigned flags, Point point);
    virtual void OnRButtonUp(unsigned flags, Point point);
    virtual void OnMouseMove(unsigned flags, Point point);
    virtual void OnSetFocus();
    virtual void OnKillFocus();
    // A text control's key filter (EN_MSGFILTER), sent before the control acts
    // on the key: set *result to nonzero to swallow the key. Also a control's
    // request for another height (EN_REQUESTRESIZE), after it acted.
    virtual void OnNotify(const MessageFilter &filter, LRESULT *result);
    virtual void OnCommand(int id);

    // Delete the object after destroy() (heap-allocated frames that own
    // themselves, like the application's main frame).
    bool autoDelete = false;

    WindowSystemData *system = nullptr; // the layer's own data; not for callers
};

// Size of the primary screen in pixels (its current display mode).
// Height of the menu strip a windowed frame with a menu gets.
int windowMenuStripHeight();
int screenWidth();
int screenHeight();

} // namespace platform

#pragma once

// The message queue of the platform layer: our own message records, filled
// from the window system's events and from posts, with the Windows message
// numbers so the frame code reads like its handlers.

#include <cstdint>

namespace platform {

class FrameWindow;

typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;

enum : unsigned {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_SIZE = 0x0005,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_SHOWWINDOW = 0x0018, // the window can be seen again (shown, restored, uncovered)
    WM_WINDOWPOSCHANGED = 0x0047,
    WM_NOTIFY = 0x004E,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_COMMAND = 0x0111,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MOUSEWHEEL = 0x020A,
};

// WM_SIZE wParam
enum : unsigned { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };

// Mouse-message wParam bits.
enum : unsigned {
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008
};

// WM_WINDOWPOSCHANGED: lParam points to this record (valid during dispatch).
enum : unsigned { SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002 };
struct WindowPos {
    int x, y;   // outer rectangle's top left, screen pixels
    int cx, cy; // outer size
    unsigned flags;
};

// WM_NOTIFY codes of a text control, and the record lParam points to: its
// key filter, and its request for another height after an edit of its own
// changed the number of rows its text takes (msg 0, wParam the rows).
enum : unsigned { EN_MSGFILTER = 0x0700, EN_REQUESTRESIZE = 0x0701 };
struct MessageFilter {
    int controlId; // id of the control the key was meant for
    unsigned code; // EN_MSGFILTER or EN_REQUESTRESIZE
    unsigned msg;  // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR
    WPARAM wParam; // virtual-key code (or character); rows for EN_REQUESTRESIZE
    LPARAM lParam; // key data, as for the frame's own key messages
};

// Packing helpers of the Windows message parameters.
inline LPARAM MAKELPARAM(int low, int high) {
    return static_cast<LPARAM>(
        static_cast<std::uint32_t>((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
inline int LOWORD(std::uintptr_t v) {
    return static_cast<int>(v & 0xFFFF);
}
inline int HIWORD(std::uintptr_t v) {
    return static_cast<int>((v >> 16) & 0xFFFF);
}
inline int GET_X_LPARAM(LPARAM l) {
    return static_cast<std::int16_t>(l & 0xFFFF);
}
inline int GET_Y_LPARAM(LPARAM l) {
    return static_cast<std::int16_t>((l >> 16) & 0xFFFF);
}

// One queued message. window is null for thread messages such as WM_QUIT.
struct Message {
    FrameWindow *window;
    unsigned message;
    WPARAM wParam;
    LPARAM lParam;
};

// True when a message is waiting (window-system events are gathered first);
// copies it into *out when out is not null, and leaves it in the queue.
bool peekMessage(Message *out);

// Removes one message and dispatches it to its window, waiting for one if the
// queue is empty. Returns false when the message was WM_QUIT. The message is
// copied into *out when out is not null.
bool pumpMessage(Message *out = nullptr);

// False for messages that should not restart idle processing: WM_PAINT and a
// mouse move to where the mouse already was.
bool isIdleMessage(const Message &message);

// Appends a message to the queue; any thread may post. A message for a window
// that is destroyed before it is pumped is dropped.
bool postMessage(FrameWindow *window, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);

// Posts WM_QUIT with the exit code.
void postQuitMessage(int exitCode);

// The application's main window. Destroying it clears this pointer and posts
// WM_QUIT.
FrameWindow *mainWindow();
void setMainWindow(FrameWindow *window);

// Drops every queued message (tests start from a clean queue).
void clearMessageQueue();

} // namespace platform

#pragma once

// The layer's own bookkeeping behind FrameWindow, HDC and HGLRC. Only the
// layer's .cpp files include this; it names the window system's types by
// forward declaration only.

#include <memory>
#include <string>
#include <vector>

#include "platform/frame_window.h"
#include "platform/gl_binding.h"
#include "platform/menu.h"
#include "platform/ui_key_press.h"

struct SDL_Window;
union SDL_Event;

namespace platform {
class TextControl;
}

struct HDC__ {
    platform::FrameWindow *window;
};

struct HGLRC__ {
    void *context;          // the window system's context
    HDC dc;                 // the device context it was made for
    int format;             // pixel format it was made with
    bool viewportSet;       // first make-current done
    int glMajor, glMinor;   // version, read at first make-current
    std::string extensions; // GL extension names, read at first make-current
};

namespace platform {

struct WindowSystemData {
    SDL_Window *window = nullptr;
    unsigned windowId = 0;
    unsigned style = 0;
    std::string title;
    HDC__ dc{nullptr};
    int pixelFormat = 0;   // set by setPixelFormat
    int createdFormat = 0; // format the window was made with (0: defaults)
    bool fullScreen = false;
    bool visible = false;     // shown by its owner (the map may still be pending)
    bool showPending = false; // mapped once its pixel format is set, or at the next pump
    bool mapped = false;      // on screen at least once: the window system knows its place
    Rect placed{};            // the outer rectangle it was made with, until it is mapped
    bool framePending = false; // framed, but the window manager has not told the frame yet
    unsigned mappedAt = 0;     // when it was mapped (ms)
    bool covered = false;      // other windows cover all of it
    bool maximizePending = false; // WS_MAXIMIZE: maximised once fitted into its frame
    unsigned fittedAt = 0;        // when it was fitted into its frame (ms)
    bool destroyedByOthers = false; // its X window was destroyed by another program
    std::unique_ptr<Menu> menu;
    std::vector<unsigned char> icon; // RGBA pixels, given again to a window made again
    int iconWidth = 0, iconHeight = 0;
    std::vector<TextControl *> controls;
    TextControl *focusControl = nullptr; // null: the frame itself has the focus
    unsigned buttons = 0;                // MK_ bits held
    int lastMouseX = -100000, lastMouseY = -100000;
};

// Window system start (SDL video), main thread.
bool windowSystemRunning();
// SDL window of a frame (null when not live).
SDL_Window *sdlWindowOf(const FrameWindow *window);
// Re-creates a frame's SDL window with a pixel format (keeps title, place, size).
bool recreateSdlWindow(FrameWindow *window, int format);
// Maps a window whose showing waited for its pixel format.
void mapPendingWindow(FrameWindow *window);
// Fits a shown window into a frame that the window manager told only late.
void fitLateFrame(FrameWindow *window);
// Maximises a WS_MAXIMIZE window once the server has its fitted size.
void maximizeWhenFitted(FrameWindow *window);
// The format the last setPixelFormat chose (0 before any).
int lastPixelFormatSet();
// Height of a menu strip in pixels.
int uiMenuStripHeight();
// Applies a pixel format's attributes for the next window or context.
void applyGlAttributes(int format);

// UI pass (ImGui) of a window, drawn before its buffers are swapped.
bool windowNeedsUi(FrameWindow *window);
void drawUi(FrameWindow *window, HGLRC context);
// One ImGui frame of width x height holding only what draw draws.
void drawUiPicture(FrameWindow *window, HGLRC context, int width, int height,
                   void (*draw)(void *), void *argument);
// The layer's one UI context, made on first use.
void ensureUiContext();
// The UI forgets a window or a context that goes away.
void uiForgetWindow(FrameWindow *window);
void uiForgetContext(HGLRC context);
// The visible text control under a point in client coordinates, or null.
TextControl *controlAt(FrameWindow *window, int x, int clientY);

// The UI's pointer, fed from the window system's events (window coordinates,
// the menu strip included; buttons 0 left, 1 right, 2 middle), and keys let go
// when the window loses the focus.
void uiPointerMoved(const FrameWindow *window, int x, int y);
void uiPointerButton(const FrameWindow *window, int button, bool down, int x, int y);
void uiPointerLeft(const FrameWindow *window);
void uiPointerWheel(const FrameWindow *window, float steps);
void uiReleaseKeys();
// Before a UI frame: hands it the input gathered since the last one. After
// it: records what it drew, for uiCoversPoint and uiInputState.
void uiFeedFrame(const FrameWindow *window);
void uiRecordFrame(const FrameWindow *window);
// A menu or drop-down list was open in the last UI frame.
bool uiPopupWasOpen();
// The key presses handed to the UI since its last frame, in order, with the
// modifiers held at each (fed by uiFeedFrame, read while the frame is drawn).
const std::vector<UiKeyPress> &uiFrameKeyPresses();
// The menu strip of a frame window, drawn in a UI frame (disabled while a
// dialog is up), and whether its menus have the keyboard once the next frame
// has taken the presses pending: a menu is open or the bar has the keyboard.
void drawMenuStrip(FrameWindow *window, bool disabled);
bool uiMenusHaveKeys(const FrameWindow *window, const std::vector<UiKeyPress> &pending);
void uiForgetInput(const FrameWindow *window);

// Full-screen windows leave full screen (the desktop mode is back).
void leaveFullScreenEverywhere();

// Called by destroy: registry cleanup and queued messages dropped.
void forgetWindowMessages(FrameWindow *window);

} // namespace platform

// The UI's input: the pointer from the window system's events, the keys the
// frame hands over, and a record of what the last UI frame drew.

#include "platform/ui_input.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cstring>
#include <vector>

#include "platform/dialog.h"
#include "platform/virtual_keys.h"
#include "platform/window_system_data.h"

namespace platform {

namespace {

constexpr int KEY_SLOTS = 256;
constexpr int BUTTONS = 3;

// A UI frame sees a key down when it was down at any moment since the frame
// before: a press and release between two frames (a tap) is still seen, and
// so is a key held until then, as Shift is when Shift+Tab's three releases
// come in one go on a slow frame. The frame after a tap shows the key up, so
// two quick taps stay two presses; more taps than that between two frames
// are shown one a frame after another, so none is lost.
struct Latched {
    bool down = false, upNext = false, downAtTake = false;
    int presses = 0; // presses (not auto-repeats) the UI has not seen yet
    void set(bool isDown) {
        if (isDown && !down) presses++;
        down = isDown;
    }
    bool take() {
        const bool wasDown = downAtTake;
        downAtTake = down;
        if (upNext) {
            upNext = false;
            return false;
        }
        const bool seen = down || presses > 0 || wasDown;
        const bool tapped = presses > 0 && !down;
        if (presses > 0) presses--;
        upNext = tapped || presses > 0;
        return seen;
    }
};

struct Pointer {
    const FrameWindow *window = nullptr;
    float x = -FLT_MAX, y = -FLT_MAX; // window coordinates, the strip included
    Latched buttons[BUTTONS];
    float wheel = 0.0f;
    // Where the last press or release happened: the UI sees the pointer
    // there for the frames that show the change (the press, then the
    // release), however far it has moved since, so a click on a slow frame
    // lands where it was made.
    float clickX = -FLT_MAX, clickY = -FLT_MAX;
    int clickFrames = 0;
};

struct DrawnFrame {
    const FrameWindow *window = nullptr;
    std::vector<Rect> rects; // window coordinates
    bool popupOpen = false;
    bool menusHaveKeys = false; // a menu is open, or the bar has the keyboard
};

Pointer pointer;
Latched keys[KEY_SLOTS];
// Every press handed over since the last UI frame, and those of this frame.
std::vector<UiKeyPress> queuedPresses, framePresses;
DrawnFrame drawn;
Uint64 lastFrameTime = 0;

void movePointer(const FrameWindow *w, int x, int y) {
    pointer.window = w;
    pointer.x = static_cast<float>(x);
    pointer.y = static_cast<float>(y);
}

} // namespace

void uiPointerMoved(const FrameWindow *w, int x, int y) {
    movePointer(w, x, y);
}

void uiPointerButton(const FrameWindow *w, int button, bool down, int x, int y) {
    movePointer(w, x, y);
    if (button < 0 || button >= BUTTONS) return;
    pointer.buttons[button].set(down);
    pointer.clickX = pointer.x;
    pointer.clickY = pointer.y;
    pointer.clickFrames = 2;
}

void uiPointerLeft(const FrameWindow *w) {
    if (pointer.window == w) pointer.x = pointer.y = -FLT_MAX;
}

void uiPointerWheel(const FrameWindow *w, float steps) {
    if (pointer.window == w) pointer.wheel += steps;
}

void uiKeyEvent(const FrameWindow *, unsigned vk, bool down) {
    if (vk >= KEY_SLOTS) return;
    keys[vk].set(down);
    if (down)
        queuedPresses.push_back(UiKeyPress{vk, keys[VK_SHIFT].down, keys[VK_CONTROL].down,
                                           keys[VK_MENU].down});
}

void uiReleaseKeys() {
    for (Latched &k : keys)
        k.down = k.downAtTake = false;
}

const std::vector<UiKeyPress> &uiFrameKeyPresses() {
    return framePresses;
}

bool uiUsesKey(unsigned vk) {
    switch (vk) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_ESCAPE:
    case VK_SPACE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_F10:
        return true;
    default:
        // What types a character: letters, digits, the number pad and punctuation.
        return (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') ||
               (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE) || (vk >= VK_OEM_1 && vk <= VK_OEM_3) ||
               (vk >= VK_OEM_4 && vk <= VK_OEM_7) || vk == VK_OEM_102;
    }
}

void uiFeedFrame(const FrameWindow *w) {
    ImGuiIO &io = ImGui::GetIO();
    int width = 0, height = 0;
    SDL_GetWindowSize(sdlWindowOf(w), &width, &height);
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    const Uint64 now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    io.DeltaTime = lastFrameTime > 0 && now > lastFrameTime
                       ? static_cast<float>(static_cast<double>(now - lastFrameTime) / frequency)
                       : 1.0f / 60.0f;
    lastFrameTime = now;
    const bool here = pointer.window == w;
    const bool atClick = pointer.clickFrames > 0;
    if (atClick) pointer.clickFrames--;
    io.MousePos = !here     ? ImVec2(-FLT_MAX, -FLT_MAX)
                  : atClick ? ImVec2(pointer.clickX, pointer.clickY)
                            : ImVec2(pointer.x, pointer.y);
    for (int b = 0; b < BUTTONS; ++b)
        io.MouseDown[b] = pointer.buttons[b].take() && here;
    io.MouseWheel = here ? pointer.wheel : 0.0f;
    pointer.wheel = 0.0f;
    framePresses.swap(queuedPresses);
    queuedPresses.clear();
    // The menus take their keys from the frame's presses; Tab is the
    // dialogs' own, taken the same way, and Alt the menu bar's. The UI's own
    // navigation gets the rest (the lists of a dialog).
    const bool menus = drawn.window == w && drawn.menusHaveKeys;
    for (int k = 0; k < KEY_SLOTS; ++k)
        io.KeysDown[k] = keys[k].take() && !menus && k != VK_TAB && k != VK_MENU;
    io.KeyShift = io.KeysDown[VK_SHIFT];
    io.KeyCtrl = io.KeysDown[VK_CONTROL];
    io.KeyAlt = io.KeysDown[VK_MENU];
    // Enter picks the highlighted entry of an open list, as Space does.
    std::memset(io.NavInputs, 0, sizeof io.NavInputs);
    if (drawn.popupOpen && io.KeysDown[VK_RETURN]) io.NavInputs[ImGuiNavInput_Activate] = 1.0f;
}

void uiRecordFrame(const FrameWindow *w) {
    drawn.window = w;
    drawn.rects.clear();
    for (ImGuiWindow *win : GImGui->Windows) {
        // A sub-menu is a child window of its menu, drawn beside it.
        const bool child = (win->Flags & ImGuiWindowFlags_ChildWindow) &&
                           !(win->Flags & ImGuiWindowFlags_ChildMenu);
        if (!win->Active || win->Hidden || child) continue;
        drawn.rects.push_back(Rect{static_cast<int>(win->Pos.x), static_cast<int>(win->Pos.y),
                                   static_cast<int>(win->Pos.x + win->Size.x),
                                   static_cast<int>(win->Pos.y + win->Size.y)});
    }
    drawn.popupOpen = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
    drawn.menusHaveKeys = uiMenusHaveKeys(w, {});
}

bool uiPopupWasOpen() {
    return drawn.popupOpen;
}

void uiForgetInput(const FrameWindow *w) {
    if (pointer.window == w) pointer = Pointer{};
    if (drawn.window == w) drawn = DrawnFrame{};
}

UiInputState uiInputState(const FrameWindow *w) {
    const bool dialogsHere = w && (w == mainWindow() || !mainWindow());
    // The menus' keys as the presses handed over so far leave them: after
    // F10 the next key is the bar's, after the Escape that leaves it the
    // scene's, however quickly it comes. Another list open is the UI's.
    const bool here = drawn.window == w;
    const bool otherPopup = drawn.popupOpen && !drawn.menusHaveKeys;
    return UiInputState{here && (otherPopup || uiMenusHaveKeys(w, queuedPresses)),
                        dialogsHere && openDialogCount() > 0};
}

bool uiCoversPoint(const FrameWindow *w, Point client) {
    if (!w || drawn.window != w) return false;
    const int x = client.x, y = client.y + w->menuStripHeight();
    for (const Rect &r : drawn.rects) {
        if (r.contains(x, y)) return true;
    }
    return false;
}

} // namespace platform

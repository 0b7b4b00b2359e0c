// The menu strip drawn with Dear ImGui. The pointer works it as ImGui's menus
// do; the keys work it through a cursor of our own (menu_navigation.h),
// which the menus shown follow in the frame a key moved it, and which
// follows what the pointer opened in the others.

#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "platform/menu_navigation.h"
#include "platform/messages.h"
#include "platform/virtual_keys.h"
#include "platform/window_system_data.h"

namespace platform {

namespace {

struct MenuStrip {
    const FrameWindow *window = nullptr;
    MenuCursor cursor;
    std::vector<int> shown; // the chain of open menus the last frame drew
};
MenuStrip strip;

// One frame's drawing: the menus it has to show when keys moved the cursor,
// and what it showed.
struct StripFrame {
    bool follow = false;     // keys moved the cursor: open what it has open
    std::vector<int> chain;  // the cursor's open menus
    std::size_t focusLevel = 0;
    int focusIndex = -1;     // the highlighted item at focusLevel (0 the bar)
    std::vector<int> shown;  // the open menus drawn
    std::vector<int> hovered; // per level, the item under the pointer (-1)
};

// The keyboard's highlight on the item just drawn, the pointer's hover
// kept off until the pointer moves.
void highlightLastItem() {
    ImGui::SetFocusID(ImGui::GetItemID(), ImGui::GetCurrentWindow());
    GImGui->NavDisableHighlight = false;
    GImGui->NavDisableMouseHover = true;
}

void drawItems(FrameWindow *w, const Menu &menu, std::size_t level, StripFrame &f) {
    if (f.hovered.size() <= level) f.hovered.resize(level + 1, -1);
    int index = 0;
    for (const MenuItem &item : menu.items) {
        const int i = index++;
        ImGui::PushID(i);
        if (item.separator) {
            ImGui::Separator();
            ImGui::PopID();
            continue;
        }
        bool open = false;
        if (item.popup) {
            const std::string label = menuDisplayText(item.text, nullptr);
            const ImGuiID popup = ImGui::GetID(label.c_str()); // the id BeginMenu opens
            if (f.follow && level < f.chain.size() && f.chain[level] == i &&
                !ImGui::IsPopupOpen(popup, ImGuiPopupFlags_None))
                ImGui::OpenPopupEx(popup, ImGuiPopupFlags_None);
            open = ImGui::BeginMenu(label.c_str(), item.enabled);
            if (open) {
                f.shown.resize(level);
                f.shown.push_back(i);
                drawItems(w, *item.popup, level + 1, f);
                ImGui::EndMenu();
            }
        } else {
            std::string shortcut;
            const std::string label = menuDisplayText(item.text, &shortcut);
            if (ImGui::MenuItem(label.c_str(), shortcut.empty() ? nullptr : shortcut.c_str(),
                                item.checked, item.enabled))
                postMessage(w, WM_COMMAND, static_cast<WPARAM>(item.id), 0);
        }
        // (An open sub-menu's own window is the current one now.)
        if (!open) {
            if (GImGui->HoveredId != 0 && GImGui->HoveredId == ImGui::GetItemID())
                f.hovered[level] = i;
            if (f.follow && level == f.focusLevel && i == f.focusIndex) highlightLastItem();
        }
        ImGui::PopID();
    }
}

// Applies the frame's key presses to the cursor; true when one was the menus'.
bool takeKeys(FrameWindow *w, const Menu &bar) {
    bool used = false;
    for (const UiKeyPress &press : uiFrameKeyPresses()) {
        const MenuKeyResult r = menuKey(bar, strip.cursor, press.virtualKey, press.alt);
        used = used || r.used;
        if (r.command != 0) postMessage(w, WM_COMMAND, static_cast<WPARAM>(r.command), 0);
    }
    return used;
}

// Before drawing, when keys moved the cursor: what it no longer has open
// is closed, and the keyboard's highlight replaces the pointer's.
void prepareToFollow(StripFrame &f) {
    const MenuCursor &c = strip.cursor;
    f.follow = true;
    f.chain = openChain(c);
    f.focusLevel = c.items.size();
    f.focusIndex = !c.active() ? -1 : c.items.empty() ? c.title : c.items.back();
    std::size_t keep = 0;
    while (keep < f.chain.size() && keep < strip.shown.size() && f.chain[keep] == strip.shown[keep])
        keep++;
    if (GImGui->OpenPopupStack.Size > static_cast<int>(keep))
        ImGui::ClosePopupToLevel(static_cast<int>(keep), false);
    if (!c.active()) ImGui::FocusWindow(nullptr);
    GImGui->NavDisableHighlight = true; // until the highlighted item is drawn
    GImGui->NavDisableMouseHover = true;
}

// After drawing: the cursor takes what the pointer opened or closed, and
// the item it moved onto; a click anywhere but on a menu leaves the bar.
void followPointer(const StripFrame &f) {
    MenuCursor &c = strip.cursor;
    const std::size_t deepest = f.shown.size();
    const int hovered = deepest < f.hovered.size() ? f.hovered[deepest] : -1;
    const ImGuiIO &io = ImGui::GetIO();
    const bool clicked = ImGui::IsMouseClicked(0) || ImGui::IsMouseClicked(1) || ImGui::IsMouseClicked(2);
    const bool moved = io.MouseDelta.x != 0.0f || io.MouseDelta.y != 0.0f;
    if (openChain(c) != f.shown) {
        if (!f.shown.empty() || !c.items.empty()) c = cursorForChain(f.shown, hovered);
    } else if (!f.shown.empty() && hovered >= 0 && moved) {
        c.items.back() = hovered;
    }
    if (clicked && f.shown.empty()) c = MenuCursor{};
    strip.shown = f.shown;
}

} // namespace

void drawMenuStrip(FrameWindow *w, bool disabled) {
    Menu *menu = w->menu();
    if (strip.window != w) strip = MenuStrip{w, MenuCursor{}, {}};
    if (!menu || w->system->fullScreen) {
        strip.cursor = MenuCursor{};
        return;
    }
    StripFrame frame;
    if (disabled)
        strip.cursor = MenuCursor{}; // a dialog is modal: the menus wait until it is closed
    else if (takeKeys(w, *menu))
        prepareToFollow(frame);
    if (ImGui::BeginMainMenuBar()) {
        ImGui::BeginDisabled(disabled);
        drawItems(w, *menu, 0, frame);
        ImGui::EndDisabled();
        ImGui::EndMainMenuBar();
    }
    followPointer(frame);
}

bool uiMenusHaveKeys(const FrameWindow *w, const std::vector<UiKeyPress> &pending) {
    const Menu *menu = w ? w->menu() : nullptr;
    if (!menu || strip.window != w) return false;
    MenuCursor cursor = strip.cursor;
    for (const UiKeyPress &press : pending)
        menuKey(*menu, cursor, press.virtualKey, press.alt);
    return cursor.active();
}

} // namespace platform

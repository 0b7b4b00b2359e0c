// Dialogs drawn with Dear ImGui, one window each, laid out from their
// descriptions in the font's own dialog units, with the keyboard rules of a
// modal dialog.

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/dialog.h"
#include "platform/virtual_keys.h"
#include "platform/window_system_data.h"

namespace platform {

namespace {

const char dialogWindowTag[] = "###dialog";

float textWidth(const std::string &text) {
    ImFont *font = ImGui::GetIO().Fonts->Fonts[0];
    return font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, text.c_str()).x;
}

bool isFocusable(const DialogItem &item) {
    return item.kind == DIALOG_PUSH_BUTTON || item.kind == DIALOG_DEFAULT_PUSH_BUTTON ||
           item.kind == DIALOG_COMBO_BOX || item.kind == DIALOG_TRACKBAR;
}

bool isButton(const DialogItem &item) {
    return item.kind == DIALOG_PUSH_BUTTON || item.kind == DIALOG_DEFAULT_PUSH_BUTTON;
}

int defaultButtonId(const Dialog &d) {
    for (const DialogItem &item : d.description.items) {
        if (item.kind == DIALOG_DEFAULT_PUSH_BUTTON) return item.id;
    }
    return IDOK;
}

// The next (or previous) control Tab reaches from the focused one.
int nextTabStop(const Dialog &d, int from, int step) {
    const int n = static_cast<int>(d.description.items.size());
    int at = from < 0 ? (step > 0 ? -1 : 0) : from;
    for (int tries = 0; tries < n; ++tries) {
        at = (at + step + n) % n;
        if (isFocusable(d.description.items[static_cast<std::size_t>(at)])) return at;
    }
    return -1;
}

// Escape, Enter and Tab of the focused dialog, every press of the frame in
// turn; returns the button they press.
int handleKeys(Dialog &d, bool popupWasOpen, const std::vector<UiKeyPress> &presses) {
    if (!ImGui::IsWindowFocused() || popupWasOpen) return 0;
    for (const UiKeyPress &press : presses) {
        const int focus = d.focusRequest >= 0 ? d.focusRequest : d.focusItem;
        switch (press.virtualKey) {
        case VK_ESCAPE:
            return IDCANCEL;
        case VK_RETURN:
            if (focus >= 0 && isButton(d.description.items[static_cast<std::size_t>(focus)]))
                return d.description.items[static_cast<std::size_t>(focus)].id;
            return defaultButtonId(d);
        case VK_TAB:
            d.focusRequest = nextTabStop(d, focus, press.shift ? -1 : 1);
            d.showFocus = true;
            break;
        default:
            break;
        }
    }
    return 0;
}

// Keeps the keyboard focus of item i in step with the dialog's record.
void trackFocus(Dialog &d, int i) {
    if (d.focusRequest == i) {
        ImGui::SetFocusID(ImGui::GetItemID(), ImGui::GetCurrentWindow());
        ImGui::ScrollToItem(); // where the dialog scrolls, into view
        if (d.showFocus) {
            GImGui->NavDisableHighlight = false;
            GImGui->NavDisableMouseHover = true;
        }
        d.focusItem = i;
        d.focusRequest = -1;
    } else if (ImGui::IsItemFocused()) {
        d.focusItem = i;
    }
}

int drawItem(Dialog &d, std::size_t i, ImVec2 base, float titleHeight) {
    const DialogItem &item = d.description.items[i];
    Dialog::ItemState &state = d.itemStates[i];
    const float ux = d.units.x, uy = d.units.y;
    const ImVec2 at(static_cast<float>(item.x) * ux, static_cast<float>(item.y) * uy + titleHeight);
    const ImVec2 size(static_cast<float>(item.cx) * ux, static_cast<float>(item.cy) * uy);
    int clicked = 0;
    switch (item.kind) {
    case DIALOG_PUSH_BUTTON:
    case DIALOG_DEFAULT_PUSH_BUTTON:
        ImGui::SetCursorPos(at);
        if (ImGui::Button(item.text.c_str(), size)) clicked = item.id;
        break;
    case DIALOG_GROUP_BOX: {
        const float inset = ImGui::GetStyle().FramePadding.x;
        ImVec2 a(base.x + at.x, base.y + at.y + ImGui::GetFontSize() * 0.5f);
        ImVec2 b(base.x + at.x + size.x, base.y + at.y + size.y);
        ImDrawList *draw = ImGui::GetWindowDrawList();
        draw->AddRect(a, b, ImGui::GetColorU32(ImGuiCol_Border));
        // The title breaks the frame's top line, as a group box's does.
        const ImVec2 title(base.x + at.x + inset, base.y + at.y);
        const ImVec2 extent = ImGui::CalcTextSize(item.text.c_str());
        draw->AddRectFilled(ImVec2(title.x - 2.0f, title.y),
                            ImVec2(title.x + extent.x + 2.0f, title.y + extent.y),
                            ImGui::GetColorU32(ImGuiCol_WindowBg, 1.0f));
        ImGui::SetCursorPos(ImVec2(at.x + inset, at.y));
        ImGui::TextUnformatted(item.text.c_str());
        break;
    }
    case DIALOG_LABEL:
        ImGui::SetCursorPos(at);
        ImGui::TextUnformatted(item.text.c_str());
        break;
    case DIALOG_COMBO_BOX: {
        ImGui::SetCursorPos(at);
        ImGui::SetNextItemWidth(size.x);
        const char *preview =
            state.selection >= 0 ? state.strings[static_cast<std::size_t>(state.selection)].c_str()
                                 : "";
        ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(size.x * 2.0f, size.y));
        bool open = ImGui::BeginCombo("##combo", preview);
        trackFocus(d, static_cast<int>(i));
        if (open) {
            for (std::size_t k = 0; k < state.strings.size(); ++k) {
                bool selected = static_cast<int>(k) == state.selection;
                if (ImGui::Selectable(state.strings[k].c_str(), selected))
                    state.selection = static_cast<int>(k);
                if (selected) ImGui::SetItemDefaultFocus();
            }
            ImGui::EndCombo();
        }
        return 0;
    }
    case DIALOG_TRACKBAR:
        ImGui::SetCursorPos(at);
        ImGui::SetNextItemWidth(size.x);
        // No typed input: Tab is the dialog's, not a text field's.
        ImGui::SliderInt("##trackbar", &state.position, state.minimum, state.maximum, "%d",
                         ImGuiSliderFlags_NoInput);
        break;
    }
    if (isFocusable(item)) trackFocus(d, static_cast<int>(i));
    return clicked;
}

bool isDialogWindow(const ImGuiWindow *w) {
    for (; w; w = w->ParentWindow) {
        if (std::strstr(w->Name, dialogWindowTag)) return true;
    }
    return false;
}

// Places the next window, dialog title, of size pixels (its title bar
// titleHeight of them) inside the window below the menu strip; returns its
// window flags. Where it is cut to a window too small for it, the whole
// layout scrolls below its title bar.
ImGuiWindowFlags placeNextDialog(const std::string &title, ImVec2 size, float titleHeight) {
    const ImGuiViewport *view = ImGui::GetMainViewport();
    const ImGuiWindow *drawn = ImGui::FindWindowByName(title.c_str());
    const DialogBox room{view->WorkPos.x, view->WorkPos.y, view->WorkSize.x, view->WorkSize.y};
    const DialogBox was =
        drawn ? DialogBox{drawn->Pos.x, drawn->Pos.y, drawn->Size.x, drawn->Size.y} : DialogBox{};
    const DialogBox box = placeDialog(room, size.x, size.y, drawn ? &was : nullptr);
    if (!drawn || box.x != drawn->Pos.x || box.y != drawn->Pos.y)
        ImGui::SetNextWindowPos(ImVec2(box.x, box.y));
    ImGui::SetNextWindowSize(ImVec2(box.width, box.height));
    const ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    if (box.width >= size.x && box.height >= size.y) return flags | ImGuiWindowFlags_NoScrollbar;
    const ImVec2 pad = ImGui::GetStyle().WindowPadding;
    ImGui::SetNextWindowContentSize(
        ImVec2(size.x - 2.0f * pad.x, size.y - titleHeight - 2.0f * pad.y));
    return flags | ImGuiWindowFlags_HorizontalScrollbar;
}

// Draws one dialog; returns the button pressed (0 none).
int drawDialog(Dialog &d, bool popupWasOpen, const std::vector<UiKeyPress> &presses,
               bool takeFocus) {
    std::lock_guard<std::recursive_mutex> lock(d.stateLock);
    if (d.units.x <= 0.0f) d.units = dialogUnitsFor(d.description, dialogFont());
    const float titleHeight = ImGui::GetFrameHeight();
    const ImVec2 size(static_cast<float>(d.description.cx) * d.units.x,
                      static_cast<float>(d.description.cy) * d.units.y + titleHeight);
    const std::string title = d.description.caption + dialogWindowTag +
                              std::to_string(reinterpret_cast<std::uintptr_t>(&d));
    const ImGuiWindowFlags flags = placeNextDialog(title, size, titleHeight);
    if (takeFocus) ImGui::SetNextWindowFocus();
    bool keepOpen = true;
    int clicked = 0;
    if (ImGui::Begin(title.c_str(), &keepOpen, flags)) {
        clicked = handleKeys(d, popupWasOpen, presses);
        const ImVec2 base(ImGui::GetWindowPos().x - ImGui::GetScrollX(),
                          ImGui::GetWindowPos().y - ImGui::GetScrollY());
        for (std::size_t i = 0; i < d.description.items.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            int button = drawItem(d, i, base, titleHeight);
            if (button != 0 && clicked == 0) clicked = button;
            ImGui::PopID();
        }
    }
    ImGui::End();
    if (!keepOpen && clicked == 0) clicked = IDCANCEL;
    return clicked;
}

void runHooks(Dialog &d, int clicked) {
    if (clicked == IDOK)
        d.OnOK();
    else if (clicked == IDCANCEL)
        d.OnCancel();
    else if (clicked != 0)
        d.OnButton(clicked);
}

} // namespace

DialogFont dialogFont() {
    ensureUiContext();
    ImFont *font = ImGui::GetIO().Fonts->Fonts[0];
    // The average width of the letters, as the window system measures a font.
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return DialogFont{textWidth, textWidth(letters) / static_cast<float>(letters.size()),
                      font->FontSize, ImGui::GetStyle().FramePadding.x};
}

void drawOpenDialogs(bool popupWasOpen, const std::vector<UiKeyPress> &presses) {
    // Modal: when the keyboard focus is on none of them (a click beside the
    // dialog took it), it goes back to the newest.
    const int count = openDialogCount();
    const bool refocus = count > 0 && !isDialogWindow(GImGui->NavWindow);
    int index = 0;
    visitOpenDialogs([&](Dialog &d) {
        ++index;
        if (!d.initialised) {
            d.initialised = true;
            d.focusRequest = nextTabStop(d, -1, 1); // the first control, as it opens
            d.showFocus = true;                      // and seen to have the focus
            d.OnInitDialog();
            if (!d.isOpen()) return;
        }
        runHooks(d, drawDialog(d, popupWasOpen, presses, refocus && index == count));
    });
}

} // namespace platform

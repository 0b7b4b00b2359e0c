#include "platform/text_control.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <string>

#include "platform/virtual_keys.h"
#include "platform/window_system_data.h"

namespace platform {

namespace {

const float lineHeight = 13.0f; // the monospaced font's line height
const float padding = 2.0f;
const std::size_t textLimit = 32767; // as much as a one-line control takes

std::string withoutReturns(const std::string &text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        if (ch != '\r') out += ch;
    }
    return out;
}

// UTF-8: step over whole characters.
int previousCharacter(const std::string &t, int at) {
    if (at <= 0) return 0;
    --at;
    while (at > 0 && (static_cast<unsigned char>(t[static_cast<std::size_t>(at)]) & 0xC0) == 0x80)
        --at;
    return at;
}

int nextCharacter(const std::string &t, int at) {
    int n = static_cast<int>(t.size());
    if (at >= n) return n;
    ++at;
    while (at < n && (static_cast<unsigned char>(t[static_cast<std::size_t>(at)]) & 0xC0) == 0x80)
        ++at;
    return at;
}

} // namespace

TextControl::~TextControl() {
    destroy();
}

bool TextControl::create(unsigned controlStyle, const Rect &controlRect, FrameWindow *parentWindow,
                         int controlId) {
    if (parent || !parentWindow || !parentWindow->isLive()) return false;
    parent = parentWindow;
    style = controlStyle;
    rect = controlRect;
    id = controlId;
    visible = (controlStyle & WS_VISIBLE) != 0;
    parent->system->controls.push_back(this);
    return true;
}

void TextControl::destroy() {
    if (!parent) return;
    WindowSystemData &d = *parent->system;
    d.controls.erase(std::remove(d.controls.begin(), d.controls.end(), this), d.controls.end());
    if (d.focusControl == this) d.focusControl = nullptr;
    parent = nullptr;
}

void TextControl::setText(const char *newText) {
    text = newText ? newText : "";
    caret = 0;
    firstVisibleLine = 0;
}

std::string TextControl::getText() const {
    return text;
}

int TextControl::getTextLength() const {
    return static_cast<int>(text.size());
}

int TextControl::getLineCount() const {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

int TextControl::getFirstVisibleLine() const {
    return firstVisibleLine;
}

int TextControl::visibleLineCount() const {
    int n = static_cast<int>((static_cast<float>(rect.height()) - 2.0f * padding) / lineHeight);
    return std::max(1, n);
}

void TextControl::lineScroll(int lines) {
    int last = std::max(0, getLineCount() - visibleLineCount());
    firstVisibleLine = std::max(0, std::min(last, firstVisibleLine + lines));
}

void TextControl::moveWindow(const Rect &newRect, bool) {
    rect = newRect;
    lineScroll(0);
}

void TextControl::show(bool show) {
    visible = show;
    if (!show && parent && parent->system->focusControl == this)
        parent->system->focusControl = nullptr;
}

void TextControl::setFocus() {
    if (parent) parent->system->focusControl = this;
}

bool TextControl::hasFocus() const {
    return parent && parent->system->focusControl == this;
}

void TextControl::insertText(const char *typed) {
    if (!typed || (style & ES_READONLY)) return;
    std::string add;
    for (const char *p = typed; *p; ++p) {
        bool lineBreak = *p == '\n' || *p == '\r';
        if (lineBreak && !(style & ES_MULTILINE)) continue;
        if (static_cast<unsigned char>(*p) < 0x20 && !lineBreak && *p != '\t') continue;
        add += *p;
    }
    if (text.size() + add.size() > textLimit) return;
    caret = std::max(0, std::min(caret, static_cast<int>(text.size())));
    text.insert(static_cast<std::size_t>(caret), add);
    caret += static_cast<int>(add.size());
}

void TextControl::editKey(int vk, bool control) {
    if (style & ES_READONLY) {
        int page = visibleLineCount();
        if (vk == VK_UP)
            lineScroll(-1);
        else if (vk == VK_DOWN)
            lineScroll(1);
        else if (vk == VK_PRIOR)
            lineScroll(-page);
        else if (vk == VK_NEXT)
            lineScroll(page);
        else if (vk == VK_HOME && control)
            lineScroll(-getLineCount());
        else if (vk == VK_END && control)
            lineScroll(getLineCount());
        return;
    }
    caret = std::max(0, std::min(caret, static_cast<int>(text.size())));
    switch (vk) {
    case VK_LEFT:
        caret = previousCharacter(text, caret);
        break;
    case VK_RIGHT:
        caret = nextCharacter(text, caret);
        break;
    case VK_HOME:
        caret = 0;
        break;
    case VK_END:
        caret = static_cast<int>(text.size());
        break;
    case VK_BACK: {
        int from = previousCharacter(text, caret);
        text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(caret - from));
        caret = from;
        break;
    }
    case VK_DELETE: {
        int to = nextCharacter(text, caret);
        text.erase(static_cast<std::size_t>(caret), static_cast<std::size_t>(to - caret));
        break;
    }
    case 'V':
        if (control && SDL_HasClipboardText()) {
            char *clip = SDL_GetClipboardText();
            insertText(clip);
            SDL_free(clip);
        }
        break;
    default:
        break;
    }
}

// Draws one control as a borderless ImGui window at its client rectangle.
void drawTextControl(TextControl &c, int stripHeight) {
    ImGui::SetNextWindowPos(
        ImVec2(static_cast<float>(c.rect.left), static_cast<float>(c.rect.top + stripHeight)));
    ImGui::SetNextWindowSize(
        ImVec2(static_cast<float>(c.rect.width()), static_cast<float>(c.rect.height())));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(padding, padding));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, (c.style & WS_BORDER) ? 1.0f : 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.0f, 0.0f));
    std::string name = "##control" + std::to_string(c.id);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollWithMouse |
                             ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    bool focused = c.hasFocus();
    if (ImGui::Begin(name.c_str(), nullptr, flags)) {
        ImDrawList *draw = ImGui::GetWindowDrawList();
        ImVec2 origin = ImGui::GetCursorScreenPos();
        if (c.style & ES_MULTILINE) {
            // Lines from the first visible one, as many as fit.
            std::string shown = withoutReturns(c.text);
            std::size_t start = 0;
            for (int line = 0; line < c.firstVisibleLine && start != std::string::npos; ++line) {
                start = shown.find('\n', start);
                if (start != std::string::npos) ++start;
            }
            if (start != std::string::npos) {
                std::size_t end = start;
                for (int line = 0; line < c.visibleLineCount() && end != std::string::npos;
                     ++line) {
                    end = shown.find('\n', end);
                    if (end != std::string::npos) ++end;
                }
                if (end == std::string::npos) end = shown.size();
                ImGui::TextUnformatted(shown.c_str() + start, shown.c_str() + end);
            }
        } else {
            // One line, scrolled sideways so the caret stays in view.
            float charWidth = std::max(1.0f, ImGui::CalcTextSize("M").x);
            int fits =
                std::max(1, static_cast<int>((static_cast<float>(c.rect.width()) - 2 * padding) /
                                             charWidth) -
                                1);
            int caret = std::max(0, std::min(c.caret, static_cast<int>(c.text.size())));
            int from = std::max(0, caret - fits);
            ImGui::TextUnformatted(c.text.c_str() + from, c.text.c_str() + c.text.size());
            if (focused) {
                float x =
                    origin.x + ImGui::CalcTextSize(c.text.c_str() + from, c.text.c_str() + caret).x;
                draw->AddLine(ImVec2(x, origin.y), ImVec2(x, origin.y + lineHeight),
                              ImGui::GetColorU32(ImGuiCol_Text), 1.0f);
            }
        }
    }
    ImGui::End();
    ImGui::PopStyleVar(3);
}

} // namespace platform

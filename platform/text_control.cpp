/*
 * Keeps a control's text as one UTF-8 string with byte offsets into it, and draws it through ImGui
 * as wrapped rows. Each change of the text ends in textChanged, which finds the line starts again
 * and drops the rows; rows() wraps what is missing when someone next asks. At all times rowIndex
 * holds the rows of the first wrappedLines lines at the current width, so the two must change
 * together. A control is live between create and destroy, while the window system's list points to
 * it.
 */
#include "platform/text_control.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "platform/virtual_keys.h"
#include "platform/window_system_data.h"

namespace platform {

namespace {

const float lineHeight = static_cast<float>(TEXT_ROW_HEIGHT); // of the monospaced font
const float padding = static_cast<float>(TEXT_PADDING);
// In bytes, and only for typed or pasted text; setText is not held to it.
const std::size_t textLimit = 32767; // as much as a one-line control takes

// UTF-8 bytes after the first of a character have the form 10xxxxxx. In C3 A9, A9 masks to 80 and
// is one; C3 masks to C0 and starts the character.
bool continuationByte(char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

// Where the kept part of a multi-line text starts: its last SCROLLBACK_LINES
// lines, fewer while they would pass SCROLLBACK_BYTES. Only the kept part is
// looked at, so the cost does not grow with what is dropped.
std::size_t scrollBackStart(const std::string &t) {
    std::size_t limit = t.size() > SCROLLBACK_BYTES ? t.size() - SCROLLBACK_BYTES : 0;
    // Counts from the end, the last line being the first one counted. Were the bound 2 lines,
    // "a\nb\nc" would pass the newline at 3, stop at the one at 1 and return 2, keeping "b\nc". A
    // newline at the very end counts as opening an empty last line.
    int lines = 1;
    for (std::size_t i = t.size(); i > limit; --i) {
        if (t[i - 1] != '\n') continue;
        if (lines == SCROLLBACK_LINES) return i;
        ++lines;
    }
    // Either everything fits, or the byte bound happens to fall on a line's start.
    if (limit == 0 || t[limit - 1] == '\n') return limit;
    // The first whole line inside the bound; a longer last line keeps its end.
    std::size_t next = t.find('\n', limit);
    // A newline that ends the text is no use here, as cutting after it would keep nothing.
    if (next != std::string::npos && next + 1 < t.size()) return next + 1;
    // The cut lands inside a line, so it moves on to the start of a character and never leaves
    // half of one.
    while (limit < t.size() && continuationByte(t[limit]))
        ++limit;
    return limit;
}

// UTF-8: step over whole characters.
int previousCharacter(const std::string &t, int at) {
    if (at <= 0) return 0;
    --at;
    while (at > 0 && continuationByte(t[static_cast<std::size_t>(at)]))
        --at;
    return at;
}

// Offsets are in bytes: from 0, a two-byte character leads to 2. At the end the offset stays put.
int nextCharacter(const std::string &t, int at) {
    int n = static_cast<int>(t.size());
    if (at >= n) return n;
    ++at;
    while (at < n && continuationByte(t[static_cast<std::size_t>(at)]))
        ++at;
    return at;
}

// The width of text as the layer's font draws it; a printable ASCII
// character straight from the font's advances, as the font itself takes it.
float drawnWidth(const char *begin, const char *end) {
    // Rows can be asked for outside drawing, and the font below belongs to the ImGui context.
    ensureUiContext();
    const ImFont *font = ImGui::GetIO().Fonts->Fonts[0];
    if (end - begin == 1 && *begin >= 0x20 && *begin < 0x7F)
        return font->GetCharAdvance(static_cast<ImWchar>(*begin));
    return font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, begin, end).x;
}

} // namespace

// The window system's list holds a bare pointer to this control, which must be gone before the
// memory is.
TextControl::~TextControl() {
    destroy();
}

bool TextControl::create(unsigned controlStyle, const Rect &controlRect, FrameWindow *parentWindow,
                         int controlId) {
    // A set parent marks a live control, so a second create without a destroy between is refused
    // and changes nothing.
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
    // Makes a repeated call harmless, such as the destructor's after an explicit destroy. On the
    // first call the parent must still exist, as the list is reached through it.
    if (!parent) return;
    WindowSystemData &d = *parent->system;
    d.controls.erase(std::remove(d.controls.begin(), d.controls.end(), this), d.controls.end());
    if (d.focusControl == this) d.focusControl = nullptr;
    parent = nullptr;
}

void TextControl::setText(const char *newText) {
    std::string next = newText ? newText : "";
    const std::size_t drop = (style & ES_MULTILINE) ? scrollBackStart(next) : 0;
    std::vector<TextRow> kept;
    // Must run while text and lineStarts still describe the old text, which it compares with the
    // new one before the cut.
    const int keptLines = keepRowsOfLinesThatStay(next, drop, kept);
    next.erase(0, drop);
    text = std::move(next);
    textChanged();
    // Put in after textChanged, which clears the rows. The lines from keptLines on are wrapped by
    // the next rows() call.
    rowIndex = std::move(kept);
    wrappedLines = keptLines;
    caret = 0;
    firstVisibleRow = 0;
}

// The console sets its whole log for each answer: the old text with lines
// added at its end and, past the scroll-back's bounds, its oldest lines
// gone. The rows of the old lines that stay are kept (shifted to where the
// lines now start); the old last line may go on in the new text and is
// wrapped anew with the new lines.
int TextControl::keepRowsOfLinesThatStay(const std::string &next, std::size_t drop,
                                         std::vector<TextRow> &kept) const {
    const std::size_t lastStart = lineStarts.back();
    // Rows can be reused only if every old line had been wrapped, the cut stays out of the old
    // last line, and the new text starts with the whole old one. Returning 0 means wrapping
    // everything anew.
    if (wrappedLines != getLineCount() || drop > lastStart || next.size() < text.size() ||
        next.compare(0, text.size(), text) != 0)
        return 0;
    const auto first = std::lower_bound(lineStarts.begin(), lineStarts.end(), drop);
    if (*first != drop) return 0; // not at a line's start
    for (const TextRow &row : rowIndex) {
        if (row.begin >= drop && row.begin < lastStart)
            kept.push_back({row.begin - drop, row.end - drop});
    }
    // The old last line is left out. With old lines starting at 0, 10, 20 and 30 and a drop of 10,
    // the lines at 10 and 20 are kept, so this gives 3 - 1 = 2, and their rows move to 0 and 10.
    return static_cast<int>(lineStarts.end() - first) - 1;
}

void TextControl::textChanged() {
    rowIndex.clear();
    wrappedLines = 0;
    // Even an empty text has one line, starting at 0. "a\nb\n" gives starts 0, 2 and 4, the last
    // line being empty.
    lineStarts.assign(1, 0);
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        lineStarts.push_back(at + 1);
}

std::size_t TextControl::lineBegin(int line) const {
    return lineStarts[static_cast<std::size_t>(line)];
}

std::size_t TextControl::lineEnd(int line) const {
    const std::size_t next = static_cast<std::size_t>(line) + 1;
    std::size_t end = next < lineStarts.size() ? lineStarts[next] - 1 : text.size();
    if (end > lineBegin(line) && text[end - 1] == '\r') --end;
    return end;
}

std::string TextControl::getText() const {
    return text;
}

int TextControl::getTextLength() const {
    return static_cast<int>(text.size());
}

int TextControl::getLineCount() const {
    return static_cast<int>(lineStarts.size());
}

const std::vector<TextRow> &TextControl::rows() const {
    const float width = static_cast<float>(rect.width()) - 2.0f * padding;
    // Goes on from where the last call stopped, so lines added to a long log cost only their own
    // wrapping. The returned reference shows the rows only until the text or width changes.
    for (; wrappedLines < getLineCount(); ++wrappedLines)
        wrapLine(text, lineBegin(wrappedLines), lineEnd(wrappedLines), width, drawnWidth, rowIndex);
    return rowIndex;
}

int TextControl::getRowCount() const {
    return static_cast<int>(rows().size());
}

int TextControl::getFirstVisibleRow() const {
    return firstVisibleRow;
}

int TextControl::visibleRowCount() const {
    int n = static_cast<int>((static_cast<float>(rect.height()) - 2.0f * padding) / lineHeight);
    // A row that fits only in part is not counted, but a very low control still counts one, so
    // that paging always moves.
    return std::max(1, n);
}

int TextControl::lastFirstRow() const {
    // With 100 rows and 20 visible the last page starts at row 80; when all rows fit it is 0.
    return std::max(0, getRowCount() - visibleRowCount());
}

void TextControl::rowScroll(int by) {
    // Clamped at both ends, so callers may pass a step that is too large, or 0 just to bring the
    // position back into range.
    firstVisibleRow = std::max(0, std::min(lastFirstRow(), firstVisibleRow + by));
}

void TextControl::keepCaretInView() {
    caret = std::max(0, std::min(caret, static_cast<int>(text.size())));
    const int row = rowAt(rows(), static_cast<std::size_t>(caret));
    // Scrolls no further than needed. With 5 rows visible from row 3 and the caret in row 12, the
    // first row becomes 12 - 5 + 1 = 8.
    firstVisibleRow = std::max(std::min(firstVisibleRow, row), row - visibleRowCount() + 1);
    rowScroll(0);
}

void TextControl::moveWindow(const Rect &newRect, bool) {
    // Taken before the rectangle changes: a view at the end stays at the end. Otherwise the text
    // offset of the top row is remembered, because a new width gives the same text other row
    // numbers.
    const bool atEnd = firstVisibleRow >= lastFirstRow();
    const std::size_t shown = rows()[static_cast<std::size_t>(
                                         std::min(firstVisibleRow, getRowCount() - 1))]
                                  .begin;
    if (newRect.width() != rect.width()) {
        rowIndex.clear();
        wrappedLines = 0;
    }
    // Has to come before the calls below, which wrap and count by the new rectangle.
    rect = newRect;
    firstVisibleRow = atEnd ? lastFirstRow() : rowAt(rows(), shown);
    rowScroll(0);
}

void TextControl::show(bool show) {
    visible = show;
    // A hidden control must not keep the focus. Showing it again does not give the focus back.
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
        // A one-line control drops line breaks, so pasting "a\nb" inserts "ab".
        if (lineBreak && !(style & ES_MULTILINE)) continue;
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
        // would be dropped as control characters.
        if (static_cast<unsigned char>(*p) < 0x20 && !lineBreak && *p != '\t') continue;
        add += *p;
    }
    // Text that would pass the limit is refused whole and not cut short.
    if (text.size() + add.size() > textLimit) return;
    caret = std::max(0, std::min(caret, static_cast<int>(text.size())));
    text.insert(static_cast<std::size_t>(caret), add);
    caret += static_cast<int>(add.size());
    textChanged();
}

void TextControl::editKey(int vk, bool control) {
    // A read-only control has no use for the caret: its keys scroll, and the return below keeps
    // them away from the editing cases.
    if (style & ES_READONLY) {
        int page = visibleRowCount();
        if (vk == VK_UP)
            rowScroll(-1);
        else if (vk == VK_DOWN)
            rowScroll(1);
        else if (vk == VK_PRIOR)
            rowScroll(-page);
        else if (vk == VK_NEXT)
            rowScroll(page);
        else if (vk == VK_HOME && control)
            rowScroll(-getRowCount());
        else if (vk == VK_END && control)
            rowScroll(getRowCount());
        return;
    }
    // The cases below use the caret as an offset for erasing, so it must lie within the text.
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
        // At the start of the text from equals the caret, so nothing is erased.
        int from = previousCharacter(text, caret);
        text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(caret - from));
        caret = from;
        textChanged();
        break;
    }
    case VK_DELETE: {
        int to = nextCharacter(text, caret);
        text.erase(static_cast<std::size_t>(caret), static_cast<std::size_t>(to - caret));
        textChanged();
        break;
    }
    case 'V':
        if (control && SDL_HasClipboardText()) {
            char *clip = SDL_GetClipboardText();
            insertText(clip);
            // SDL hands over a copy that the caller has to free; insertText has already filtered
            // and copied what it took.
            SDL_free(clip);
        }
        break;
    default:
        break;
    }
}

// Draws one control as a borderless ImGui window at its client rectangle:
// the rows from the first visible one, as many as fit, found in the row
// index, so the cost does not grow with the scroll-back.
void drawTextControl(TextControl &c, int stripHeight) {
    // The rectangle is in client coordinates, which start below the menu strip, hence the shift by
    // its height.
    ImGui::SetNextWindowPos(
        ImVec2(static_cast<float>(c.rect.left), static_cast<float>(c.rect.top + stripHeight)));
    ImGui::SetNextWindowSize(
        ImVec2(static_cast<float>(c.rect.width()), static_cast<float>(c.rect.height())));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(padding, padding));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, (c.style & WS_BORDER) ? 1.0f : 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.0f, 0.0f));
    // ImGui knows a window by its name, so two controls with the same id would be drawn into one
    // window.
    std::string name = "##control" + std::to_string(c.id);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollWithMouse |
                             ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin(name.c_str(), nullptr, flags)) {
        const bool editable = !(c.style & ES_MULTILINE);
        // Comes before the rows are read, since it also brings the caret into range for the
        // lookups below.
        if (editable) c.keepCaretInView();
        const std::vector<TextRow> &rows = c.rows();
        const int count = static_cast<int>(rows.size());
        const int first = std::max(0, std::min(c.firstVisibleRow, count - 1));
        const int last = std::min(count, first + c.visibleRowCount());
        const ImVec2 origin = ImGui::GetCursorScreenPos();
        const char *text = c.text.c_str();
        for (int row = first; row < last; ++row) {
            const TextRow &r = rows[static_cast<std::size_t>(row)];
            ImGui::TextUnformatted(text + r.begin, text + r.end);
        }
        // Multi-line controls show no caret; -1 fails the range test that follows.
        const int caretRow = editable ? rowAt(rows, static_cast<std::size_t>(c.caret)) : -1;
        if (c.hasFocus() && caretRow >= first && caretRow < last) {
            // Past blank space hanging at a break, the caret stays at the edge.
            const TextRow &r = rows[static_cast<std::size_t>(caretRow)];
            const float edge = static_cast<float>(c.rect.width()) - 2.0f * padding;
            const float x = origin.x + std::min(edge, drawnWidth(text + r.begin, text + c.caret));
            const float y = origin.y + static_cast<float>(caretRow - first) * lineHeight;
            ImGui::GetWindowDrawList()->AddLine(ImVec2(x, y), ImVec2(x, y + lineHeight),
                                                ImGui::GetColorU32(ImGuiCol_Text), 1.0f);
        }
    }
    // Needed whatever Begin returned, and the three style values pushed above must come off again.
    ImGui::End();
    ImGui::PopStyleVar(3);
}

} // namespace platform

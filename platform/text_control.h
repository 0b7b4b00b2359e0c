#pragma once

// Text controls of a frame (the console's input line and output log), drawn
// in a monospaced font over the frame's client area. With key events in the
// event mask, every key press meant for the control first reaches the parent
// frame as WM_NOTIFY / EN_MSGFILTER (OnNotify), which may swallow it; only
// then does the control act on it. Lines are separated by "\r\n" or "\n".
// A line wider than the control wraps onto as many rows as it needs
// (foundation/text_rows.h); scrolling counts rows. With ENM_REQUESTRESIZE in
// the event mask, an edit the control makes itself that changes its number
// of rows is reported to the frame as WM_NOTIFY / EN_REQUESTRESIZE.

#include <cstddef>
#include <string>
#include <vector>

#include "foundation/text_rows.h"
#include "platform/frame_window.h"

namespace platform {

// Control style bits, with their Windows values (WS_CHILD, WS_BORDER and
// WS_VSCROLL of frame_window.h apply too).
enum : unsigned { ES_MULTILINE = 0x0004u, ES_AUTOVSCROLL = 0x0040u, ES_READONLY = 0x0800u };

// A multi-line control keeps a bounded scroll-back: text set beyond either
// bound loses its oldest lines.
constexpr int SCROLLBACK_LINES = 2000;
constexpr std::size_t SCROLLBACK_BYTES = 256 * 1024;

// Event mask bits.
enum : unsigned { ENM_NONE = 0, ENM_KEYEVENTS = 0x00010000u, ENM_REQUESTRESIZE = 0x00040000u };

// Height of a row of text, and the room around the text inside a control.
constexpr int TEXT_ROW_HEIGHT = 13;
constexpr int TEXT_PADDING = 2;

class TextControl {
public:
    TextControl() = default;
    ~TextControl();
    TextControl(const TextControl &) = delete;
    TextControl &operator=(const TextControl &) = delete;

    // Creates the control at rect (client coordinates of parent), hidden
    // unless style has WS_VISIBLE.
    bool create(unsigned style, const Rect &rect, FrameWindow *parent, int id);
    void destroy();
    bool isCreated() const { return parent != nullptr; }

    void setText(const char *text);
    std::string getText() const;
    int getTextLength() const;

    // Number of lines (an empty text has one).
    int getLineCount() const;
    // Number of rows the lines take at the control's width (at least one a line).
    int getRowCount() const;
    int getFirstVisibleRow() const;
    // The rows (byte ranges of the text) at the control's width, made for
    // the lines not yet wrapped since a change of text or width.
    const std::vector<TextRow> &rows() const;
    // Scrolls by rows (positive: towards the end), clamped to the text.
    void rowScroll(int rows);
    // Number of whole rows the control shows at its height.
    int visibleRowCount() const;

    // A new width wraps the text anew; the view keeps the row it began with,
    // or the last row where it showed that.
    void moveWindow(const Rect &rect, bool repaint = true);
    void show(bool visible);
    bool isVisible() const { return visible; }
    // Gives the control the keyboard focus (it must be visible to keep it).
    void setFocus();
    bool hasFocus() const;

    void setEventMask(unsigned mask) { eventMask = mask; }
    unsigned getEventMask() const { return eventMask; }
    // The face asked for; every control is drawn in the layer's monospaced font.
    void setFaceName(const char *face) { faceName = face ? face : ""; }

    // What the control itself does with typed text and editing keys (the
    // layer calls these after the key filter let the key through): an
    // editable control inserts at the caret and moves it; a read-only one
    // scrolls with the arrow and page keys.
    void insertText(const char *typed);
    void editKey(int virtualKey, bool control);

    // Plain members, read by the layer when it draws.
    FrameWindow *parent = nullptr;
    int id = 0;
    unsigned style = 0;
    Rect rect{0, 0, 0, 0};
    bool visible = false;
    unsigned eventMask = ENM_NONE;
    std::string faceName;
    int firstVisibleRow = 0;
    int caret = 0; // byte offset of the caret in text

private:
    friend void drawTextControl(TextControl &control, int stripHeight);
    // Keeps the line index up to date; every change of text goes through it.
    void textChanged();
    // The byte range of line i, without its line end.
    std::size_t lineBegin(int line) const;
    std::size_t lineEnd(int line) const;
    int keepRowsOfLinesThatStay(const std::string &next, std::size_t drop,
                                std::vector<TextRow> &kept) const;
    int lastFirstRow() const;
    // The first visible row moved so the caret's row is in view.
    void keepCaretInView();

    std::string text;
    std::vector<std::size_t> lineStarts{0}; // byte offset of each line's start
    mutable std::vector<TextRow> rowIndex;
    mutable int wrappedLines = 0; // the lines whose rows rowIndex holds

};

} // namespace platform

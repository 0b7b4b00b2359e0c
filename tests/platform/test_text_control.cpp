/*
 * Checks how a text control limits a long log to its latest lines and wraps those lines into rows
 * for scrolling. Expected text comes from a slow, simple model that cuts the whole text at once,
 * and expected row counts from a second control given the same text, so no font measure is written
 * into the tests. A test sets style and size first, then the text, and only then counts rows or
 * scrolls. Lines are what the text holds; rows are what they become at the current width, and
 * scrolling counts rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_control.h"
#include "platform/virtual_keys.h"

using namespace platform;

namespace {

// A console output control: read-only and multi-line, 202 px high.
void makeOutput(TextControl &c) {
    // Tests that need another width replace rect after this call and before setText.
    c.style = WS_CHILD | WS_BORDER | WS_VSCROLL | ES_READONLY | ES_MULTILINE;
    c.rect = Rect{0, 0, 800, 202};
}

// Empty text gives one empty line, and a line end at the close gives an empty last line. A "\r"
// stays at the end of its line, so joining with "\n" restores the text exactly and the byte count
// includes it.
std::vector<std::string> linesOf(const std::string &text) {
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    return lines;
}

// The longest run of last lines within both bounds, as the control keeps it.
std::string lastLinesWithinBounds(const std::string &text) {
    const std::vector<std::string> lines = linesOf(text);
    // The last line is kept whatever its length, so this model doesn't fit a single line over the
    // byte bound; that case has its own test.
    std::string kept = lines.back();
    for (std::size_t i = lines.size() - 1; i > 0; --i) {
        const std::string longer = lines[i - 1] + "\n" + kept;
        if (lines.size() - i + 1 > static_cast<std::size_t>(SCROLLBACK_LINES) ||
            longer.size() > SCROLLBACK_BYTES)
            break;
        kept = longer;
    }
    return kept;
}

} // namespace

TEST(TextControlScrollBack, AThousandExtensionListsKeepOnlyTheLatestLines) {
    // What "extensions" answers: one name a line.
    std::string answer;
    // Each round adds 241 lines: the echoed command and 240 names.
    for (int i = 0; i < 240; ++i)
        answer += (i ? "\r\n" : "") + std::string("GL_EXT_some_extension_") + std::to_string(i);
    TextControl output;
    makeOutput(output);
    std::string unbounded;
    for (int i = 0; i < 1000; ++i) {
        // The console reads the whole log, appends the echo and the answer,
        // and sets it back.
        std::string log = output.getText() + "\r\n> extensions\r\n" + answer;
        // The same additions without any cutting. Cutting a little every round must end with the
        // same text as cutting all of it once.
        unbounded += "\r\n> extensions\r\n" + answer;
        output.setText(log.c_str());
        ASSERT_LE(output.getLineCount(), SCROLLBACK_LINES);
        ASSERT_LE(static_cast<std::size_t>(output.getTextLength()), SCROLLBACK_BYTES);
    }
    EXPECT_EQ(output.getText(), lastLinesWithinBounds(unbounded));
    // Exactly at the bound, so here the number of lines is the limit reached and not the bytes.
    EXPECT_EQ(output.getLineCount(), SCROLLBACK_LINES);
    // Scrolled to the end it shows the last answer's last lines.
    output.rowScroll(output.getRowCount());
    EXPECT_EQ(output.getRowCount(), output.getLineCount()); // no line is wider than the output
    // Scrolling by the full row count asks for more than there is, and must stop with the last row
    // at the bottom.
    EXPECT_EQ(output.getFirstVisibleRow(), output.getRowCount() - output.visibleRowCount());
}

TEST(TextControlScrollBack, TheOldestWholeLinesGoFirst) {
    struct Case {
        const char *what;
        int lines;
        std::size_t lineLength; // without its line end
    };
    // The last case has 1000 lines of 1023 bytes and 999 line ends, 1,023,999 bytes in all.
    const Case cases[] = {
        {"few short lines stay", 10, 9},
        {"exactly the line bound stays", SCROLLBACK_LINES, 9},
        {"past the line bound", SCROLLBACK_LINES + 500, 9},
        {"past the byte bound", 1000, 1023},
    };
    for (const Case &c : cases) {
        std::string text;
        for (int i = 0; i < c.lines; ++i) {
            std::string number = std::to_string(i);
            text += (i ? "\n" : "") + number + std::string(c.lineLength - number.size(), '.');
        }
        TextControl output;
        makeOutput(output);
        output.setText(text.c_str());
        const std::string kept = output.getText();
        EXPECT_EQ(kept, lastLinesWithinBounds(text)) << c.what;
        // What is kept must be an unchanged tail of the text, a check that doesn't lean on the
        // model above.
        EXPECT_EQ(text.compare(text.size() - kept.size(), kept.size(), kept), 0) << c.what;
        EXPECT_EQ(output.getLineCount(), static_cast<int>(linesOf(kept).size())) << c.what;
    }
}

TEST(TextControlScrollBack, OneLineLongerThanTheBoundKeepsItsEndAtACharacter) {
    std::string text = "first line\n";
    for (int i = 0; i < 150 * 1024; ++i)
        text += "\xC3\xA9"; // two bytes each: 300 KiB
    TextControl output;
    makeOutput(output);
    output.setText(text.c_str());
    const std::string kept = output.getText();
    EXPECT_LE(kept.size(), SCROLLBACK_BYTES);
    // A cut that falls between the two bytes of a character has to move one byte on, so one byte
    // below the bound is allowed and no more.
    EXPECT_GE(kept.size(), SCROLLBACK_BYTES - 1);
    EXPECT_EQ(static_cast<unsigned char>(kept[0]), 0xC3u); // a whole character first
    EXPECT_EQ(text.compare(text.size() - kept.size(), kept.size(), kept), 0);
    EXPECT_EQ(output.getLineCount(), 1);
}

TEST(TextControlScrollBack, AOneLineControlIsNotCut) {
    TextControl input;
    // Without ES_MULTILINE the scroll-back bound must not apply, even to text ten bytes past it.
    input.style = WS_CHILD | WS_BORDER;
    const std::string long_text(SCROLLBACK_BYTES + 10, 'x');
    input.setText(long_text.c_str());
    EXPECT_EQ(input.getText(), long_text);
}

namespace {

// A long line of words, wider than any control here.
std::string longLine() {
    // 60 times 12 characters and "end" make 723, with spaces to wrap at throughout.
    std::string line;
    for (int i = 0; i < 60; ++i)
        line += "lorem ipsum ";
    return line + "end";
}

// Measures how many rows a text takes by itself at a width, so the tests can add up expected
// totals whatever the font.
int rowsAtWidth(const std::string &text, int width) {
    TextControl c;
    makeOutput(c);
    c.rect = Rect{0, 0, width, 202};
    c.setText(text.c_str());
    return c.getRowCount();
}

} // namespace

TEST(TextControlRows, ScrollingAndPagingCountRows) {
    std::string text = longLine();
    for (int i = 0; i < 10; ++i)
        text += "\r\nshort line " + std::to_string(i);
    TextControl output;
    makeOutput(output);
    output.rect = Rect{0, 0, 300, 202};
    output.setText(text.c_str());
    ASSERT_EQ(output.getLineCount(), 11);
    const int rows = output.getRowCount();
    const int longRows = rowsAtWidth(longLine(), 300);
    EXPECT_GT(longRows, 5);
    // Each of the ten short lines takes a single row, so only the long one adds more.
    EXPECT_EQ(rows, longRows + 10);
    const int page = output.visibleRowCount();
    // Leaves at least two rows to scroll, so the steps up and down below have room to move.
    ASSERT_GT(rows, page + 1);
    // The steps build on each other, so their order matters. With 20 rows and a page of 15, the
    // first row goes 5, 0, 1, 5, 4, 0, 0: paging stops at either end instead of passing it, and Up
    // at the top does nothing.
    const struct {
        int key;
        bool control;
        int first;
    } steps[] = {
        {VK_END, true, rows - page}, // the last row at the bottom
        {VK_PRIOR, false, std::max(0, rows - 2 * page)},
        {VK_DOWN, false, std::max(0, rows - 2 * page) + 1},
        {VK_NEXT, false, rows - page},
        {VK_UP, false, rows - page - 1},
        {VK_HOME, true, 0},
        {VK_UP, false, 0},
    };
    for (const auto &s : steps) {
        output.editKey(s.key, s.control);
        EXPECT_EQ(output.getFirstVisibleRow(), s.first) << "key " << s.key;
    }
}

TEST(TextControlRows, AWidthChangeWrapsAnewAndKeepsTheView) {
    std::string text = longLine();
    for (int i = 0; i < 30; ++i)
        text += "\r\nshort line " + std::to_string(i);
    const int wide = rowsAtWidth(longLine(), 400), narrow = rowsAtWidth(longLine(), 200);
    // If both widths wrapped the long line alike, the checks below would prove nothing.
    ASSERT_GT(narrow, wide);
    TextControl output;
    makeOutput(output);
    output.rect = Rect{0, 0, 400, 202};
    output.setText(text.c_str());
    // Showing the end, it still shows the end.
    output.rowScroll(output.getRowCount());
    output.moveWindow(Rect{0, 0, 200, 202});
    EXPECT_EQ(output.getRowCount(), narrow + 30);
    EXPECT_EQ(output.getFirstVisibleRow(), output.getRowCount() - output.visibleRowCount());
    // Showing "short line 2" first, it still does, however the long line
    // above it wraps.
    output.moveWindow(Rect{0, 0, 400, 202});
    // Goes to the top first, so that the next scroll counts from row 0.
    output.rowScroll(-output.getRowCount());
    output.rowScroll(wide + 2);
    output.moveWindow(Rect{0, 0, 200, 202});
    EXPECT_EQ(output.getFirstVisibleRow(), narrow + 2);
    output.moveWindow(Rect{0, 0, 400, 202});
    // Going back to the old width must return to the old row, with no drift from wrapping twice.
    EXPECT_EQ(output.getFirstVisibleRow(), wide + 2);
    // A change of height alone keeps the rows.
    output.moveWindow(Rect{0, 0, 400, 100});
    EXPECT_EQ(output.getRowCount(), wide + 30);
}

TEST(TextControlRows, AnswersAddedToAFullLogWrapAsTheWholeLogWould) {
    // Answers of long and short lines, past both scroll-back bounds, so the
    // oldest lines go while new ones come.
    std::string answer;
    // Every third line is long, which gives 10 long and 20 short lines an answer.
    for (int i = 0; i < 30; ++i)
        answer += "\r\n" + (i % 3 ? "short " + std::to_string(i) : longLine());
    TextControl output;
    makeOutput(output);
    for (int i = 0; i < 600; ++i) {
        output.setText((output.getText() + "\r\n> command " + std::to_string(i) + answer).c_str());
        output.rowScroll(output.getRowCount());
        // Compares only after every 50th answer, 12 times in all, since each comparison wraps the
        // whole log again and walks all its rows.
        if (i % 50 != 49) continue;
        TextControl fresh;
        makeOutput(fresh);
        // The second control gets the text already cut, so row offsets in both refer to the same
        // string and can be compared directly.
        fresh.setText(output.getText().c_str());
        ASSERT_EQ(output.getRowCount(), fresh.getRowCount()) << i;
        for (int row = 0; row < fresh.getRowCount(); ++row) {
            const TextRow &a = output.rows()[static_cast<std::size_t>(row)];
            const TextRow &b = fresh.rows()[static_cast<std::size_t>(row)];
            ASSERT_TRUE(a.begin == b.begin && a.end == b.end) << "answer " << i << ", row " << row;
        }
        EXPECT_EQ(output.getFirstVisibleRow(), output.getRowCount() - output.visibleRowCount());
    }
    // Each answer adds 31 lines with its command, and a line takes at least one row, so an uncut
    // log would have more than 18,600 rows.
    EXPECT_LT(output.getRowCount(), 600 * 31); // the oldest went
}

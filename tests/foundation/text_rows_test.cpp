/*
 * Checks how wrapLine() splits a line into rows no wider than a given width, and how rowAt() finds
 * the row for a text position. wrapLine() measures text only through the function it is given, so
 * the simple font below makes every width countable by hand. Rows are byte ranges into the text,
 * and the helper turns them back into strings for comparison.
 */
#include "foundation/text_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A monospaced font: one unit a character (a UTF-8 sequence), four a tab,
// three for a wide 'W'.
float advance(const char *begin, const char *end) {
    float width = 0.0f;
    for (const char *p = begin; p < end; ++p) {
        // Continuation bytes of a UTF-8 sequence add nothing, so a whole sequence costs one unit,
        // counted at its first byte.
        if ((static_cast<unsigned char>(*p) & 0xC0) == 0x80) continue;
        width += *p == '\t' ? 4.0f : *p == 'W' ? 3.0f : 1.0f;
    }
    return width;
}

std::vector<std::string> rowsOf(const std::string &line, float width) {
    std::vector<TextRow> rows;
    wrapLine(line, 0, line.size(), width, advance, rows);
    std::vector<std::string> texts;
    for (const TextRow &row : rows)
        texts.push_back(line.substr(row.begin, row.end - row.begin));
    return texts;
}

// Counts the bytes that are not continuation bytes, which gives the number of UTF-8 sequences.
int characters(const std::string &text) {
    int count = 0;
    for (char ch : text)
        count += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return count;
}

bool blank(char ch) {
    return ch == ' ' || ch == '\t';
}

} // namespace

TEST(TextRows, LinesBreakAtBlankSpaceAndInsideWordsOnlyWhenTheyMust) {
    struct Case {
        const char *what;
        std::string line;
        float width;
        std::vector<std::string> rows;
    };
    // In "i aW" at width 3, "i a" fits and the W does not, so the row falls back to the break
    // after "i ". Then "aW" measures 4 and has to be split as well. In "   abcdef" the break after
    // the leading blanks is not used, since it would leave a row with nothing but blanks.
    const Case cases[] = {
        {"an empty line is one row", "", 5, {""}},
        {"an exact fit stays one row", "abcde", 5, {"abcde"}},
        {"one character more breaks the word", "abcdef", 5, {"abcde", "f"}},
        {"a break at a space", "hello world", 5, {"hello ", "world"}},
        {"words that fit together stay together", "ab cd ef", 5, {"ab cd ", "ef"}},
        {"a word wider than the row breaks where it must", "a verylongword", 5,
         {"a ", "veryl", "ongwo", "rd"}},
        {"blank space at a break hangs on its row", "abc    def", 5, {"abc    ", "def"}},
        {"trailing blank space never makes a row", "abcde        ", 5, {"abcde        "}},
        {"leading blank space is no break", "   abcdef", 5, {"   ab", "cdef"}},
        {"a tab is blank space as wide as the font says", "ab\tcd", 6, {"ab\t", "cd"}},
        {"UTF-8 sequences stay whole", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9", 3,
         {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9 ", "\xC3\xA9"}},
        {"a glyph wider than the row still takes one", "abc", 0.5f, {"a", "b", "c"}},
        {"a wide glyph that fits after neither the word nor the row's start", "i aW", 3,
         {"i ", "a", "W"}},
        {"a wide glyph that fits nowhere", "iW", 2, {"i", "W"}},
    };
    for (const Case &c : cases) {
        const std::vector<std::string> rows = rowsOf(c.line, c.width);
        EXPECT_EQ(rows, c.rows) << c.what;
        // Whatever the case: the rows are the line, none starts with the
        // space that broke it, and none is wider than the row but for its
        // hanging blanks or a single glyph.
        std::string joined;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            joined += rows[i];
            // The first row is exempt, because blanks that lead the line stay on it.
            if (i > 0) {
                EXPECT_FALSE(blank(rows[i][0])) << c.what;
            }
            // Blanks at a row's end may hang over the edge, so they are removed before measuring:
            // "abc    " is 7 wide, but its ink is 3 and fits in 5.
            std::string inked = rows[i];
            while (!inked.empty() && blank(inked.back()))
                inked.pop_back();
            const float width = advance(inked.data(), inked.data() + inked.size());
            // The second condition lets a lone W, 3 wide, stand in a row of width 2.
            EXPECT_TRUE(width <= c.width || characters(inked) == 1) << c.what;
        }
        EXPECT_EQ(joined, c.line) << c.what;
    }
}

TEST(TextRows, ANarrowerWidthGivesMoreRowsOfTheSameText) {
    const std::string line = "the quick brown fox jumps over the lazy dog";
    // Starting from zero, the first width must give at least one row, and every narrower one must
    // give strictly more.
    std::size_t previous = 0;
    for (float width : {60.0f, 20.0f, 10.0f, 5.0f, 3.0f}) {
        const std::size_t rows = rowsOf(line, width).size();
        EXPECT_GT(rows, previous) << width;
        previous = rows;
    }
    EXPECT_EQ(rowsOf(line, 60).size(), 1u);
    // "jumps over" is exactly ten wide; the blank after it hangs and does not push "over" to the
    // next row.
    EXPECT_EQ(rowsOf(line, 10),
              (std::vector<std::string>{"the quick ", "brown fox ", "jumps over ", "the lazy ", "dog"}));
}

TEST(TextRows, ACaretShowsOnTheRowThatBeginsAtOrBeforeIt) {
    // Two lines of a text, the first wrapped: "hello " "world" and "ok".
    const std::string text = "hello world\nok";
    std::vector<TextRow> rows;
    // wrapLine() adds to the rows already there, and its offsets count from the start of the whole
    // text. The newline at 11 belongs to neither range.
    wrapLine(text, 0, 11, 5, advance, rows);
    wrapLine(text, 12, 14, 5, advance, rows);
    ASSERT_EQ(rows.size(), 3u);
    const struct {
        std::size_t at;
        int row;
    } cases[] = {{0, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {14, 2}, {99, 2}};
    // Position 6 begins "world" and so shows on row 1, while 5, the blank before it, stays on row
    // 0. Position 11, the end of the first line, is still row 1, and 99 falls to the last row.
    for (const auto &c : cases)
        EXPECT_EQ(rowAt(rows, c.at), c.row) << c.at;
    // With no rows at all the answer is still 0, so a caller must check for an empty list before
    // using it as an index.
    EXPECT_EQ(rowAt({}, 3), 0);
}

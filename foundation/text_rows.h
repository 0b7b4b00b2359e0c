#pragma once

// A line of text cut into rows no wider than a width, as a text control shows
// it. A row breaks at blank space (spaces and tabs) where it can, and inside a
// word only where the word alone is wider than a row. The blank space at a
// break hangs at the end of its row instead of starting the next one, so a
// row never starts with the space that broke it. Widths come from the caller
// (the glyph advances of its font); this knows no font.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The width of the text [begin, end), in the unit of the row width.
using TextWidth = std::function<float(const char *begin, const char *end)>;

// Byte range of one row in the text; the blank space hanging at a break is
// part of it.
struct TextRow {
    std::size_t begin;
    std::size_t end;
};

// Appends the rows of the line [begin, end) of text (no line end inside) to
// rows: one row where the line fits (an empty line too), and always at least
// one character a row, however narrow the width. Characters are whole UTF-8
// sequences.
void wrapLine(const std::string &text, std::size_t begin, std::size_t end, float width,
              const TextWidth &measure, std::vector<TextRow> &rows);

// The row that shows a caret at byte offset at: the last row that begins at
// or before it (rows in text order; none: 0).
int rowAt(const std::vector<TextRow> &rows, std::size_t at);

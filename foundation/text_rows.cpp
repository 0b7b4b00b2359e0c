#include "foundation/text_rows.h"

#include <algorithm>

namespace {

bool blank(char ch) {
    return ch == ' ' || ch == '\t';
}

std::size_t nextCharacter(const std::string &text, std::size_t at, std::size_t end) {
    ++at;
    while (at < end && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}

} // namespace

void wrapLine(const std::string &text, std::size_t begin, std::size_t end, float width,
              const TextWidth &measure, std::vector<TextRow> &rows) {
    const char *base = text.data();
    // Most lines fit: one measure of the whole line.
    if (begin >= end || measure(base + begin, base + end) <= width) {
        rows.push_back({begin, end});
        return;
    }
    std::size_t rowStart = begin;
    // Where the row may break: the start of the last word after blank space
    // with something before it in the row; rowStart while there is none.
    std::size_t wordStart = begin;
    float x = 0.0f, xAtWord = 0.0f;
    bool afterBlank = false, inked = false;
    for (std::size_t at = begin; at < end;) {
        const std::size_t next = nextCharacter(text, at, end);
        const float advance = measure(base + at, base + next);
        if (blank(text[at])) {
            afterBlank = true; // hangs past the edge rather than break the row
        } else {
            if (afterBlank && inked) {
                wordStart = at;
                xAtWord = x;
            }
            afterBlank = false;
            while (x + advance > width && at > rowStart) {
                if (wordStart > rowStart) {
                    rows.push_back({rowStart, wordStart});
                    rowStart = wordStart;
                    x -= xAtWord;
                } else {
                    rows.push_back({rowStart, at});
                    rowStart = wordStart = at;
                    x = 0.0f;
                }
            }
            inked = true;
        }
        x += advance;
        at = next;
    }
    rows.push_back({rowStart, end});
}

int rowAt(const std::vector<TextRow> &rows, std::size_t at) {
    const auto after = std::upper_bound(rows.begin(), rows.end(), at,
                                        [](std::size_t offset, const TextRow &row) {
                                            return offset < row.begin;
                                        });
    return after == rows.begin() ? 0 : static_cast<int>(after - rows.begin()) - 1;
}

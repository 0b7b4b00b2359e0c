/*
 * Cuts a line into tokens inside a private heap copy. setString installs the copy, and each call
 * to next moves the start/end window one token on. getRest reads from start without moving
 * anything, so it returns the last token again with all that follows.
 */
#include "foundation/tokenizer.h"

#include <cstdlib>
#include <cstring>

bool isWhiteSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

std::vector<std::string> whiteSpaceWords(const std::string &text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (!isWhiteSpace(c)) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

bool isNumeric(char c) {
    signed char s = static_cast<signed char>(c);
    return s >= '0' && s <= '9';
}

bool isAlphabetical(char c) {
    signed char s = static_cast<signed char>(c);
    return (s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z') || s == '_';
}

Tokenizer::~Tokenizer() { std::free(str); }

bool Tokenizer::setString(const char *text) {
    // The old copy goes first, so text must not point into str.
    std::free(str);
    str = nullptr;
    length = 0;
    start = 0;
    reset();
    if (!text)
        text = "";
    std::size_t n = std::strlen(text);
    // Keeps length below UINT32_MAX, so start + 1 cannot wrap at the end of the text.
    if (n >= UINT32_MAX)
        return false;
    str = static_cast<char *>(std::malloc(n + 1));
    if (!str)
        return false;
    std::memcpy(str, text, n + 1);
    length = static_cast<std::uint32_t>(n);
    return true;
}

namespace {

void copyBounded(char *dst, std::uint32_t dstSize, const char *src, std::uint32_t n) {
    if (dstSize == 0)
        return;
    // Leaves room for the zero: with dstSize 4, a six-character token gives three characters and
    // dst[3] = 0.
    if (n > dstSize - 1)
        n = dstSize - 1;
    std::memcpy(dst, src, n);
    dst[n] = 0;
}

} // namespace

bool Tokenizer::next(char *dst, std::uint32_t dstSize, CharacterClass isAlpha) {
    start = end;
    while (start < length && isWhiteSpace(str[start]))
        start++;
    // Set before the end test: a failed call leaves start at or past length, so getRest fails too.
    end = start + 1;
    if (start >= length)
        return false;
    char c = str[start];
    // Digits are tested first: "3d" reads as 3 then d, but "d3" is one word.
    if (isNumeric(c)) {
        while (end < length && (isNumeric(str[end]) || str[end] == '.'))
            end++;
    } else if (isAlpha && isAlpha(c)) {
        while (end < length && (isAlpha(str[end]) || isNumeric(str[end])))
            end++;
    }
    if (dst)
        copyBounded(dst, dstSize, str + start, end - start);
    return true;
}

bool Tokenizer::next(char *dst, CharacterClass isAlpha) {
    return next(dst, UINT32_MAX, isAlpha);
}

bool Tokenizer::getRest(char *dst, std::uint32_t dstSize) {
    if (start >= length)
        return false;
    if (dst)
        copyBounded(dst, dstSize, str + start, length - start);
    return true;
}

bool Tokenizer::getRest(char *dst) { return getRest(dst, UINT32_MAX); }

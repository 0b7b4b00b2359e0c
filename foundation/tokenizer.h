#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Character classes; each byte is taken as a signed char, so bytes from 0x80
// up belong to none of them.
bool isWhiteSpace(char c);   // tab, line feed, carriage return, space
bool isNumeric(char c);      // '0'..'9'
bool isAlphabetical(char c); // 'a'..'z', 'A'..'Z', '_'

typedef bool (*CharacterClass)(char c);

// The words of text, split at white space.
std::vector<std::string> whiteSpaceWords(const std::string &text);

// Splits a line into words, numbers (digits and full stops, never a sign) and
// single-character tokens. "setpos 1.5,-2,3" reads as setpos, 1.5, ',', '-',
// 2, ',', 3.
class Tokenizer {
public:
    char *str;            // own zero-terminated copy; null before setString
    std::uint32_t length; // characters in str
    std::uint32_t start;  // first character of the last token read
    std::uint32_t end;    // just past the last token; the next search starts here

    Tokenizer() : str(nullptr), length(0), start(0), end(0) {}
    ~Tokenizer();
    Tokenizer(const Tokenizer &) = delete;
    Tokenizer &operator=(const Tokenizer &) = delete;

    // Copies text (null reads as empty) and rewinds. False when the copy
    // cannot be allocated; the tokenizer is then empty.
    bool setString(const char *text);
    void reset() { end = 0; }

    // Reads the next token into dst (zero-terminated) or just skips it when dst
    // is null. isAlpha starts and continues a word. False when none is left.
    // This form trusts dst to hold the token: it may be as long as the line.
    bool next(char *dst, CharacterClass isAlpha = isAlphabetical);
    // Bounded form for fixed buffers: copies at most dstSize - 1 characters.
    // The whole token is still consumed; end - start > dstSize - 1 tells a
    // cut token.
    bool next(char *dst, std::uint32_t dstSize, CharacterClass isAlpha = isAlphabetical);

    // Copies the text from the start of the last token read to the end of the
    // line; false when there is none. The unbounded form needs room for the line.
    bool getRest(char *dst);
    bool getRest(char *dst, std::uint32_t dstSize);
};

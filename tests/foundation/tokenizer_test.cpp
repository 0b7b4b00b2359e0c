/*
 * Checks the character classes, the Tokenizer built on them and the simpler whiteSpaceWords(). A
 * Tokenizer is given a line by setString(); each next() then moves its start and end to the
 * following token and copies it out, and getRest() copies from the start of the current token to
 * the end of the line. The tests therefore depend on the order of these calls.
 */
#include "foundation/tokenizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> tokensOf(const char *line) {
    Tokenizer t;
    t.setString(line);
    std::vector<std::string> tokens;
    char token[256];
    // The word class is passed on every call, so a caller can change it between tokens.
    while (t.next(token, sizeof token, isAlphabetical))
        tokens.push_back(token);
    return tokens;
}

// The vertical tab and form feed are not white space here, though C's isspace() accepts them, and
// the underscore counts as a letter.
TEST(CharacterClasses, Members) {
    struct Case {
        char c;
        bool white, numeric, alpha;
    } cases[] = {
        {'\t', true, false, false}, {'\n', true, false, false}, {'\r', true, false, false},
        {' ', true, false, false},  {'\v', false, false, false}, {'\f', false, false, false},
        {'0', false, true, false},  {'9', false, true, false},  {'a', false, false, true},
        {'z', false, false, true},  {'A', false, false, true},  {'Z', false, false, true},
        {'_', false, false, true},  {'-', false, false, false}, {'.', false, false, false},
        {'@', false, false, false}, {'[', false, false, false}, {'`', false, false, false},
        {'{', false, false, false}, {'\0', false, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isWhiteSpace(c.c), c.white) << int(c.c);
        EXPECT_EQ(isNumeric(c.c), c.numeric) << int(c.c);
        EXPECT_EQ(isAlphabetical(c.c), c.alpha) << int(c.c);
    }
    for (int b = 0x80; b <= 0xFF; b++) {
        // Where char is signed these bytes become negative, and they must still fall in none of
        // the classes.
        char c = static_cast<char>(b);
        EXPECT_FALSE(isWhiteSpace(c) || isNumeric(c) || isAlphabetical(c)) << b;
    }
}

// A number starts with a digit and goes on through digits and points, so "1.2.3" is one token
// while "-.5" gives three. A word may contain digits after its start, but "3abc" splits where the
// number ends. Any other character that is not white space is a token by itself.
TEST(Tokenizer, LinesToTokens) {
    using Tokens = std::vector<std::string>;
    struct Case {
        const char *line;
        Tokens tokens;
    } cases[] = {
        {"setpos 1.5,-2,3", {"setpos", "1.5", ",", "-", "2", ",", "3"}},
        {"", {}},
        {" \t\r\n ", {}},
        {"_abc1 x", {"_abc1", "x"}},
        {"3abc", {"3", "abc"}},
        {"1.2.3", {"1.2.3"}},
        {"a\tb", {"a", "b"}},
        {"a\vb", {"a", "\v", "b"}},
        {"\"quoted\"", {"\"", "quoted", "\""}},
        {"x=-.5", {"x", "=", "-", ".", "5"}},
        {"caf\xe9!", {"caf", "\xe9", "!"}},
        {"  trailing  ", {"trailing"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tokensOf(c.line), c.tokens) << '"' << c.line << '"';
}

TEST(Tokenizer, SetCommandTakesTheRestOfTheLine) {
    Tokenizer t;
    t.setString("set  Name   value with  inner spaces");
    char command[256], name[256], rest[256];
    ASSERT_TRUE(t.next(command, sizeof command, isAlphabetical));
    ASSERT_TRUE(t.next(name, sizeof name, isAlphabetical));
    // A null buffer moves on to the next token without copying it. The rest then starts at
    // "value"; without this step it would start at "Name".
    ASSERT_TRUE(t.next(nullptr, isAlphabetical));
    ASSERT_TRUE(t.getRest(rest, sizeof rest));
    EXPECT_STREQ(command, "set");
    EXPECT_STREQ(name, "Name");
    EXPECT_STREQ(rest, "value with  inner spaces");
}

TEST(Tokenizer, NoTokenMeansNoRest) {
    for (const char *line : {"", "   \t"}) {
        Tokenizer t;
        t.setString(line);
        // A failed read must leave the caller's buffer alone, and this text would show any write.
        char token[16] = "unchanged";
        EXPECT_FALSE(t.next(token));
        EXPECT_FALSE(t.getRest(token));
        EXPECT_FALSE(t.next(token)); // and it keeps answering so
        EXPECT_STREQ(token, "unchanged");
    }
    // A tokenizer that was never given a string answers like one at the end of its line.
    Tokenizer unset;
    char token[16];
    EXPECT_FALSE(unset.next(token));
    EXPECT_FALSE(unset.getRest(token));
}

TEST(Tokenizer, ResetAndSetStringStartOver) {
    Tokenizer t;
    t.setString("one two");
    char token[16];
    ASSERT_TRUE(t.next(token));
    ASSERT_TRUE(t.next(token));
    EXPECT_STREQ(token, "two");
    EXPECT_EQ(t.start, 4u);
    // The end is one past the last character: "two" covers offsets 4 to 6.
    EXPECT_EQ(t.end, 7u);
    // Goes back to the start of the same string, with no need to set it again.
    t.reset();
    ASSERT_TRUE(t.next(token));
    EXPECT_STREQ(token, "one");
    t.setString("three");
    EXPECT_EQ(t.length, 5u);
    ASSERT_TRUE(t.next(token));
    EXPECT_STREQ(token, "three");
}

TEST(Tokenizer, BoundedReadsCutLongTokensButConsumeThemWhole) {
    std::string word(300, 'w');
    std::string line = word + " next";
    Tokenizer t;
    t.setString(line.c_str());
    char token[256];
    // Filled with a visible character, so that a missing terminator cannot be hidden by a zero
    // that was there before.
    std::memset(token, 'X', sizeof token);
    ASSERT_TRUE(t.next(token, sizeof token, isAlphabetical));
    EXPECT_EQ(std::string(token), std::string(255, 'w'));
    // start and end describe the token in the line, all 300 characters, not the 255 that were
    // copied. A caller can detect a cut this way.
    EXPECT_GT(t.end - t.start, sizeof token - 1);
    char rest[8];
    ASSERT_TRUE(t.getRest(rest, sizeof rest));
    // Reading the rest is bounded too: seven characters and the terminator. It does not move the
    // tokenizer on.
    EXPECT_STREQ(rest, "wwwwwww");
    ASSERT_TRUE(t.next(token, sizeof token, isAlphabetical));
    // The 45 characters that did not fit are skipped with their token and do not come back as
    // another one.
    EXPECT_STREQ(token, "next");
}

TEST(Tokenizer, CustomWordClass) {
    Tokenizer t;
    t.setString("a-b c");
    char token[16];
    // With the dash in the word class "a-b" is one token; with isAlphabetical alone it would be
    // three.
    auto wordWithDash = [](char c) { return isAlphabetical(c) || c == '-'; };
    ASSERT_TRUE(t.next(token, wordWithDash));
    EXPECT_STREQ(token, "a-b");
}

// Words split at any white space, none kept empty: the console's arguments.
TEST(WhiteSpaceWords, SplitAtEveryBlankAndKeepNoEmptyWord) {
    // Only white space separates here, so punctuation stays inside a word and "a-b,c" is one word.
    const struct {
        const char *text;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {" \t\r\n", {}},
        {"pass lighting off", {"pass", "lighting", "off"}},
        {"  fog\t0.5  1 \r\n", {"fog", "0.5", "1"}},
        {"a-b,c", {"a-b,c"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(whiteSpaceWords(c.text), c.words) << "'" << c.text << "'";
}

} // namespace

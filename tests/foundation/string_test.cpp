/*
 * Checks the String class: how it builds, copies, grows, assigns, appends, replaces, trims and
 * joins text. Most tests change a string and hand it to one helper, which compares text, length
 * and spare room together. The capacities expected throughout follow from the rule tested on
 * growCapacity(): double at least once, then until the need is met.
 */
#include "foundation/string.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Every string must keep its buffer terminated at length with room to spare.
void expectText(const String &s, const char *text) {
    EXPECT_STREQ(s.str, text);
    EXPECT_EQ(s.length, std::strlen(text));
    // The extra one is the terminator, which length does not count.
    EXPECT_GE(s.capacity, s.length + 1);
}

TEST(String, Construction) {
    String s;
    expectText(s, "");
    EXPECT_EQ(s.capacity, 32u);

    String reserved(200);
    expectText(reserved, "");
    EXPECT_EQ(reserved.capacity, 200u);

    // A capacity of zero is raised to one, because even an empty string stores its terminator.
    String atLeastOne(0u);
    expectText(atLeastOne, "");
    EXPECT_EQ(atLeastOne.capacity, 1u);

    String fromText("hello");
    expectText(fromText, "hello");
}

TEST(String, CopyHasSameLengthAndCapacityAndOwnBuffer) {
    String a(100);
    a.assign("abc");
    String b(a);
    expectText(b, "abc");
    EXPECT_EQ(b.capacity, 100u);
    EXPECT_NE(b.str, a.str);
    // With a shared buffer this append would show up in a as well.
    b.append("def");
    expectText(a, "abc");
}

// A need that already fits still doubles: 32 for 1 gives 64. For 65 it goes 32, 64, 128. Doubling
// 0x80000000 would wrap to zero, so the largest value comes back. 0x60000000 can double once to
// 0xC0000000 but not again, so the need itself, 0xF0000000, is the answer.
TEST(String, GrowCapacityDoublesAtLeastOnce) {
    struct Case {
        std::uint32_t capacity, needed, expected;
    } cases[] = {
        {32, 32, 64},          {32, 1, 64},     {32, 65, 128},
        {32, 101, 128},        {1, 1000, 1024}, {0, 5, 8},
        // Near the top of the range it saturates instead of wrapping to zero.
        {0x80000000u, 1, UINT32_MAX},
        {0x60000000u, 0xF0000000u, 0xF0000000u},
    };
    for (const Case &c : cases)
        EXPECT_EQ(growCapacity(c.capacity, c.needed), c.expected)
            << c.capacity << " for " << c.needed;
}

// The buffer grows once the text and its terminator would fill it, not only when they would
// overflow it. 30 characters need 31 of 32 and stay; 31 need all 32 and move to 64. 63 need 64,
// which one doubling supplies exactly.
TEST(String, AssignGrowsWhenTheTextWouldFillTheBuffer) {
    struct Case {
        std::uint32_t n, capacity;
    } cases[] = {{0, 32}, {30, 32}, {31, 64}, {63, 64}, {64, 128}, {100, 128}};
    for (const Case &c : cases) {
        std::string text(c.n, 'x');
        String s;
        s.assign(text.c_str());
        expectText(s, text.c_str());
        EXPECT_EQ(s.capacity, c.capacity) << c.n << " characters";
    }
}

TEST(String, AssignTakesAPrefixAndReplacesOldContent) {
    String s;
    // These 32 characters leave a longer text behind, so the three-character prefix below must
    // write its own terminator.
    s.assign("a long enough text to start with");
    s.assign("abcdef", 3);
    expectText(s, "abc");
    s.assign("");
    expectText(s, "");
    String other("other");
    s = other;
    expectText(s, "other");
    s = "plain";
    expectText(s, "plain");
}

TEST(String, AssignStopsAtTheTerminatorOfAShortText) {
    String s;
    // The count is an upper limit: reading ends at the terminator after "ab", far short of 1000.
    s.assign("ab", 1000);
    expectText(s, "ab");
    // A null text counts as an empty one.
    s.assign(nullptr);
    expectText(s, "");
}

TEST(String, AppendGrowsByTheSameRule) {
    String keeps;
    keeps.append(std::string(30, 'y').c_str());
    EXPECT_EQ(keeps.capacity, 32u);
    String grows;
    grows.append(std::string(31, 'y').c_str());
    EXPECT_EQ(grows.capacity, 64u);

    String s("abc");
    s.append("defgh", 2);
    s.append(String("!"));
    expectText(s, "abcde!");
    std::string expected = "abcde!";
    // The length goes from 6 to 106, which takes the buffer past both 32 and 64, so old text must
    // survive each move.
    for (int i = 0; i < 10; i++) {
        s.append("0123456789");
        expected += "0123456789";
    }
    expectText(s, expected.c_str());
}

TEST(String, OwnTextCanBeAssignedAndAppended) {
    String s("0123456789");
    // Source and destination overlap here: the last six characters move down by four within one
    // buffer.
    s.assign(s.str + 4);
    expectText(s, "456789");

    const String &alias = s;
    // An assignment that emptied or released its buffer before reading would lose the text here.
    s = alias; // self-assignment
    expectText(s, "456789");

    // Growing while reading from the buffer that is being replaced.
    std::string full(63, 'q');
    // The closing "!" makes a lost or shifted last character visible among the equal ones.
    full += "!";
    String g;
    g.assign(full.c_str() + 1); // 63 characters fill a 64-byte buffer exactly
    ASSERT_EQ(g.capacity, 64u);
    // 63 characters and the terminator fill all 64 bytes, so this grows to 128 while the source is
    // still the old buffer. That buffer must live until the copy is done.
    g.assign(g.str, g.length);
    expectText(g, full.c_str() + 1);
    EXPECT_EQ(g.capacity, 128u);

    String a(8);
    a.assign("abcd");
    // Eight characters and a terminator do not fit in 8 bytes, so the string grows while it is its
    // own source.
    a.append(a);
    expectText(a, "abcdabcd");
    // The source is the string's own tail, "cd". The first new character lands on the terminator
    // that ends this source, so its length has to be known before copying.
    a.append(a.str + 6);
    expectText(a, "abcdabcdcd");
}

// The search runs from left to right and goes on after each match, so "aaa" holds "aa" once and
// leaves one "a". Inserted text is not searched again; otherwise "." replaced by "..." would never
// finish.
TEST(String, ReplaceTable) {
    struct Case {
        const char *text, *find, *replacement, *expected;
        std::uint32_t count;
    } cases[] = {
        {"a b ", " ", "\r\n", "a\r\nb\r\n", 2},
        {"aaa", "aa", "b", "ba", 1},
        {"abc", "x", "yy", "abc", 0},
        {"ab", "abc", "", "ab", 0},
        {"abcabc", "abc", "", "", 2},
        {"GL_ARB_a GL_ARB_b GL_EXT_c", " ", "\r\n", "GL_ARB_a\r\nGL_ARB_b\r\nGL_EXT_c", 2},
        {"xyzxy", "xy", "XY", "XYzXY", 2},
        {"tail.", ".", "...", "tail...", 1},
    };
    for (const Case &c : cases) {
        String s(c.text);
        EXPECT_EQ(s.replace(c.find, c.replacement), c.count) << c.text;
        expectText(s, c.expected);
    }
}

TEST(String, ReplaceKeepsCapacityUnlessItLengthens) {
    String same("aaaa");
    EXPECT_EQ(same.replace("a", "b"), 4u);
    EXPECT_EQ(same.capacity, 32u);
    String shorter("a--b--c");
    EXPECT_EQ(shorter.replace("--", "-"), 2u);
    EXPECT_EQ(shorter.capacity, 32u);
    expectText(shorter, "a-b-c");

    // Without a match nothing is lengthened, however long the replacement is.
    String none("abc");
    EXPECT_EQ(none.replace("q", "long replacement"), 0u);
    EXPECT_EQ(none.capacity, 32u);

    String longer("a b");
    EXPECT_EQ(longer.replace(" ", "\r\n"), 1u);
    // The result has only four characters and would fit in 32, but a lengthening replacement goes
    // through the growth rule, which doubles at least once.
    EXPECT_EQ(longer.capacity, 64u);
}

// An empty text would match at every position, so replace() changes nothing and reports zero.
TEST(String, ReplaceRefusesAnEmptySearch) {
    String s("abc");
    EXPECT_EQ(s.replace("", "x"), 0u);
    expectText(s, "abc");
}

// Only the right end is trimmed: "\tx\t" keeps its first tab. A text made wholly of set characters
// must stop at length zero.
TEST(String, TrimRightWithTheConsoleSet) {
    const char *set = " \r\n\t";
    struct Case {
        const char *text, *expected;
    } cases[] = {
        {"help \r\n", "help"}, {" \r\n\t ", ""}, {"", ""}, {"a b", "a b"}, {"\tx\t", "\tx"},
    };
    for (const Case &c : cases) {
        String s(c.text);
        s.trimRight(set);
        expectText(s, c.expected);
    }
}

TEST(String, ContainsChar) {
    EXPECT_TRUE(containsChar("abc", 'a'));
    EXPECT_TRUE(containsChar("abc", 'c'));
    EXPECT_FALSE(containsChar("abc", 'd'));
    // The terminator is not one of the text's characters, unlike with strchr, which would find it.
    EXPECT_FALSE(containsChar("abc", '\0'));
    EXPECT_FALSE(containsChar("", 'a'));
    EXPECT_FALSE(containsChar(nullptr, 'a'));
}

TEST(String, ConcatenationLeavesOperandsAlone) {
    String s("3 errors");
    String r = "Errors:\n" + s;
    expectText(r, "Errors:\n3 errors");
    expectText(s, "3 errors");

    String t = s + ", more";
    expectText(t, "3 errors, more");
    String u = s + String(" and ") + t;
    expectText(u, "3 errors and 3 errors, more");
    expectText(t, "3 errors, more");

    // The temporary starts at both lengths plus one, then append grows it.
    String a("ab"), b("cde");
    // 2 + 3 + 1 gives 6 bytes, and the joined text needs all 6, so the buffer counts as full and
    // doubles to 12.
    EXPECT_EQ((a + b).capacity, 12u);
    expectText(String() + String(), "");
}

} // namespace

/*
 * Checks format(), which appends printf-like output to a String, by comparing the text and the
 * stored length with literals or with what snprintf gives. The cases go from single conversions
 * and odd sequences to output that has to outgrow the string's buffer.
 */
#include "foundation/string.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Formats are held in variables so that the compiler's printf checks do not
// object to the sequences this formatter deliberately treats differently.
struct IntCase {
    const char *fmt;
    int value;
    const char *expected;
};

TEST(Format, IntegerSequencesAndOddities) {
    const IntCase cases[] = {
        {"%d", 42, "42"},
        {"%d", -7, "-7"},
        {"%d", INT_MIN, "-2147483648"},
        {"%d%%", 5, "5%"},
        {"fps %d", 60, "fps 60"},
        {"%q", 5, ""},      // unknown: both characters vanish, no argument taken
        {"a%qb%d", 9, "ab9"},
        {"%5d", 3, "d"},    // no widths: '%5' vanishes and 'd' stays as text
        {"50%", 1, "50"},   // trailing '%' dropped
        {"%%%d", 1, "%1"},
        {"no conversions", 0, "no conversions"},
    };
    for (const IntCase &c : cases) {
        String out;
        format(out, c.fmt, c.value);
        EXPECT_STREQ(out.str, c.expected) << c.fmt;
        // EXPECT_STREQ stops at the first terminator, so only this line notices a length that
        // disagrees with the text.
        EXPECT_EQ(out.length, std::strlen(c.expected));
    }
}

TEST(Format, Hexadecimal) {
    String out;
    format(out, "Unknown error: 0x%X", 0xBEEFu);
    EXPECT_STREQ(out.str, "Unknown error: 0xBEEF");
    // Emptied by hand, because format() would add to the first result.
    out.assign("");
    format(out, "%x/%X", 255u, 0xFFFFFFFFu);
    EXPECT_STREQ(out.str, "ff/FFFFFFFF");
}

TEST(Format, FloatsAndTexts) {
    String out;
    format(out, "(%f, %f, %f)", 1.5, -2.0, 0.125);
    EXPECT_STREQ(out.str, "(1.500000, -2.000000, 0.125000)");
    out.assign("");
    format(out, "[%s|%s]", "abc", "");
    EXPECT_STREQ(out.str, "[abc|]");
}

TEST(Format, AppendsWithoutClearing) {
    String out("Errors:\n");
    format(out, "%s %d", "code", 3);
    EXPECT_STREQ(out.str, "Errors:\ncode 3");
}

TEST(Format, HugeNumbersAreKeptWhole) {
    // -DBL_MAX takes a sign, 309 digits, a point and six decimals, 317 characters, so 512 hold it.
    char expected[512];
    int n = std::snprintf(expected, sizeof expected, "%f", -DBL_MAX);
    ASSERT_GT(n, 300);
    String out("v=");
    format(out, "%f;", -DBL_MAX);
    // The three extra characters are "v=" and ";".
    EXPECT_EQ(out.length, static_cast<unsigned>(n) + 3);
    EXPECT_EQ(std::strncmp(out.str + 2, expected, n), 0);
    EXPECT_EQ(out.str[out.length - 1], ';');
}

TEST(Format, LongOutputGrowsTheString) {
    String out;
    for (int i = 0; i < 1000; i++)
        format(out, "%d,", i % 10);
    EXPECT_EQ(out.length, 2000u);
    // The 1000 passes write two characters each, so offset 1990 is where pass 995 wrote its "5,".
    EXPECT_EQ(std::strncmp(out.str + 1990, "5,6,7,8,9,", 10), 0);
    EXPECT_GE(out.capacity, out.length + 1);
}

} // namespace

/*
 * Checks how a list of display modes is sorted, trimmed and searched, using made-up modes instead
 * of a real display. Tests build a list from plain width, height, depth and rate values, run an
 * operation on it, and turn the entries back into the same plain values to compare them in order.
 * The search tests also pin down the distance between a mode and a request, including requests
 * large enough to overflow 32 bits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/display_mode_list.h"

namespace {

struct Mode {
    int w, h, bits, hz;
};

// Each record carries its place in the input as its fifth value, so the order of `modes` is the
// order of enumeration.
DisplayModeList makeList(const std::vector<Mode> &modes) {
    std::vector<platform::DisplayModeRecord> records;
    for (size_t i = 0; i < modes.size(); i++)
        records.push_back(platform::DisplayModeRecord{modes[i].w, modes[i].h, modes[i].bits,
                                                      modes[i].hz, static_cast<int>(i), 0});
    return DisplayModeList(records.data(), static_cast<int>(records.size()));
}

void trim(DisplayModeList &list) {
    // The arguments are the lowest width, height and depth, then the highest of each, then the
    // lowest and highest rate. Only the lower bounds of 640, 480 and 32 bits exclude anything
    // here.
    list.KeepRange(640, 480, 32, 2147483647, 2147483647, 2147483647, 0, 2147483647);
    // Runs after the range filter, so that a 16-bit or undersized mode is gone before the rates
    // are compared.
    list.KeepNearestRefresh(85);
}

// Leaves out recordIndex, so comparisons see just the mode values and their order.
std::vector<Mode> entries(const DisplayModeList &list) {
    std::vector<Mode> out;
    for (int i = 0; i < list.getCount(); i++) {
        const DisplayModeEntry &e = list.getEntry(i);
        out.push_back(Mode{e.width, e.height, e.bitsPerPixel, e.refreshRate});
    }
    return out;
}

bool operator==(const Mode &a, const Mode &b) {
    return a.w == b.w && a.h == b.h && a.bits == b.bits && a.hz == b.hz;
}

} // namespace

TEST(DisplayModeList, SortedByPixelCountStably) {
    DisplayModeList list = makeList({{1024, 768, 32, 60},
                                     {640, 480, 32, 60},
                                     {768, 1024, 16, 60}, // same pixel count as 1024 x 768
                                     {800, 600, 32, 60}});
    const std::vector<Mode> want = {
        {640, 480, 32, 60}, {800, 600, 32, 60}, {1024, 768, 32, 60}, {768, 1024, 16, 60}};
    EXPECT_EQ(entries(list), want);
    // Each entry still points at its own record.
    for (int i = 0; i < list.getCount(); i++) {
        const DisplayModeEntry &e = list.getEntry(i);
        // Looked up through recordIndex and not through i, since sorting can put an entry at
        // another position than its record.
        EXPECT_EQ(list.records[static_cast<std::uint32_t>(e.recordIndex)].width, e.width);
        EXPECT_EQ(list.records[static_cast<std::uint32_t>(e.recordIndex)].height, e.height);
    }
}

TEST(DisplayModeList, TrimKeepsTheRateNearest85PerResolution) {
    DisplayModeList list = makeList({{640, 480, 32, 60},
                                     {640, 480, 32, 75},
                                     {640, 480, 32, 85},
                                     {800, 600, 32, 56},
                                     {800, 600, 32, 72},
                                     {800, 600, 32, 100}});
    trim(list);
    // For 800 x 600 the rates 56, 72 and 100 are 29, 13 and 15 away from 85, so 72 stays.
    const std::vector<Mode> want = {{640, 480, 32, 85}, {800, 600, 32, 72}};
    EXPECT_EQ(entries(list), want);
    EXPECT_EQ(list.records.count, 6u); // records are never removed
}

TEST(DisplayModeList, TrimEdgeCases) {
    struct Case {
        const char *what;
        std::vector<Mode> in, out;
    } cases[] = {
        {"equally near: first enumerated wins",
         {{1024, 768, 32, 90}, {1024, 768, 32, 80}},
         {{1024, 768, 32, 90}}},
        {"16-bit only: nothing remains", {{640, 480, 16, 60}, {800, 600, 16, 85}}, {}},
        {"one entry passes unchanged", {{1280, 1024, 32, 60}}, {{1280, 1024, 32, 60}}},
        {"too small is dropped", {{320, 240, 32, 85}, {640, 400, 32, 85}}, {}},
        {"two depths with the chosen rate both stay",
         {{800, 600, 32, 60}, {800, 600, 32, 85}, {800, 600, 32, 85}},
         {{800, 600, 32, 85}, {800, 600, 32, 85}}},
        {"empty list stays empty", {}, {}},
    };
    // In the tie case 90 and 80 are both 5 away from 85. A height of 400 fails the minimum of 480
    // although its width is enough. A mode listed twice at the chosen rate comes out twice, as
    // equal entries aren't merged.
    for (const Case &c : cases) {
        DisplayModeList list = makeList(c.in);
        trim(list);
        EXPECT_EQ(entries(list), c.out) << c.what;
    }
}

TEST(DisplayModeList, KeepRangeIsClosedOnBothEnds) {
    DisplayModeList list = makeList({{640, 480, 32, 60}, {800, 600, 32, 61}, {1024, 768, 32, 59}});
    // The first mode sits on the lower size and rate limits and the second on the upper ones, so
    // an exclusive comparison at either end would drop one.
    list.KeepRange(640, 480, 32, 800, 600, 32, 60, 61);
    const std::vector<Mode> want = {{640, 480, 32, 60}, {800, 600, 32, 61}};
    EXPECT_EQ(entries(list), want);
}

TEST(DisplayModeList, ClosestModeDistances) {
    DisplayModeList list = makeList({{1024, 768, 32, 75}, {1152, 864, 32, 85}});
    // 10 against 256 * 224: the refresh rate only breaks ties.
    EXPECT_EQ(list.FindClosestMode(1024, 768, 32, 85), 0);
    EXPECT_EQ(displayModeDistance(list.getEntry(0), 1024, 768, 32, 85), 10u);
    // The size part is 256 times the sum of both differences: 1152 - 1024 = 128 and 864 - 768 = 96
    // make 224. The rates are equal and add nothing.
    EXPECT_EQ(displayModeDistance(list.getEntry(1), 1024, 768, 32, 85), 256u * 224u);

    // Colour depth dominates the resolution.
    DisplayModeList depths = makeList({{640, 480, 32, 60}, {1600, 1200, 16, 60}});
    // The 32-bit mode is 960 + 720 = 1680 pixels off in size and still wins over an exact size at
    // 16 bits.
    EXPECT_EQ(depths.FindClosestMode(1600, 1200, 32, 60), 0);

    // Equal distances: the first entry wins.
    DisplayModeList ties = makeList({{800, 600, 32, 80}, {800, 600, 32, 90}});
    EXPECT_EQ(ties.FindClosestMode(800, 600, 32, 85), 0);
}

TEST(DisplayModeList, AbsurdRequestsDoNotWrapOntoASmallDistance) {
    // In 32 bits, 256 * 2^24 wraps to 0 and this request would look like an
    // exact 1024 x 768; it is far from every mode, nearest to the biggest.
    DisplayModeList list = makeList({{1024, 768, 32, 85}, {1920, 1080, 32, 85}});
    // The bigger mode is 896 closer in width and 312 further in height, so it is nearer by 584 in
    // all.
    EXPECT_EQ(list.FindClosestMode(1024 + (1 << 24), 768, 32, 85), 1);
    // The lowest int is spelled as a subtraction because 2147483648 doesn't fit an int literal.
    // Subtracting it from a depth of 32 overflows int, so the distance needs wider arithmetic.
    EXPECT_EQ(list.FindClosestMode(2147483647, 2147483647, -2147483647 - 1, 85), 1);
}

TEST(DisplayModeList, EmptyListAndBadIndexRefuse) {
    DisplayModeList list = makeList({});
    EXPECT_EQ(list.FindClosestMode(1024, 768, 32, 85), -1);
    EXPECT_FALSE(list.SetClosestMode(1024, 768, 32, 85));
    DisplayModeList one = makeList({{1024, 768, 32, 85}});
    // With one entry 0 is the only valid index, so these are the nearest misses on both sides.
    EXPECT_FALSE(one.SetMode(1));
    EXPECT_FALSE(one.SetMode(-1));
}

TEST(DisplayModeList, GrowsPastThirtyTwoModes) {
    std::vector<Mode> many;
    // Widths run down from 952 to 640 at one height, so the sort has to reverse the whole input.
    for (int i = 0; i < 40; i++)
        many.push_back(Mode{640 + 8 * (39 - i), 480, 32, 60});
    DisplayModeList list = makeList(many);
    // Stops the test on a wrong count, since the loop below reads entries up to 39.
    ASSERT_EQ(list.getCount(), 40);
    EXPECT_EQ(list.entries.capacity, 64u);
    for (int i = 1; i < 40; i++)
        EXPECT_LT(list.getEntry(i - 1).width, list.getEntry(i).width);
}

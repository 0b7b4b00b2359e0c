/*
 * Checks pulledOntoScreen() with a table of rectangles: one that shows enough of itself stays,
 * others are moved with their size kept, and one too large is cut to the screen.
 */
#include <gtest/gtest.h>

#include "ui/main_frame.h"

using platform::Rect;

// A stored rectangle on a 1280 x 1024 screen, and where the window goes.
struct PlacementCase {
    const char *what;
    Rect stored, placed;
};

TEST(StoredWindowRect, OffScreenIsPulledBackOntoTheScreen) {
    // The window 800 wide at 2000 ends flush right: 1280 - 800 = 480. The one 600 high at 900 goes
    // up to 1024 - 600 = 424.
    const PlacementCase cases[] = {
        {"on screen", {100, 50, 900, 650}, {100, 50, 900, 650}},
        {"mostly on screen, past the right edge", {800, 100, 1600, 700}, {800, 100, 1600, 700}},
        {"wholly right of the screen", {2000, 100, 2800, 700}, {480, 100, 1280, 700}},
        {"wholly above and left", {-5000, -5000, -4200, -4400}, {0, 0, 800, 600}},
        {"title bar above the top", {100, -30, 900, 570}, {100, 0, 900, 600}},
        {"mostly below the bottom", {100, 900, 900, 1500}, {100, 424, 900, 1024}},
        {"larger than the screen", {-100, -100, 3000, 2000}, {0, 0, 1280, 1024}},
    };
    for (const PlacementCase &c : cases) {
        const Rect r = pulledOntoScreen(c.stored, 1280, 1024);
        EXPECT_EQ(r.left, c.placed.left) << c.what;
        EXPECT_EQ(r.top, c.placed.top) << c.what;
        EXPECT_EQ(r.right, c.placed.right) << c.what;
        EXPECT_EQ(r.bottom, c.placed.bottom) << c.what;
    }
}

/*
 * Checks how dialogs behave as data: the state of their controls, the scale from dialog units to
 * pixels, the placing of a dialog in a room, and opening and ending. The control and lifetime
 * tests build a Dialog from one shared template, while scale and placing are tables of cases fed
 * to free functions. The lifetime tests also read a count of open dialogs that lies outside the
 * Dialog objects, so they end what they open and expect the count back at zero.
 */
#include "platform/dialog.h"

#include <gtest/gtest.h>
#include <thread>

#include "platform/thread.h"

using namespace platform;

namespace {

// The tests reach the combo box as 1004 and the trackbar as 1015, so these ids must stay in step
// with them. The group box has the id -1, which the last check of the control test relies on.
DialogTemplate controlsLike() {
    DialogTemplate t;
    t.caption = "Controls";
    t.cx = 229;
    t.cy = 230;
    t.items = {{DIALOG_DEFAULT_PUSH_BUTTON, IDOK, "OK", 172, 7, 50, 14},
               {DIALOG_PUSH_BUTTON, IDCANCEL, "Cancel", 172, 24, 50, 14},
               {DIALOG_GROUP_BOX, -1, "Basic controls", 7, 7, 142, 103},
               {DIALOG_COMBO_BOX, 1004, "", 13, 60, 52, 131},
               {DIALOG_TRACKBAR, 1015, "", 13, 195, 201, 22}};
    return t;
}

TEST(DialogModel, ComboBoxesAndTrackbarKeepTheirState) {
    Dialog d(controlsLike());
    EXPECT_EQ(d.comboAddString(1004, "Tab"), 0);
    EXPECT_EQ(d.comboAddString(1004, "Shift"), 1);
    EXPECT_EQ(d.comboAddString(9999, "x"), -1);
    // Adding strings selects none of them: the selection stays -1 until it is set.
    EXPECT_EQ(d.comboGetCurSel(1004), -1);
    EXPECT_TRUE(d.comboSetCurSel(1004, 1));
    EXPECT_EQ(d.comboGetCurSel(1004), 1);
    // Two strings have the indices 0 and 1, so 2 is refused and the earlier selection stands.
    EXPECT_FALSE(d.comboSetCurSel(1004, 2));
    EXPECT_EQ(d.comboGetCurSel(1004), 1);
    EXPECT_EQ(d.comboGetCount(1004), 2);
    EXPECT_TRUE(d.trackbarSetRange(1015, 1, 10, false));
    EXPECT_TRUE(d.trackbarSetPos(1015, 5, true));
    EXPECT_EQ(d.trackbarGetPos(1015), 5);
    // A position outside the range 1 to 10 is moved to the nearer end: 42 becomes 10 and -3
    // becomes 1.
    d.trackbarSetPos(1015, 42, true);
    EXPECT_EQ(d.trackbarGetPos(1015), 10);
    d.trackbarSetPos(1015, -3, true);
    EXPECT_EQ(d.trackbarGetPos(1015), 1);
    EXPECT_EQ(d.comboGetCurSel(-1), -1); // items without an id are not addressed
}

// A font of 7 pixels a character, 13 a line, 4 beside a button's text.
float sevenPixelsEach(const std::string &text) {
    return 7.0f * static_cast<float>(text.size());
}
// A dialog unit is a quarter of the character width and an eighth of the line height, so this font
// gives 7 / 4 = 1.75 pixels across and 13 / 8 = 1.625 down.
const DialogFont monospaced{sevenPixelsEach, 7.0f, 13.0f, 4.0f};

TEST(DialogModel, UnitsComeFromTheFontAndWidenForTextThatWouldNotFit) {
    struct Case {
        const char *what;
        DialogItem item;
        float x, y;
    };
    // A unit grows when a text needs more than its box gives. "Left" takes 4 * 7 = 28 pixels, but
    // 13 units at 1.75 give 22.75, so x becomes 28 / 13. Three lines take 39 pixels, but 16 units
    // at 1.625 give 26, so y becomes 39 / 16.
    const Case cases[] = {
        {"a roomy label keeps the font's own units",
         {DIALOG_LABEL, -1, "Up", 10, 10, 40, 8}, 1.75f, 1.625f},
        {"a label wider than its box", {DIALOG_LABEL, -1, "Left", 13, 49, 13, 8}, 28.0f / 13, 1.625f},
        {"a group title needs room on both sides",
         {DIALOG_GROUP_BOX, -1, "Extended controls", 153, 41, 69, 68}, (119.0f + 8) / 69, 1.625f},
        {"a button's text and its padding", {DIALOG_PUSH_BUTTON, 2, "Cancel", 0, 0, 20, 14},
         (42.0f + 8) / 20, 1.625f},
        {"lines of a label stack down", {DIALOG_LABEL, -1, "a\nb\nc", 0, 0, 40, 16}, 1.75f,
         39.0f / 16},
        {"combo boxes and trackbars have no text to fit",
         {DIALOG_COMBO_BOX, 1004, "", 0, 0, 1, 1}, 1.75f, 1.625f},
    };
    for (const Case &c : cases) {
        // The template holds the one item, so a changed unit can come from nothing else.
        const DialogUnits u = dialogUnitsFor(DialogTemplate{"", 100, 100, {c.item}}, monospaced);
        EXPECT_FLOAT_EQ(u.x, c.x) << c.what;
        EXPECT_FLOAT_EQ(u.y, c.y) << c.what;
    }
}

// A 500 x 400 dialog in the room below a 19-pixel menu strip.
TEST(DialogModel, ADialogIsPlacedWholeInsideTheWindow) {
    struct Case {
        const char *what;
        DialogBox room;
        bool drawnBefore;
        DialogBox drawn, expected;
    };
    // Centring in the first room gives x = (800 - 500) / 2 = 150 and y = 19 + (581 - 400) / 2 =
    // 109.5. In the smaller window the furthest place that fits is 600 - 500 = 100 across and 19 +
    // 481 - 400 = 100 down.
    const Case cases[] = {
        {"centred as it opens", {0, 19, 800, 581}, false, {}, {150, 109.5f, 500, 400}},
        {"where it was drawn after that", {0, 19, 800, 581}, true, {40, 60, 500, 400},
         {40, 60, 500, 400}},
        {"moved back inside a window made smaller", {0, 19, 600, 481}, true, {250, 150, 500, 400},
         {100, 100, 500, 400}},
        {"never above the menu strip or left of the window", {0, 19, 800, 581}, true,
         {-30, 0, 500, 400}, {0, 19, 500, 400}},
        {"cut to a window too narrow, as it opens", {0, 19, 320, 581}, false, {},
         {0, 109.5f, 320, 400}},
        {"cut to a window too small both ways", {0, 19, 320, 240}, true, {150, 109, 500, 400},
         {0, 19, 320, 240}},
        {"a window of no room at all", {0, 19, 0, 0}, false, {}, {0, 19, 0, 0}},
    };
    for (const Case &c : cases) {
        // A null pointer means the dialog has not been drawn yet, which selects centring over the
        // last place.
        const DialogBox box = placeDialog(c.room, 500, 400, c.drawnBefore ? &c.drawn : nullptr);
        EXPECT_FLOAT_EQ(box.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(box.y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(box.width, c.expected.width) << c.what;
        EXPECT_FLOAT_EQ(box.height, c.expected.height) << c.what;
    }
}

TEST(DialogModel, ModalOnAWorkerWaitsUntilEnded) {
    Dialog d(controlsLike());
    EXPECT_EQ(d.doModal(), -1); // the drawing thread never waits for its own dialog
    int result = 0;
    std::thread worker([&] { result = d.doModal(); });
    // Waits until the worker has opened the dialog, so that the check and endDialog below meet an
    // open one.
    while (openDialogCount() == 0)
        std::this_thread::yield();
    EXPECT_TRUE(d.isOpen());
    d.endDialog(IDCANCEL);
    // The worker writes result, so it may be read here only after the join.
    worker.join();
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(openDialogCount(), 0);
}

TEST(DialogModel, ModelessReturnsAtOnce) {
    Dialog d(controlsLike());
    EXPECT_TRUE(d.runModeless());
    EXPECT_TRUE(d.isOpen());
    EXPECT_FALSE(d.runModeless()); // already open
    d.endDialog(IDOK);
    // No caller is waiting in doModal, so the result is read from the dialog itself.
    EXPECT_EQ(d.result, IDOK);
    EXPECT_EQ(openDialogCount(), 0);
}

} // namespace

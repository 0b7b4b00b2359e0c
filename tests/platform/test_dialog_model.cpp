#include "platform/dialog.h"

#include <gtest/gtest.h>
#include <thread>

#include "platform/thread.h"

using namespace platform;

namespace {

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
    EXPECT_EQ(d.comboGetCurSel(1004), -1);
    EXPECT_TRUE(d.comboSetCurSel(1004, 1));
    EXPECT_EQ(d.comboGetCurSel(1004), 1);
    EXPECT_FALSE(d.comboSetCurSel(1004, 2));
    EXPECT_EQ(d.comboGetCurSel(1004), 1);
    EXPECT_EQ(d.comboGetCount(1004), 2);
    EXPECT_TRUE(d.trackbarSetRange(1015, 1, 10, false));
    EXPECT_TRUE(d.trackbarSetPos(1015, 5, true));
    EXPECT_EQ(d.trackbarGetPos(1015), 5);
    d.trackbarSetPos(1015, 42, true);
    EXPECT_EQ(d.trackbarGetPos(1015), 10);
    d.trackbarSetPos(1015, -3, true);
    EXPECT_EQ(d.trackbarGetPos(1015), 1);
    EXPECT_EQ(d.comboGetCurSel(-1), -1); // items without an id are not addressed
}

TEST(DialogModel, DialogUnitsScaleToPixels) {
    EXPECT_EQ(dialogUnitsToPixelsX(229), 343);
    EXPECT_EQ(dialogUnitsToPixelsY(230), 373);
}

TEST(DialogModel, ModalOnAWorkerWaitsUntilEnded) {
    Dialog d(controlsLike());
    EXPECT_EQ(d.doModal(), -1); // the drawing thread never waits for its own dialog
    int result = 0;
    std::thread worker([&] { result = d.doModal(); });
    while (openDialogCount() == 0)
        std::this_thread::yield();
    EXPECT_TRUE(d.isOpen());
    d.endDialog(IDCANCEL);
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
    EXPECT_EQ(d.result, IDOK);
    EXPECT_EQ(openDialogCount(), 0);
}

} // namespace

/*
 * Checks the table that pairs key codes with display names, and the dialog that uses it to rebind
 * keys. A table position doubles as a combo box index: findKeyName turns a binding's code into the
 * selection expected on screen, and positionOf turns a name into the selection a test makes. The
 * dialog tests call OnInitDialog to fill the controls from the application, then read or change
 * them; the storing test ends with OnCancel or OnOK and looks at the application's bindings again.
 * The last three tests open no dialog and walk the items of controlsDialogTemplate.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/demo_app.h"
#include "app/key_bindings.h"
#include "app/program_identity.h"
#include "platform/messages.h"
#include "ui/controls_dialog.h"
#include "ui/key_name_table.h"
#include "programs/shadowfog/identity.h"

// The spots pin the ends of runs: F1 is at 66 with code 112, so F9 at 66 + 8 must have code 120.
// Positions do not rise with codes throughout, as 107 and 109 come before 106, so inserting a key
// shifts the positions after it.
TEST(KeyNameTable, HoldsTheBindableKeysInDialogOrder) {
    struct Spot {
        int position;
        int code;
        const char *name;
    };
    const Spot spots[] = {
        {0, 9, "Tab"},        {3, 13, "Enter"},     {13, 40, "Down"},    {14, 48, "0"},
        {23, 57, "9"},        {24, 65, "A"},        {49, 90, "Z"},       {50, 96, "Numpad 0"},
        {59, 105, "Numpad 9"}, {60, 107, "+"},      {61, 109, "-"},      {62, 106, "*"},
        {63, 111, "/"},       {64, 108, "Separator"}, {65, 110, "Decimal"}, {66, 112, "F1"},
        {74, 120, "F9"},      {77, 123, "F12"},     {78, 19, "Pause"},   {79, 20, "Caps Lock"},
        {80, 144, "Num Lock"}, {81, 145, "Scroll Lock"},
    };
    for (const Spot &s : spots) {
        EXPECT_EQ(KeyNameTable[s.position].code, s.code) << s.position;
        EXPECT_STREQ(KeyNameTable[s.position].name, s.name) << s.position;
    }
    // A set drops repeats, so it matches the count when no code is listed twice. A repeated code
    // would leave two positions for one binding.
    std::set<int> codes;
    for (const KeyName &k : KeyNameTable)
        codes.insert(k.code);
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(KEY_NAME_COUNT));
    EXPECT_EQ(findKeyName(27), -1); // Escape keeps its fixed meaning
    EXPECT_EQ(findKeyName(145), 81);
}

namespace {

// The name must match the table's spelling exactly. An unknown one gives -1, the same value the
// dialog reports for an empty selection.
int positionOf(const char *name) {
    for (int i = 0; i < KEY_NAME_COUNT; i++) {
        if (std::string(KeyNameTable[i].name) == name)
            return i;
    }
    return -1;
}

} // namespace

TEST(ControlsDialog, StartsFromTheLiveBindingsAndTheirNames) {
    platform::setMainWindow(nullptr);
    DemoApp app;
    app.leftKey = 27; // loaded from the settings, but not offered for binding
    ControlsDialog dialog(&app);
    ASSERT_TRUE(dialog.OnInitDialog());
    for (int b = 0; b < keyBindingCount; b++) {
        const int id = keyBindingControlId(keyBindings[b].member);
        ASSERT_EQ(dialog.comboGetCount(id), KEY_NAME_COUNT) << keyBindings[b].setting;
        // The binding is reached through a pointer to member, so one loop covers them all, leftKey
        // included: its code 27 is not in the table, and both sides are then -1.
        const int code = (app.*keyBindings[b].member).load();
        EXPECT_EQ(dialog.comboGetCurSel(id), findKeyName(code)) << keyBindings[b].setting;
    }
    EXPECT_EQ(dialog.comboGetCurSel(keyBindingControlId(&DemoApp::leftKey)), -1);
    EXPECT_EQ(dialog.comboGetCurSel(keyBindingControlId(&DemoApp::forwardsKey)), positionOf("Up"));
    EXPECT_EQ(dialog.comboGetCurSel(keyBindingControlId(&DemoApp::toggleDemoKey)), positionOf("F"));
    EXPECT_EQ(dialog.trackbarGetPos(IDC_MOUSE_SPEED), 5);
}

TEST(ControlsDialog, OkStoresTheSelectionsAndCancelNothing) {
    platform::setMainWindow(nullptr);
    DemoApp app;
    app.leftKey = 27;
    {
        ControlsDialog dialog(&app);
        ASSERT_TRUE(dialog.OnInitDialog());
        dialog.comboSetCurSel(keyBindingControlId(&DemoApp::forwardsKey), positionOf("W"));
        dialog.comboSetCurSel(keyBindingControlId(&DemoApp::screenshotKey), positionOf("F8"));
        dialog.comboSetCurSel(keyBindingControlId(&DemoApp::consoleKey), positionOf("W")); // duplicates are allowed
        // Forwards started at 38 and was set to W, code 87. After a cancel it must still read 38,
        // which shows that changing a selection does not write to the application by itself.
        dialog.OnCancel();
    }
    EXPECT_EQ(app.forwardsKey.load(), 38);
    EXPECT_EQ(app.screenshotKey.load(), 120);

    ControlsDialog dialog(&app);
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.comboSetCurSel(keyBindingControlId(&DemoApp::forwardsKey), positionOf("W"));
    dialog.comboSetCurSel(keyBindingControlId(&DemoApp::screenshotKey), positionOf("F8"));
    dialog.comboSetCurSel(keyBindingControlId(&DemoApp::consoleKey), positionOf("W"));
    dialog.OnOK();
    EXPECT_EQ(app.forwardsKey.load(), 87);
    EXPECT_EQ(app.screenshotKey.load(), 119);
    EXPECT_EQ(app.consoleKey.load(), 87);
    EXPECT_EQ(app.leftKey.load(), 27); // no selection: unchanged
    EXPECT_EQ(app.rightKey.load(), 39);
}

TEST(ControlsDialog, LayoutFollowsTheResource) {
    const platform::DialogTemplate &d = controlsDialogTemplate();
    EXPECT_EQ(d.caption, "Controls");
    EXPECT_EQ(d.cx, 229);
    EXPECT_EQ(d.cy, 230);
    int combos = 0;
    for (const platform::DialogItem &item : d.items)
        combos += item.kind == platform::DIALOG_COMBO_BOX;
    EXPECT_EQ(combos, keyBindingCount);
}

// Tab follows the screen: the bindings row by row, left to right, from
// Forwards at the top; then the mouse speed, OK and Cancel.
TEST(ControlsDialog, TabOrderFollowsTheScreen) {
    setProgramIdentity(shadowfogIdentity()); // the panel's binding has its name
    std::vector<std::string> order;
    // Holds the last label seen. A combo box has no text of its own here, so it is named after the
    // label that precedes it in the template; moving a label behind its box would shift the names.
    std::string label;
    for (const platform::DialogItem &item : controlsDialogTemplate().items) {
        if (item.kind == platform::DIALOG_LABEL)
            label = item.text;
        else if (item.kind == platform::DIALOG_COMBO_BOX)
            order.push_back(label);
        else if (item.kind == platform::DIALOG_TRACKBAR)
            order.push_back("mouse speed");
        else if (item.kind != platform::DIALOG_GROUP_BOX)
            order.push_back(item.text);
    }
    const std::vector<std::string> expected = {
        "Forwards", "Left", "Right", "Up", "Backwards", "Down", "Reset",
        "Toggle demo/free flight", "Technique panel", "Console", "Screenshot", "Framerate counter",
        "mouse speed", "OK", "Cancel"};
    EXPECT_EQ(order, expected);
}

// A binding's label and closed box lie inside the dialog, clear of the
// buttons and of every other binding.
TEST(ControlsDialog, EveryBindingHasAPlaceOfItsOwn) {
    struct Box {
        int x, y, cx, cy;
        std::string what;
    };
    // The buttons count as one block, x 172 to 222 and y 7 to 38, which stays inside the width of
    // 229.
    std::vector<Box> boxes = {{172, 7, 50, 31, "the buttons"}};
    for (const platform::DialogItem &item : controlsDialogTemplate().items) {
        if (item.kind == platform::DIALOG_LABEL)
            boxes.push_back({item.x, item.y, item.cx, item.cy, "label " + item.text});
        // A fixed height of 12 replaces item.cy, so that the closed box is measured and not the
        // room for its opened list.
        if (item.kind == platform::DIALOG_COMBO_BOX)
            boxes.push_back({item.x, item.y, item.cx, 12, "box " + std::to_string(item.id)});
    }
    const platform::DialogTemplate &d = controlsDialogTemplate();
    for (std::size_t i = 0; i < boxes.size(); i++) {
        const Box &a = boxes[i];
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.cx <= d.cx && a.y + a.cy <= d.cy) << a.what;
        for (std::size_t j = i + 1; j < boxes.size(); j++) {
            const Box &b = boxes[j];
            // Two boxes are apart when one ends at or before the start of the other on either
            // axis. Touching edges pass: a box ending at x 60 is clear of one starting at 60.
            const bool apart = a.x + a.cx <= b.x || b.x + b.cx <= a.x || a.y + a.cy <= b.y ||
                               b.y + b.cy <= a.y;
            EXPECT_TRUE(apart) << a.what << " overlaps " << b.what;
        }
    }
}

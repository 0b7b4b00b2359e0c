// Who a key or a click belongs to, through the real event path: window-system
// events in, the frame's routing, and real UI frames drawn by the swap.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/dialog.h"
#include "platform/event_injection.h"
#include "platform/message_box.h"
#include "platform/ui_input.h"
#include "platform/virtual_keys.h"
#include "tests/ui/main_frame_fixture.h"
#include "ui/controls_dialog.h"
#include "ui/key_name_table.h"

using namespace platform;

namespace {

// A frame that counts the times it lost the keyboard. On the tests' shared
// display, with no window manager, a window that another test shows takes
// it, and a lost keyboard releases every key held, as it must.
class FocusCountingFrame : public MainFrame {
public:
    using MainFrame::MainFrame;
    int focusLosses = 0;
    void OnKillFocus() override {
        ++focusLosses;
        MainFrame::OnKillFocus();
    }
};

class InputRoutingTest : public MainFrameTest {
protected:
    FocusCountingFrame *frame = nullptr;

    void SetUp() override {
        MainFrameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        consoleVisible = false;
        frame = new FocusCountingFrame(&app, CREATE_WINDOWED);
        ASSERT_TRUE(frame->isLive());
        setMainWindow(frame);
        drawFrames(2);
    }
    void TearDown() override {
        if (frame && mainWindow() == frame)
            closeFrame(frame);
        MainFrameTest::TearDown();
    }
    // Dispatches what the window system queued, stopping before a close.
    void dispatchQueued() {
        Message m;
        while (peekMessage(&m) && m.message != WM_CLOSE)
            pumpMessage(nullptr);
    }
    void drawFrames(int n) {
        for (int i = 0; i < n; i++) {
            dispatchQueued();
            app.Present();
        }
        dispatchQueued();
    }
    // A press and release of a key, delivered before the next frame.
    void tapKey(int vk) {
        injectKeyEvent(frame, vk, true);
        injectKeyEvent(frame, vk, false);
        dispatchQueued();
    }
    // A click at client point (x, y), press and release within one frame.
    void tapAt(int x, int y) {
        injectMouseMotion(frame, x, y);
        injectMouseButton(frame, 1, true, x, y);
        injectMouseButton(frame, 1, false, x, y);
        dispatchQueued();
    }
    // The "File" title of the menu strip, in client coordinates.
    int stripY() const { return -frame->menuStripHeight() / 2; }
    // The result of a controls dialog that `keys` drive, drawn frame by
    // frame. A key held across frames is released when the keyboard goes to
    // another window, so a run in which the frame lost it is made again (a
    // few times at most): what is tested here is the frames, not the focus.
    template <class Keys> int dialogResultWithTheKeyboardKept(Keys keys) {
        for (int attempt = 0; attempt < 10; attempt++) {
            const int losses = frame->focusLosses;
            Dialog dialog(controlsDialogTemplate());
            if (!dialog.runModeless())
                return -1;
            drawFrames(2);
            keys();
            const int result = dialog.isOpen() ? -1 : dialog.result;
            if (dialog.isOpen())
                dialog.endDialog(IDCANCEL);
            if (frame->focusLosses == losses)
                return result;
        }
        ADD_FAILURE() << "the frame lost the keyboard in each of 10 runs";
        return -1;
    }
    // The UI drew something at client point (x, y) in its last frame.
    bool drawnAt(int x, int y) const { return uiCoversPoint(frame, Point{x, y}); }
    void tapWith(int vk, unsigned modifiers) {
        injectKeyEvent(frame, vk, true, false, modifiers);
        injectKeyEvent(frame, vk, false, false, modifiers);
        dispatchQueued();
    }
    // Keys each taken by frames of their own, as a user types them.
    void typeKeys(std::initializer_list<int> keys) {
        for (int vk : keys) {
            tapKey(vk);
            drawFrames(2);
        }
    }
};

// Where the menus are drawn, in client coordinates: inside File's menu, in
// Preferences', and in its Multisample FSAA sub-menu (on its right).
constexpr int FILE_MENU_X = 20, PREFERENCES_X = 180, FULLSCREEN_X = 90, MENU_Y = 40;
constexpr int FSAA_SUBMENU_X = 345, FSAA_SUBMENU_Y = 90;

TEST_F(InputRoutingTest, EscapeClosesTheSubMenuThenTheMenuThenLeavesTheBarAndOnlyThenQuits) {
    tapAt(PREFERENCES_X, stripY());
    drawFrames(2);
    // Down to Multisample FSAA (the sixth item: a separator is skipped),
    // Right opens it.
    typeKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT});
    ASSERT_TRUE(drawnAt(FSAA_SUBMENU_X, FSAA_SUBMENU_Y));
    typeKeys({VK_ESCAPE});
    EXPECT_FALSE(drawnAt(FSAA_SUBMENU_X, FSAA_SUBMENU_Y)) << "the sub-menu stays open";
    EXPECT_TRUE(drawnAt(PREFERENCES_X, MENU_Y)) << "the menu closed with its sub-menu";
    typeKeys({VK_ESCAPE});
    EXPECT_FALSE(drawnAt(PREFERENCES_X, MENU_Y)) << "the menu stays open";
    EXPECT_TRUE(uiInputState(frame).menuOpen); // the bar still has the keys
    typeKeys({VK_ESCAPE});
    EXPECT_FALSE(uiInputState(frame).menuOpen);
    EXPECT_FALSE(closeIsNext());
    EXPECT_EQ(frame->fsaaLevel, 0); // nothing was chosen
    tapKey(VK_ESCAPE);
    EXPECT_TRUE(closeIsNext());
}

TEST_F(InputRoutingTest, ArrowsMoveBetweenTheMenusAndReturnRunsTheHighlightedItemOnly) {
    tapAt(FULLSCREEN_X, stripY());
    drawFrames(2);
    // Left opens File with nothing highlighted: Return there does nothing,
    // and never reaches the scene (whose Return resets the camera).
    typeKeys({VK_LEFT, VK_RETURN});
    EXPECT_TRUE(drawnAt(FILE_MENU_X, MENU_Y));
    EXPECT_FALSE(drawnAt(200, 30)); // where Fullscreen's menu was, right of File's
    EXPECT_EQ(app.keys[VK_RETURN], 0);
    EXPECT_FALSE(frame->consoleInput.isVisible());
    // The first Down is the first item, the next one Toggle console.
    typeKeys({VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_TRUE(frame->consoleInput.isVisible());
    EXPECT_FALSE(uiInputState(frame).menuOpen); // chosen, the bar is left
    EXPECT_EQ(app.keys[VK_RETURN], 0);
}

TEST_F(InputRoutingTest, F10AndAltWithATitlesLetterWorkTheMenusWithoutThePointer) {
    tapWith(VK_F10, 0);
    drawFrames(2);
    EXPECT_TRUE(uiInputState(frame).menuOpen);
    EXPECT_FALSE(drawnAt(FILE_MENU_X, MENU_Y)); // the bar only
    typeKeys({VK_RIGHT, VK_RIGHT, VK_DOWN}); // Preferences, opened at its first item
    EXPECT_TRUE(drawnAt(PREFERENCES_X, MENU_Y));
    typeKeys({VK_DOWN, VK_RETURN}); // Invert mouse
    EXPECT_TRUE(frame->invertMouse);
    EXPECT_FALSE(uiInputState(frame).menuOpen);
    // Alt+F opens File at its first item; its letter x is Exit.
    injectKeyEvent(frame, VK_MENU, true, false, INJECT_ALT);
    tapWith('F', INJECT_ALT);
    injectKeyEvent(frame, VK_MENU, false);
    drawFrames(2);
    EXPECT_TRUE(drawnAt(FILE_MENU_X, MENU_Y));
    typeKeys({'X'});
    EXPECT_TRUE(closeIsNext());
}

// Keys typed faster than frames are drawn go where the keys before them left
// the menus: after F10 to the bar, after the Escape that leaves it to the frame.
TEST_F(InputRoutingTest, QuickKeysFollowWhereTheKeysBeforeThemLeftTheMenus) {
    tapWith(VK_F10, 0);
    tapKey(VK_DOWN);
    drawFrames(2);
    EXPECT_TRUE(drawnAt(FILE_MENU_X, MENU_Y));
    EXPECT_EQ(app.keys[VK_DOWN], 0);
    tapKey(VK_ESCAPE); // closes File
    tapKey(VK_ESCAPE); // leaves the bar
    EXPECT_FALSE(closeIsNext());
    tapKey(VK_ESCAPE);
    EXPECT_TRUE(closeIsNext());
}

// Presses the UI's own lists take are shown to them a frame after another,
// so none of those between two frames is lost either.
TEST_F(InputRoutingTest, QuickDownsInADialogsListAreAllTaken) {
    ControlsDialog *dialog = new ControlsDialog(&app);
    ASSERT_TRUE(dialog->runModeless(true));
    drawFrames(2);
    const int from = findKeyName(app.forwardsKey.load()); // the first binding's
    ASSERT_GE(from, 0);
    tapKey(VK_SPACE); // opens its list
    drawFrames(2);
    for (int i = 0; i < 3; ++i)
        tapKey(VK_DOWN);
    drawFrames(8);
    tapKey(VK_RETURN); // takes the entry
    drawFrames(2);
    tapKey(VK_RETURN); // OK
    drawFrames(2);
    EXPECT_EQ(openDialogCount(), 0);
    EXPECT_EQ(app.forwardsKey.load(), KeyNameTable[(from + 3) % KEY_NAME_COUNT].code);
}

TEST_F(InputRoutingTest, TheScreenshotKeyWorksOverAMenuAndTheConsoleButNotADialog) {
    tapAt(FILE_MENU_X, stripY());
    drawFrames(2);
    tapKey(VK_F9);
    EXPECT_EQ(app.screenshots, 1);
    drawFrames(2);
    EXPECT_TRUE(drawnAt(FILE_MENU_X, MENU_Y)); // the menu stays open
    typeKeys({VK_ESCAPE, VK_ESCAPE});

    frame->ToggleConsole();
    drawFrames(1);
    ASSERT_TRUE(frame->consoleInput.hasFocus());
    tapKey(VK_F9);
    EXPECT_EQ(app.screenshots, 2);
    EXPECT_EQ(frame->consoleInput.getText(), "");

    Dialog dialog(controlsDialogTemplate());
    ASSERT_TRUE(dialog.runModeless());
    drawFrames(2);
    tapKey(VK_F9);
    EXPECT_EQ(app.screenshots, 2); // a modal dialog keeps every key
    dialog.endDialog(IDCANCEL);
}

TEST_F(InputRoutingTest, AltEnterAndEscapeReachTheFrameWithTheConsoleOpen) {
    frame->ToggleConsole();
    drawFrames(1);
    ASSERT_TRUE(frame->consoleInput.hasFocus());
    // Escape closes the console even when the frame has the keyboard, and
    // quits only once it is closed.
    frame->setFocus();
    tapKey(VK_ESCAPE);
    EXPECT_FALSE(frame->consoleInput.isVisible());
    EXPECT_FALSE(closeIsNext());
    frame->ToggleConsole();
    drawFrames(1);
    tapWith(VK_RETURN, INJECT_ALT);
    EXPECT_EQ(app.createMode, CREATE_FULLSCREEN);
    EXPECT_TRUE(closeIsNext());
    app.createMode = CREATE_NONE;
}

TEST_F(InputRoutingTest, EveryTabOfAFrameMovesTheDialogsFocus) {
    Dialog dialog(controlsDialogTemplate());
    ASSERT_TRUE(dialog.runModeless());
    drawFrames(2);
    std::vector<int> stops;
    for (std::size_t i = 0; i < dialog.description.items.size(); ++i) {
        const DialogItemKind kind = dialog.description.items[i].kind;
        if (kind != DIALOG_GROUP_BOX && kind != DIALOG_LABEL)
            stops.push_back(static_cast<int>(i));
    }
    ASSERT_GT(stops.size(), 4u);
    ASSERT_EQ(dialog.focusItem, stops[0]);
    // Three presses between two frames: three stops on.
    for (int i = 0; i < 3; ++i)
        tapKey(VK_TAB);
    drawFrames(2);
    EXPECT_EQ(dialog.focusItem, stops[3]);
    // Two Shift+Tabs and an Enter in one frame: back two, and Enter on a
    // combo box is the default button.
    injectKeyEvent(frame, VK_SHIFT, true);
    tapKey(VK_TAB);
    tapKey(VK_TAB);
    injectKeyEvent(frame, VK_SHIFT, false);
    drawFrames(2);
    EXPECT_EQ(dialog.focusItem, stops[1]);
    tapKey(VK_TAB);
    tapKey(VK_RETURN);
    drawFrames(2);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(dialog.result, IDOK);
    if (dialog.isOpen())
        dialog.endDialog(IDCANCEL);
}

TEST_F(InputRoutingTest, ATapOnTheMenuOpensItAndItsKeysStayWithIt) {
    tapAt(20, stripY());
    EXPECT_FALSE(frame->mouseCaptured); // the click was the menu's
    drawFrames(2);
    ASSERT_TRUE(uiInputState(frame).menuOpen);
    const bool fps = app.showFps;
    tapKey(VK_SPACE);
    tapKey(VK_ESCAPE);
    EXPECT_EQ(app.showFps, fps);
    EXPECT_FALSE(closeIsNext()); // Escape did not reach the frame
    drawFrames(2);
    // The menu closed, the bar keeps the keyboard until the next Escape.
    EXPECT_TRUE(uiInputState(frame).menuOpen);
    EXPECT_FALSE(drawnAt(20, 40)); // where File's menu was
    tapKey(VK_ESCAPE);
    drawFrames(2);
    EXPECT_FALSE(closeIsNext());
    EXPECT_FALSE(uiInputState(frame).menuOpen);
    // Left, keys are the frame's again: Escape ends the program.
    tapKey(VK_ESCAPE);
    EXPECT_TRUE(closeIsNext());
}

TEST_F(InputRoutingTest, AClickCountsWhereItWasMadeThoughThePointerMovedOnBeforeTheFrame) {
    tapAt(20, stripY());
    injectMouseMotion(frame, 400, 300); // gone on before the UI saw the click
    dispatchQueued();
    drawFrames(2);
    EXPECT_TRUE(uiInputState(frame).menuOpen);
    // The UI's menus outlive the window: leave them closed, the bar left.
    tapKey(VK_ESCAPE);
    drawFrames(2);
    tapKey(VK_ESCAPE);
    drawFrames(2);
    EXPECT_FALSE(uiInputState(frame).menuOpen);
}

TEST_F(InputRoutingTest, ClicksOnTheSceneAndOnWhatTheUiDrewGoApart) {
    tapAt(20, stripY());
    EXPECT_FALSE(frame->mouseCaptured);
    drawFrames(2);
    // With the menu open, a click beside it closes it and no more.
    tapAt(400, 300);
    EXPECT_FALSE(frame->mouseCaptured);
    drawFrames(2);
    ASSERT_FALSE(uiInputState(frame).menuOpen);
    // Then the scene takes the click.
    tapAt(400, 300);
    EXPECT_TRUE(frame->mouseCaptured);
}

TEST_F(InputRoutingTest, AModalDialogTakesEveryKeyAndClickUntilEscapeCancelsIt) {
    ControlsDialog *dialog = new ControlsDialog(&app);
    ASSERT_TRUE(dialog->runModeless(true));
    drawFrames(2);
    ASSERT_TRUE(uiInputState(frame).dialogOpen);
    const bool fps = app.showFps;
    tapKey(VK_SPACE);
    tapKey(app.consoleKey.load());
    EXPECT_EQ(app.showFps, fps);
    EXPECT_FALSE(frame->consoleInput.isVisible());
    tapAt(5, 5); // the scene beside the dialog
    EXPECT_FALSE(frame->mouseCaptured);
    drawFrames(1);
    tapKey(VK_ESCAPE);
    drawFrames(2);
    EXPECT_EQ(openDialogCount(), 0);
    EXPECT_FALSE(closeIsNext()); // Escape cancelled the dialog and nothing else
}

TEST_F(InputRoutingTest, EnterPressesTheFocusedOrDefaultButtonAndTabMovesTheFocus) {
    struct Case {
        const char *what;
        std::vector<int> keys;
        int result;
    };
    // A negative key is that key with Shift held.
    // The focus starts on the first binding; Cancel is the last stop, OK the one before.
    const Case cases[] = {
        {"on a combo box Enter is the default button", {VK_RETURN}, IDOK},
        {"Shift+Tab from the first binding wraps to Cancel", {-VK_TAB, VK_RETURN}, IDCANCEL},
        {"Shift+Tab again is OK", {-VK_TAB, -VK_TAB, VK_RETURN}, IDOK},
        {"Tab goes on from there", {-VK_TAB, -VK_TAB, VK_TAB, VK_RETURN}, IDCANCEL},
        {"Tab from Cancel wraps to a binding", {-VK_TAB, VK_TAB, VK_TAB, VK_RETURN}, IDOK},
    };
    for (const Case &c : cases) {
        const int result = dialogResultWithTheKeyboardKept([&] {
            for (int key : c.keys) {
                if (key < 0)
                    injectKeyEvent(frame, VK_SHIFT, true);
                tapKey(key < 0 ? -key : key);
                if (key < 0)
                    injectKeyEvent(frame, VK_SHIFT, false);
                drawFrames(2);
            }
        });
        EXPECT_EQ(result, c.result) << c.what; // -1: still open
    }
}

// A slow frame sees Shift go down alone, then Tab's press and release and
// Shift's release all at once: that is still Shift+Tab.
TEST_F(InputRoutingTest, ShiftHeldUntilTheFrameOfTabIsShiftTab) {
    const int result = dialogResultWithTheKeyboardKept([&] {
        injectKeyEvent(frame, VK_SHIFT, true);
        drawFrames(1);
        injectKeyEvent(frame, VK_TAB, true);
        injectKeyEvent(frame, VK_TAB, false);
        injectKeyEvent(frame, VK_SHIFT, false);
        drawFrames(2);
        tapKey(VK_RETURN);
        drawFrames(2);
    });
    EXPECT_EQ(result, IDCANCEL); // Shift+Tab from the first binding is Cancel
}

TEST_F(InputRoutingTest, TheConsoleKeepsItsKeysUnlessADialogIsUp) {
    frame->ToggleConsole();
    drawFrames(1);
    // A click on the output log gives it the keyboard, one on the input line
    // takes it back; neither is the scene's.
    const Rect out = frame->consoleOutput.rect, in = frame->consoleInput.rect;
    tapAt((out.left + out.right) / 2, (out.top + out.bottom) / 2);
    EXPECT_TRUE(frame->consoleOutput.hasFocus());
    tapAt((in.left + in.right) / 2, (in.top + in.bottom) / 2);
    EXPECT_FALSE(frame->mouseCaptured);
    ASSERT_TRUE(frame->consoleInput.hasFocus());
    injectKeyEvent(frame, 'A', true);
    injectTextEvent(frame, "a");
    dispatchQueued();
    EXPECT_EQ(frame->consoleInput.getText(), "a");
    EXPECT_EQ(app.keys[static_cast<int>('A')], 0); // the camera never saw it

    Dialog dialog(controlsDialogTemplate());
    ASSERT_TRUE(dialog.runModeless());
    drawFrames(2);
    injectKeyEvent(frame, 'B', true);
    injectTextEvent(frame, "b");
    tapKey(VK_ESCAPE);
    drawFrames(2);
    EXPECT_EQ(frame->consoleInput.getText(), "a");
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_TRUE(frame->consoleInput.isVisible()); // Escape was the dialog's
}

TEST_F(InputRoutingTest, ALongConsoleLineWrapsAndTheViewKeepsItsLastRow) {
    frame->ToggleConsole();
    drawFrames(1);
    TextControl &input = frame->consoleInput, &output = frame->consoleOutput;
    const Rect client = frame->clientRect();
    // Typed on and on: the input grows a row for each row its line takes, up
    // to its limit, and the output stays just above it.
    std::string typed;
    while (typed.size() < 1000) {
        injectTextEvent(frame, "wrap me ");
        typed += "wrap me ";
        dispatchQueued();
        const int rows = std::min(input.getRowCount(), int(CONSOLE_INPUT_ROWS));
        ASSERT_EQ(input.rect.bottom, client.bottom);
        ASSERT_EQ(input.rect.height(), CONSOLE_INPUT_HEIGHT + (rows - 1) * TEXT_ROW_HEIGHT)
            << typed.size() << " bytes typed";
        ASSERT_EQ(output.rect.bottom, input.rect.top);
        ASSERT_EQ(output.rect.height(), CONSOLE_OUTPUT_HEIGHT);
    }
    ASSERT_GT(input.getRowCount(), int(CONSOLE_INPUT_ROWS));
    EXPECT_EQ(input.getText(), typed);
    drawFrames(1);
    // Past the limit the input shows the caret's row, the last.
    EXPECT_EQ(input.getFirstVisibleRow() + input.visibleRowCount(), input.getRowCount());

    // Entered (twice, so the output holds more than it shows), the input is
    // one row again; the echoes wrap in the output, which shows its last row.
    tapKey(VK_RETURN);
    for (std::size_t at = 0; at < typed.size(); at += 8)
        injectTextEvent(frame, typed.substr(at, 8).c_str());
    tapKey(VK_RETURN);
    EXPECT_EQ(input.getText(), "");
    EXPECT_EQ(input.rect.height(), CONSOLE_INPUT_HEIGHT);
    EXPECT_EQ(output.rect.bottom, client.bottom - CONSOLE_INPUT_HEIGHT);
    const int rows = output.getRowCount();
    EXPECT_GT(rows, output.getLineCount() + 10);
    ASSERT_GT(rows, output.visibleRowCount());
    EXPECT_EQ(output.getFirstVisibleRow() + output.visibleRowCount(), rows);

    // A narrower window wraps the output anew and still shows its last row.
    frame->setClientSize(client.width() / 2, client.height());
    for (int i = 0; i < 500 && output.rect.width() != client.width() / 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        drawFrames(1);
    }
    ASSERT_EQ(output.rect.width(), client.width() / 2);
    EXPECT_GT(output.getRowCount(), rows);
    EXPECT_EQ(output.getFirstVisibleRow() + output.visibleRowCount(), output.getRowCount());
}

TEST_F(InputRoutingTest, AWorkersMessageBoxIsDrawnInTheWindowUntilEnter) {
    MessageBoxHandler recorder = setMessageBoxHandler(nullptr);
    std::atomic<int> answer{-1};
    std::thread worker([&] {
        answer = messageBox(frame, "Shadowfog\n\nA demo.", "About", MB_OK | MB_ICONINFORMATION);
    });
    while (openDialogCount() == 0)
        std::this_thread::yield();
    drawFrames(2);
    EXPECT_TRUE(uiInputState(frame).dialogOpen);
    EXPECT_EQ(answer.load(), -1); // still waiting for the user
    tapKey(VK_RETURN);
    drawFrames(2);
    worker.join();
    setMessageBoxHandler(recorder);
    EXPECT_EQ(answer.load(), IDOK);
    EXPECT_EQ(openDialogCount(), 0);
    EXPECT_FALSE(closeIsNext()); // Enter was the box's
}

} // namespace

// Every caption, label and button text of the controls dialog fits its own
// box in the font the dialog is drawn in.
TEST(ControlsDialogLayout, EveryTextFitsItsBoxInTheRealFont) {
    const DialogTemplate &t = controlsDialogTemplate();
    const DialogFont font = dialogFont();
    const DialogUnits units = dialogUnitsFor(t, font);
    for (const DialogItem &item : t.items) {
        if (item.text.empty())
            continue;
        const float room = static_cast<float>(item.cx) * units.x;
        const float beside = item.kind == DIALOG_LABEL ? 0.0f : 2.0f * font.framePadding;
        EXPECT_LE(font.textWidth(item.text) + beside, room) << item.text;
        EXPECT_LE(font.lineHeight, static_cast<float>(item.cy) * units.y + 0.01f) << item.text;
    }
    // The proportions stay: the dialog is as much wider as its units are.
    EXPECT_GE(units.x, font.averageCharWidth / 4.0f);
}

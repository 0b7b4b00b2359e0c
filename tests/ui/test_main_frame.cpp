// The main frame against the real platform layer: needs an X display (the
// test run provides Xvfb) and skips without one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/demo_app.h"
#include "platform/gl_binding.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/settings_file.h"
#include "platform/virtual_keys.h"
#include "app/settings_store.h"
#include "render/renderer.h"
#include "ui/main_frame.h"
#include "tests/ui/main_frame_fixture.h"

using namespace platform;


TEST_F(MainFrameTest, FreshStartIsWindowedCentredWithDefaults) {
    // The tests create the frame with new and hand it to closeFrame without deleting it. After
    // that call they look at the application or the stored settings, not at the frame.
    MainFrame *frame = new MainFrame(&app, CREATE_FROM_SETTINGS);
    ASSERT_TRUE(frame->isLive());
    // Registered here so that the final check can show that closing the frame clears the main
    // window again.
    setMainWindow(frame);
    EXPECT_FALSE(frame->fullscreen);
    EXPECT_FALSE(frame->mouseCaptured);
    const Rect want = centredWindowRect(screenWidth(), screenHeight());
    EXPECT_EQ(frame->windowRect.left, want.left);
    EXPECT_EQ(frame->windowRect.bottom, want.bottom);
    EXPECT_EQ(frame->width, 1024);
    EXPECT_EQ(frame->height, 768);
    EXPECT_EQ(frame->refreshRate, 85);
    EXPECT_EQ(frame->mouseSpeed.load(), 5);
    EXPECT_TRUE(frame->graphicsReady);
    EXPECT_EQ(app.createMode, CREATE_NONE);
    EXPECT_EQ(app.loads, 1);
    EXPECT_NE(app.renderer, nullptr);
    EXPECT_NE(frame->menu(), nullptr);
    EXPECT_TRUE(frame->consoleInput.isCreated());
    EXPECT_FALSE(frame->consoleInput.isVisible());
    // The centre is the midpoint of the window rectangle in screen coordinates, not of the client
    // area.
    EXPECT_EQ(frame->centreX, (want.left + want.right) / 2);
    closeFrame(frame);
    EXPECT_EQ(app.unloads, 1);
    EXPECT_EQ(app.exits, 1);
    EXPECT_EQ(app.renderer, nullptr);
    EXPECT_EQ(mainWindow(), nullptr);
}

// The settings must be written before the frame is built, since the constructor reads them. Width
// and Height are kept apart from the window's rectangle: 1280 by 1024 is stored while the window
// itself is 640 wide. Any nonzero number turns a switch on, as the 7 for Anisotropic shows.
TEST_F(MainFrameTest, ConstructionReadsTheWindowSettings) {
    writeSettings("dword \"VSync\" 1\ndword \"Anisotropic\" 7\ndword \"FSAALevel\" 0\n"
                  "dword \"InvertMouse\" 1\ndword \"ColorMipMaps\" 1\ndword \"ShowDebugInfo\" 1\n"
                  "dword \"Width\" 1280\ndword \"Height\" 1024\ndword \"RefreshRate\" 60\n"
                  "dword \"WindowedLeft\" 10\ndword \"WindowedTop\" 20\n"
                  "dword \"WindowedRight\" 650\ndword \"WindowedBottom\" 500\n"
                  "dword \"MouseSpeed\" 8\ndword \"FullScreen\" 1\n");
    // Windowed on request: FullScreen is not even read.
    MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
    ASSERT_TRUE(frame->isLive());
    EXPECT_FALSE(frame->fullscreen);
    EXPECT_TRUE(frame->vSync);
    EXPECT_TRUE(frame->anisotropic);
    EXPECT_TRUE(frame->invertMouse);
    EXPECT_TRUE(frame->colorMipMaps);
    EXPECT_TRUE(frame->showDebugInfo);
    EXPECT_TRUE(app.showDebugInfo);
    EXPECT_EQ(frame->width, 1280);
    EXPECT_EQ(frame->height, 1024);
    EXPECT_EQ(frame->refreshRate, 60);
    EXPECT_EQ(frame->windowRect.left, 10);
    EXPECT_EQ(frame->windowRect.top, 20);
    EXPECT_EQ(frame->windowRect.right, 650);
    EXPECT_EQ(frame->windowRect.bottom, 500);
    EXPECT_EQ(frame->mouseSpeed.load(), 8);
    ASSERT_NE(app.renderer, nullptr);
    EXPECT_TRUE(app.renderer->anisotropic);
    EXPECT_TRUE(app.renderer->colorMipMaps);
    // The cast is needed because MainFrame has a data member windowRect that hides the base class
    // method of the same name. The method reports the real window, 650 - 10 = 640 wide, and the
    // member what was read from the settings.
    const Rect outer = static_cast<FrameWindow *>(frame)->windowRect();
    EXPECT_EQ(outer.left, 10);
    EXPECT_EQ(outer.width(), 640);
    closeFrame(frame);
}

// Left 900 lies beyond right 100, so the stored values are dropped together: even the left edge
// comes from the centred default instead of staying at 900.
TEST_F(MainFrameTest, GarbledRectangleFallsBackToTheCentredWindow) {
    writeSettings("dword \"WindowedLeft\" 900\ndword \"WindowedRight\" 100\n");
    MainFrame *frame = new MainFrame(&app, CREATE_FROM_SETTINGS);
    ASSERT_TRUE(frame->isLive());
    const Rect want = centredWindowRect(screenWidth(), screenHeight());
    EXPECT_EQ(frame->windowRect.left, want.left);
    EXPECT_EQ(frame->windowRect.right, want.right);
    closeFrame(frame);
}

TEST_F(MainFrameTest, CloseWritesRectangleFullScreenAndMouseSpeedOnly) {
    MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
    ASSERT_TRUE(frame->isLive());
    // Changed on the frame alone, so the 3 found in the settings later must have been written on
    // closing.
    frame->mouseSpeed = 3;
    // Taken before closing, as the window is needed to measure it and the stored edges are
    // compared with it afterwards.
    const Rect outer = static_cast<FrameWindow *>(frame)->windowRect();
    closeFrame(frame);
    // Starts at 99 so that a stored 0 for FullScreen cannot be mistaken for a variable that was
    // never filled.
    std::uint32_t v = 99;
    ASSERT_TRUE(stored(settings::FullScreen, &v));
    EXPECT_EQ(v, 0u);
    ASSERT_TRUE(stored(settings::MouseSpeed, &v));
    EXPECT_EQ(v, 3u);
    ASSERT_TRUE(stored(settings::WindowedLeft, &v));
    EXPECT_EQ(static_cast<int>(v), outer.left);
    ASSERT_TRUE(stored(settings::WindowedBottom, &v));
    EXPECT_EQ(static_cast<int>(v), outer.bottom);
    EXPECT_FALSE(stored(settings::Width, &v));
    EXPECT_FALSE(stored(settings::VSync, &v));
    EXPECT_FALSE(stored("LeftKey", &v)); // the application saves the bindings
}

// In the flags, 0x2000 means Alt is held and 0x4000 that the key was already down. 0x6000 is thus
// a repeat with Alt, and 0x2000 a first press with Alt, the one combination here that sets
// createMode.
TEST_F(MainFrameTest, AltEnterAsksForTheOtherModeOncePerPress) {
    MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
    ASSERT_TRUE(frame->isLive());
    frame->OnSysKeyDown(VK_RETURN, 1, 0x6000); // auto-repeat: ignored
    EXPECT_EQ(app.createMode, CREATE_NONE);
    frame->OnSysKeyDown(VK_RETURN, 1, 0x0000); // no Alt: ignored
    EXPECT_EQ(app.createMode, CREATE_NONE);
    // Alt alone is not enough: another key with the same flags leaves the mode request empty.
    frame->OnSysKeyDown('A', 1, 0x2000);
    EXPECT_EQ(app.createMode, CREATE_NONE);
    frame->OnSysKeyDown(VK_RETURN, 1, 0x2000);
    EXPECT_EQ(app.createMode, CREATE_FULLSCREEN);
    EXPECT_TRUE(closeIsNext());
    // The request is withdrawn so that the frame closes as an ordinary exit with no mode change
    // pending.
    app.createMode = CREATE_NONE;
    closeFrame(frame);
}

TEST_F(MainFrameTest, EscapeReleasesTheMouseThenCloses) {
    MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
    ASSERT_TRUE(frame->isLive());
    // Messages left from creating the window would confuse closeIsNext, so the queue is emptied
    // before the first key.
    clearMessageQueue();
    frame->OnLButtonDown(MK_LBUTTON, Point{5, 5});
    EXPECT_TRUE(frame->mouseCaptured);
    EXPECT_TRUE(frame->leftButton);
    frame->OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_FALSE(frame->mouseCaptured);
    // The press that releases the mouse is still recorded in the key table, and the entry stays 1
    // until OnKeyUp clears it.
    EXPECT_EQ(app.keys[VK_ESCAPE], 1);
    EXPECT_FALSE(closeIsNext());
    frame->OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_TRUE(closeIsNext());
    frame->OnKeyUp(VK_ESCAPE, 1, 0);
    EXPECT_EQ(app.keys[VK_ESCAPE], 0);
    closeFrame(frame);
}

TEST_F(MainFrameTest, CapturedMouseMotionTurnsTheCamera) {
    MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
    ASSERT_TRUE(frame->isLive());
    // Not captured: nothing.
    Point centre = frame->screenToClient(Point{frame->centreX, frame->centreY});
    // The handler takes client coordinates while centreX and centreY are screen ones, hence the
    // conversion above. Without capture even a 10 px offset must leave the yaw at zero.
    frame->OnMouseMove(0, Point{centre.x + 10, centre.y});
    EXPECT_EQ(app.dYaw, 0.0f);
    frame->OnLButtonDown(MK_LBUTTON, centre);
    // 10 px right and 4 px down at speed 5: yaw -0.025, pitch +0.01.
    frame->OnMouseMove(0, Point{centre.x + 10, centre.y + 4});
    // Each pixel counts 0.0005 times the speed: 10 * 5 * 0.0005 = 0.025, negative for a move to
    // the right, and 4 * 5 * 0.0005 = 0.01 for the pitch.
    EXPECT_NEAR(app.dYaw, -0.025f, 1e-6f);
    EXPECT_NEAR(app.dPitch, 0.01f, 1e-6f);
    frame->invertMouse = true;
    // Turns add up until they are consumed. The offset is taken from the centre, not from the
    // previous point, so the same 4 px count again; inverted they give -0.01, which brings the
    // pitch back to zero.
    frame->OnMouseMove(0, Point{centre.x, centre.y + 4});
    EXPECT_NEAR(app.dPitch, 0.0f, 1e-6f);
    closeFrame(frame);
}

TEST_F(MainFrameTest, ConsoleKeyTogglesTheConsole) {
    // Set before the frame is built, so the first press has to show the console and the second to
    // hide it.
    consoleVisible = false;
    MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
    ASSERT_TRUE(frame->isLive());
    frame->OnKeyDown(static_cast<unsigned>(app.consoleKey.load()), 1, 0);
    EXPECT_TRUE(frame->consoleInput.isVisible());
    EXPECT_TRUE(frame->consoleOutput.isVisible());
    frame->OnKeyDown(static_cast<unsigned>(app.consoleKey.load()), 1, 0);
    EXPECT_FALSE(frame->consoleInput.isVisible());
    closeFrame(frame);
}

TEST_F(MainFrameTest, ConsoleSpansTheClientAreasBottomAndFollowsASizeChange) {
    MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
    ASSERT_TRUE(frame->isLive());
    const Rect c = frame->clientRect();
    // The input line takes the bottom 24 pixels and the output the 202 above it. With a client
    // bottom of 600 the input runs from 576 to 600 and the output from 374 to 576.
    const auto expectLaidOut = [&](const char *when) {
        const Rect in = frame->consoleInput.rect, out = frame->consoleOutput.rect;
        EXPECT_EQ(in.left, c.left) << when;
        EXPECT_EQ(in.right, c.right) << when;
        EXPECT_EQ(in.bottom, c.bottom) << when;
        EXPECT_EQ(in.top, c.bottom - 24) << when;
        EXPECT_EQ(out.left, c.left) << when;
        EXPECT_EQ(out.right, c.right) << when;
        EXPECT_EQ(out.bottom, c.bottom - 24) << when;
        EXPECT_EQ(out.top, c.bottom - 24 - 202) << when;
    };
    expectLaidOut("created");

    // Both controls are shrunk to one pixel first, so a correct layout afterwards can come only
    // from the size-change handler.
    frame->consoleInput.moveWindow(Rect{0, 0, 1, 1});
    frame->consoleOutput.moveWindow(Rect{0, 0, 1, 1});
    const Rect outer = frame->FrameWindow::windowRect();
    // The frame's present rectangle is passed on unchanged, which keeps the client area measured
    // at the start valid for the comparison.
    frame->OnWindowPosChanged(
        WindowPos{outer.left, outer.top, outer.width(), outer.height(), 0u});
    expectLaidOut("after a size change");
    closeFrame(frame);
}

// Beside the scene's open panel, not over it: the console ends where the
// panel's column begins, and spans the width again once it closes.
TEST_F(MainFrameTest, ConsoleKeepsLeftOfTheScenesPanel) {
    MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
    ASSERT_TRUE(frame->isLive());
    const Rect c = frame->clientRect();
    // Changing the panel's width moves nothing by itself in this test; LayoutConsole is called
    // after each change to apply it. In a client area 800 wide, a panel of 300 would end the
    // console at 500.
    app.panelWidth = 300;
    frame->LayoutConsole();
    for (const TextControl *control : {&frame->consoleInput, &frame->consoleOutput}) {
        EXPECT_EQ(control->rect.left, c.left);
        EXPECT_EQ(control->rect.right, c.right - 300);
    }
    EXPECT_EQ(frame->consoleInput.rect.bottom, c.bottom);
    app.panelWidth = 0;
    frame->LayoutConsole();
    EXPECT_EQ(frame->consoleInput.rect.right, c.right);
    EXPECT_EQ(frame->consoleOutput.rect.right, c.right);
    closeFrame(frame);
}

TEST_F(MainFrameTest, MenuCarriesTheSettingsCheckMarks) {
    writeSettings("dword \"VSync\" 1\ndword \"FSAALevel\" 4\n");
    MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
    ASSERT_TRUE(frame->isLive());
    ASSERT_NE(frame->menu(), nullptr);
    // The marks come from the settings read at construction: VSync 1 checks item 302 and not 301,
    // and FSAALevel 4 checks 307 and not 305.
    EXPECT_TRUE(frame->menu()->isChecked(302));
    EXPECT_FALSE(frame->menu()->isChecked(301));
    EXPECT_TRUE(frame->menu()->isChecked(307));
    EXPECT_FALSE(frame->menu()->isChecked(305));
    ASSERT_NE(frame->menu()->findItem(400), nullptr);
    ASSERT_NE(frame->menu()->findItem(200), nullptr);
    closeFrame(frame);
}

// The default size is 800 by 600. On 1280 by 1024 the margins are (1280 - 800) / 2 = 240 and (1024
// - 600) / 2 = 212. A smaller screen cuts each side on its own: at 801 by 599 the width stays 800,
// the odd pixel rounds to a left edge of 0, and the height drops to 599.
TEST(DefaultWindowRect, ClippedToSmallScreens) {
    struct Case {
        int w, h;
        Rect r;
    } cases[] = {{1280, 1024, {240, 212, 1040, 812}},
                 {640, 480, {0, 0, 640, 480}},
                 {801, 599, {0, 0, 800, 599}}};
    for (const Case &c : cases) {
        const Rect r = centredWindowRect(c.w, c.h);
        EXPECT_EQ(r.left, c.r.left);
        EXPECT_EQ(r.top, c.r.top);
        EXPECT_EQ(r.right, c.r.right);
        EXPECT_EQ(r.bottom, c.r.bottom);
    }
}

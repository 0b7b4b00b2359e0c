// The main frame's side of this run's options, the frame-time graph and the
// playback statistics shown in its console.
#include "tests/ui/main_frame_fixture.h"

#include "app/camera_path.h"
#include "app/settings_store.h"
#include "platform/menu.h"
#include "tests/temp_folder.h"
#include "ui/menu_bar.h"

namespace {

TEST_F(MainFrameTest, TheGraphItemAndTheGraphCommandShareTheSettingAndTheCheckMark) {
    writeSettings("dword \"ShowFrameTimeGraph\" 1\n");
    MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
    ASSERT_TRUE(frame->isLive());
    // toggleFrameTimeGraph() is given only app, so the frame is made the main window before that
    // call. The pointer is taken back before closeFrame() ends the frame.
    platform::setMainWindow(frame);
    EXPECT_TRUE(app.showFrameTimeGraph);
    EXPECT_TRUE(frame->menu()->isChecked(ID_SHOW_FRAME_TIME_GRAPH));
    // 99 is neither of the two values a switch stores, so a read that leaves it alone cannot pass.
    std::uint32_t value = 99;
    frame->OnCommand(ID_SHOW_FRAME_TIME_GRAPH);
    EXPECT_FALSE(app.showFrameTimeGraph);
    EXPECT_TRUE(stored(settings::ShowFrameTimeGraph, &value) && value == 0);
    EXPECT_FALSE(frame->menu()->isChecked(ID_SHOW_FRAME_TIME_GRAPH));
    toggleFrameTimeGraph(app); // the console's graph
    EXPECT_TRUE(app.showFrameTimeGraph);
    EXPECT_TRUE(stored(settings::ShowFrameTimeGraph, &value) && value == 1);
    EXPECT_TRUE(frame->menu()->isChecked(ID_SHOW_FRAME_TIME_GRAPH));
    platform::setMainWindow(nullptr);
    closeFrame(frame);
}

TEST_F(MainFrameTest, EveryFinishedPassLeavesItsLineInTheConsole) {
    TempFolder folder;
    ASSERT_TRUE(folder.enter());
    // 40 zero bytes are two poses of five floats, 20 bytes each.
    ASSERT_TRUE(writeWholeFile(folder.file("two.path"), std::string(40, '\0')));
    MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
    ASSERT_TRUE(frame->isLive());
    platform::setMainWindow(frame);
    frame->consoleOutput.setText("earlier");
    ASSERT_EQ(startDemoPlayback(app, "two.path"), PLAYBACK_STARTED);
    // The line covers the first two frames: 2 in 40 ms are 50.0 fps, and the slower one gives p99
    // 30.00 ms and 1000 / 30 = 33.3 fps. The third frame comes after the last pose, and its 5 ms
    // are not in these figures.
    for (float ms : {10.0f, 30.0f, 5.0f}) {
        app.ProcessControls();
        countPlaybackFrame(app, ms);
    }
    EXPECT_EQ(frame->consoleOutput.getText(),
              "earlier\r\nDemo pass 1: 2 frames, 50.0 fps mean, p99 30.00 ms, 1 % low 33.3 fps");
    stopDemoPlayback(app);
    platform::setMainWindow(nullptr);
    closeFrame(frame);
}

TEST_F(MainFrameTest, RunOptionsHoldForTheRunAndAreNotSaved) {
    // Each stored value contradicts the run option set below, so the frame can pass only by
    // following the options.
    writeSettings("dword \"FSAALevel\" 4\ndword \"VSync\" 1\ndword \"FullScreen\" 1\n");
    app.runOptions.display = RunOptions::DISPLAY_WINDOWED;
    app.runOptions.width = 500;
    app.runOptions.height = 300;
    app.runOptions.fsaaLevel = 0;
    app.runOptions.vSync = 0;
    MainFrame *frame = new MainFrame(&app, createModeForRun(app.runOptions, CREATE_FROM_SETTINGS));
    ASSERT_TRUE(frame->isLive());
    EXPECT_FALSE(frame->fullscreen);
    EXPECT_EQ(frame->fsaaLevel, 0);
    EXPECT_FALSE(frame->vSync);
    EXPECT_EQ(frame->clientRect().width(), 500);
    EXPECT_EQ(frame->clientRect().height(), 300);
    // The settings are read after the close, so that anything saved while closing is seen too.
    closeFrame(frame);
    std::uint32_t value = 99;
    EXPECT_TRUE(stored(settings::FullScreen, &value) && value == 1);
    EXPECT_TRUE(stored(settings::FSAALevel, &value) && value == 4);
    EXPECT_TRUE(stored(settings::VSync, &value) && value == 1);
    EXPECT_FALSE(stored(settings::WindowedLeft, &value));
}

} // namespace

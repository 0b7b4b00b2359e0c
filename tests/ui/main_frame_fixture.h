#pragma once

// A main frame against the real platform layer, with its settings in a
// temporary folder and message boxes recorded instead of shown. Needs an X
// display (the test run provides Xvfb) and skips without one (fails under CI).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/demo_app.h"
#include "platform/gl_binding.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/settings_file.h"
#include "tests/x_display.h"
#include "ui/main_frame.h"

class RecordingApp : public DemoApp {
public:
    int loads = 0, unloads = 0, exits = 0, screenshots = 0;
    float dPitch = 0, dYaw = 0;
    int panelWidth = 0; // the columns a scene's open panel would take
    int ScenePanelWidth(int) const override { return panelWidth; }
    bool Load() override {
        loads++;
        return true;
    }
    void Unload() override { unloads++; }
    void TakeScreenshot() override { screenshots++; }
    bool ExitGraphics(platform::FrameWindow *window) override {
        exits++;
        return DemoApp::ExitGraphics(window);
    }
    void RotateCamera(float p, float y, float) override {
        dPitch += p;
        dYaw += y;
    }
};

// Message boxes shown so far and the caption of the last one; boxes may come
// from other threads.
inline std::atomic<int> boxes{0};
inline std::string lastBoxCaption, lastBoxText;
inline int recordBox(platform::FrameWindow *, const char *text, const char *caption, unsigned) {
    lastBoxText = text ? text : "";
    lastBoxCaption = caption ? caption : "";
    boxes++;
    return 1;
}

class MainFrameTest : public ::testing::Test {
protected:
    std::string dir, file;
    RecordingApp app;

    void SetUp() override {
        SKIP_WITHOUT_X_DISPLAY();
        char pattern[] = "/tmp/sf_main_frame_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        file = platform::settingsFilePath();
        platform::setMessageBoxHandler(recordBox);
        platform::clearMessageQueue();
    }
    void TearDown() override {
        platform::clearMessageQueue();
        if (!dir.empty()) {
            std::string cmd = "rm -rf '" + dir + "'";
            ASSERT_EQ(std::system(cmd.c_str()), 0);
        }
    }
    void writeSettings(const std::string &text) {
        platform::SettingsKey key(file);
        ASSERT_TRUE(key.create());
        key.close();
        std::ofstream(file) << text;
    }
    bool stored(const char *name, std::uint32_t *v) {
        platform::SettingsKey key(file);
        return key.open() && key.queryDword(name, v);
    }
    // Dispatches what the window system queued ahead of the frame's own
    // messages; true when a WM_CLOSE is then next (it stays queued).
    bool closeIsNext() {
        platform::Message m;
        while (platform::peekMessage(&m)) {
            if (m.message == platform::WM_CLOSE)
                return true;
            platform::pumpMessage(nullptr);
        }
        return false;
    }
    // Closes the frame as the window system would, then drops what it posted.
    void closeFrame(MainFrame *frame) {
        frame->sendMessage(platform::WM_CLOSE);
        while (platform::peekMessage(nullptr) && platform::pumpMessage(nullptr)) {
        }
    }
};


#pragma once

#include <atomic>
#include <cstdint>

#include "platform/frame_window.h"
#include "platform/settings_file.h"
#include "platform/text_control.h"

class DemoApp;
class DisplayModeList;

// Control ids of the console.
enum : int { CONSOLE_INPUT_ID = 1000, CONSOLE_OUTPUT_ID = 1001 };
// Heights of the console's input line and output log, in pixels; a typed
// line too long for one row makes the input a row higher for each further
// row, up to CONSOLE_INPUT_ROWS (beyond, it scrolls to the caret).
enum : int { CONSOLE_INPUT_HEIGHT = 24, CONSOLE_OUTPUT_HEIGHT = 202, CONSOLE_INPUT_ROWS = 5 };

// The program's one top-level window, titled as its identity says.
// Constructing it reads the window settings, switches the display mode for
// full screen and creates the window (menu, console, OpenGL context, scene);
// closing it undoes all of that and saves the window settings. It routes keys and mouse to DemoApp.
// It deletes itself once destroyed.
class MainFrame : public platform::FrameWindow {
public:
    DemoApp *app;
    DisplayModeList *modeList = nullptr; // owned; deleted in OnClose
    std::int32_t checkedModeId = 0;
    platform::TextControl consoleInput;
    platform::TextControl consoleOutput;
    platform::Rect windowRect;
    // The outer rectangle while not maximised: saved in its place while the
    // window is maximised, and the size it is restored to.
    platform::Rect normalRect{};
    std::int32_t width = 1024;
    std::int32_t height = 768;
    std::int32_t bitsPerPixel = 32;
    std::int32_t refreshRate = 85;
    std::int32_t centreX = 0;
    std::int32_t centreY = 0;
    bool fullscreen = false;
    bool mouseCaptured = false;
    bool leftButton = false;
    bool rightButton = false;
    // Written by the controls dialog from its own thread.
    std::atomic<std::int32_t> mouseSpeed{5};
    std::int32_t fsaaLevel = 0;
    bool colorMipMaps = false;
    bool invertMouse = false;
    bool vSync = false;
    bool anisotropic = false;
    bool showDebugInfo = false;
    bool graphicsReady = false;

    // createMode: 1 from the settings, 2 full screen, 3 windowed. The window
    // exists once this returns (isLive() says whether the system made it).
    MainFrame(DemoApp *app, std::int32_t createMode);
    ~MainFrame() override;

    int OnCreate() override;
    void OnSize(unsigned type, int cx, int cy) override;
    void OnWindowPosChanged(const platform::WindowPos &pos) override;
    void OnClose() override;
    void OnKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;
    void OnKeyUp(unsigned key, unsigned repeatCount, unsigned flags) override;
    void OnSysKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;
    void OnSysKeyUp(unsigned key, unsigned repeatCount, unsigned flags) override;
    void OnLButtonDown(unsigned flags, platform::Point point) override;
    void OnLButtonUp(unsigned flags, platform::Point point) override;
    void OnRButtonDown(unsigned flags, platform::Point point) override;
    void OnRButtonUp(unsigned flags, platform::Point point) override;
    void OnMouseMove(unsigned flags, platform::Point point) override;
    void OnKillFocus() override;
    void OnNotify(const platform::MessageFilter &filter, platform::LRESULT *result) override;
    void OnCommand(int id) override;

    // Key filter of the console's controls.
    void OnConsoleNotify(const platform::MessageFilter &filter, platform::LRESULT *result);
    // Shows or hides the console (windowed only), as the menu command does.
    void ToggleConsole();
    // Shows the cursor and stops the mouse look, full screen too, for a
    // panel the user works with the pointer; a click into the scene takes
    // the mouse again.
    void ReleasePointer();

    // The settings moments of the window: read at construction, written at
    // close.
    void ReadSettings(std::int32_t createMode);
    void SaveSettings();
    // The command line's choices for this run, over what the settings said.
    void ApplyRunOptions();

    // Who input belongs to: every key while a menu or a dialog is open (and
    // then no key reaches the scene), and every click then or on something
    // the UI drew.
    bool UiOwnsKeys() const;
    bool UiOwnsClick(platform::Point point) const;
    // The screenshot key is still the frame's while a menu or the console has
    // the keyboard, unless the UI uses that key itself (or it toggles the
    // counter too); a modal dialog keeps it.
    bool ScreenshotKeyPassesUi(unsigned key) const;

    // The stored windowed rectangle into windowRect, when there is a usable one.
    void ReadWindowedRect(platform::SettingsKey &key);

private:
    // Construction steps: switch to the closest full-screen mode (windowRect
    // takes its size), fall back to a window after a refused switch, and
    // create the window in the mode decided.
    bool SwitchDisplayMode();
    void RefuseFullScreen();
    bool CreateFrame();
    void CreateConsole();
    platform::Rect ConsoleArea() const;
    // A click on the shown console gives it the keyboard.
    void FocusConsoleAt(platform::Point point);

public:
    // Menu command steps: rebuild the window in its mode, flip a preference
    // (setting and check mark; returns the new value), store a resolution,
    // and apply the anisotropic preference to every texture.
    void Rebuild();
    bool ToggleOption(bool &option, const char *settingName, int id);
    void ChooseResolution(int id);
    void SetAnisotropicEverywhere();
    // Lays the console out at the client area's bottom, left of the scene's
    // open panel: the input as high as the rows of its text need, the
    // output just above it.
    void LayoutConsole();
};

// The default window: 800 x 600 centred on a screen of this size, clipped to it.
platform::Rect centredWindowRect(int screenWidth, int screenHeight);
// A stored window rectangle wholly or mostly off the screen, or with its top
// edge off it, clipped to the screen's size and moved onto it; any other is
// kept as it is.
platform::Rect pulledOntoScreen(const platform::Rect &rect, int screenWidth, int screenHeight);

// Shows or hides the frame-time graph as its menu item does (setting and
// check mark included).
void toggleFrameTimeGraph(DemoApp &app);

// Adds a line to the main frame's console output (nothing without one).
void showInConsole(const char *text);

// The console-visible flag of the process; it outlives windows.
extern bool consoleVisible;

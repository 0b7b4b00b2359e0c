#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/virtual_keys.h"

class DemoApp;

// Every configurable key, one row each, in the order of the Controls dialog:
//   member      the DemoApp member that holds it (a virtual-key code)
//   setting     its name in the settings store, read at start-up and saved at shutdown
//   default     the key it has until the settings or the dialog say otherwise
//   label       its label in the Controls dialog
//   help        what it does, for --help
//   (a null label and help: the program's panel, named by its identity; see
//   keyBindingLabel and keyBindingHelp)
//   label x, y, width; box x, y, list height: where the dialog shows it, in dialog units
// DemoApp's members, the load and save, the dialog's rows and --help all
// come from here: a new binding is one row.
#define SHADOWFOG_KEY_BINDINGS(ROW)                                                                \
    ROW(leftKey, "LeftKey", platform::VK_LEFT, "Left", "fly left", 13, 49, 13, 13, 60, 131)       \
    ROW(rightKey, "RightKey", platform::VK_RIGHT, "Right", "fly right", 92, 49, 18, 91, 60, 131)  \
    ROW(forwardsKey, "ForwardsKey", platform::VK_UP, "Forwards", "fly forwards", 52, 23, 30, 52,  \
        33, 128)                                                                                   \
    ROW(backwardsKey, "BackwardsKey", platform::VK_DOWN, "Backwards", "fly backwards", 52, 79, 36, \
        52, 89, 161)                                                                               \
    ROW(upKey, "UpKey", platform::VK_CONTROL, "Up", "fly up", 160, 49, 10, 160, 60, 131)          \
    ROW(downKey, "DownKey", platform::VK_SHIFT, "Down", "fly down", 160, 79, 20, 160, 89, 131)    \
    ROW(resetKey, "ResetKey", platform::VK_RETURN, "Reset", "back to the start position", 13,     \
        122, 20, 13, 132, 131)                                                                     \
    ROW(screenshotKey, "ScreenshotKey", platform::VK_F9, "Screenshot",                             \
        "save a screenshot on the desktop", 74, 146, 37, 74, 156, 131)                             \
    ROW(showFpsKey, "ShowFpsKey", platform::VK_SPACE, "Framerate counter",                         \
        "show or hide the frame-rate counter", 135, 146, 58, 135, 156, 131)                        \
    ROW(consoleKey, "ConsoleKey", platform::VK_TAB, "Console",                                     \
        "open or close the console (windowed)", 13, 146, 26, 13, 157, 131)                         \
    ROW(toggleDemoKey, "ToggleDemoKey", 'F', "Toggle demo/free flight",                            \
        "switch between free flight and the built-in demo flight", 75, 121, 74, 74, 132, 131)    \
    ROW(techniquePanelKey, "TechniquePanelKey", platform::VK_F2, nullptr, nullptr, 160, 121, 58,   \
        160, 132, 131)

// Where the Controls dialog shows a binding: its label, and the drop-down
// box under it with the height of its open list.
struct KeyBindingPlace {
    int labelX, labelY, labelWidth;
    int boxX, boxY, listHeight;
};

// One row of the table above.
struct KeyBinding {
    std::atomic<std::int32_t> DemoApp::*member;
    const char *setting;
    std::int32_t defaultKey;
    const char *label;
    const char *help;
    KeyBindingPlace place;
};

extern const KeyBinding keyBindings[];
extern const int keyBindingCount;

// The binding's label in the Controls dialog and its help line, the
// program's panel's name where the row leaves them to it.
std::string keyBindingLabel(const KeyBinding &binding);
std::string keyBindingHelp(const KeyBinding &binding);

// A key a program adds of its own (DemoApp::ProgramKeyBindings), after the
// rows above: the program's member that holds it, starting at its default,
// its setting name, its label and its help text. It is read at start-up and
// saved at shutdown as the rows are; the Controls dialog shows the rows only.
struct ProgramKeyBinding {
    std::atomic<std::int32_t> *key;
    const char *setting;
    const char *label;
    const char *help;
};

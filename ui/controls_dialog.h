#pragma once

#include <atomic>
#include <cstdint>

#include "platform/dialog.h"

class DemoApp;

// Control ids of the controls dialog.
enum : int {
    IDC_LEFT_KEY = 1004,
    IDC_RIGHT_KEY = 1005,
    IDC_FORWARDS_KEY = 1006,
    IDC_BACKWARDS_KEY = 1007,
    IDC_UP_KEY = 1008,
    IDC_DOWN_KEY = 1009,
    IDC_RESET_KEY = 1010,
    IDC_SCREENSHOT_KEY = 1011,
    IDC_SHOW_FPS_KEY = 1012,
    IDC_CONSOLE_KEY = 1013,
    IDC_TOGGLE_DEMO_KEY = 1014,
    IDC_MOUSE_SPEED = 1015,
};

// One combo box of the dialog and the binding it edits.
struct BindingControl {
    int id;
    std::atomic<std::int32_t> DemoApp::*binding;
};
constexpr int BINDING_CONTROL_COUNT = 11;
extern const BindingControl bindingControls[BINDING_CONTROL_COUNT];

// The dialog "Controls" (resource 101): the layout, in the resource's order.
const platform::DialogTemplate &controlsDialogTemplate();

// Rebinds the configurable keys and sets the mouse speed, straight into the
// live values: OK stores the selections, Cancel stores nothing. The mouse
// speed goes to whichever main window is current when OK is pressed.
class ControlsDialog : public platform::Dialog {
public:
    explicit ControlsDialog(DemoApp *app);

    bool OnInitDialog() override;
    void OnOK() override;

    DemoApp *app; // not owned
};

// Thread entry of the "Configure controls ..." command; argument: the DemoApp.
unsigned runControlsDialog(void *app);

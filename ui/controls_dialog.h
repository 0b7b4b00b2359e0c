#pragma once

#include <atomic>
#include <cstdint>

#include "platform/dialog.h"

class DemoApp;

// Control ids of the controls dialog: the mouse speed, and one drop-down
// box for each key binding, numbered in the order of keyBindings.
enum : int {
    IDC_MOUSE_SPEED = 1003,
    IDC_FIRST_KEY_BINDING = 1004,
};

// The id of the box of the binding held in member.
int keyBindingControlId(std::atomic<std::int32_t> DemoApp::*member);

// The dialog "Controls": the buttons and group boxes, then each binding's
// label and box where its row places it, then the mouse speed.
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

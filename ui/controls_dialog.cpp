#include "ui/controls_dialog.h"

#include "app/demo_app.h"
#include "platform/messages.h"
#include "ui/key_name_table.h"
#include "ui/main_frame.h"

using namespace platform;

const BindingControl bindingControls[BINDING_CONTROL_COUNT] = {
    {IDC_LEFT_KEY, &DemoApp::leftKey},
    {IDC_RIGHT_KEY, &DemoApp::rightKey},
    {IDC_FORWARDS_KEY, &DemoApp::forwardsKey},
    {IDC_BACKWARDS_KEY, &DemoApp::backwardsKey},
    {IDC_UP_KEY, &DemoApp::upKey},
    {IDC_DOWN_KEY, &DemoApp::downKey},
    {IDC_RESET_KEY, &DemoApp::resetKey},
    {IDC_SCREENSHOT_KEY, &DemoApp::screenshotKey},
    {IDC_SHOW_FPS_KEY, &DemoApp::showFpsKey},
    {IDC_CONSOLE_KEY, &DemoApp::consoleKey},
    {IDC_TOGGLE_DEMO_KEY, &DemoApp::toggleDemoKey},
};

const DialogTemplate &controlsDialogTemplate() {
    static const DialogTemplate description = {
        "Controls",
        229,
        230,
        {
            {DIALOG_DEFAULT_PUSH_BUTTON, IDOK, "OK", 172, 7, 50, 14},
            {DIALOG_PUSH_BUTTON, IDCANCEL, "Cancel", 172, 24, 50, 14},
            {DIALOG_COMBO_BOX, IDC_LEFT_KEY, "", 13, 60, 52, 131},
            {DIALOG_COMBO_BOX, IDC_RIGHT_KEY, "", 91, 60, 52, 131},
            {DIALOG_COMBO_BOX, IDC_FORWARDS_KEY, "", 52, 33, 52, 128},
            {DIALOG_COMBO_BOX, IDC_BACKWARDS_KEY, "", 52, 89, 52, 161},
            {DIALOG_LABEL, -1, "Forwards", 52, 23, 30, 8},
            {DIALOG_LABEL, -1, "Backwards", 52, 79, 36, 8},
            {DIALOG_LABEL, -1, "Left", 13, 49, 13, 8},
            {DIALOG_LABEL, -1, "Right", 92, 49, 18, 8},
            {DIALOG_GROUP_BOX, -1, "Basic controls", 7, 7, 142, 103},
            {DIALOG_COMBO_BOX, IDC_UP_KEY, "", 160, 60, 52, 131},
            {DIALOG_COMBO_BOX, IDC_DOWN_KEY, "", 160, 89, 52, 131},
            {DIALOG_LABEL, -1, "Up", 160, 49, 10, 8},
            {DIALOG_LABEL, -1, "Down", 160, 79, 20, 8},
            {DIALOG_GROUP_BOX, -1, "Extended controls", 153, 41, 69, 68},
            {DIALOG_LABEL, -1, "Reset", 13, 122, 20, 8},
            {DIALOG_COMBO_BOX, IDC_RESET_KEY, "", 13, 132, 52, 131},
            {DIALOG_GROUP_BOX, -1, "Miscellaneous", 7, 113, 215, 64},
            {DIALOG_LABEL, -1, "Screenshot", 74, 146, 37, 8},
            {DIALOG_COMBO_BOX, IDC_SCREENSHOT_KEY, "", 74, 156, 52, 131},
            {DIALOG_LABEL, -1, "Framerate counter", 135, 146, 58, 8},
            {DIALOG_COMBO_BOX, IDC_SHOW_FPS_KEY, "", 135, 156, 52, 131},
            {DIALOG_COMBO_BOX, IDC_CONSOLE_KEY, "", 13, 157, 52, 131},
            {DIALOG_LABEL, -1, "Console", 13, 146, 26, 8},
            {DIALOG_COMBO_BOX, IDC_TOGGLE_DEMO_KEY, "", 74, 132, 52, 131},
            {DIALOG_LABEL, -1, "Toggle demo/free flight", 75, 121, 74, 8},
            {DIALOG_GROUP_BOX, -1, "Mouse speed", 7, 181, 215, 42},
            {DIALOG_TRACKBAR, IDC_MOUSE_SPEED, "", 13, 195, 201, 22},
        },
    };
    return description;
}

namespace {

// The main window of this moment, if it is ours; null while it is rebuilt.
MainFrame *currentMainFrame() { return dynamic_cast<MainFrame *>(mainWindow()); }

} // namespace

ControlsDialog::ControlsDialog(DemoApp *app) : Dialog(controlsDialogTemplate()), app(app) {}

bool ControlsDialog::OnInitDialog() {
    for (int i = 0; i < KEY_NAME_COUNT; i++) {
        for (const BindingControl &control : bindingControls) {
            comboAddString(control.id, KeyNameTable[i].name);
            if ((app->*control.binding).load() == KeyNameTable[i].code)
                comboSetCurSel(control.id, i);
        }
    }
    trackbarSetRange(IDC_MOUSE_SPEED, 1, 10, false);
    const MainFrame *frame = currentMainFrame();
    trackbarSetPos(IDC_MOUSE_SPEED, frame ? frame->mouseSpeed.load() : 5, true);
    return true;
}

void ControlsDialog::OnOK() {
    for (const BindingControl &control : bindingControls) {
        const int selected = comboGetCurSel(control.id);
        if (selected >= 0 && selected < KEY_NAME_COUNT)
            (app->*control.binding).store(KeyNameTable[selected].code);
    }
    // A window being rebuilt right now has no frame to take the speed; it
    // keeps the saved one.
    if (MainFrame *frame = currentMainFrame())
        frame->mouseSpeed.store(trackbarGetPos(IDC_MOUSE_SPEED));
    endDialog(IDOK);
}

unsigned runControlsDialog(void *app) {
    ControlsDialog *dialog = new ControlsDialog(static_cast<DemoApp *>(app));
    dialog->doModal();
    delete dialog;
    return 0;
}

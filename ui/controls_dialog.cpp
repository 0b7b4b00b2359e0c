#include "ui/controls_dialog.h"

#include <algorithm>
#include <vector>

#include "app/demo_app.h"
#include "app/key_bindings.h"
#include "platform/messages.h"
#include "ui/key_name_table.h"
#include "ui/main_frame.h"

using namespace platform;

int keyBindingControlId(std::atomic<std::int32_t> DemoApp::*member) {
    for (int i = 0; i < keyBindingCount; i++) {
        if (keyBindings[i].member == member)
            return IDC_FIRST_KEY_BINDING + i;
    }
    return -1;
}

namespace {

// The bindings in the order they stand on screen: row by row (boxes whose
// tops are within a line of each other share one), left to right.
std::vector<int> bindingsOnScreen() {
    std::vector<int> order;
    for (int i = 0; i < keyBindingCount; i++)
        order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        const KeyBindingPlace &p = keyBindings[a].place, &q = keyBindings[b].place;
        if (p.boxY / 8 != q.boxY / 8)
            return p.boxY / 8 < q.boxY / 8;
        return p.boxX < q.boxX;
    });
    return order;
}

// The items' order is the Tab order: the bindings as they stand on screen,
// the mouse speed below them, then OK and Cancel. The frames come first, so
// the controls are drawn over them.
DialogTemplate buildControlsDialog() {
    DialogTemplate description = {
        "Controls",
        229,
        230,
        {
            {DIALOG_GROUP_BOX, -1, "Basic controls", 7, 7, 142, 103},
            {DIALOG_GROUP_BOX, -1, "Extended controls", 153, 41, 69, 68},
            {DIALOG_GROUP_BOX, -1, "Miscellaneous", 7, 113, 215, 64},
            {DIALOG_GROUP_BOX, -1, "Mouse speed", 7, 181, 215, 42},
        },
    };
    for (int i : bindingsOnScreen()) {
        const KeyBinding &b = keyBindings[i];
        const KeyBindingPlace &at = b.place;
        description.items.push_back(
            {DIALOG_LABEL, -1, keyBindingLabel(b), at.labelX, at.labelY, at.labelWidth, 8});
        description.items.push_back(
            {DIALOG_COMBO_BOX, IDC_FIRST_KEY_BINDING + i, "", at.boxX, at.boxY, 52, at.listHeight});
    }
    description.items.push_back({DIALOG_TRACKBAR, IDC_MOUSE_SPEED, "", 13, 195, 201, 22});
    description.items.push_back({DIALOG_DEFAULT_PUSH_BUTTON, IDOK, "OK", 172, 7, 50, 14});
    description.items.push_back({DIALOG_PUSH_BUTTON, IDCANCEL, "Cancel", 172, 24, 50, 14});
    return description;
}

} // namespace

const DialogTemplate &controlsDialogTemplate() {
    static const DialogTemplate description = buildControlsDialog();
    return description;
}

namespace {

// The main window of this moment, if it is ours; null while it is rebuilt.
MainFrame *currentMainFrame() { return dynamic_cast<MainFrame *>(mainWindow()); }

} // namespace

ControlsDialog::ControlsDialog(DemoApp *app) : Dialog(controlsDialogTemplate()), app(app) {}

bool ControlsDialog::OnInitDialog() {
    for (int i = 0; i < KEY_NAME_COUNT; i++) {
        for (int b = 0; b < keyBindingCount; b++) {
            comboAddString(IDC_FIRST_KEY_BINDING + b, KeyNameTable[i].name);
            if ((app->*keyBindings[b].member).load() == KeyNameTable[i].code)
                comboSetCurSel(IDC_FIRST_KEY_BINDING + b, i);
        }
    }
    trackbarSetRange(IDC_MOUSE_SPEED, 1, 10, false);
    const MainFrame *frame = currentMainFrame();
    trackbarSetPos(IDC_MOUSE_SPEED, frame ? frame->mouseSpeed.load() : 5, true);
    return true;
}

void ControlsDialog::OnOK() {
    for (int b = 0; b < keyBindingCount; b++) {
        const int selected = comboGetCurSel(IDC_FIRST_KEY_BINDING + b);
        if (selected >= 0 && selected < KEY_NAME_COUNT)
            (app->*keyBindings[b].member).store(KeyNameTable[selected].code);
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

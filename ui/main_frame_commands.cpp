// The menu commands of the main frame.
#include "app/demo_app.h"
#include "ui/main_frame.h"
#include "ui/menu_bar.h"

using namespace platform;

bool consoleVisible = false;

void MainFrame::ToggleConsole() {
    if (fullscreen || !consoleInput.isCreated())
        return;
    if (consoleVisible) {
        consoleOutput.show(false);
        consoleInput.show(false);
    } else {
        consoleOutput.show(true);
        consoleInput.show(true);
        consoleInput.setFocus();
    }
    consoleVisible = !consoleVisible;
}

void MainFrame::OnCommand(int id) {
    switch (id) {
    case ID_FILE_EXIT:
        postMessage(WM_CLOSE);
        break;
    case ID_FILE_RESTART_GRAPHICS:
        app->createMode = fullscreen ? CREATE_FULLSCREEN : CREATE_WINDOWED;
        postMessage(WM_CLOSE);
        break;
    case ID_FILE_TOGGLE_CONSOLE:
        ToggleConsole();
        break;
    case ID_FULLSCREEN_MODE:
        app->createMode = CREATE_FULLSCREEN;
        postMessage(WM_CLOSE);
        break;
    default:
        break;
    }
}

// Key filter of the console's controls.
#include "app/platform/virtual_keys.h"
#include "ui/main_frame.h"

using namespace platform;

void MainFrame::OnConsoleNotify(const MessageFilter &filter, LRESULT *result) {
    if (filter.msg == WM_KEYDOWN && filter.wParam == static_cast<WPARAM>(VK_ESCAPE))
        ToggleConsole();
    // The key still reaches the control.
    *result = 0;
}

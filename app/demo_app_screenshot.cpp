// Screenshots: the key asks for one, and the next frame saves it once the
// scene and the overlay are drawn, before the menu, console and dialogs.
#include "app/demo_app.h"

#include "platform/frame_window.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "render/screenshot.h"

void DemoApp::TakeScreenshot() { requestScreenshot(); }

void DemoApp::SavePendingScreenshots() {
    platform::FrameWindow *window = platform::mainWindow();
    if (pendingScreenshots() == 0 || !window || !glContext)
        return;
    const platform::Rect client = window->clientRect();
    takePendingScreenshots(platform::desktopFolder().c_str(), client.width(), client.height());
}

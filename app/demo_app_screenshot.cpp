// Screenshots: the key asks for one, and the next frame saves it once the
// scene and the overlay are drawn, before the menu, console and dialogs. A
// note naming the file, or why there is none, then shows for two seconds.
#include "app/demo_app.h"

#include <algorithm>

#include "platform/frame_window.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "render/renderer.h"
#include "render/screenshot.h"
#include "render/text_overlay.h"

namespace {

constexpr float NOTE_SECONDS = 2.0f;

} // namespace

void DemoApp::TakeScreenshot() { requestScreenshot(); }

void DemoApp::SavePendingScreenshots() {
    platform::FrameWindow *window = platform::mainWindow();
    if (pendingScreenshots() == 0 || !window || !glContext)
        return;
    const platform::Rect client = window->clientRect();
    char note[platform::PATH_LIMIT + 80];
    takePendingScreenshots(platform::desktopFolder().c_str(), client.width(), client.height(), note,
                           sizeof note);
    screenshotNote.assign(note);
    screenshotNoteUntil = realTime + NOTE_SECONDS;
}

void DemoApp::DrawScreenshotNote() {
    if (screenshotNote.length == 0 || realTime > screenshotNoteUntil || fontTexture == -1 || !renderer)
        return;
    // One line across the foot of the window, smaller when the path is long.
    const float charWidth = std::min(0.02f, 0.96f / static_cast<float>(screenshotNote.length));
    applyTextState(*renderer, fontTexture);
    DrawText(screenshotNote.str, 0.02f, 0.92f, charWidth, charWidth * 1.6f);
}

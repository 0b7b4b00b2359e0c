// Screenshots: the key asks for one, and the next frame saves it once the
// scene and the overlay are drawn, before the menu, console and dialogs. A
// note naming the file, or why there is none, then shows for two seconds.
#include "app/demo_app.h"

#include <algorithm>
#include <cmath>

#include "platform/frame_window.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "render/renderer.h"
#include "render/screenshot.h"
#include "render/text_overlay.h"

namespace {

constexpr float NOTE_SECONDS = 2.0f;
// The note's narrowest glyphs, in pixels.
constexpr float MIN_NOTE_GLYPH = 7.0f;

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
    // One line across the foot of the window (left of an open panel),
    // smaller when the path is long; too long for a legible line, it wraps
    // upwards from the foot.
    const float across = SceneWidthShare() - 0.04f;
    const float length = static_cast<float>(screenshotNote.length);
    const platform::FrameWindow *window = platform::mainWindow();
    const int pixels = window ? window->clientRect().width() : 0;
    const float legible = pixels > 0 ? MIN_NOTE_GLYPH / static_cast<float>(pixels) : 0.0f;
    const float charWidth = std::max(std::min(0.02f, across / length), std::min(legible, 0.02f));
    const float rows = std::ceil(length * charWidth / std::max(across, charWidth) - 1e-4f);
    const float charHeight = charWidth * 1.6f;
    applyTextState(*renderer, fontTexture);
    DrawText(screenshotNote.str, 0.02f, 0.92f - (std::max(rows, 1.0f) - 1.0f) * charHeight,
             charWidth, charHeight);
}

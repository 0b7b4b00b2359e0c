#include "ui/main_frame.h"

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/demo_app.h"
#include "app/program_identity.h"
#include "app/working_directory.h"
#include "image/image.h"
#include "platform/cursor.h"
#include "platform/display_modes.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/settings_file.h"
#include "platform/ui_input.h"
#include "platform/virtual_keys.h"
#include "app/settings_store.h"
#include "app/camera_motion.h"
#include "render/renderer.h"
#include "ui/display_mode_list.h"
#include "ui/menu_bar.h"

using namespace platform;

namespace {

void readBool(SettingsKey &key, const char *name, bool &out) {
    std::uint32_t v;
    if (key.queryDword(name, &v))
        out = v != 0;
}

void readInt(SettingsKey &key, const char *name, std::int32_t &out) {
    std::uint32_t v;
    if (key.queryDword(name, &v))
        out = static_cast<std::int32_t>(v);
}

// The program's icon made for the desktop entry, installed beside the data
// (the build tree has the same layout); read once, RGBA. Empty when there is
// none.
struct WindowIcon {
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
};

WindowIcon readWindowIcon() {
    WindowIcon icon;
    Image image;
    const std::string path =
        dataFolder() + "/../icons/hicolor/128x128/apps/" + programIdentity().iconName + ".png";
    if (access(path.c_str(), R_OK) != 0 || !image.loadImage(path.c_str(), true, MIPMAPS_NONE))
        return icon;
    const int format = image.getFormat();
    if (format != FORMAT_RGBA8 && format != FORMAT_RGB8) return icon;
    const int channels = format == FORMAT_RGBA8 ? 4 : 3;
    icon.width = image.getWidth();
    icon.height = image.getHeight();
    const unsigned char *p = image.getPixels(0);
    for (int i = 0; i < icon.width * icon.height; i++, p += channels) {
        const unsigned char alpha = channels == 4 ? p[3] : 255;
        icon.rgba.insert(icon.rgba.end(), {p[0], p[1], p[2], alpha});
    }
    return icon;
}

const WindowIcon &windowIcon() {
    static const WindowIcon icon = readWindowIcon();
    return icon;
}

// The windowed frame was maximised when it last closed: a window made again
// in this run (back from full screen, a restart) is maximised too.
bool windowedMaximized = false;

// Flips on every captured mouse move; the cursor is re-centred when it has
// just become true, so the move that the re-centring causes is not re-centred.
bool recentreToggle = false;

// A stored rectangle that no window could have had (empty, inverted or far
// beyond any screen) is ignored, so a garbled file still gives a window.
bool isUsableWindowRect(const Rect &r) {
    const int limit = 1 << 16;
    return r.right > r.left && r.bottom > r.top && r.left > -limit && r.top > -limit &&
           r.right < limit && r.bottom < limit;
}

// The console across the client area's bottom: the input line last, with
// room for rows of text, the output log just above it.
Rect consoleInputRect(const Rect &client, int rows) {
    const int height = CONSOLE_INPUT_HEIGHT +
                       (std::min(std::max(rows, 1), int(CONSOLE_INPUT_ROWS)) - 1) * TEXT_ROW_HEIGHT;
    return Rect{client.left, client.bottom - height, client.right, client.bottom};
}

Rect consoleOutputRect(const Rect &client, const Rect &input) {
    return Rect{client.left, input.top - CONSOLE_OUTPUT_HEIGHT, client.right, input.top};
}

} // namespace

Rect centredWindowRect(int w, int h) {
    return Rect{std::max(0, (w - 800) / 2), std::max(0, (h - 600) / 2), std::min(w, (w + 800) / 2),
                std::min(h, (h + 600) / 2)};
}

Rect pulledOntoScreen(const Rect &r, int w, int h) {
    if (w <= 0 || h <= 0)
        return r;
    const long visibleWidth = std::max(0, std::min(r.right, w) - std::max(r.left, 0));
    const long visibleHeight = std::max(0, std::min(r.bottom, h) - std::max(r.top, 0));
    const long area = static_cast<long>(r.width()) * r.height();
    // Mostly on screen, with its top edge (the title bar) reachable: left alone.
    if (2 * visibleWidth * visibleHeight >= area && r.top >= 0 && r.top < h)
        return r;
    // Clipped to the screen's size as the default is, then moved wholly onto it.
    const int width = std::min(r.width(), w), height = std::min(r.height(), h);
    const int left = std::max(0, std::min(r.left, w - width));
    const int top = std::max(0, std::min(r.top, h - height));
    return Rect{left, top, left + width, top + height};
}

MainFrame::MainFrame(DemoApp *creator, std::int32_t createMode) : app(creator) {
    autoDelete = true;
    fullscreen = createMode == CREATE_FULLSCREEN;
    windowRect = centredWindowRect(screenWidth(), screenHeight());
    ReadSettings(createMode);
    ApplyRunOptions();

    modeList = new DisplayModeList();
    modeList->KeepRange(640, 480, 32, 2147483647, 2147483647, 2147483647, 0, 2147483647);
    modeList->KeepNearestRefresh(85);

    if (fullscreen) {
        // The mouse looks around, unless the scene's panel wants the pointer.
        mouseCaptured = !app->ScenePanelOpen();
        app->SelectFullscreenMode(width, height, bitsPerPixel, refreshRate);
        if (!SwitchDisplayMode())
            RefuseFullScreen();
    } else {
        mouseCaptured = false;
    }
    leftButton = rightButton = false;
    if (!CreateFrame() && fullscreen && !fullScreenModeActive(nullptr)) {
        // The display did not take the mode once the window was shown.
        RefuseFullScreen();
        CreateFrame();
    }
    if (!isLive()) {
        // No window: nothing will close it, so undo what the constructor did.
        if (fullscreen)
            modeList->RestoreDesktopMode();
        delete modeList;
        modeList = nullptr;
    }
}

bool MainFrame::SwitchDisplayMode() {
    // The closest mode the display offers: the window takes its size, so the
    // viewport, the mouse centre and screenshots all have the size of the
    // screen as it is shown.
    const int chosen = modeList->FindClosestMode(width, height, bitsPerPixel, refreshRate);
    if (chosen < 0 || !modeList->SetMode(chosen))
        return false;
    const DisplayModeEntry &mode = modeList->getEntry(chosen);
    windowRect = Rect{0, 0, mode.width, mode.height};
    return true;
}

void MainFrame::RefuseFullScreen() {
    messageBox(nullptr, "Could not set display mode", "Error", MB_OK | MB_ICONERROR);
    fullscreen = false;
    // The window the user had: closing saves the windowed rectangle, so the
    // default in its place would lose the stored one.
    windowRect = centredWindowRect(screenWidth(), screenHeight());
    SettingsKey key;
    if (key.open()) {
        ReadWindowedRect(key);
        key.close();
    }
}

bool MainFrame::CreateFrame() {
    centreX = (windowRect.left + windowRect.right) / 2;
    centreY = (windowRect.top + windowRect.bottom) / 2;
    if (mouseCaptured)
        setCursorPos(centreX, centreY);
    unsigned style = (fullscreen ? WS_POPUP : WS_OVERLAPPEDWINDOW) | WS_CLIPSIBLINGS |
                     WS_CLIPCHILDREN;
    if (!fullscreen && windowedMaximized && app->runOptions.width == 0)
        style |= WS_MAXIMIZE;
    normalRect = windowRect;
    return create(programIdentity().title.c_str(), style, windowRect);
}

MainFrame::~MainFrame() { delete modeList; }

void MainFrame::ReadSettings(std::int32_t createMode) {
    SettingsKey key;
    if (!key.open())
        return;
    if (createMode == CREATE_FROM_SETTINGS)
        readBool(key, settings::FullScreen, fullscreen);
    readBool(key, settings::VSync, vSync);
    readBool(key, settings::Anisotropic, anisotropic);
    readInt(key, settings::FSAALevel, fsaaLevel);
    readBool(key, settings::InvertMouse, invertMouse);
    readBool(key, settings::ColorMipMaps, colorMipMaps);
    readBool(key, settings::ShowDebugInfo, showDebugInfo);
    readBool(key, settings::ShowFrameTimeGraph, app->showFrameTimeGraph);
    readBool(key, settings::KeepAspectRatio, app->keepAspectRatio);
    readInt(key, settings::Width, width);
    readInt(key, settings::Height, height);
    readInt(key, settings::RefreshRate, refreshRate);
    if (!fullscreen)
        ReadWindowedRect(key);
    std::int32_t speed = mouseSpeed.load();
    readInt(key, settings::MouseSpeed, speed);
    mouseSpeed.store(speed);
    key.close();
}

void MainFrame::ReadWindowedRect(SettingsKey &key) {
    Rect stored = windowRect;
    readInt(key, settings::WindowedLeft, stored.left);
    readInt(key, settings::WindowedRight, stored.right);
    readInt(key, settings::WindowedTop, stored.top);
    readInt(key, settings::WindowedBottom, stored.bottom);
    if (isUsableWindowRect(stored))
        windowRect = pulledOntoScreen(stored, screenWidth(), screenHeight());
}

void MainFrame::SaveSettings() {
    SettingsKey key;
    const bool writable = key.create();
    key.beginBatch(); // saved as one at close
    const RunOptions &run = app->runOptions;
    if (fullscreen) {
        restoreDesktopMode();
    } else if (run.width == 0) { // a window sized by --size is this run's only
        windowedMaximized = isMaximized();
        const Rect now = windowedMaximized ? normalRect : FrameWindow::windowRect();
        // Where the system keeps positions to itself, the stored place stays.
        windowRect = windowPositionsKnown()
                         ? now
                         : Rect{windowRect.left, windowRect.top, windowRect.left + now.width(),
                                windowRect.top + now.height()};
        if (writable) {
            key.setDword(settings::WindowedLeft, static_cast<std::uint32_t>(windowRect.left));
            key.setDword(settings::WindowedRight, static_cast<std::uint32_t>(windowRect.right));
            key.setDword(settings::WindowedTop, static_cast<std::uint32_t>(windowRect.top));
            key.setDword(settings::WindowedBottom, static_cast<std::uint32_t>(windowRect.bottom));
        }
    }
    if (!writable)
        return;
    if (run.display == RunOptions::DISPLAY_FROM_SETTINGS)
        key.setDword(settings::FullScreen, fullscreen ? 1u : 0u);
    key.setDword(settings::MouseSpeed, static_cast<std::uint32_t>(mouseSpeed.load()));
    key.close();
}

int MainFrame::OnCreate() {
    if (FrameWindow::OnCreate() == -1)
        return -1;
    const WindowIcon &icon = windowIcon();
    if (!icon.rgba.empty())
        setIcon(icon.rgba.data(), icon.width, icon.height);
    if (!fullscreen) {
        setMenu(buildMenuBar(*this));
        if (app->runOptions.width > 0) // --size names the client area
            setClientSize(app->runOptions.width, app->runOptions.height);
        CreateConsole();
    }
    app->createMode = CREATE_NONE;
    show();

    graphicsReady = app->InitGraphics(this, fsaaLevel, fullscreen, refreshRate);
    DisplayModeRecord inUse{};
    if (fullscreen && fullScreenModeActive(&inUse)) // the display may give another size
        windowRect = Rect{0, 0, inUse.width, inUse.height};
    if (fullscreen && !fullScreenModeActive(nullptr)) {
        // The display did not take the mode when the window was shown with
        // its pixel format: the constructor goes on windowed.
        app->ExitGraphics(this);
        graphicsReady = false;
        return -1;
    }
    if (graphicsReady) {
        setForeground();
        setFocus();
        if (app->renderer) {
            app->renderer->setSwapInterval(vSync ? 1 : 0);
            app->renderer->anisotropic = anisotropic;
            app->renderer->colorMipMaps = colorMipMaps;
        }
        app->showDebugInfo = showDebugInfo;
        graphicsReady = app->Load();
        if (graphicsReady && mouseCaptured)
            showCursor(false);
    }
    if (!graphicsReady)
        postMessage(WM_CLOSE);
    return 0;
}

// The client area the console spans: left of the scene's open panel.
Rect MainFrame::ConsoleArea() const {
    Rect c = clientRect();
    c.right -= app->ScenePanelWidth(c.width());
    return c;
}

void MainFrame::CreateConsole() {
    const Rect c = ConsoleArea();
    const Rect input = consoleInputRect(c, 1);
    consoleInput.create(WS_CHILD | WS_BORDER, input, this, CONSOLE_INPUT_ID);
    consoleOutput.create(WS_CHILD | WS_BORDER | WS_VSCROLL | ES_READONLY | ES_MULTILINE,
                         consoleOutputRect(c, input), this, CONSOLE_OUTPUT_ID);
    for (TextControl *control : {&consoleInput, &consoleOutput}) {
        control->setEventMask(ENM_KEYEVENTS);
        control->setFaceName("Courier");
    }
    consoleInput.setEventMask(ENM_KEYEVENTS | ENM_REQUESTRESIZE);
}

void MainFrame::LayoutConsole() {
    if (!consoleInput.isCreated())
        return;
    const Rect c = ConsoleArea();
    // The width first: the rows of the input's text follow it.
    consoleInput.moveWindow(consoleInputRect(c, 1), true);
    const Rect input = consoleInputRect(c, consoleInput.getRowCount());
    consoleInput.moveWindow(input, true);
    consoleOutput.moveWindow(consoleOutputRect(c, input), true);
}

void MainFrame::OnSize(unsigned, int cx, int cy) { app->OnResize(cx, cy); }

void MainFrame::OnWindowPosChanged(const WindowPos &pos) {
    centreX = pos.x + pos.cx / 2;
    centreY = pos.y + pos.cy / 2;
    if (!fullscreen && !isMaximized())
        normalRect = Rect{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    if (pos.flags & SWP_NOSIZE)
        return;
    const Rect c = clientRect();
    app->OnResize(c.width(), c.height());
    if (!fullscreen && consoleInput.isCreated())
        LayoutConsole();
}

void MainFrame::OnClose() {
    if (graphicsReady)
        app->Unload();
    graphicsReady = false;
    app->ExitGraphics(this);
    SaveSettings();
    delete modeList;
    modeList = nullptr;
    if (mouseCaptured)
        showCursor(true);
    destroy();
}

void MainFrame::ReleasePointer() {
    if (!mouseCaptured)
        return;
    showCursor(true);
    mouseCaptured = false;
}

bool MainFrame::UiOwnsKeys() const {
    const UiInputState ui = uiInputState(this);
    return ui.menuOpen || ui.dialogOpen;
}

bool MainFrame::UiOwnsClick(Point point) const {
    return UiOwnsKeys() || uiCoversPoint(this, point);
}

void MainFrame::FocusConsoleAt(Point point) {
    if (UiOwnsKeys())
        return;
    for (TextControl *control : {&consoleInput, &consoleOutput}) {
        if (control->isVisible() && control->rect.contains(point.x, point.y))
            control->setFocus();
    }
}

bool MainFrame::ScreenshotKeyPassesUi(unsigned key) const {
    return !uiInputState(this).dialogOpen && // a dialog is modal
           static_cast<std::int32_t>(key) == app->screenshotKey.load() &&
           static_cast<std::int32_t>(key) != app->showFpsKey.load() && !uiUsesKey(key);
}

void MainFrame::OnKeyDown(unsigned key, unsigned, unsigned) {
    if (UiOwnsKeys()) {
        // A picture needs no menu closed: it is taken without them.
        if (ScreenshotKeyPassesUi(key))
            app->TakeScreenshot();
        else
            uiKeyEvent(this, key, true);
        return;
    }
    app->OnKey(static_cast<std::int32_t>(key), true);
    if (key == VK_ESCAPE) {
        // One thing at a time: the mouse, then the console, then the program.
        if (!fullscreen && mouseCaptured) {
            showCursor(true);
            mouseCaptured = false;
        } else if (!fullscreen && consoleInput.isVisible()) {
            ToggleConsole();
        } else {
            postMessage(WM_CLOSE);
        }
    } else if (static_cast<std::int32_t>(key) == app->consoleKey.load()) {
        ToggleConsole();
    }
}

// A release reaches both, so no key stays held in either.
void MainFrame::OnKeyUp(unsigned key, unsigned, unsigned) {
    uiKeyEvent(this, key, false);
    app->OnKey(static_cast<std::int32_t>(key), false);
}

void MainFrame::OnSysKeyDown(unsigned key, unsigned, unsigned flags) {
    if (UiOwnsKeys()) {
        uiKeyEvent(this, key, true);
        return;
    }
    if (key != VK_RETURN) {
        // F10, or Alt and a title's letter, enter the menu bar.
        if (menu() && !fullscreen)
            uiKeyEvent(this, key, true);
        return;
    }
    // Alt held and the key up before: one switch per press, repeats ignored.
    if ((flags & 0x6000u) != 0x2000u)
        return;
    if (fullscreen) {
        restoreDesktopMode();
        app->createMode = CREATE_WINDOWED;
    } else {
        app->createMode = CREATE_FULLSCREEN;
    }
    postMessage(WM_CLOSE);
}

void MainFrame::OnSysKeyUp(unsigned key, unsigned, unsigned) { uiKeyEvent(this, key, false); }

void MainFrame::OnLButtonDown(unsigned, Point point) {
    if (UiOwnsClick(point)) {
        FocusConsoleAt(point);
        return;
    }
    if (!mouseCaptured) {
        setCursorPos(centreX, centreY);
        mouseCaptured = true;
        showCursor(false);
    }
    leftButton = true;
}

void MainFrame::OnLButtonUp(unsigned, Point) { leftButton = false; }

void MainFrame::OnRButtonDown(unsigned, Point point) {
    if (!UiOwnsClick(point))
        rightButton = true;
}

void MainFrame::OnRButtonUp(unsigned, Point) { rightButton = false; }

void MainFrame::OnMouseMove(unsigned, Point point) {
    if (!mouseCaptured || UiOwnsKeys())
        return;
    const Point screen = clientToScreen(point);
    const LookDelta look =
        mouseLookDelta(mouseSpeed.load(), invertMouse, centreX, centreY, screen.x, screen.y);
    app->RotateCamera(look.pitch, look.yaw, 0.0f);
    recentreToggle = !recentreToggle;
    if (recentreToggle)
        setCursorPos(centreX, centreY);
}

void MainFrame::OnKillFocus() {}

// While a menu or a dialog is open the console's keys are the UI's too. The
// console itself leaves the frame the screenshot key and the system keys
// (Alt+Enter, F10 and the menus' letters).
void MainFrame::OnNotify(const MessageFilter &filter, LRESULT *result) {
    if (filter.code == EN_REQUESTRESIZE && filter.controlId == CONSOLE_INPUT_ID) {
        LayoutConsole();
        return;
    }
    if (filter.code != EN_MSGFILTER ||
        (filter.controlId != CONSOLE_INPUT_ID && filter.controlId != CONSOLE_OUTPUT_ID))
        return;
    const unsigned key = static_cast<unsigned>(filter.wParam);
    const unsigned flags = static_cast<unsigned>(filter.lParam >> 16) & 0xFFFFu;
    if (!UiOwnsKeys()) {
        if (filter.msg == WM_KEYDOWN && ScreenshotKeyPassesUi(key)) {
            app->TakeScreenshot();
            *result = 1;
        } else if (filter.msg == WM_SYSKEYDOWN) {
            OnSysKeyDown(key, 1, flags); // Alt+Enter, or the menu bar's keys
            *result = 1;
        } else {
            if (filter.msg == WM_KEYUP || filter.msg == WM_SYSKEYUP)
                uiKeyEvent(this, key, false);
            OnConsoleNotify(filter, result);
        }
        return;
    }
    if (filter.msg == WM_KEYDOWN || filter.msg == WM_SYSKEYDOWN)
        OnKeyDown(key, 1, flags); // the UI's, or a screenshot
    else if (filter.msg == WM_KEYUP || filter.msg == WM_SYSKEYUP)
        uiKeyEvent(this, key, false);
    *result = 1;
}

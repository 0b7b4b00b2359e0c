// The menu commands of the main frame.
#include <cstdio>

#include "app/demo_app.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/settings_file.h"
#include "platform/thread.h"
#include "app/settings_store.h"
#include "app/version.h"
#include "render/renderer.h"
#include "ui/controls_dialog.h"
#include "ui/display_mode_list.h"
#include "ui/main_frame.h"
#include "ui/menu_bar.h"

using namespace platform;

bool consoleVisible = false;

namespace {

const char aboutText[] = "Shadowfog " SHADOWFOG_VERSION "\n\n"
                         "A real-time OpenGL demo: per-pixel lighting, light-coloured fog and\n"
                         "a shadow volume drawn without a stencil buffer.\n\n"
                         "Written by the Shadowfog developers.\n"
                         "Questions and reports: the project's issue tracker.";

unsigned showAboutBox(void *) {
    messageBox(mainWindow(), aboutText, "About", MB_OK | MB_ICONINFORMATION);
    return 0;
}

void writeSetting(const char *name, std::uint32_t value) {
    SettingsKey key;
    if (!key.create())
        return;
    key.setDword(name, value);
    key.close();
}

} // namespace

void toggleFrameTimeGraph(DemoApp &app) {
    if (MainFrame *frame = dynamic_cast<MainFrame *>(mainWindow()))
        frame->OnCommand(ID_SHOW_FRAME_TIME_GRAPH);
    else
        app.showFrameTimeGraph = !app.showFrameTimeGraph;
}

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

void MainFrame::Rebuild() {
    app->createMode = fullscreen ? CREATE_FULLSCREEN : CREATE_WINDOWED;
    postMessage(WM_CLOSE);
}

bool MainFrame::ToggleOption(bool &option, const char *settingName, int id) {
    option = !option;
    writeSetting(settingName, option ? 1u : 0u);
    if (menu())
        menu()->checkItem(id, option);
    return option;
}

void MainFrame::ChooseResolution(int id) {
    const int index = id - ID_FIRST_RESOLUTION;
    if (!modeList || index < 0 || index >= modeList->getCount())
        return;
    const DisplayModeEntry &entry = modeList->getEntry(index);
    SettingsKey key;
    if (key.create()) {
        key.beginBatch();
        key.setDword(settings::Width, static_cast<std::uint32_t>(entry.width));
        key.setDword(settings::Height, static_cast<std::uint32_t>(entry.height));
        char name[64];
        std::snprintf(name, sizeof name, settings::RefreshRateForResolution, entry.width,
                      entry.height);
        std::uint32_t rate;
        if (!key.queryDword(name, &rate))
            rate = static_cast<std::uint32_t>(entry.refreshRate);
        key.setDword(settings::RefreshRate, rate);
        key.close();
    }
    if (menu()) {
        menu()->checkItem(checkedModeId, false);
        menu()->checkItem(id, true);
    }
    checkedModeId = id;
}

void MainFrame::SetAnisotropicEverywhere() {
    Renderer *renderer = app->renderer;
    if (!renderer)
        return;
    for (std::int32_t t = renderer->getNextTexture(-1); t != -1; t = renderer->getNextTexture(t))
        renderer->setAnisotropic(t, anisotropic);
}

void MainFrame::OnCommand(int id) {
    if (id >= ID_FIRST_RESOLUTION && id <= ID_LAST_RESOLUTION) {
        ChooseResolution(id);
        return;
    }
    switch (id) {
    case ID_FILE_EXIT:
        postMessage(WM_CLOSE);
        break;
    case ID_FILE_RESTART_GRAPHICS:
        Rebuild();
        break;
    case ID_FILE_TOGGLE_CONSOLE:
        ToggleConsole();
        break;
    case ID_FULLSCREEN_MODE:
        app->createMode = CREATE_FULLSCREEN;
        postMessage(WM_CLOSE);
        break;
    case ID_CONFIGURE_CONTROLS:
        startThread(runControlsDialog, app);
        break;
    case ID_INVERT_MOUSE:
        ToggleOption(invertMouse, settings::InvertMouse, id);
        break;
    case ID_VSYNC:
        app->runOptions.vSync = -1; // the user's choice now, over the command line's
        ToggleOption(vSync, settings::VSync, id);
        if (app->renderer)
            app->renderer->setSwapInterval(vSync ? 1 : 0);
        break;
    case ID_ANISOTROPIC:
        ToggleOption(anisotropic, settings::Anisotropic, id);
        SetAnisotropicEverywhere();
        break;
    case ID_SHOW_DEBUG_INFO:
        app->showDebugInfo = ToggleOption(showDebugInfo, settings::ShowDebugInfo, id);
        break;
    case ID_SHOW_FRAME_TIME_GRAPH:
        ToggleOption(app->showFrameTimeGraph, settings::ShowFrameTimeGraph, id);
        break;
    case ID_FSAA_DISABLED:
    case ID_FSAA_2X:
    case ID_FSAA_4X:
    case ID_FSAA_6X:
        fsaaLevel = (id - ID_FSAA_DISABLED) * 2;
        app->runOptions.fsaaLevel = -1;
        writeSetting(settings::FSAALevel, static_cast<std::uint32_t>(fsaaLevel));
        Rebuild();
        break;
    case ID_HELP_ABOUT:
        startThread(showAboutBox, nullptr);
        break;
    default:
        break;
    }
}

// The menu commands of the main frame.
#include <cstdio>
#include <string>

#include "app/demo_app.h"
#include "app/program_identity.h"
#include "platform/display_modes.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/settings_file.h"
#include "platform/thread.h"
#include "app/settings_store.h"
#include "render/renderer.h"
#include "ui/controls_dialog.h"
#include "ui/display_mode_list.h"
#include "ui/main_frame.h"
#include "ui/menu_bar.h"

using namespace platform;

// A global rather than a member of MainFrame, so its value outlasts any one frame object.
bool consoleVisible = false;

namespace {

// Runs on a thread of its own, started by showAbout, because the box blocks its caller until it is
// dismissed. An empty version or about text adds nothing, so no stray space or blank line shows.
unsigned showAboutBox(void *) {
    const ProgramIdentity &id = programIdentity();
    std::string text = id.displayName;
    if (!id.version.empty()) text += " " + id.version;
    if (!id.aboutText.empty()) text += "\n\n" + id.aboutText;
    messageBox(mainWindow(), text.c_str(), "About", MB_OK | MB_ICONINFORMATION);
    return 0;
}

// Opens and closes the key for this one value. If the key can't be created the value is dropped
// silently, and the caller's change lasts only in memory.
void writeSetting(const char *name, std::uint32_t value) {
    SettingsKey key;
    if (!key.create())
        return;
    key.setDword(name, value);
    key.close();
}

} // namespace

// With a main frame, this takes the menu's own path, so the setting is stored and the check mark
// follows. Otherwise only the flag in app flips and nothing is stored.
void toggleFrameTimeGraph(DemoApp &app) {
    if (MainFrame *frame = dynamic_cast<MainFrame *>(mainWindow()))
        frame->OnCommand(ID_SHOW_FRAME_TIME_GRAPH);
    else
        app.showFrameTimeGraph = !app.showFrameTimeGraph;
}

// In full screen, or before the input control exists, nothing happens and consoleVisible is left
// alone, so the flag keeps matching what is shown.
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

// createMode is set before the close is posted, so the choice is in place when the message is
// handled. exitProgram posts the same message but leaves createMode as it was.
void MainFrame::Rebuild() {
    app->createMode = fullscreen ? CREATE_FULLSCREEN : CREATE_WINDOWED;
    postMessage(WM_CLOSE);
}

// option refers to the live field, in the frame or in DemoApp, which flips before the value is
// stored as 1 or 0. The new value is returned for a caller that keeps a second copy, as
// toggleDebugInfo does.
bool MainFrame::ToggleOption(bool &option, const char *settingName, int id) {
    option = !option;
    writeSetting(settingName, option ? 1u : 0u);
    if (menu())
        menu()->checkItem(id, option);
    return option;
}

void MainFrame::ChooseResolution(int id) {
    // Ids map straight onto list positions: with ID_FIRST_RESOLUTION at 201, id 204 gives index 3.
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
        // The setting name is a printf format filled with width and height, so each resolution can
        // have its own stored refresh rate. If there is none, the list entry's rate is used.
        std::snprintf(name, sizeof name, settings::RefreshRateForResolution, entry.width,
                      entry.height);
        std::uint32_t rate;
        if (!key.queryDword(name, &rate))
            rate = static_cast<std::uint32_t>(entry.refreshRate);
        key.setDword(settings::RefreshRate, rate);
        key.close();
    }
    // A display that keeps its desktop mode goes on using it.
    const int inUse = platform::displayKeepsDesktopMode()
                          ? modeList->ModeInUse(entry.width, entry.height, bitsPerPixel, entry.refreshRate)
                          : index;
    // A negative index leaves the mark on the row that was clicked.
    if (inUse >= 0)
        id = ID_FIRST_RESOLUTION + inUse;
    if (menu()) {
        // The old mark is cleared first: when both ids are the same row, the reverse order would
        // leave it unmarked.
        menu()->checkItem(checkedModeId, false);
        menu()->checkItem(id, true);
    }
    checkedModeId = id;
}

void MainFrame::SetAnisotropicEverywhere() {
    Renderer *renderer = app->renderer;
    if (!renderer)
        return;
    // The walk starts from -1 and ends when getNextTexture gives -1 back, so with no textures the
    // body never runs.
    for (std::int32_t t = renderer->getNextTexture(-1); t != -1; t = renderer->getNextTexture(t))
        renderer->setAnisotropic(t, anisotropic);
}

namespace {

void exitProgram(MainFrame &frame, int) { frame.postMessage(WM_CLOSE); }
void restartGraphics(MainFrame &frame, int) { frame.Rebuild(); }
void toggleConsole(MainFrame &frame, int) { frame.ToggleConsole(); }

void goFullScreen(MainFrame &frame, int) {
    frame.app->createMode = CREATE_FULLSCREEN;
    frame.postMessage(WM_CLOSE);
}

void configureControls(MainFrame &frame, int) { startThread(runControlsDialog, frame.app); }

void toggleInvertMouse(MainFrame &frame, int id) {
    frame.ToggleOption(frame.invertMouse, settings::InvertMouse, id);
}

// ApplyRunOptions takes a run option only when it is 0 or more, so -1 withdraws the command line's
// value. An existing renderer gets the new swap interval at once, without a rebuild.
void toggleVSync(MainFrame &frame, int id) {
    frame.app->runOptions.vSync = -1; // the user's choice now, over the command line's
    frame.ToggleOption(frame.vSync, settings::VSync, id);
    if (frame.app->renderer)
        frame.app->renderer->setSwapInterval(frame.vSync ? 1 : 0);
}

// The flag must flip first, because SetAnisotropicEverywhere reads it for each texture.
void toggleAnisotropic(MainFrame &frame, int id) {
    frame.ToggleOption(frame.anisotropic, settings::Anisotropic, id);
    frame.SetAnisotropicEverywhere();
}

// The four FSAA items in order of their ids: 0, 2, 4 and 6 samples.
void chooseFsaa(MainFrame &frame, int id) {
    // For ID_FSAA_4X, (307 - 305) * 2 gives 4 samples. This relies on the four ids being
    // consecutive.
    frame.fsaaLevel = (id - ID_FSAA_DISABLED) * 2;
    frame.app->runOptions.fsaaLevel = -1;
    writeSetting(settings::FSAALevel, static_cast<std::uint32_t>(frame.fsaaLevel));
    frame.Rebuild();
}

void toggleDebugInfo(MainFrame &frame, int id) {
    frame.app->showDebugInfo = frame.ToggleOption(frame.showDebugInfo, settings::ShowDebugInfo, id);
}

void toggleGraph(MainFrame &frame, int id) {
    frame.ToggleOption(frame.app->showFrameTimeGraph, settings::ShowFrameTimeGraph, id);
}

void toggleKeepAspectRatio(MainFrame &frame, int id) {
    frame.ToggleOption(frame.app->keepAspectRatio, settings::KeepAspectRatio, id);
}

void toggleScenePanel(MainFrame &frame, int) { frame.app->ToggleScenePanel(); }

void showAbout(MainFrame &, int) { startThread(showAboutBox, nullptr); }

} // namespace

// Position decides which menu an item lands in. A command row needs a non-null run, which
// OnCommand calls unchecked, and an id outside 201 to 299, which OnCommand takes for resolutions.
// The checked functions supply the marks while the menu is built; ToggleOption updates them
// afterwards.
const MenuEntry menuEntries[] = {
    {MENU_POPUP, 0, "&File", nullptr, nullptr},
    {MENU_ITEM, ID_FILE_RESTART_GRAPHICS, "&Restart graphics", restartGraphics, nullptr},
    {MENU_SEPARATOR, 0, nullptr, nullptr, nullptr},
    {MENU_ITEM, ID_FILE_TOGGLE_CONSOLE, "Toggle &console", toggleConsole, nullptr},
    {MENU_SEPARATOR, 0, nullptr, nullptr, nullptr},
    {MENU_ITEM, ID_FILE_EXIT, "E&xit", exitProgram, nullptr},

    {MENU_POPUP, 0, "Fullscreen", nullptr, nullptr},
    {MENU_ITEM, ID_FULLSCREEN_MODE, "Fullscreen mode\tAlt-Enter", goFullScreen, nullptr},
    {MENU_SEPARATOR, 0, nullptr, nullptr, nullptr},
    {MENU_RESOLUTIONS, 0, nullptr, nullptr, nullptr},

    {MENU_POPUP, 0, "&Preferences", nullptr, nullptr},
    {MENU_ITEM, ID_CONFIGURE_CONTROLS, "Configure controls ...", configureControls, nullptr},
    {MENU_ITEM, ID_INVERT_MOUSE, "Invert mouse", toggleInvertMouse,
     [](const MainFrame &f) { return f.invertMouse; }},
    {MENU_SEPARATOR, 0, nullptr, nullptr, nullptr},
    {MENU_ITEM, ID_VSYNC, "VSync", toggleVSync, [](const MainFrame &f) { return f.vSync; }},
    {MENU_ITEM, ID_ANISOTROPIC, "Anisotropic", toggleAnisotropic,
     [](const MainFrame &f) { return f.anisotropic; }},
    {MENU_SUBMENU, 0, "Multisample FSAA", nullptr, nullptr},
    {MENU_ITEM, ID_FSAA_DISABLED, "Disabled", chooseFsaa,
     [](const MainFrame &f) { return f.fsaaLevel == 0; }},
    {MENU_SEPARATOR, 0, nullptr, nullptr, nullptr},
    {MENU_ITEM, ID_FSAA_2X, "2x", chooseFsaa, [](const MainFrame &f) { return f.fsaaLevel == 2; }},
    {MENU_ITEM, ID_FSAA_4X, "4x", chooseFsaa, [](const MainFrame &f) { return f.fsaaLevel == 4; }},
    {MENU_ITEM, ID_FSAA_6X, "6x", chooseFsaa, [](const MainFrame &f) { return f.fsaaLevel == 6; }},
    {MENU_SUBMENU_END, 0, nullptr, nullptr, nullptr},
    {MENU_SEPARATOR, 0, nullptr, nullptr, nullptr},
    {MENU_ITEM, ID_SHOW_DEBUG_INFO, "Show debug info", toggleDebugInfo,
     [](const MainFrame &f) { return f.showDebugInfo; }},
    {MENU_ITEM, ID_SHOW_FRAME_TIME_GRAPH, "Show frame-time graph", toggleGraph,
     [](const MainFrame &f) { return f.app->showFrameTimeGraph; }},
    {MENU_ITEM, ID_KEEP_ASPECT_RATIO, "Keep aspect ratio", toggleKeepAspectRatio,
     [](const MainFrame &f) { return f.app->keepAspectRatio; }},

    {MENU_POPUP, 0, "&View", nullptr, nullptr},
    {MENU_ITEM, ID_VIEW_SCENE_PANEL, "Technique panel", toggleScenePanel,
     [](const MainFrame &f) { return f.app->ScenePanelOpen(); }},

    {MENU_POPUP, 0, "&Help", nullptr, nullptr},
    {MENU_ITEM, ID_HELP_ABOUT, "&About", showAbout, nullptr},
};
// Computed here because the header declares the array without its bound.
const int menuEntryCount = sizeof menuEntries / sizeof menuEntries[0];

void MainFrame::OnCommand(int id) {
    // Resolution ids have no rows in the table, so they are handled before the lookup. An id found
    // in neither place is ignored.
    if (id >= ID_FIRST_RESOLUTION && id <= ID_LAST_RESOLUTION) {
        ChooseResolution(id);
        return;
    }
    if (const MenuEntry *item = findMenuEntry(id))
        item->run(*this, id);
}

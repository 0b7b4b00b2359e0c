// The menu commands of a windowed main frame: preferences written at once
// with their check marks, resolutions, the commands that rebuild the window,
// and the About box on a thread of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/menu.h"
#include "app/settings_store.h"
#include "app/version.h"
#include "programs/shadowfog/identity.h"
#include "tests/ui/main_frame_fixture.h"
#include "ui/display_mode_list.h"
#include "ui/menu_bar.h"

using namespace platform;

namespace {

// Dispatches what is queued; true when a WM_CLOSE was among it (which closes
// and deletes the frame).
bool closePosted() {
    // A message is looked at before it is pumped, since dispatching WM_CLOSE deletes the frame.
    // The loop still runs until the queue is empty. After a true result the caller's frame pointer
    // is dead and must not go to closeFrame().
    Message message;
    bool closing = false;
    while (peekMessage(&message)) {
        closing = closing || message.message == WM_CLOSE;
        pumpMessage(nullptr);
    }
    return closing;
}

} // namespace

// Each command is given twice, so it must switch its preference on and then off again. Every step
// is checked in three places that have to agree: the stored dword, the frame's own flag and the
// menu's mark.
TEST_F(MainFrameTest, MenuPreferencesAreWrittenAtOnceWithTheirCheckMarks) {
    MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
    ASSERT_TRUE(frame->isLive());
    struct Case {
        int id;
        const char *setting;
        // A pointer to member lets one loop read a different flag of the frame for each case.
        bool MainFrame::*flag;
    };
    const Case cases[] = {
        {ID_INVERT_MOUSE, settings::InvertMouse, &MainFrame::invertMouse},
        {ID_VSYNC, settings::VSync, &MainFrame::vSync},
        {ID_ANISOTROPIC, settings::Anisotropic, &MainFrame::anisotropic},
        {ID_SHOW_DEBUG_INFO, settings::ShowDebugInfo, &MainFrame::showDebugInfo},
    };
    for (const Case &c : cases) {
        for (std::uint32_t expected : {1u, 0u}) {
            frame->OnCommand(c.id);
            std::uint32_t value = 99;
            EXPECT_TRUE(stored(c.setting, &value)) << c.setting;
            EXPECT_EQ(value, expected) << c.setting;
            EXPECT_EQ(frame->*c.flag, expected == 1) << c.setting;
            EXPECT_EQ(frame->menu()->isChecked(c.id), expected == 1) << c.setting;
        }
    }
    // The two rounds above left this preference off, so a third command turns it on, and app's
    // copy has to follow.
    frame->OnCommand(ID_SHOW_DEBUG_INFO);
    EXPECT_TRUE(app.showDebugInfo);
    // No preference here rebuilds the window, so no close is queued and the frame is still there
    // for closeFrame().
    EXPECT_FALSE(closePosted());
    closeFrame(frame);
}

// The mark is on the mode full screen will use: for a stored resolution the
// display does not list, its closest mode, and one mark only.
TEST_F(MainFrameTest, MenuMarksTheModeFullScreenUses) {
    // A size of 2 x 3 stands for a stored resolution that no real mode matches.
    writeSettings("dword \"Width\" 2\ndword \"Height\" 3\n");
    MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
    ASSERT_TRUE(frame->isLive());
    ASSERT_GT(frame->modeList->getCount(), 0);
    const int inUse = frame->modeList->FindClosestMode(2, 3, frame->bitsPerPixel,
                                                       frame->refreshRate);
    ASSERT_GE(inUse, 0);
    EXPECT_EQ(frame->checkedModeId, ID_FIRST_RESOLUTION + inUse);
    // Counting over the whole list finds a second mark left on another mode, which a look at the
    // expected item alone would miss.
    int marks = 0;
    for (int i = 0; i < frame->modeList->getCount(); i++)
        marks += frame->menu()->isChecked(ID_FIRST_RESOLUTION + i) ? 1 : 0;
    EXPECT_EQ(marks, 1);
    EXPECT_TRUE(frame->menu()->isChecked(ID_FIRST_RESOLUTION + inUse));
    closeFrame(frame);
}

TEST_F(MainFrameTest, MenuAResolutionStoresItsSizeAndRefreshRateAndMovesTheMark) {
    MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
    ASSERT_TRUE(frame->isLive());
    ASSERT_NE(frame->modeList, nullptr);
    ASSERT_GT(frame->modeList->getCount(), 0);
    const DisplayModeEntry &entry = frame->modeList->getEntry(0);
    const int id = ID_FIRST_RESOLUTION;

    // Without a per-resolution value the entry's own rate is stored.
    frame->OnCommand(id);
    // 0 is no size a mode can have, so values left unset would show.
    std::uint32_t width = 0, height = 0, rate = 0;
    ASSERT_TRUE(stored(settings::Width, &width) && stored(settings::Height, &height) &&
                stored(settings::RefreshRate, &rate));
    EXPECT_EQ(width, static_cast<std::uint32_t>(entry.width));
    EXPECT_EQ(height, static_cast<std::uint32_t>(entry.height));
    EXPECT_EQ(rate, static_cast<std::uint32_t>(entry.refreshRate));
    EXPECT_EQ(frame->checkedModeId, id);
    EXPECT_TRUE(frame->menu()->isChecked(id));

    // A per-resolution value wins; choosing the marked item keeps its mark.
    char name[64];
    // The setting's name is a format filled with the entry's width and height, so the value counts
    // for this size only.
    std::snprintf(name, sizeof name, settings::RefreshRateForResolution, entry.width,
                  entry.height);
    {
        // The key is closed before the command runs, so the command finds the new value in the
        // settings.
        SettingsKey key(file);
        ASSERT_TRUE(key.create());
        key.setDword(name, 57);
        key.close();
    }
    // The item is already marked here: a plain toggle would take the mark away.
    frame->OnCommand(id);
    ASSERT_TRUE(stored(settings::RefreshRate, &rate));
    EXPECT_EQ(rate, 57u);
    EXPECT_TRUE(frame->menu()->isChecked(id));
    EXPECT_FALSE(closePosted());
    closeFrame(frame);
}

TEST_F(MainFrameTest, MenuRebuildingCommandsAskForAWindowInTheSameMode) {
    struct Case {
        int id;
        // The level the command must store, or -1 for a command that is not checked for one.
        std::int32_t fsaa;
    };
    const Case cases[] = {{ID_FSAA_DISABLED, 0}, {ID_FSAA_2X, 2}, {ID_FSAA_4X, 4},
                          {ID_FSAA_6X, 6},       {ID_FILE_RESTART_GRAPHICS, -1}};
    for (const Case &c : cases) {
        // Every round needs a new frame, because the command ends with the old one closed and
        // deleted.
        MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
        ASSERT_TRUE(frame->isLive());
        // Cleared first, so CREATE_WINDOWED afterwards can only come from the command.
        app.createMode = CREATE_NONE;
        frame->OnCommand(c.id);
        EXPECT_EQ(app.createMode, CREATE_WINDOWED) << c.id;
        if (c.fsaa >= 0) {
            std::uint32_t level = 99;
            EXPECT_TRUE(stored(settings::FSAALevel, &level));
            EXPECT_EQ(level, static_cast<std::uint32_t>(c.fsaa));
        }
        // Pumping the WM_CLOSE deletes the frame, so closeFrame() is not called. The test stops if
        // no close came, rather than build the next frame beside a living one.
        ASSERT_TRUE(closePosted()) << c.id;
    }
    MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
    ASSERT_TRUE(frame->isLive());
    app.createMode = CREATE_NONE;
    // Exit closes the window as the others do, but leaves createMode at CREATE_NONE: that is the
    // difference between ending and rebuilding.
    frame->OnCommand(ID_FILE_EXIT);
    EXPECT_EQ(app.createMode, CREATE_NONE);
    ASSERT_TRUE(closePosted());
}

TEST_F(MainFrameTest, MenuAboutShowsItsBoxFromAThreadOfItsOwn) {
    // Set before the command, since the box's text is expected to open with the program's name and
    // version.
    setProgramIdentity(shadowfogIdentity());
    MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
    ASSERT_TRUE(frame->isLive());
    // Taken before the command, as the other thread may raise the count at any moment after it.
    const int before = boxes.load();
    frame->OnCommand(ID_HELP_ABOUT);
    // The command may return before the box is shown. The wait ends at the first change of the
    // count, or after 200 rounds of 10 ms, about two seconds.
    for (int i = 0; i < 200 && boxes.load() == before; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(boxes.load(), before + 1);
    EXPECT_EQ(lastBoxCaption, "About");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this line.
    EXPECT_EQ(lastBoxText.rfind(std::string("Shadowfog ") + SHADOWFOG_VERSION + "\n", 0), 0u)
        << lastBoxText;
    closeFrame(frame);
}

namespace {

// The menu as its user reads it: one line per item, "-" for a separator,
// sub-menus indented, "*" after a checked item.
void outline(const Menu &menu, const std::string &indent, std::string &out) {
    // A sub-menu follows its own item, two spaces deeper, so an entry of the FSAA menu inside
    // Preferences stands four spaces in.
    for (const MenuItem &item : menu.items) {
        if (item.separator) {
            out += indent + "-\n";
            continue;
        }
        out += indent + item.text + (item.checked ? " *" : "") + "\n";
        if (item.popup)
            outline(*item.popup, indent + "  ", out);
    }
}

} // namespace

TEST_F(MainFrameTest, MenuBarShowsEveryEntryOnceInItsPlace) {
    writeSettings("dword \"Anisotropic\" 1\n");
    MainFrame *frame = new MainFrame(&app, CREATE_WINDOWED);
    ASSERT_TRUE(frame->isLive());
    ASSERT_NE(frame->menu(), nullptr);
    std::string got;
    outline(*frame->menu(), "", got);
    // The display modes sit between the separator and Preferences.
    const std::string beforeModes = "Fullscreen mode\tAlt-Enter\n  -\n";
    // If the text is not found, npos plus its 30 characters wraps round to 29. That is less than
    // the size, and the first condition below catches it.
    const std::size_t modesFrom = got.find(beforeModes) + beforeModes.size();
    const std::size_t modesTo = got.find("&Preferences\n");
    ASSERT_TRUE(modesFrom >= beforeModes.size() && modesTo != std::string::npos && modesTo >= modesFrom)
        << got;
    // The modes differ from display to display, so they are cut out before the comparison with
    // fixed text.
    got.erase(modesFrom, modesTo - modesFrom);
    EXPECT_EQ(got, "&File\n"
                   "  &Restart graphics\n"
                   "  -\n"
                   "  Toggle &console\n"
                   "  -\n"
                   "  E&xit\n"
                   "Fullscreen\n"
                   "  Fullscreen mode\tAlt-Enter\n"
                   "  -\n"
                   "&Preferences\n"
                   "  Configure controls ...\n"
                   "  Invert mouse\n"
                   "  -\n"
                   "  VSync\n"
                   "  Anisotropic *\n"
                   "  Multisample FSAA\n"
                   "    Disabled *\n"
                   "    -\n"
                   "    2x\n"
                   "    4x\n"
                   "    6x\n"
                   "  -\n"
                   "  Show debug info\n"
                   "  Show frame-time graph\n"
                   "  Keep aspect ratio *\n"
                   "&View\n"
                   "  Technique panel\n"
                   "&Help\n"
                   "  &About\n");
    // Each command of the table is in the bar once, under its own id.
    for (int i = 0; i < menuEntryCount; i++) {
        // An id used twice would lead findMenuEntry() to one of its two entries only, and the
        // other would fail here.
        if (menuEntries[i].kind != MENU_ITEM)
            continue;
        EXPECT_EQ(findMenuEntry(menuEntries[i].id), &menuEntries[i]) << menuEntries[i].label;
        EXPECT_NE(frame->menu()->findItem(menuEntries[i].id), nullptr) << menuEntries[i].label;
    }
    closeFrame(frame);
}

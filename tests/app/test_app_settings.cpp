/*
 * Checks how key bindings travel between the settings file and a DemoApp: ReadStartupSettings
 * loads them into the app's atomics and ExitInstance stores them again. The fixture points
 * XDG_CONFIG_HOME at a fresh temporary folder, so the app finds the file a test has written, or
 * none. What was saved is read back through a separately opened SettingsKey rather than through
 * the app. The last test stands outside the fixture and checks the text for GL error codes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/demo_app.h"
#include "platform/settings_file.h"
#include "app/key_bindings.h"
#include "app/settings_store.h"
#include "programs/shadowfog/identity.h"

namespace {

// Each test gets a configuration folder of its own.
class AppSettings : public ::testing::Test {
protected:
    std::string dir;
    std::string file;

    // The variable must be set before settingsFilePath is asked, because the assertion expects a
    // path below the new folder. A fatal failure here keeps the test body from running.
    void SetUp() override {
        char pattern[] = "/tmp/sf_app_settings_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        setProgramIdentity(shadowfogIdentity());
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        file = platform::settingsFilePath();
        ASSERT_EQ(file, dir + "/Ravlo/settings");
    }
    void TearDown() override {
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    // Makes the folder first, since ofstream creates a file but no directories. The temporary
    // stream closes at the end of its statement, so the text is written out before an app reads
    // it.
    void writeFile(const std::string &text) {
        std::string cmd = "mkdir -p '" + dir + "/Ravlo'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::ofstream(file) << text;
    }
    std::string readFile() {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Opens the file afresh, so the answer shows what was saved and not what an app holds in
    // memory. False means that the key did not open or that the name gave no dword.
    bool stored(const char *name, std::uint32_t *value) {
        platform::SettingsKey key(file);
        return key.open() && key.queryDword(name, value);
    }
};

// The binding stored under a setting name, or null for a name no binding has.
std::atomic<std::int32_t> *bindingNamed(DemoApp &app, const std::string &setting) {
    // The table holds pointers to members, so the address returned lies inside the given app and
    // is valid as long as that app lives.
    for (int i = 0; i < keyBindingCount; i++) {
        if (setting == keyBindings[i].setting)
            return &(app.*keyBindings[i].member);
    }
    return nullptr;
}

// Every binding under its setting name, with the key the program starts with.
const struct {
    const char *setting;
    int key;
} defaultBindings[] = {
    {"LeftKey", 37},        {"RightKey", 39},  {"UpKey", 17},          {"DownKey", 16},
    {"ForwardsKey", 38},    {"BackwardsKey", 40}, {"ResetKey", 13},   {"ScreenshotKey", 120},
    {"ShowFpsKey", 32},     {"ConsoleKey", 9}, {"ToggleDemoKey", 70},  {"TechniquePanelKey", 113},
};

// An ASSERT here ends this helper but not the test that called it. The count comparison fails when
// keyBindings gains a row without an entry in the table above, which the loop alone would not
// notice.
void expectDefaultBindings(DemoApp &app) {
    for (const auto &d : defaultBindings) {
        ASSERT_NE(bindingNamed(app, d.setting), nullptr) << d.setting;
        EXPECT_EQ(bindingNamed(app, d.setting)->load(), d.key) << d.setting;
    }
    EXPECT_EQ(keyBindingCount, static_cast<int>(std::size(defaultBindings)));
    EXPECT_EQ(app.speed, 1024.0f);
}

} // namespace

TEST_F(AppSettings, MissingFileKeepsDefaults) {
    DemoApp app;
    app.ReadStartupSettings();
    expectDefaultBindings(app);
}

TEST_F(AppSettings, StartupReadsBindings) {
    // A volume left by an older version is no binding and changes nothing.
    writeFile("dword \"LeftKey\" 65\n"
              "dword \"ConsoleKey\" 112\n"
              "dword \"ToggleDemoKey\" 71\n"
              "dword \"SoundVolume\" 42\n");
    DemoApp app;
    app.ReadStartupSettings();
    EXPECT_EQ(app.leftKey.load(), 65);
    EXPECT_EQ(app.consoleKey.load(), 112);
    EXPECT_EQ(app.toggleDemoKey.load(), 71);
    EXPECT_EQ(app.rightKey.load(), 39); // absent: default stays
}

TEST_F(AppSettings, GarbledFileGivesDefaultsForWhatItCannotRead) {
    // RightKey has no value and UpKey no number, so they keep 39 and 17. DownKey comes after the
    // bad lines and must still be read as 68, so reading may not stop at the first error.
    writeFile("this is not a settings line\n"
              "dword \"RightKey\"\n"
              "dword \"UpKey\" notanumber\n"
              "\x01\x02\xff\xfe\n"
              "dword \"DownKey\" 68\n");
    DemoApp app;
    app.ReadStartupSettings();
    EXPECT_EQ(app.downKey.load(), 68);
    EXPECT_EQ(app.rightKey.load(), 39);
    EXPECT_EQ(app.upKey.load(), 17);
}

TEST_F(AppSettings, UnreadableFileGivesDefaults) {
    // Writing an empty file creates the parent folder; the file is then removed because mkdir -p
    // fails on a name a regular file already has.
    writeFile("");
    std::remove(file.c_str());
    std::string cmd = "mkdir -p '" + file + "'"; // a folder where the file should be
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    DemoApp app;
    app.ReadStartupSettings();
    expectDefaultBindings(app);
    EXPECT_EQ(app.ExitInstance(), 1); // cannot write either: the bindings are lost, and the status says so
}

TEST_F(AppSettings, ShutdownWritesTheBindingsOnly) {
    // None of these three is a key binding, so saving must merge into the file and not replace it,
    // the string entry included.
    writeFile("dword \"Width\" 1280\n"
              "dword \"SoundVolume\" 7\n"
              "sz \"Note\" \"kept\"\n");
    DemoApp app;
    app.ReadStartupSettings();
    app.forwardsKey = 87;
    app.toggleDemoKey = 71; // rebound in the Controls dialog: kept for the next run
    EXPECT_EQ(app.ExitInstance(), 0);

    std::uint32_t v = 0;
    for (const auto &d : defaultBindings) {
        ASSERT_TRUE(stored(d.setting, &v)) << d.setting;
        const std::string name = d.setting;
        // Two keys were changed after loading; the other ten must be stored at their defaults
        // although the file had no line for them.
        const int expected = name == "ForwardsKey" ? 87 : name == "ToggleDemoKey" ? 71 : d.key;
        EXPECT_EQ(v, static_cast<std::uint32_t>(expected)) << d.setting;
    }
    ASSERT_TRUE(stored("SoundVolume", &v));
    EXPECT_EQ(v, 7u); // never written by the program, and not lost
    ASSERT_TRUE(stored(settings::Width, &v));
    EXPECT_EQ(v, 1280u);
    EXPECT_NE(readFile().find("\"Note\""), std::string::npos);

    DemoApp next;
    next.ReadStartupSettings();
    EXPECT_EQ(next.toggleDemoKey.load(), 71);
}

// A program's own keys are read and saved beside the framework's.
class KeyedApp : public DemoApp {
public:
    std::atomic<std::int32_t> nextKey{34};
    // Hands out the address of this object's own field with its setting name, so the key can be
    // loaded and saved without a row in keyBindings.
    std::vector<ProgramKeyBinding> ProgramKeyBindings() override {
        return {{&nextKey, "NextFileKey", "Next file", "the next file"}};
    }
};

TEST_F(AppSettings, AProgramsOwnKeysGoWithTheBindings) {
    KeyedApp fresh;
    fresh.ReadStartupSettings();
    EXPECT_EQ(fresh.nextKey.load(), 34); // none stored: its default
    writeFile("dword \"NextFileKey\" 78\n"
              "dword \"LeftKey\" 65\n");
    KeyedApp app;
    app.ReadStartupSettings();
    EXPECT_EQ(app.nextKey.load(), 78);
    EXPECT_EQ(app.leftKey.load(), 65);
    app.nextKey = 77;
    EXPECT_EQ(app.ExitInstance(), 0);
    std::uint32_t v = 0;
    ASSERT_TRUE(stored("NextFileKey", &v));
    EXPECT_EQ(v, 77u);
    ASSERT_TRUE(stored("LeftKey", &v));
    EXPECT_EQ(v, 65u);
}

TEST_F(AppSettings, UnwritableFolderDestroysNothingAndFailsTheRun) {
    // The configuration "folder" is a file: no key can be created below it.
    const std::string blocker = dir + "/blocker";
    std::ofstream(blocker) << "x";
    // Replaces the value from SetUp and must come before the app reads its settings. The member
    // file still names the old path, so the check at the end reads the blocker itself.
    setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
    DemoApp app;
    app.ReadStartupSettings();
    expectDefaultBindings(app);
    EXPECT_EQ(app.ExitInstance(), 1); // the bindings were not saved
    std::ifstream in(blocker);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "x");
}

TEST(AppGLErrors, Names) {
    // The last two codes have no name and fix the fallback format: upper-case hex digits without
    // leading zeros.
    struct Case {
        std::uint32_t code;
        const char *text;
    } cases[] = {{0x0500, "GL_INVALID_ENUM"},      {0x0501, "GL_INVALID_VALUE"},
                 {0x0502, "GL_INVALID_OPERATION"}, {0x0503, "GL_STACK_OVERFLOW"},
                 {0x0504, "GL_STACK_UNDERFLOW"},   {0x0505, "GL_OUT_OF_MEMORY"},
                 {0x0506, "Unknown error: 0x506"}, {0xABCD, "Unknown error: 0xABCD"}};
    for (const Case &c : cases) {
        String s;
        appendGLErrorName(s, c.code);
        EXPECT_STREQ(s.str, c.text);
    }
}

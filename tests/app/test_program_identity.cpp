// A program's identity names its folders, files and messages: another
// program on the framework keeps its own, and shadowfog keeps what it had.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "app/console_history.h"
#include "app/demo_app.h"
#include "app/program_identity.h"
#include "app/settings_problems.h"
#include "app/working_directory.h"
#include "platform/paths.h"
#include "platform/program_names.h"
#include "platform/settings_file.h"
#include "programs/shadowfog/identity.h"
#include "tests/temp_folder.h"

namespace {

// Sets a program identity, then checks the paths, names and messages that follow from it. The
// identity and the two environment variables belong to the whole process, so each test sets its
// own identity before asking for a path, and the variables point config and state into a temporary
// folder. The quad demo shows what is derived from a command alone, shadowfog what an identity
// spells out for itself.
class ProgramIdentityTest : public ::testing::Test {
protected:
    TempFolder dir;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
        setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_STATE_HOME");
    }
    // A program that names only its command and title, as examples/quad_demo.
    static ProgramIdentity quadDemo() {
        ProgramIdentity id;
        id.command = "quad_demo";
        id.title = "Quad demo";
        return id;
    }
};

TEST_F(ProgramIdentityTest, AnotherProgramsSettingsAndStateGoToItsOwnFolders) {
    setProgramIdentity(quadDemo());
    EXPECT_EQ(platform::settingsFilePath(), dir.file("config/quad_demo/settings"));
    EXPECT_EQ(consoleHistoryPath(), dir.file("state/quad_demo/console_history"));
    // The share folder is looked for beside the program's bin folder: /opt/q/bin gives
    // /opt/q/share plus the data folder's name.
    EXPECT_EQ(dataFolderCandidates("/opt/q/bin").installed, "/opt/q/share/quad_demo");

    // What it saves lands there, and nothing in shadowfog's folders.
    DemoApp app;
    app.SaveKeyBindings();
    platform::SettingsKey key;
    ASSERT_TRUE(key.open());
    std::uint32_t value = 0;
    // The name of one key binding; finding it shows that the save went to the file this identity
    // reads.
    EXPECT_TRUE(key.queryDword("LeftKey", &value));
    EXPECT_EQ(access(dir.file("config/quad_demo/settings").c_str(), R_OK), 0);
    EXPECT_NE(access(dir.file("config/Ravlo").c_str(), F_OK), 0);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // file begins with the header.
    EXPECT_EQ(
        readWholeFile(dir.file("config/quad_demo/settings")).rfind("# quad_demo settings:", 0), 0u);
}

TEST_F(ProgramIdentityTest, ANameLeftEmptyIsTheCommandsAndMessagesCarryIt) {
    setProgramIdentity(quadDemo());
    const ProgramIdentity &id = programIdentity();
    EXPECT_EQ(id.title, "Quad demo");
    // Pointers, so that a plain list can walk the fields without copying the strings.
    for (const std::string *name : {&id.displayName, &id.appId, &id.dataFolder, &id.settingsFolder,
                                    &id.stateFolder, &id.iconName})
        EXPECT_EQ(*name, "quad_demo");
    EXPECT_STREQ(programName(), "quad_demo");
    EXPECT_STREQ(platform::programName(), "quad_demo");

    // A settings problem is told under the program's name.
    std::system(("touch '" + dir.file("config") + "'").c_str());
    // A plain file now stands where the config folder belongs, so no folder can be made below it
    // and the save has to fail.
    DemoApp app;
    tellSettingsProblemsOf(app);
    ::testing::internal::CaptureStderr();
    app.SaveKeyBindings();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Ends the telling while the app still exists; it is a local of this test.
    stopTellingSettingsProblems(app);
    EXPECT_EQ(
        err.rfind("quad_demo: cannot save settings to " + dir.file("config/quad_demo/settings"), 0),
        0u)
        << err;
}

TEST_F(ProgramIdentityTest, ShadowfogKeepsItsNamesAndFolders) {
    setProgramIdentity(shadowfogIdentity());
    const ProgramIdentity &id = programIdentity();
    EXPECT_EQ(id.title, "Render");
    EXPECT_EQ(id.displayName, "Shadowfog");
    EXPECT_STREQ(platform::programName(), "shadowfog");
    // The settings folder does not follow the command's name here, while the state and data
    // folders do.
    EXPECT_EQ(platform::settingsFilePath(), dir.file("config/Ravlo/settings"));
    EXPECT_EQ(platform::stateFolder(), dir.file("state/shadowfog"));
    EXPECT_EQ(dataFolderCandidates("/usr/bin").installed, "/usr/share/shadowfog");
}

} // namespace

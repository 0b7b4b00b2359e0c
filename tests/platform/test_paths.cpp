/*
 * Checks how paths are cut, how the working folder is set, how the user's desktop and state
 * folders are found, and how nested folders are made. The desktop tests run in a temporary home
 * made by a fixture and mostly pass it to the lookup as an argument. The environment and the
 * working folder belong to the whole process, so tests that change HOME or the folder set them
 * back at their end.
 */
#include "platform/paths.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/program_names.h"
#include "tests/temp_folder.h"

using namespace platform;

namespace {

// The root keeps its slash, a slash at the end counts as the last one, and a bare name lies in the
// current folder ".".
TEST(Paths, FolderOfPathCutsAtTheLastSlash) {
    const struct {
        const char *path;
        const char *folder;
    } cases[] = {
        {"/usr/local/bin/shadowfog", "/usr/local/bin"},
        {"/shadowfog", "/"},
        {"/a/b/", "/a/b"},
        {"shadowfog", "."},
        {"rel/dir/x", "rel/dir"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(folderOfPath(c.path), c.folder) << c.path;
}

TEST(Paths, ExecutablePathIsThisTest) {
    std::string path = executablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path[0], '/');
    // The name of the test program must contain this text, so renaming the program means changing
    // this line.
    EXPECT_NE(path.find("platform_tests"), std::string::npos);
}

TEST(Paths, WorkingDirectoryCanBeSet) {
    std::string before = workingDirectory();
    EXPECT_TRUE(setWorkingDirectory("/"));
    EXPECT_EQ(workingDirectory(), "/");
    // A failed change leaves the working folder where it was, which the next line checks.
    EXPECT_FALSE(setWorkingDirectory("/no/such/folder/here"));
    EXPECT_EQ(workingDirectory(), "/");
    EXPECT_TRUE(setWorkingDirectory(before.c_str()));
}

// Gives each test a new home that holds an empty .config and no Desktop, so a test creates just
// the folders its case needs.
class DesktopFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be an array that can be
        // changed.
        char pattern[] = "/tmp/sf_home_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home = pattern;
        mkdir((home + "/.config").c_str(), 0755);
    }
    void TearDown() override {
        std::string command = "rm -rf '" + home + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // Replaces the whole file, so a second call would not add to the first.
    void userDirs(const std::string &text) const {
        std::ofstream(home + "/.config/user-dirs.dirs") << text;
    }
    std::string home;
};

TEST_F(DesktopFolderTest, HomeWhenThereIsNoDesktop) {
    // An empty second argument makes the lookup use .config below the home.
    EXPECT_EQ(desktopFolderFor(home, ""), home);
}

TEST_F(DesktopFolderTest, DesktopFolderWhenItExists) {
    mkdir((home + "/Desktop").c_str(), 0755);
    EXPECT_EQ(desktopFolderFor(home, ""), home + "/Desktop");
}

TEST_F(DesktopFolderTest, XdgDesktopFolderComesFirst) {
    mkdir((home + "/Desktop").c_str(), 0755);
    mkdir((home + "/Schreibtisch").c_str(), 0755);
    userDirs("# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
             "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    EXPECT_EQ(desktopFolderFor(home, ""), home + "/Schreibtisch");
}

TEST_F(DesktopFolderTest, MissingXdgFolderFallsBack) {
    userDirs("XDG_DESKTOP_DIR=\"$HOME/Gone\"\n");
    // A folder named in the file has to exist to be chosen. Without it the lookup goes on to
    // Desktop, and without that to the home itself.
    EXPECT_EQ(desktopFolderFor(home, ""), home);
    mkdir((home + "/Desktop").c_str(), 0755);
    EXPECT_EQ(desktopFolderFor(home, ""), home + "/Desktop");
}

TEST_F(DesktopFolderTest, XdgFileInTheGivenConfigFolderWithAnAbsolutePath) {
    std::string config = home + "/cfg";
    mkdir(config.c_str(), 0755);
    mkdir((home + "/abs").c_str(), 0755);
    // The path is given with a slash at its end, and the result comes back without it.
    std::ofstream(config + "/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"" << home << "/abs/\"\n";
    EXPECT_EQ(desktopFolderFor(home, config), home + "/abs");
    // A relative path in the file is not trusted.
    std::ofstream(config + "/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"abs\"\n";
    EXPECT_EQ(desktopFolderFor(home, config), home);
}

// A pipe or a device in place of user-dirs.dirs is passed over at once
// (screenshots then go to ~/Desktop), never waited on or read without end.
TEST_F(DesktopFolderTest, PipeOrDeviceInPlaceOfTheXdgFileIsPassedOver) {
    mkdir((home + "/Desktop").c_str(), 0755);
    const std::string file = home + "/.config/user-dirs.dirs";
    // Opening a pipe for reading can wait for a writer, and /dev/zero has no end. The alarm then
    // ends the test program after ten seconds instead of letting it hang.
    alarm(10);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(desktopFolderFor(home, ""), home + "/Desktop");
    // symlink fails when the name is taken, so the pipe has to go first.
    ASSERT_EQ(unlink(file.c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", file.c_str()), 0);
    EXPECT_EQ(desktopFolderFor(home, ""), home + "/Desktop");
    alarm(0);
}

TEST_F(DesktopFolderTest, EnvironmentChoosesTheHome) {
    std::string saved = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    // With this variable unset the settings folder is the .config below the HOME set above.
    unsetenv("XDG_CONFIG_HOME");
    mkdir((home + "/Desktop").c_str(), 0755);
    EXPECT_EQ(desktopFolder(), home + "/Desktop");
    setenv("HOME", saved.c_str(), 1);
}

// The state folder: an absolute XDG_STATE_HOME, else below an absolute HOME,
// else none (a relative one would land in whatever folder is current).
TEST(Paths, StateFolderFromTheEnvironment) {
    // The expected paths end in a name given here, so this comes before the first call of
    // stateFolder.
    setProgramNames("shadowfog", "Ravlo", "shadowfog");
    const std::string saved = getenv("HOME") ? getenv("HOME") : "";
    // Without a usable HOME the password database names the home folder.
    const struct passwd *user = getpwuid(getuid());
    ASSERT_TRUE(user && user->pw_dir && user->pw_dir[0] == '/');
    // getpwuid returns storage that a later call may overwrite, so the path is copied at once.
    const std::string fromDatabase = std::string(user->pw_dir) + "/.local/state/shadowfog";
    const struct {
        // Null means that the variable is unset for the case.
        const char *state, *home;
        std::string folder;
    } cases[] = {
        {"/s", "/h", "/s/shadowfog"},
        {nullptr, "/h", "/h/.local/state/shadowfog"},
        {"relative", "/h", "/h/.local/state/shadowfog"},
        {nullptr, "relative", fromDatabase},
        {nullptr, nullptr, fromDatabase},
    };
    for (const auto &c : cases) {
        c.state ? setenv("XDG_STATE_HOME", c.state, 1) : unsetenv("XDG_STATE_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(stateFolder(), c.folder) << (c.state ? c.state : "-") << " " << (c.home ? c.home : "-");
    }
    unsetenv("XDG_STATE_HOME");
    setenv("HOME", saved.c_str(), 1);
}

TEST(Paths, MakeFoldersMakesEveryMissingOne) {
    TempFolder root;
    EXPECT_TRUE(makeFolders(root.path + "/a/b/c"));
    EXPECT_TRUE(isFolder(root.path + "/a/b/c"));
    EXPECT_TRUE(makeFolders(root.path + "/a/b/c")); // already there
    std::ofstream(root.path + "/file") << "x";
    // A regular file stands where a folder is needed, so the call fails, and the file is not
    // turned into a folder.
    EXPECT_FALSE(makeFolders(root.path + "/file/below"));
    EXPECT_FALSE(isFolder(root.path + "/file"));
}

} // namespace

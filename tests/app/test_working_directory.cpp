/*
 * Checks the move into the executable's folder, how file names given by the user still resolve
 * against the folder the program was started in, and which data folder wins. The first test
 * depends on its order: the temporary folder has to be current before enterExecutableFolder runs,
 * because startFolder is then compared with it. The data folder tests compare candidate names
 * first, then create the folders one at a time to see the choice change.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths.h"
#include "app/working_directory.h"
#include "programs/shadowfog/identity.h"
#include "tests/temp_folder.h"

TEST(WorkingDirectory, EntersTheExecutablesFolderAndRemembersTheStart) {
    TempFolder start;
    ASSERT_TRUE(start.enter());
    ASSERT_TRUE(enterExecutableFolder());
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    // The tests live in <build>/tests; the executable's folder is that one.
    const std::string exe = platform::executablePath();
    EXPECT_EQ(std::string(buffer) + "/" + exe.substr(exe.rfind('/') + 1), exe);
    // The user's names still point where the program was started.
    EXPECT_EQ(startFolder(), start.path);
    EXPECT_EQ(userFilePath("flight.path"), start.path + "/flight.path");
    EXPECT_EQ(userFilePath("sub/f.path"), start.path + "/sub/f.path");
    EXPECT_EQ(userFilePath("/abs/f.path"), "/abs/f.path");
    // An empty name stays empty instead of turning into the start folder with a slash after it.
    EXPECT_EQ(userFilePath(""), "");
}

TEST(WorkingDirectory, CutKeepsTheRootSlash) {
    struct Case {
        const char *path, *folder;
    } cases[] = {{"/opt/shadowfog/bin/shadowfog", "/opt/shadowfog/bin"},
                 {"/shadowfog", "/"},
                 {"shadowfog", "."}};
    for (const Case &c : cases)
        EXPECT_EQ(platform::folderOfPath(c.path), c.folder) << c.path;
}

TEST(DataFolder, TheInstalledFolderFirstThenTheBuildTrees) {
    setProgramIdentity(shadowfogIdentity());
    const struct {
        const char *exeFolder, *installed, *buildTree;
    } names[] = {{"/usr/bin", "/usr/share/shadowfog", "/usr/Textures"},
                 {"/opt/sf/bin", "/opt/sf/share/shadowfog", "/opt/sf/Textures"},
                 {"/bin", "/share/shadowfog", "/Textures"}};
    // The last row has the root as parent, where joining carelessly would give
    // "//share/shadowfog".
    for (const auto &n : names) {
        const DataFolderCandidates c = dataFolderCandidates(n.exeFolder);
        EXPECT_EQ(c.installed, n.installed) << n.exeFolder;
        EXPECT_EQ(c.buildTree, n.buildTree) << n.exeFolder;
    }

    TempFolder prefix;
    // The "bin" folder is never created, since the candidates come from its name alone.
    const DataFolderCandidates c = dataFolderCandidates(prefix.file("bin"));
    EXPECT_EQ(chooseDataFolder(c), "");
    ASSERT_EQ(mkdir(c.buildTree.c_str(), 0755), 0);
    EXPECT_EQ(chooseDataFolder(c), c.buildTree);
    // Both candidates exist from here on, so this shows precedence and not just presence.
    ASSERT_TRUE(platform::makeFolders(c.installed));
    EXPECT_EQ(chooseDataFolder(c), c.installed);
}

TEST(DataFolder, TheTestsFindTheBuildTreesTextures) {
    // <build>/tests/app_tests: the data is <build>/Textures, from any folder.
    TempFolder elsewhere;
    ASSERT_TRUE(elsewhere.enter());
    EXPECT_EQ(dataFolder(), std::string(SHADOWFOG_BINARY_DIR) + "/Textures");
    struct stat info;
    EXPECT_EQ(stat(dataPath("font2.dds").c_str(), &info), 0) << dataPath("font2.dds");
}

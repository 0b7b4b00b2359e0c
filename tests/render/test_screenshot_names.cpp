// Screenshot names claimed by several programs saving into one folder at
// once: every picture gets a name of its own, none is overwritten.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "render/screenshot.h"
#include "tests/temp_folder.h"

namespace {

constexpr int PICTURES_EACH = 20;

// Saves `count` files of text "<who> <n>" as screenshots, the way
// takeScreenshotTo does: a free name found, the file written beside it, then
// claimed. 0 when every one was saved.
int saveAsScreenshots(const std::string &folder, const std::string &who, int count) {
    for (int n = 0; n < count; n++) {
        char path[4096];
        if (!findFreeScreenshotPath(folder.c_str(), path, sizeof path)) return 1;
        const std::string file = folder + "/." + who + std::to_string(n);
        if (!writeWholeFile(file, who + " " + std::to_string(n))) return 2;
        if (claimScreenshotName(file.c_str(), path) != ScreenshotOutcome::SAVED) return 3;
    }
    return 0;
}

} // namespace

TEST(ScreenshotNames, TwoProgramsSavingAtOnceNeverShareAName) {
    TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t children[2];
    for (int c = 0; c < 2; c++) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            char go;
            close(ready[1]);
            // Both start together, when the pipe closes.
            _exit(read(ready[0], &go, 1) == 0
                      ? saveAsScreenshots(folder.path, c ? "b" : "a", PICTURES_EACH)
                      : 9);
        }
    }
    close(ready[0]);
    close(ready[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    std::set<std::string> texts;
    for (int n = 0; n < 2 * PICTURES_EACH; n++) {
        char name[32];
        std::snprintf(name, sizeof name, "ScreenShot%02d.png", n);
        texts.insert(readWholeFile(folder.file(name)));
    }
    for (int n = 0; n < PICTURES_EACH; n++) {
        EXPECT_EQ(texts.count("a " + std::to_string(n)), 1u) << "a " << n;
        EXPECT_EQ(texts.count("b " + std::to_string(n)), 1u) << "b " << n;
    }
    EXPECT_EQ(std::system(("test $(ls -A '" + folder.path + "' | wc -l) = 40").c_str()), 0)
        << "a file other than the screenshots stayed";
}

TEST(ScreenshotNames, AllNamesTakenLeavesNoFileBehind) {
    TempFolder folder;
    for (int n = 0; n < 100; n++) {
        char name[32];
        std::snprintf(name, sizeof name, "ScreenShot%02d.png", n);
        ASSERT_TRUE(writeWholeFile(folder.file(name), "old"));
    }
    const std::string file = folder.file(".picture");
    ASSERT_TRUE(writeWholeFile(file, "new"));
    std::string path = folder.file("ScreenShot97.png");
    EXPECT_TRUE(claimScreenshotName(file.c_str(), &path[0]) == ScreenshotOutcome::ALL_NAMES_TAKEN);
    EXPECT_NE(access(file.c_str(), F_OK), 0);
    EXPECT_EQ(readWholeFile(folder.file("ScreenShot97.png")), "old");
}

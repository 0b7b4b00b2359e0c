#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "platform/paths.h"
#include "app/working_directory.h"

TEST(WorkingDirectory, EntersTheExecutablesFolder) {
    ASSERT_EQ(chdir("/"), 0);
    ASSERT_TRUE(enterExecutableFolder());
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    // The tests live in <build>/tests; the executable's folder is that one.
    const std::string exe = platform::executablePath();
    EXPECT_EQ(std::string(buffer) + "/" + exe.substr(exe.rfind('/') + 1), exe);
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

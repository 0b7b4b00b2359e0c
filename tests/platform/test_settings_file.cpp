#include "platform/settings_file.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/sf_settings_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        file = folder + "/Ravlo/settings";
    }
    void TearDown() override {
        chmod((folder + "/Ravlo").c_str(), 0755);
        std::string command = "rm -rf '" + folder + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    std::string readAll() const {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void writeAll(const std::string &text) const {
        mkdir((folder + "/Ravlo").c_str(), 0755);
        std::ofstream out(file);
        out << text;
    }
    std::string folder, file;
};

TEST_F(SettingsFileTest, MissingFileCannotBeOpenedButCanBeCreated) {
    SettingsKey key(file);
    EXPECT_FALSE(key.open());
    EXPECT_TRUE(key.create());
    SettingsKey again(file);
    EXPECT_TRUE(again.open());
    unsigned count = 99;
    ASSERT_TRUE(again.queryInfo(&count, nullptr, nullptr));
    EXPECT_EQ(count, 0u);
}

TEST_F(SettingsFileTest, DwordAndStringValuesRoundTrip) {
    SettingsKey key(file);
    ASSERT_TRUE(key.create());
    EXPECT_TRUE(key.setDword("LeftKey", 37));
    EXPECT_TRUE(key.setDword("Big", 0xFFFFFFFFu));
    EXPECT_TRUE(key.setString("Name", "two \"quoted\" words\\ and\ttab"));

    SettingsKey reader(file);
    ASSERT_TRUE(reader.open());
    std::uint32_t v = 0;
    EXPECT_TRUE(reader.queryDword("LeftKey", &v));
    EXPECT_EQ(v, 37u);
    EXPECT_TRUE(reader.queryDword("Big", &v));
    EXPECT_EQ(v, 0xFFFFFFFFu);

    char text[64];
    unsigned size = sizeof text, type = 0;
    ASSERT_TRUE(reader.queryValue("Name", &type, text, &size));
    EXPECT_EQ(type, unsigned(REG_SZ));
    EXPECT_STREQ(text, "two \"quoted\" words\\ and\ttab");
    EXPECT_EQ(size, std::string(text).size() + 1);

    // A string does not read as a DWORD, and a short buffer reports the size needed.
    EXPECT_FALSE(reader.queryDword("Name", &v));
    char small[4];
    size = sizeof small;
    EXPECT_FALSE(reader.queryValue("Name", &type, small, &size));
    EXPECT_EQ(size, std::string(text).size() + 1);
}

TEST_F(SettingsFileTest, NamesAreCaseInsensitiveAndKeepTheirFirstSpelling) {
    SettingsKey key(file);
    ASSERT_TRUE(key.create());
    ASSERT_TRUE(key.setDword("LeftKey", 37));
    ASSERT_TRUE(key.setDword("LEFTKEY", 65));
    std::uint32_t v = 0;
    EXPECT_TRUE(key.queryDword("leftkey", &v));
    EXPECT_EQ(v, 65u);
    unsigned count = 0;
    key.queryInfo(&count, nullptr, nullptr);
    EXPECT_EQ(count, 1u);
    SettingsValue first;
    ASSERT_TRUE(key.enumValue(0, &first));
    EXPECT_EQ(first.name, "LeftKey");
    EXPECT_TRUE(key.deleteValue("leftKEY"));
    EXPECT_FALSE(key.queryDword("LeftKey", &v));
    EXPECT_FALSE(key.deleteValue("LeftKey"));
}

TEST_F(SettingsFileTest, GarbledLinesAreSkippedAndTheRestRead) {
    writeAll("dword \"Width\" 1024\n"
             "garbage line\n"
             "dword \"Broken 12\n"
             "dword \"TooBig\" 99999999999\n"
             "sz \"Open\" \"no end\n"
             "dword \"\" 5\n"
             "\x01\x02\xff\n"
             "sz \"Title\" \"Render\"\r\n"
             "dword \"Height\" 768");
    SettingsKey key(file);
    ASSERT_TRUE(key.open());
    unsigned count = 0;
    key.queryInfo(&count, nullptr, nullptr);
    EXPECT_EQ(count, 3u);
    std::uint32_t v = 0;
    EXPECT_TRUE(key.queryDword("Width", &v));
    EXPECT_EQ(v, 1024u);
    EXPECT_TRUE(key.queryDword("Height", &v));
    EXPECT_EQ(v, 768u);
    SettingsValue title;
    ASSERT_TRUE(key.enumValue(1, &title));
    EXPECT_EQ(title.name, "Title");
    EXPECT_STREQ(title.data.data(), "Render");
    EXPECT_FALSE(key.enumValue(3, &title));
}

TEST_F(SettingsFileTest, EnumerationGivesNamesTypesAndData) {
    SettingsKey key(file);
    ASSERT_TRUE(key.create());
    key.setDword("B", 2);
    key.setString("A", "x");
    SettingsValue v;
    ASSERT_TRUE(key.enumValue(0, &v));
    EXPECT_EQ(v.name, "B");
    EXPECT_EQ(v.type, unsigned(REG_DWORD));
    ASSERT_EQ(v.data.size(), 4u);
    EXPECT_EQ(v.data[0], 2);
    ASSERT_TRUE(key.enumValue(1, &v));
    EXPECT_EQ(v.type, unsigned(REG_SZ));
    unsigned count, longestName, longestData;
    ASSERT_TRUE(key.queryInfo(&count, &longestName, &longestData));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(longestName, 1u);
    EXPECT_EQ(longestData, 4u);
}

TEST_F(SettingsFileTest, EachWriteKeepsValuesOthersWroteMeanwhile) {
    SettingsKey first(file), second(file);
    ASSERT_TRUE(first.create());
    ASSERT_TRUE(second.open());
    ASSERT_TRUE(first.setDword("One", 1));
    ASSERT_TRUE(second.setDword("Two", 2)); // second never read "One" itself
    SettingsKey reader(file);
    ASSERT_TRUE(reader.open());
    std::uint32_t v = 0;
    EXPECT_TRUE(reader.queryDword("One", &v));
    EXPECT_TRUE(reader.queryDword("Two", &v));
}

TEST_F(SettingsFileTest, ConcurrentProcessesLeaveAWholeFileWithEveryValue) {
    {
        SettingsKey key(file);
        ASSERT_TRUE(key.create());
    }
    const int children = 4, writes = 25;
    pid_t pids[children];
    for (int c = 0; c < children; ++c) {
        pids[c] = fork();
        ASSERT_GE(pids[c], 0);
        if (pids[c] == 0) {
            SettingsKey key(file);
            if (!key.open()) _exit(1);
            for (int i = 0; i < writes; ++i) {
                std::string name = "P" + std::to_string(c) + "_" + std::to_string(i);
                if (!key.setDword(name.c_str(), static_cast<std::uint32_t>(i))) _exit(2);
            }
            _exit(0);
        }
    }
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    SettingsKey reader(file);
    ASSERT_TRUE(reader.open());
    unsigned count = 0;
    reader.queryInfo(&count, nullptr, nullptr);
    EXPECT_EQ(count, unsigned(children * writes));
    // Every line of the file parses: nothing half-written.
    std::string text = readAll();
    std::size_t lines = 0;
    for (char ch : text)
        lines += ch == '\n';
    EXPECT_EQ(lines, std::size_t(children * writes) + 1); // plus the heading comment
}

TEST_F(SettingsFileTest, UnwritableFolderFailsTheWriteAndLosesNothing) {
    if (geteuid() == 0) {
        // root writes anywhere; a folder that is not a folder stands in.
        SettingsKey blocked(folder + "/file/settings");
        std::ofstream(folder + "/file") << "x";
        EXPECT_FALSE(blocked.create());
        EXPECT_FALSE(blocked.setDword("A", 1));
    }
    SettingsKey key(file);
    ASSERT_TRUE(key.create());
    ASSERT_TRUE(key.setDword("Kept", 7));
    std::string before = readAll();
    ASSERT_EQ(chmod((folder + "/Ravlo").c_str(), 0555), 0);
    if (geteuid() != 0) {
        EXPECT_FALSE(key.setDword("New", 1));
        EXPECT_FALSE(key.deleteValue("Kept"));
    }
    chmod((folder + "/Ravlo").c_str(), 0755);
    EXPECT_EQ(readAll(), before);
    SettingsKey reader(file);
    ASSERT_TRUE(reader.open());
    std::uint32_t v = 0;
    EXPECT_TRUE(reader.queryDword("Kept", &v));
    EXPECT_EQ(v, 7u);
}

TEST_F(SettingsFileTest, NoTemporaryFilesAreLeftBehind) {
    SettingsKey key(file);
    ASSERT_TRUE(key.create());
    for (int i = 0; i < 5; ++i)
        key.setDword("V", static_cast<std::uint32_t>(i));
    std::string command =
        "ls -A '" + folder + "/Ravlo' | grep -v -e '^settings$' -e '^.settings.lock$' | wc -l";
    FILE *p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    int extra = -1;
    ASSERT_EQ(fscanf(p, "%d", &extra), 1);
    pclose(p);
    EXPECT_EQ(extra, 0);
}

TEST(SettingsFilePath, FollowsXdgConfigHomeOrHome) {
    std::string savedConfig = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
    bool hadConfig = getenv("XDG_CONFIG_HOME") != nullptr;
    setenv("XDG_CONFIG_HOME", "/x/config", 1);
    EXPECT_EQ(settingsFilePath(), "/x/config/Ravlo/settings");
    unsetenv("XDG_CONFIG_HOME");
    std::string home = getenv("HOME") ? getenv("HOME") : ".";
    EXPECT_EQ(settingsFilePath(), home + "/.config/Ravlo/settings");
    if (hadConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
}

} // namespace

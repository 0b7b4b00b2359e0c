/*
 * Tests a store of named numbers and texts kept as lines of one file, used through keys that are
 * opened or created on a path. The tests follow values from a write through the file into a second
 * key, and check that a write keeps what other keys or processes stored meanwhile. Other tests put
 * damaged, huge or unreadable things in the file's place and collect the messages given to a
 * problem handler. That handler is shared by the process, so tests that set it in the parent clear
 * it again. Work that needs another process, user or memory limit runs in a child.
 */
#include "platform/settings_file.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <dirent.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "foundation/file_replace.h"
#include "platform/program_names.h"
#include "tests/foundation/as_nobody.h"

using namespace platform;

namespace {

// Each test gets its own temporary folder. The Ravlo folder below it is not made here, so create()
// has to make the folder as well as the file.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/sf_settings_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        file = folder + "/Ravlo/settings";
    }
    void TearDown() override {
        // An ordinary user cannot empty a folder without write permission, so it is given back
        // before the removal.
        chmod((folder + "/Ravlo").c_str(), 0755);
        std::string command = "rm -rf '" + folder + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // Reads the raw text without a SettingsKey, so a test can see what is really in the file.
    std::string readAll() const {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Puts a text in the file as it stands, past the checks and the formatting of SettingsKey.
    // mkdir simply fails when the folder is already there.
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
    // The preset 99 shows that the call really stores the zero. Null is accepted for the outputs
    // that are not wanted.
    unsigned count = 99;
    ASSERT_TRUE(again.queryInfo(&count, nullptr, nullptr));
    EXPECT_EQ(count, 0u);
}

TEST_F(SettingsFileTest, DwordAndStringValuesRoundTrip) {
    SettingsKey key(file);
    ASSERT_TRUE(key.create());
    EXPECT_TRUE(key.setDword("LeftKey", 37));
    // This is the largest 32-bit value; reading it as a signed number would not give it back.
    EXPECT_TRUE(key.setDword("Big", 0xFFFFFFFFu));
    // The text holds a quote, a backslash and a tab, which must not end or alter the quoted text
    // in the file.
    EXPECT_TRUE(key.setString("Name", "two \"quoted\" words\\ and\ttab"));

    // A second key has to take the values from the file, so this does not merely test the memory
    // of the first.
    SettingsKey reader(file);
    ASSERT_TRUE(reader.open());
    std::uint32_t v = 0;
    EXPECT_TRUE(reader.queryDword("LeftKey", &v));
    EXPECT_EQ(v, 37u);
    EXPECT_TRUE(reader.queryDword("Big", &v));
    EXPECT_EQ(v, 0xFFFFFFFFu);

    char text[64];
    // The size goes in as the room in the buffer and comes back as the bytes of the value, with
    // its closing zero counted.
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
    // Differs from the name above only in case, so it replaces the value 37 with 65 and adds no
    // second entry.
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
    // The value went with the first delete, so a second one finds nothing and says so.
    EXPECT_FALSE(key.deleteValue("LeftKey"));
}

TEST_F(SettingsFileTest, GarbledLinesAreSkippedAndTheRestRead) {
    // Three lines survive: Width, Title and Height. The others lack a closing quote, have an empty
    // name, are no setting, or hold 99999999999, which is more than the 4294967295 that 32 bits
    // can hold. The carriage return after Title and the missing line end after Height do no harm.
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
    // Skipped lines take no index, so Title follows Width directly and the valid indices are 0 to
    // 2.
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
    // Values come in the order they were first stored, so B is before A.
    ASSERT_TRUE(key.enumValue(0, &v));
    EXPECT_EQ(v.name, "B");
    EXPECT_EQ(v.type, unsigned(REG_DWORD));
    ASSERT_EQ(v.data.size(), 4u);
    // The number is stored with its low byte first, so the 2 is in byte 0.
    EXPECT_EQ(v.data[0], 2);
    ASSERT_TRUE(key.enumValue(1, &v));
    EXPECT_EQ(v.type, unsigned(REG_SZ));
    unsigned count, longestName, longestData;
    ASSERT_TRUE(key.queryInfo(&count, &longestName, &longestData));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(longestName, 1u);
    // The number takes 4 bytes and the text "x" takes 2 with its closing zero, so the longest is
    // 4.
    EXPECT_EQ(longestData, 4u);
}

TEST_F(SettingsFileTest, EachWriteKeepsValuesOthersWroteMeanwhile) {
    SettingsKey first(file), second(file);
    ASSERT_TRUE(first.create());
    ASSERT_TRUE(second.open());
    ASSERT_TRUE(first.setDword("One", 1));
    // The second key was opened before "One" was stored, so its own copy lacks that value. The
    // write must take in what the file holds now, or "One" would be lost.
    ASSERT_TRUE(second.setDword("Two", 2)); // second never read "One" itself
    SettingsKey reader(file);
    ASSERT_TRUE(reader.open());
    std::uint32_t v = 0;
    EXPECT_TRUE(reader.queryDword("One", &v));
    EXPECT_TRUE(reader.queryDword("Two", &v));
}

TEST_F(SettingsFileTest, ConcurrentProcessesLeaveAWholeFileWithEveryValue) {
    {
        // The file is made before the forks, because the children use open(), which fails without
        // one.
        SettingsKey key(file);
        ASSERT_TRUE(key.create());
    }
    const int children = 4, writes = 25;
    pid_t pids[children];
    for (int c = 0; c < children; ++c) {
        pids[c] = fork();
        ASSERT_GE(pids[c], 0);
        if (pids[c] == 0) {
            // Each child opens its own key, as separate programs would.
            SettingsKey key(file);
            if (!key.open()) _exit(1);
            for (int i = 0; i < writes; ++i) {
                // The names differ between children and rounds, so nothing is overwritten on
                // purpose. Four children with 25 writes make 100 values, and a lost update shows
                // as a smaller count.
                std::string name = "P" + std::to_string(c) + "_" + std::to_string(i);
                if (!key.setDword(name.c_str(), static_cast<std::uint32_t>(i))) _exit(2);
            }
            // The child must not return into the test, because TearDown would then delete the
            // folder that the others still use. The exit codes tell a failed open, 1, from a
            // failed write, 2.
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
    // The 100 values and the heading make 101 line ends, so a broken or doubled line changes the
    // sum.
    std::size_t lines = 0;
    for (char ch : text)
        lines += ch == '\n';
    EXPECT_EQ(lines, std::size_t(children * writes) + 1); // plus the heading comment
}

// Ten first runs at once on a fresh home: none finds a file, each creates
// the key and stores a value, released together so that their creates meet.
// Every one succeeds and every value is kept, trial after trial.
TEST_F(SettingsFileTest, FirstRunsAtOnceKeepEveryValue) {
    const int children = 10, trials = 20;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // The folder goes too, so in each trial the children meet while making the folder as well
        // as the file.
        ASSERT_EQ(std::system(("rm -rf '" + folder + "/Ravlo'").c_str()), 0);
        // The pipe serves as a starting gate: nothing is written to it, and the children wait in
        // read until it closes.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        pid_t pids[children];
        for (int c = 0; c < children; ++c) {
            pids[c] = fork();
            ASSERT_GE(pids[c], 0);
            if (pids[c] == 0) {
                // The read ends when no process holds the writing end. A child that kept its own
                // copy open would wait for itself.
                close(gate[1]);
                char byte;
                (void)!read(gate[0], &byte, 1); // returns when the parent closes it
                SettingsKey key(file);
                if (!key.create()) _exit(1);
                const std::string name = "Run" + std::to_string(c);
                _exit(key.setDword(name.c_str(), static_cast<std::uint32_t>(c)) ? 0 : 2);
            }
        }
        close(gate[0]);
        // This closes the last writing end, and the waiting children go on together.
        close(gate[1]);
        for (int c = 0; c < children; ++c) {
            int status = 0;
            waitpid(pids[c], &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "run " << c << " ended with " << status;
        }
        SettingsKey reader(file);
        ASSERT_TRUE(reader.open());
        for (int c = 0; c < children; ++c) {
            // The preset 99 is none of the stored numbers 0 to 9, so it cannot pass for a value
            // that was read.
            std::uint32_t v = 99;
            EXPECT_TRUE(reader.queryDword(("Run" + std::to_string(c)).c_str(), &v) && v == unsigned(c))
                << "the value of run " << c << " was lost";
        }
    }
}

TEST_F(SettingsFileTest, AFolderThatIsAFileFailsTheWriteAndSaysSo) {
    std::vector<std::string> told;
    setSettingsProblemHandler([&](const std::string &p) { told.push_back(p); });
    // A regular file takes the place of the folder, so nothing can be created below it.
    std::ofstream(folder + "/file") << "x";
    SettingsKey blocked(folder + "/file/settings");
    EXPECT_FALSE(blocked.open());
    EXPECT_TRUE(told.empty()) << "a missing file is no problem";
    EXPECT_FALSE(blocked.create());
    // Both create() and setDword() fail, but one message is expected: the same problem on a key is
    // not told again.
    EXPECT_FALSE(blocked.setDword("A", 1));
    // The handler holds a reference to told, so it is removed before the assertion below can leave
    // the test.
    setSettingsProblemHandler(nullptr);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("cannot save settings to " + folder + "/file/settings"), std::string::npos)
        << told[0];
}

// Whatever stands in the file's place that is not a regular file: the
// defaults, one line telling so, and the thing itself left alone.
TEST_F(SettingsFileTest, PipesDevicesAndHugeFilesAreNeitherReadNorReplaced) {
    mkdir((folder + "/Ravlo").c_str(), 0755);
    struct Case {
        const char *name;
        // Puts the odd thing at the path it is given.
        std::function<void(const std::string &)> make;
        const char *reason;
    };
    const Case cases[] = {
        {"pipe", [](const std::string &f) { mkfifo(f.c_str(), 0600); }, "not a regular file"},
        {"/dev/zero", [](const std::string &f) { (void)!symlink("/dev/zero", f.c_str()); },
         "not a regular file"},
        {"/dev/urandom", [](const std::string &f) { (void)!symlink("/dev/urandom", f.c_str()); },
         "not a regular file"},
        {"folder", [](const std::string &f) { mkdir(f.c_str(), 0755); }, "Is a directory"},
        {"sparse 1 GiB file",
         [](const std::string &f) {
             // Makes an empty file, which truncate then stretches to 1 GiB without filling the
             // disk.
             std::ofstream{f};
             (void)!truncate(f.c_str(), 1l << 30);
         },
         "File too large"},
    };
    alarm(20); // a read that blocks or never ends fails instead of hanging
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One case leaves a folder and others leave links, so a plain remove would not do for all
        // of them.
        std::string cmd = "rm -rf '" + file + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        c.make(file);
        struct stat before {};
        // lstat looks at the link itself and not at the device behind it, so a replaced link would
        // be noticed.
        ASSERT_EQ(lstat(file.c_str(), &before), 0);
        std::vector<std::string> told;
        setSettingsProblemHandler([&](const std::string &p) { told.push_back(p); });
        SettingsKey key(file);
        EXPECT_FALSE(key.open());
        EXPECT_FALSE(key.create());
        EXPECT_FALSE(key.setDword("FullScreen", 1));
        setSettingsProblemHandler(nullptr);
        // Three calls fail but two messages are expected: one for reading and one for saving,
        // which create() and setDword() share.
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[0], "cannot read settings from " + file + ": " + c.reason +
                               "; the defaults stand");
        EXPECT_EQ(told[1], "cannot save settings to " + file + ": " + c.reason + "; changes are lost");
        struct stat after {};
        ASSERT_EQ(lstat(file.c_str(), &after), 0);
        // A new file put in this place would as a rule have another inode number, so an equal
        // number shows that the old thing is still there.
        EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
    alarm(0);
}

// As the ordinary user nobody, in nobody's folder: what a save over the
// settings file may and may not do.
TEST(SettingsFileAsUser, SavingOverTheFile) {
    // The run function returns an empty text when the case went well, else what went wrong. The
    // test compares that text after the work is done as nobody, since permission bits do not hold
    // back root.
    struct Case {
        const char *name;
        std::function<std::string(const std::string &folder, const std::string &file)> run;
    };
    // Opens a new key each time, so the answer comes from the file and not from the key that
    // wrote.
    const auto has = [](const std::string &file, const char *name) {
        SettingsKey key(file);
        std::uint32_t v = 0;
        return key.open() && key.queryDword(name, &v);
    };
    const auto write = [](const std::string &file, const char *name) {
        SettingsKey key(file);
        return key.create() && key.setDword(name, 1);
    };
    // Gives the mode of a link itself and not of its target, and 0 when nothing is there.
    const auto mode = [](const std::string &path) {
        struct stat info {};
        return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
    };
    const Case cases[] = {
        {"write-protected file is kept as it is",
         [&](const std::string &, const std::string &file) {
             write(file, "Old");
             // The folder can still be written, so a new file could be put in place of this one.
             // The save has to respect the protection of the file itself.
             chmod(file.c_str(), 0444);
             std::string r = write(file, "New") ? "saved over a protected file; " : "";
             return r + (has(file, "Old") && !has(file, "New") ? "" : "file changed");
         }},
        {"private file stays private",
         [&](const std::string &, const std::string &file) {
             write(file, "Old");
             chmod(file.c_str(), 0600);
             // Whether the save writes in place or puts a new file there, the result must again
             // have the mode 0600.
             std::string r = write(file, "New") ? "" : "not saved; ";
             return r + ((mode(file) & 0777) == 0600 ? "" : "mode changed");
         }},
        {"a link stays a link",
         [&](const std::string &folder, const std::string &file) {
             write(folder + "/real", "Old");
             // The settings path is now a link to the real file. The save has to reach the target,
             // keep its old value and leave the link standing.
             symlink((folder + "/real").c_str(), file.c_str());
             std::string r = write(file, "New") ? "" : "not saved; ";
             return r + (S_ISLNK(mode(file)) ? "" : "link replaced; ") +
                    (has(folder + "/real", "New") && has(folder + "/real", "Old") ? "" : "values lost");
         }},
        {"closed folder: the file is written in place, without a lock file",
         [&](const std::string &folder, const std::string &file) {
             write(file, "Old");
             // The lock file left by the first save is removed, and the closed folder keeps a new
             // one from being made. No new file can be made beside the settings either, so the
             // save has to write into the existing file.
             unlink((folder + "/.settings.lock").c_str());
             chmod(folder.c_str(), 0555);
             std::string r = write(file, "New") ? "" : "not saved; ";
             chmod(folder.c_str(), 0755);
             return r + (has(file, "New") && has(file, "Old") ? "" : "values lost");
         }},
        {"closed folder and no file: the failure is told",
         [&](const std::string &folder, const std::string &file) {
             std::string told;
             // Messages are joined into one text, so the same message told twice would fail the
             // comparison too.
             setSettingsProblemHandler([&](const std::string &p) { told += p; });
             chmod(folder.c_str(), 0555);
             // create() already fails here, so write() stops before it reaches setDword().
             bool saved = write(file, "New");
             chmod(folder.c_str(), 0755);
             return std::string(saved ? "saved; " : "") +
                    (told == "cannot save settings to " + file +
                                 ": Permission denied; changes are lost"
                         ? ""
                         : "told '" + told + "'");
         }},
    };
    for (const Case &c : cases) {
        // A new folder for each case keeps the files and permissions of one from reaching the
        // next.
        NobodysFolder folder;
        ASSERT_FALSE(folder.path.empty());
        EXPECT_EQ(runAsNobody([&] { return c.run(folder.path, folder.file("settings")); }), "")
            << c.name;
    }
}

TEST_F(SettingsFileTest, ABatchIsSavedOnceAndKeepsOthersValues) {
    SettingsKey key(file);
    ASSERT_TRUE(key.create());
    // From here on, changes are held in the key and reach the file at close().
    key.beginBatch();
    for (int i = 0; i < 16; i++)
        EXPECT_TRUE(key.setDword(("V" + std::to_string(i)).c_str(), std::uint32_t(i)));
    // V3 is not in the file yet, so the delete has to work on the held values. "Absent" is in
    // neither place and is refused.
    EXPECT_TRUE(key.deleteValue("V3"));
    EXPECT_FALSE(key.deleteValue("Absent"));
    std::uint32_t v = 0;
    EXPECT_TRUE(key.queryDword("V15", &v)) << "reads see the held values";
    {
        SettingsKey other(file);
        ASSERT_TRUE(other.open());
        // This write lands in the file while the batch is open, so the commit has to add to the
        // file and not replace it by what the key knew at the start.
        ASSERT_TRUE(other.setDword("Other", 7));
    }
    EXPECT_EQ(readAll().find("V0"), std::string::npos) << "written before the commit";
    // Commits the batch: V0 to V15 without V3 are 15 values, and the one stored by the other key
    // makes 16.
    EXPECT_TRUE(key.close());
    SettingsKey reader(file);
    ASSERT_TRUE(reader.open());
    unsigned count = 0;
    reader.queryInfo(&count, nullptr, nullptr);
    EXPECT_EQ(count, 16u); // 15 of the batch and Other
    EXPECT_TRUE(reader.queryDword("Other", &v));
    EXPECT_FALSE(reader.queryDword("V3", &v));
    EXPECT_TRUE(reader.queryDword("V15", &v));
    EXPECT_EQ(v, 15u);
}

// A writer killed half way through a save leaves its temporary file; the
// next start removes it and the file is as it was.
TEST_F(SettingsFileTest, TemporariesOfAKilledWriterGoAtTheNextStart) {
    {
        SettingsKey key(file);
        ASSERT_TRUE(key.create());
        ASSERT_TRUE(key.setDword("Kept", 1));
    }
    const std::string before = readAll();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileReplacement save;
        // Writes the first 11 bytes of a line, up to the end of Half, and does not finish the
        // replacement.
        if (save.begin(file.c_str())) (void)!write(save.descriptor(), "dword \"Half", 11);
        // SIGKILL cannot be caught, so no destructor runs and the temporary file stays behind.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Matches names of .settings.sf-tmp. and six more characters. grep succeeds only if it finds a
    // line, so the result of system() tells whether such a file is there.
    const std::string list = "ls -A '" + folder + "/Ravlo' | grep -c '^\\.settings\\.sf-tmp\\.......$'";
    ASSERT_EQ(std::system((list + " >/dev/null").c_str()), 0) << "the kill left nothing";
    // A user's files of like names, and the form older versions left: kept.
    const char *const users[] = {".settings.old123", ".settings.Ab3xYz", ".settings.backup"};
    for (const char *name : users)
        std::ofstream(folder + "/Ravlo/" + name) << "mine";
    SettingsKey key(file);
    // The call works from the key's path alone; the key has not been opened.
    key.removeStaleTemporaries();
    EXPECT_NE(std::system((list + " >/dev/null").c_str()), 0) << "the temporary file stayed";
    EXPECT_EQ(readAll(), before);
    for (const char *name : users)
        EXPECT_EQ(access((folder + "/Ravlo/" + name).c_str(), F_OK), 0) << name;
}

TEST_F(SettingsFileTest, NoTemporaryFilesAreLeftBehind) {
    SettingsKey key(file);
    ASSERT_TRUE(key.create());
    for (int i = 0; i < 5; ++i)
        key.setDword("V", static_cast<std::uint32_t>(i));
    // Lists the hidden files too, drops the settings file and its lock file, and counts the rest.
    std::string command =
        "ls -A '" + folder + "/Ravlo' | grep -v -e '^settings$' -e '^.settings.lock$' | wc -l";
    FILE *p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    // The preset -1 differs from the expected 0, so an output that was not read cannot pass.
    int extra = -1;
    ASSERT_EQ(fscanf(p, "%d", &extra), 1);
    pclose(p);
    EXPECT_EQ(extra, 0);
}

TEST(SettingsFilePath, FollowsXdgConfigHomeOrHome) {
    // The second name is the folder in the expected paths, so it has to be set before the path is
    // asked for.
    setProgramNames("shadowfog", "Ravlo", "shadowfog");
    // The text is copied because setenv below may make the pointer from getenv invalid.
    std::string savedConfig = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
    // Kept apart from the saved text, since a variable that is set but empty is not the same as an
    // unset one.
    bool hadConfig = getenv("XDG_CONFIG_HOME") != nullptr;
    setenv("XDG_CONFIG_HOME", "/x/config", 1);
    EXPECT_EQ(settingsFilePath(), "/x/config/Ravlo/settings");
    unsetenv("XDG_CONFIG_HOME");
    std::string home = getenv("HOME") ? getenv("HOME") : ".";
    EXPECT_EQ(settingsFilePath(), home + "/.config/Ravlo/settings");
    if (hadConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
}

TEST_F(SettingsFileTest, TextsAndZeroBytesAreNotTakenForWhatTheyAreNot) {
    // A raw zero byte inside a quoted name or text cannot be written back:
    // such a line is garbled, not matched by the name's first part.
    writeAll(std::string("dword \"Full\0Screen\" 1\n", 22) + "sz \"FullScreen\" \"off\"\n" +
             std::string("sz \"Title\" \"a\0b\"\n", 17) + "dword \"Width\" 640\n");
    // The texts above are built with their lengths, 22 and 17, because a plain literal would end
    // at the zero byte.
    SettingsKey key(file);
    ASSERT_TRUE(key.open());
    unsigned count = 0;
    ASSERT_TRUE(key.queryInfo(&count, nullptr, nullptr));
    // The text FullScreen and the number Width are left.
    EXPECT_EQ(count, 2u);
    std::uint32_t v = 7;
    // The text "off" and its closing zero take four bytes, just like a number, so the type has to
    // decide and not the size.
    EXPECT_FALSE(key.queryDword("FullScreen", &v)) << "a four-byte text is no number";
    EXPECT_FALSE(key.queryDword("Full", &v));
    // Failed reads leave the variable alone, so a caller can put the default in it beforehand.
    EXPECT_EQ(v, 7u);
    EXPECT_TRUE(key.queryDword("Width", &v));
    EXPECT_EQ(v, 640u);
}

TEST_F(SettingsFileTest, LinesAcrossTheReadersPiecesAndALastLineWithoutItsEnd) {
    // The file is read 64 KiB at a time: values that a piece cuts in two,
    // a line longer than a piece, and a last line with no '\n' all count.
    std::string text(65530, '#');
    // The 65530 signs and the line end take 65531 bytes, so the first piece of 65536 ends five
    // bytes later, just after the word dword.
    text += "\ndword \"Cut\" 12345\n";
    // The text alone is longer than three pieces of 65536 bytes, so the reader has to carry a line
    // across several of them.
    text += "sz \"Long\" \"" + std::string(200000, 'x') + "\"\n";
    text += "dword \"Last\" 7";
    writeAll(text);
    SettingsKey key(file);
    ASSERT_TRUE(key.open());
    std::uint32_t v = 0;
    EXPECT_TRUE(key.queryDword("Cut", &v));
    EXPECT_EQ(v, 12345u);
    EXPECT_TRUE(key.queryDword("Last", &v));
    EXPECT_EQ(v, 7u);
    unsigned size = 0;
    // With no buffer given the call just reports the size: 200000 characters and the closing zero.
    EXPECT_TRUE(key.queryValue("Long", nullptr, nullptr, &size));
    EXPECT_EQ(size, 200001u);
}

// Runs body in a child whose address space is limited to what it has now
// plus `extraMb`; the child's exit status, or 128 + the signal that ended it.
int runWithMemoryLimit(std::size_t extraMb, const std::function<int()> &body) {
    pid_t child = fork();
    if (child == 0) {
        std::size_t pages = 0;
        FILE *statm = std::fopen("/proc/self/statm", "r");
        // The first number in statm is the size of the address space in pages. It is read in the
        // child, so the limit counts what the child took over from the test.
        if (!statm || std::fscanf(statm, "%zu", &pages) != 1) _exit(90);
        std::fclose(statm);
        // Shifting by 20 turns megabytes into bytes, so 30 adds 31457280 to the present size.
        const rlim_t bytes = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(extraMb) << 20);
        struct rlimit limit = {bytes, bytes};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(91);
        // Leaves at once with the result of body, so the child does not go on with the parent's
        // tests.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // An abort, signal 6, comes back as 134, which no body here returns.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(SettingsFileTest, AHostileFileCostsWhatItHoldsAndAFailedAllocationIsAProblem) {
    // 60 MB of blank lines and one value: read in less room than the text.
    writeAll(std::string(60u << 20, '\n') + "dword \"Width\" 640\n");
    EXPECT_EQ(runWithMemoryLimit(30,
                                 [&] {
                                     SettingsKey key(file);
                                     std::uint32_t v = 0;
                                     // Zero stands for success, since the result becomes the exit
                                     // status of the child.
                                     return key.open() && key.queryDword("Width", &v) && v == 640 ? 0 : 1;
                                 }),
              0);
    // Two million values need more than the limit: told, never an abort,
    // and the file is left as it was.
    std::string many;
    // This text is still in memory at the fork, so it is part of the present size and the 120 MB
    // come on top of it.
    for (int i = 0; i < 2000000; ++i)
        many += "sz \"v" + std::to_string(i) + "\" \"\"\n";
    writeAll(many);
    EXPECT_EQ(runWithMemoryLimit(120,
                                 [&] {
                                     std::vector<std::string> told;
                                     setSettingsProblemHandler([&](const std::string &p) { told.push_back(p); });
                                     SettingsKey key(file);
                                     if (key.open()) return 2;
                                     // After the failed read a save has to be refused too, or the
                                     // file would end up with one value in place of two million.
                                     if (key.create() || key.setDword("Width", 1)) return 3;
                                     // One message is for the read and one for the save. The other
                                     // return values show which step went wrong.
                                     return told.size() == 2 &&
                                                    told[0] == "cannot read settings from " + file +
                                                                   ": Cannot allocate memory; the defaults stand"
                                                ? 0
                                                : 4;
                                 }),
              0);
    EXPECT_EQ(readAll(), many);
}

TEST(SettingsWithoutAHome, AreKeptForTheRunAndThatIsToldOnce) {
    // A user the password database does not know, with no HOME: no file
    // anywhere, the values live for this run.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child changes its user and its environment, which the parent could not undo for the
    // later tests.
    if (child == 0) {
        unsetenv("HOME");
        unsetenv("XDG_CONFIG_HOME");
        // The group is changed first, because after setuid the process no longer has the right to
        // do it.
        if (geteuid() == 0 && (setgid(54321) != 0 || setuid(54321) != 0)) _exit(10);
        // With an entry in the password database a home could be found, and the case would not be
        // the one wanted here.
        if (getpwuid(getuid())) _exit(11);
        int problems = 0;
        setSettingsProblemHandler([&](const std::string &p) {
            // Counts the messages with this text and passes over others.
            problems += p.find("settings are kept for this run only") != std::string::npos;
        });
        // An empty path means that there is no file to use.
        if (!settingsFilePath().empty()) _exit(12);
        SettingsKey writer;
        if (!writer.create() || !writer.setDword("VSync", 1) || !writer.setString("Name", "x"))
            _exit(13);
        // A second key sees what the first one stored, so the values belong to the process and not
        // to one key.
        SettingsKey reader;
        std::uint32_t v = 0;
        if (!reader.open() || !reader.queryDword("VSync", &v) || v != 1) _exit(14);
        // The first delete finds the value and the second must not.
        if (!reader.deleteValue("Name") || reader.deleteValue("Name")) _exit(15);
        _exit(problems > 0 ? 0 : 16);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Every input the fuzzer found troublesome: read, saved and read back as
// the same values.
TEST(SettingsFuzzRegressions, EachFileReadsBackAsItWasSaved) {
    const std::string images = SHADOWFOG_IMAGE_TEST_DATA; // tests/image/data
    // Cuts off the last two parts of the path, so that tests/image/data leaves tests.
    const std::string tests = images.substr(0, images.rfind('/', images.rfind('/') - 1));
    const std::string folder = tests + "/platform/data/settings_regressions";
    DIR *dir = opendir(folder.c_str());
    ASSERT_NE(dir, nullptr) << folder;
    int files = 0;
    while (const dirent *entry = readdir(dir)) {
        // Passes over the entries "." and ".." and hidden files.
        if (entry->d_name[0] == '.') continue;
        // Binary mode hands over the bytes as they are in the file.
        std::ifstream in(folder + "/" + entry->d_name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry->d_name);
        // The first reading may drop garbled lines, so the saved text can differ from the input.
        // What must hold is that the values read from it, once saved, read back the same in name,
        // type, data and order.
        const std::vector<SettingsValue> values = parseSettings(text.str());
        const std::string saved = formatSettings(values);
        const std::vector<SettingsValue> again = parseSettings(saved);
        ASSERT_EQ(again.size(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_EQ(again[i].name, values[i].name);
            EXPECT_EQ(again[i].type, values[i].type);
            EXPECT_EQ(again[i].data, values[i].data);
        }
        ++files;
    }
    closedir(dir);
    // Without this an empty folder would pass with nothing tested.
    EXPECT_GT(files, 0);
}

} // namespace

// Runs that must not touch what the user saved: a store kept in memory, and
// changes held for the run over the file's values. Each case runs in a
// child process, since both modes last until the process ends.
#include "platform/settings_file.h"

#include <dirent.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// Each test gets its own temporary folder, with the settings path already chosen but no file there
// until write() makes one. A child started by inChild() inherits both paths, so the parent can
// look afterwards at what the child left on disk.
class SettingsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/sf_settings_run_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        mkdir((folder + "/Ravlo").c_str(), 0755);
        file = folder + "/Ravlo/settings";
    }
    void TearDown() override {
        ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
    }
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before any child is forked.
    void write(const std::string &text) const { std::ofstream(file) << text; }
    // A file that can't be opened reads as an empty string, the same as an empty file.
    std::string read() const {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // "." and ".." are in the set too, so compare one result with another and not with a
    // hand-written list. The set makes the order readdir gives irrelevant.
    std::set<std::string> names() const {
        std::set<std::string> found;
        if (DIR *d = opendir((folder + "/Ravlo").c_str())) {
            while (dirent *e = readdir(d))
                found.insert(e->d_name);
            closedir(d);
        }
        return found;
    }
    // The step that failed in the child, 0 when all held.
    static int inChild(const std::function<int()> &steps) {
        const pid_t child = fork();
        // _exit keeps the child from running the parent's exit handlers and the rest of the test
        // program. A gtest failure recorded in the child would be lost with it, so steps report by
        // number.
        if (child == 0) _exit(steps());
        int status = -1;
        waitpid(child, &status, 0);
        // A child killed by a signal gives 100, as does a failed waitpid, because the initial -1
        // does not count as a normal exit. Keep step numbers below 100 so that a crash stays
        // distinct.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    }
    std::uint32_t dword(SettingsKey &key, const char *name) {
        // 12345 stands for "no such value": it survives when the query leaves v alone. A test must
        // not store that number itself.
        std::uint32_t v = 12345;
        key.queryDword(name, &v);
        return v;
    }
    std::string text(SettingsKey &key, const char *name) {
        // The buffer starts zeroed, so a short string is terminated in any case. Test values must
        // fit in 64 bytes with their end.
        char data[64] = {0};
        unsigned size = sizeof data, type = 0;
        if (!key.queryValue(name, &type, data, &size) || type != REG_SZ) return "<none>";
        return data;
    }
    std::string folder, file;
};

TEST_F(SettingsRunTest, AStoreInMemoryReadsItsOwnValuesAndNeverTouchesTheFile) {
    write("dword \"FSAALevel\" 4\nsz \"FogColor\" \"0 0 1\"\n");
    const std::string before = read();
    const std::set<std::string> present = names();
    // The seed shares no name with the file, so each later read shows which of the two places
    // answered.
    std::vector<SettingsValue> seed = parseSettings("dword \"VSync\" 1\n");
    EXPECT_EQ(inChild([&] {
                  if (settingsKeptInMemory()) return 1;
                  keepSettingsInMemory(seed);
                  if (!settingsKeptInMemory()) return 2;
                  SettingsKey key(file);
                  if (!key.open() || dword(key, "VSync") != 1) return 3;
                  // Both names are in the file on disk, yet must read as absent: the seed replaces
                  // the file's values and is not laid over them.
                  if (dword(key, "FSAALevel") != 12345 || text(key, "FogColor") != "<none>") return 4;
                  // Called so that the comparison of folder names below covers the clean-up as
                  // well as the writes.
                  key.removeStaleTemporaries();
                  SettingsKey writer(file);
                  if (!writer.create() || !writer.setDword("Width", 640) || !writer.deleteValue("VSync"))
                      return 5;
                  // Inside a batch the outcome is taken from close(), so the result of setString
                  // is not looked at.
                  writer.beginBatch();
                  writer.setString("FogColor", "1 0 0");
                  if (!writer.close()) return 6;
                  // A new key object has to see what writer did, which shows the values belong to
                  // the process and not to one key.
                  SettingsKey again(file);
                  if (!again.open() || dword(again, "Width") != 640 || dword(again, "VSync") != 12345 ||
                      text(again, "FogColor") != "1 0 0")
                      return 7;
                  return 0;
              }),
              0);
    // Checked in the parent once the child has ended, so anything written as late as its exit
    // would show too.
    EXPECT_EQ(read(), before);
    EXPECT_EQ(names(), present) << "a lock or a temporary file was made";
}

TEST_F(SettingsRunTest, HeldChangesAreTheRunsAndOnlyChangesByHandReachTheFile) {
    write("sz \"FogColor\" \"1 1 1\"\ndword \"Width\" 800\n");
    EXPECT_EQ(inChild([&] {
                  holdSettingsChanges(true);
                  SettingsKey key(file);
                  if (!key.create() || !key.setString("FogColor", "0 0 1") || !key.deleteValue("Width"))
                      return 1;
                  // The calls above reported success, but the file must still match byte for byte.
                  if (read() != "sz \"FogColor\" \"1 1 1\"\ndword \"Width\" 800\n") return 2;
                  SettingsKey seen(file);
                  // A deletion is held like a new value: Width is 800 in the file and still reads
                  // as absent here.
                  if (!seen.open() || text(seen, "FogColor") != "0 0 1" || dword(seen, "Width") != 12345)
                      return 3;
                  holdSettingsChanges(false);
                  // A save of the whole set writes back the held value: only
                  // the other one is saved, and the run still sees its own.
                  SettingsKey all(file);
                  all.create();
                  all.beginBatch();
                  all.setString("FogColor", "0 0 1");
                  all.setString("FogRange", "500");
                  if (!all.close()) return 4;
                  SettingsKey file1(file);
                  // FogColor now differs by place: the run reads "0 0 1" while the file keeps "1 1
                  // 1", which the next check confirms.
                  if (!file1.open() || text(file1, "FogColor") != "0 0 1" || text(file1, "FogRange") != "500")
                      return 5;
                  if (read().find("\"FogColor\" \"1 1 1\"") == std::string::npos) return 6;
                  // Another value by hand is saved, and ends the hold of that name.
                  SettingsKey red(file);
                  // Width was held as deleted, so this also shows that a value set by hand ends a
                  // held deletion.
                  if (!red.create() || !red.setString("FogColor", "1 0 0") || !red.setDword("Width", 1024))
                      return 7;
                  SettingsKey last(file);
                  if (!last.open() || text(last, "FogColor") != "1 0 0" || dword(last, "Width") != 1024)
                      return 8;
                  return 0;
              }),
              0);
    // Read again from disk in the parent, so values that lived only in the child's memory can't
    // pass.
    const std::string saved = read();
    EXPECT_NE(saved.find("sz \"FogColor\" \"1 0 0\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("sz \"FogRange\" \"500\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("dword \"Width\" 1024"), std::string::npos) << saved;
}

TEST_F(SettingsRunTest, HeldChangesAreSeenWithoutAnyFile) {
    EXPECT_EQ(inChild([&] {
                  holdSettingsChanges(true);
                  // Nothing ever creates this path, so create() and the later open() must succeed
                  // on held values alone.
                  SettingsKey key(file + ".none");
                  if (!key.create() || !key.setDword("TechniquePanel", 1)) return 1;
                  SettingsKey seen(file + ".none");
                  if (!seen.open() || dword(seen, "TechniquePanel") != 1) return 2;
                  // access gives 0 when the path exists, so 3 means that holding a change made a
                  // file.
                  return access((file + ".none").c_str(), F_OK) == 0 ? 3 : 0;
              }),
              0);
}

// A first run whose --exec lines were held makes no folder for them; the
// save by hand after them (the bindings at shutdown) makes it and the file.
TEST_F(SettingsRunTest, AChangeByHandAfterHeldOnesMakesTheFolderAndTheFile) {
    // Two folder levels are missing here, "fresh" and "Ravlo" below it, so making only the last
    // one would not be enough.
    const std::string fresh = folder + "/fresh/Ravlo/settings";
    EXPECT_EQ(inChild([&] {
                  holdSettingsChanges(true);
                  SettingsKey held(fresh);
                  if (!held.create() || !held.setDword("TechniquePanel", 1)) return 1;
                  holdSettingsChanges(false);
                  SettingsKey byHand(fresh);
                  if (!byHand.create() || !byHand.setDword("LeftKey", 65)) return 2;
                  if (settingsChangesLost() != 0) return 3;
                  // Read directly, because read() is tied to the fixture's own file.
                  std::ifstream in(fresh);
                  std::stringstream saved;
                  saved << in.rdbuf();
                  if (saved.str().find("dword \"LeftKey\" 65") == std::string::npos) return 4;
                  // The held value must not be carried into the file along with the one saved by
                  // hand.
                  return saved.str().find("TechniquePanel") == std::string::npos ? 0 : 5;
              }),
              0);
}

TEST_F(SettingsRunTest, AFileIsReadWholeOrSaysWhyNot) {
    write("dword \"A\" 1\ngarbled\nsz \"B\" \"two\"\n");
    std::vector<SettingsValue> values;
    int error = 0;
    ASSERT_TRUE(readSettingsFile(file, values, &error));
    // The garbled middle line is skipped without failing the read or losing the line after it.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[1].name, "B");
    EXPECT_FALSE(readSettingsFile(folder + "/missing", values, &error));
    EXPECT_EQ(error, ENOENT);
    // A folder is no settings file, but the system may refuse it on opening or on reading, so no
    // particular error code is expected.
    EXPECT_FALSE(readSettingsFile(folder, values, &error));
    EXPECT_NE(error, 0);
}

} // namespace

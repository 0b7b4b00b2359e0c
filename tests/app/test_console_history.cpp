// Console history in memory and in its file, and Tab completion.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/console.h"
#include "app/console_command.h"
#include "app/console_completion.h"
#include "app/demo_app.h"
#include "app/console_history.h"
#include "foundation/string.h"
#include "programs/shadowfog/identity.h"
#include "tests/app/no_window_host.h"
#include "tests/temp_folder.h"

namespace {

// Adds the lines one at a time through the normal entry, so its rules on blanks, repeats and the
// limit apply to the result as well.
ConsoleHistory historyOf(const std::vector<std::string> &lines) {
    ConsoleHistory h;
    for (const std::string &line : lines)
        addConsoleHistoryLine(h, line);
    return h;
}

TEST(ConsoleHistory, KeepsEnteredLinesButNotBlanksOrRepeats) {
    // Only a repeat of the last kept line is dropped. The second "pos" goes because the blanks
    // between were never kept; the one after "cpu" stays, and the final one goes again. Trailing
    // blanks and the carriage return are cut from "cpu".
    const ConsoleHistory h = historyOf({"pos", "  ", "", "pos", "cpu  \r", "pos", "pos"});
    EXPECT_EQ(h.lines, (std::vector<std::string>{"pos", "cpu", "pos"}));
}

TEST(ConsoleHistory, KeepsTheLastFiveHundred) {
    ConsoleHistory h;
    for (int i = 0; i < 600; i++)
        addConsoleHistoryLine(h, "line " + std::to_string(i));
    // Of 600 lines the oldest 100 are dropped, so the first one left is number 100. The size is
    // asserted first because front and back need a list that is not empty.
    ASSERT_EQ(h.lines.size(), CONSOLE_HISTORY_LIMIT);
    EXPECT_EQ(h.lines.front(), "line 100");
    EXPECT_EQ(h.lines.back(), "line 599");
}

TEST(ConsoleHistory, UpAndDownWalkTheLinesAndComeBackToWhatWasTyped) {
    ConsoleHistory h = historyOf({"one", "two", "three"});
    std::string shown;
    EXPECT_FALSE(consoleHistoryForward(h, shown)) << "nothing newer than the line being typed";
    // The first step back stores the unfinished text. Later steps pass the line on show, which
    // must not replace it, since it has to come back at the end of the walk.
    ASSERT_TRUE(consoleHistoryBack(h, "half-typed", shown));
    EXPECT_EQ(shown, "three");
    ASSERT_TRUE(consoleHistoryBack(h, "three", shown));
    ASSERT_TRUE(consoleHistoryBack(h, "two", shown));
    EXPECT_EQ(shown, "one");
    EXPECT_FALSE(consoleHistoryBack(h, "one", shown)) << "past the oldest";
    // The failed step past the oldest line did not move the position, so one step forward from
    // "one" gives "two".
    ASSERT_TRUE(consoleHistoryForward(h, shown));
    EXPECT_EQ(shown, "two");
    ASSERT_TRUE(consoleHistoryForward(h, shown));
    ASSERT_TRUE(consoleHistoryForward(h, shown));
    EXPECT_EQ(shown, "half-typed");
    EXPECT_FALSE(consoleHistoryForward(h, shown));
    // Entering a line ends the walk: Up starts again from the newest.
    addConsoleHistoryLine(h, "four");
    ASSERT_TRUE(consoleHistoryBack(h, "", shown));
    EXPECT_EQ(shown, "four");
}

TEST(ConsoleHistory, PathFollowsXdgStateHomeElseHome) {
    setProgramIdentity(shadowfogIdentity());
    struct Case {
        // A null state or home means that the variable is unset, which is a different case from
        // empty. A null path stands for the one built from the password database.
        const char *state, *home, *path;
    } cases[] = {
        {"/st", "/h", "/st/shadowfog/console_history"},
        {nullptr, "/h", "/h/.local/state/shadowfog/console_history"},
        {"", "/h", "/h/.local/state/shadowfog/console_history"},
        {"relative", "/h", "/h/.local/state/shadowfog/console_history"}, // not absolute: ignored
        {nullptr, nullptr, nullptr}, // the password database's home
    };
    const struct passwd *user = getpwuid(getuid());
    ASSERT_TRUE(user && user->pw_dir);
    // Built before the loop because getpwuid returns storage that a later call may overwrite, and
    // looking up the path can make such a call.
    const std::string fromDatabase =
        std::string(user->pw_dir) + "/.local/state/shadowfog/console_history";
    const char *savedState = std::getenv("XDG_STATE_HOME");
    const char *savedHome = std::getenv("HOME");
    // The texts are copied because changing the environment may invalidate the pointers. After the
    // loop the pointers only tell whether a variable was set, so one that was unset is unset again
    // and not left empty.
    const std::string state = savedState ? savedState : "", home = savedHome ? savedHome : "";
    for (const Case &c : cases) {
        c.state ? setenv("XDG_STATE_HOME", c.state, 1) : unsetenv("XDG_STATE_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(consoleHistoryPath(), c.path ? c.path : fromDatabase)
            << (c.state ? c.state : "(unset)");
    }
    savedState ? setenv("XDG_STATE_HOME", state.c_str(), 1) : unsetenv("XDG_STATE_HOME");
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST(ConsoleHistoryFile, SavesIntoNewFoldersAndLoadsTheSameLines) {
    TempFolder folder;
    // Neither of the two folders in this path exists yet, so saving has to create both.
    const std::string path = folder.file("state/shadowfog/console_history");
    const ConsoleHistory h = historyOf({"setpos 1,2,3", "set Name \"two words\"", "pos"});
    ASSERT_TRUE(saveConsoleHistory(h, path));
    // Each entry is written as typed, quotes included, and ends in a line feed, the last one too.
    EXPECT_EQ(readWholeFile(path), "setpos 1,2,3\nset Name \"two words\"\npos\n");
    EXPECT_EQ(loadConsoleHistory(path).lines, h.lines);
    struct stat info;
    // Saving goes through a file with ".new" added to its name, which must be gone once the save
    // has succeeded.
    EXPECT_NE(stat((path + ".new").c_str(), &info), 0) << "the temporary file was left behind";
}

TEST(ConsoleHistoryFile, ReadsTheLastLinesOfAnyRegularFileAndNothingElse) {
    TempFolder folder;
    std::string many;
    for (int i = 0; i < 700; i++)
        many += "line " + std::to_string(i) + "\r\n";
    ASSERT_TRUE(writeWholeFile(folder.file("many"), many));
    const ConsoleHistory h = loadConsoleHistory(folder.file("many"));
    ASSERT_EQ(h.lines.size(), CONSOLE_HISTORY_LIMIT);
    EXPECT_EQ(h.lines.front(), "line 200");
    EXPECT_EQ(h.lines.back(), "line 699");

    // A line too long to be a command is left out; binary bytes do no harm.
    ASSERT_TRUE(writeWholeFile(folder.file("odd"), std::string(10000, 'x') + "\npos\n\x01\xff\n"));
    // The line of 10000 characters is skipped as a whole, with no shortened piece of it kept, and
    // reading goes on with the next line.
    EXPECT_EQ(loadConsoleHistory(folder.file("odd")).lines,
              (std::vector<std::string>{"pos", "\x01\xff"}));

    ASSERT_EQ(mkdir(folder.file("folder").c_str(), 0700), 0);
    // Nobody writes to this pipe, so a plain open for reading would wait forever; loading has to
    // turn it down. Like a missing file, it gives an empty history.
    ASSERT_EQ(mkfifo(folder.file("pipe").c_str(), 0600), 0);
    for (const char *name : {"missing", "folder", "pipe"})
        EXPECT_TRUE(loadConsoleHistory(folder.file(name)).lines.empty()) << name;
}

TEST(ConsoleHistoryFile, AFailedSaveKeepsTheOldFile) {
    TempFolder folder;
    const std::string path = folder.file("history");
    ASSERT_TRUE(saveConsoleHistory(historyOf({"old"}), path));
    // The new lines do not fit under a file-size limit: the save fails, in a
    // child so the limit stays there.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process when a write passes the size limit. Ignored, the
        // write returns an error instead, which is the failure that the save has to handle.
        signal(SIGXFSZ, SIG_IGN);
        // 16 bytes, while the new line needs 28 and its line feed.
        const struct rlimit limit = {16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        // _exit leaves without running the parent's exit handlers or flushing its copied buffers a
        // second time. The status is turned round: 0 means that the save failed, as it should.
        _exit(saveConsoleHistory(historyOf({"a line longer than the limit"}), path) ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save did not fail";
    // The old content is whole, so a failed save must not have touched the file itself.
    EXPECT_EQ(readWholeFile(path), "old\n");
    EXPECT_FALSE(saveConsoleHistory(historyOf({"x"}), "/proc/no/such/history"));
    EXPECT_FALSE(saveConsoleHistory(historyOf({"x"}), ""));
}

// A scene's row whose first argument is a name from its own list.
class RowsApp : public DemoApp {
public:
    // The row offers words in two ways: the function at the end lists names for argument 0, and
    // the "on|off" in the argument text supplies the choices for argument 1.
    std::vector<ConsoleCommand> ConsoleCommands() const override {
        return {{"pass", nullptr, "NAME on|off", "switch a pass", [](ConsoleCall &) {},
                 [](ConsoleHost &, std::size_t argument) {
                     return argument == 0 ? std::vector<std::string>{"halo", "lighting"}
                                          : std::vector<std::string>();
                 }}};
    }
};

TEST(ConsoleCompletion, CompletesCommandsAndTheirArgumentsFromTheRows) {
    // Deliberately not in alphabetical order, while the expected candidates are.
    const std::vector<std::string> settings = {"LeftKey", "LeftHand", "Width", "WindowedLeft"};
    RowsApp app;
    NoWindowHost host(app);
    const std::vector<std::string> commands = consoleCommandNames(app);
    const std::vector<ConsoleCommand> rows = consoleCommands(app);
    // The rows' words, but the settings of the test for set, rm and del.
    const ConsoleArgumentChoices words = [&](const std::string &command, std::size_t argument) {
        const ConsoleCommand *row = findConsoleCommand(rows, command.c_str());
        if (!row) return std::vector<std::string>();
        if (row->words && std::string(row->name) != "pass")
            return argument == 0 ? settings : std::vector<std::string>();
        return consoleArgumentWords(host, *row, argument);
    };
    // One candidate is completed in full with a blank after it; several are completed up to their
    // common beginning. "set le" becomes "set Left", in the candidates' spelling, because that
    // adds letters. "set left" adds none and keeps the spelling as typed.
    struct Case {
        const char *line, *completed;
        std::vector<std::string> candidates;
    } cases[] = {
        {"demop", "demoplay ", {"demoplay"}},
        {"DEMOP", "demoplay ", {"demoplay"}},
        {"demo", "demo", {"demoplay", "demorec", "demostats", "demostop"}},
        {"demos", "demost", {"demostats", "demostop"}},
        {"  gr", "  graph ", {"graph"}},
        {"zzz", "zzz", {}},
        {"", "", {}},
        {"set Wid", "set Width ", {"Width"}},
        {"set le", "set Left", {"LeftHand", "LeftKey"}},
        {"set left", "set left", {"LeftHand", "LeftKey"}}, // no further: left as typed
        {"rm W", "rm Wi", {"Width", "WindowedLeft"}},
        {"del  LeftK", "del  LeftKey ", {"LeftKey"}},
        {"set Width 5", "set Width 5", {}}, // the value is not a name
        {"pos Wid", "pos Wid", {}},         // pos takes no setting
        // "[on|off]" in the row's arguments.
        {"graph ", "graph o", {"off", "on"}},
        {"graph of", "graph off ", {"off"}},
        {"GRAPH ON", "GRAPH on ", {"on"}},
        {"graph on o", "graph on o", {}}, // one argument only
        // A row's own words first, then its arguments' text.
        {"pass h", "pass halo ", {"halo"}},
        {"pass ", "pass ", {"halo", "lighting"}},
        {"pass halo o", "pass halo o", {"off", "on"}},
        {"pass halo off ", "pass halo off ", {}},
        {"nosuch o", "nosuch o", {}},
    };
    for (const Case &c : cases) {
        const ConsoleCompletion got = completeConsoleLine(c.line, commands, words);
        // The line and the candidates are checked apart, since an unchanged line can mean either
        // no match or several that share nothing more.
        EXPECT_EQ(got.line, c.completed) << "'" << c.line << "'";
        EXPECT_EQ(got.candidates, c.candidates) << "'" << c.line << "'";
    }
}

} // namespace

/*
 * Runs console lines the way a user would and checks what comes back: the answer, the
 * application's state, the settings file and the files that demo commands write. A test hands a
 * line to TestHost, which puts it in the input text, calls runConsoleLine and cuts the answer out
 * of the accumulated output. Commands act on the fixture's one application and one settings file,
 * so a line's result can depend on the lines run before it in the same test. The fixture moves
 * into a temporary folder and points the state folder there before the first line runs, because
 * relative file names and logs are resolved from those places.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/demo_app.h"
#include "platform/settings_file.h"
#include "foundation/string.h"
#include "app/camera_path.h"
#include "app/built_in_flight.h"
#include "app/console.h"
#include "app/console_command.h"
#include "app/working_directory.h"
#include "app/console_completion.h"
#include "app/console_history.h"
#include "app/console_tokens.h"
#include "platform/virtual_keys.h"
#include "app/demo_playback.h"
#include "programs/shadowfog/identity.h"
#include "tests/app/path_hooks_app.h"
#include "tests/temp_folder.h"

namespace {

// The application with this library's camera-path hooks and one command of
// its own, as a scene adds its commands.
class ConsoleApp : public PathHooksApp {
public:
    // A row without a name or handler is a heading that help prints as it stands; a row with a
    // handler is a command. The help test expects both rows at the very end of the list, in this
    // order.
    std::vector<ConsoleCommand> ConsoleCommands() const override {
        return {{nullptr, nullptr, "", "The scene:", nullptr},
                {"fogrange", nullptr, "a b", "set the fog range", [](ConsoleCall &call) {
                     // The cast holds because only ConsoleApp adds this row, so the application in
                     // the call is a ConsoleApp. The count goes up before the arguments are read,
                     // so it records that the handler ran even if reading fails.
                     static_cast<ConsoleApp &>(call.app).fogRangeCalls++;
                     char rest[CONSOLE_TOKEN_SIZE];
                     // Both reads must succeed before the answer is assigned; a failed first read
                     // also skips the second. For "FOGRANGE 10 20" the answer becomes "10 20".
                     if (readConsoleToken(call.tokens, call.token) == CONSOLE_READ_OK &&
                         readConsoleRest(call.tokens, rest) == CONSOLE_READ_OK)
                         call.answer.assign(rest);
                 }}};
    }
    int fogRangeCalls = 0;
};

// Counts line feeds and adds one, so empty text is one row and "a\r\nb" is two. The carriage
// return plays no part.
int countLines(const std::string &text) {
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\n')
            lines++;
    }
    return lines;
}

// Text controls as plain strings, the settings in a file of the test's own.
class TestHost : public ConsoleHost {
public:
    // The application is held by reference and must outlive the host.
    TestHost(DemoApp &app, std::string settingsPath) : app(app), settingsPath(std::move(settingsPath)) {}

    std::string inputText() override { return input; }
    void setInputText(const char *text) override { input = text; }
    std::string outputText() override { return output; }
    // New text puts the view back at row 0, so a scroll that follows is measured from the top.
    void setOutputText(const char *text) override {
        output = text;
        firstVisible = 0;
    }
    int outputRowCount() override { return countLines(output); }
    int outputFirstVisibleRow() override { return firstVisible; }
    // Records the request as it was made, then moves the view and stops it at the top: -5 from row
    // 2 gives row 0. There is no stop at the bottom.
    void scrollOutput(int lines) override {
        scrolls.push_back(lines);
        firstVisible += lines;
        if (firstVisible < 0)
            firstVisible = 0;
    }
    // Each call builds a new key on the same path. The fixture's helpers open that path too, and
    // so read what the commands stored.
    platform::SettingsKey settingsKey() override { return platform::SettingsKey(settingsPath); }
    // Toggling and closing are only counted, so a test can go on running lines after exit or quit.
    void toggleConsole() override { toggles++; }
    void closeMainWindow() override { closes++; }
    void describeCpu(String &answer) override { answer.assign("TestVendor, 1234MHz"); }
    DemoApp &application() override { return app; }

    // Types a line and presses Enter; returns the answer the output shows.
    std::string run(const std::string &line) {
        input = line;
        runConsoleLine(*this);
        // The output keeps earlier lines, so the search runs from the end to find the latest echo
        // of this line. The answer is everything after it; "<no echo>" keeps a line that was never
        // echoed apart from one with an empty answer.
        const std::string echo = "\r\n> " + line + "\r\n";
        const std::size_t at = output.rfind(echo);
        return at == std::string::npos ? "<no echo>" : output.substr(at + echo.size());
    }

    DemoApp &app;
    std::string settingsPath;
    std::string input, output;
    int firstVisible = 0;
    // The arguments of scrollOutput in call order, before the stop at the top is applied.
    std::vector<int> scrolls;
    int toggles = 0, closes = 0;
};

// GoogleTest builds a new fixture for each test, so the folder, the application and the host's
// counters start fresh every time.
class Console : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here keeps the test body from running, so no test writes files into
        // the folder the program was started from.
        ASSERT_TRUE(folder.enter());
        // The identity supplies the "shadowfog" folder name that the expected state paths contain.
        setProgramIdentity(shadowfogIdentity());
        // Logs that go to the state folder stay in the test's folder.
        setenv("XDG_STATE_HOME", folder.file("state").c_str(), 1);
    }
    // The environment belongs to the process and not to the fixture, so the variable must not go
    // on pointing into this test's folder.
    void TearDown() override { unsetenv("XDG_STATE_HOME"); }
    // False means either that the settings do not open or that the query failed; tests use it to
    // show that nothing was stored. The value counts only after true.
    bool dword(const char *name, std::uint32_t *value) {
        platform::SettingsKey key(host.settingsPath);
        return key.open() && key.queryDword(name, value);
    }
    std::string text(const char *name) {
        platform::SettingsKey key(host.settingsPath);
        char data[512];
        unsigned size = sizeof data, type = 0;
        if (!key.open() || !key.queryValue(name, &type, data, &size) || type != platform::REG_SZ)
            return "<none>";
        return std::string(data);
    }

    // The order of these members matters: they are built from top to bottom, and the host needs
    // both the folder's path and the application. They are destroyed in reverse, so the host goes
    // before the application it refers to.
    TempFolder folder;
    ConsoleApp app;
    TestHost host{app, folder.file("settings")};
};

// Compared as a whole, so an unknown command is told apart from a known one that answers with a
// complaint.
const char invalid[] = "Invalid command. Type help for a list of valid commands.";

} // namespace

// Splits at "\r\n" only. In "a\r\nb" the break is found at 1, "a" is stored and the search goes on
// from 3.
std::vector<std::string> linesOf(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    // What follows the last break is stored even when it is empty, so the result has at least one
    // element.
    lines.push_back(text.substr(from));
    return lines;
}

TEST_F(Console, HelpKeepsItsNineteenLinesThenListsTheLaterCommands) {
    const std::vector<std::string> lines = linesOf(host.run("help"));
    const char *const first[] = {
        "clear           - clear the output screen",
        "help            - display this text",
        "list/ls         - list all variables",
        "set a b         - set the variable a to the integer value b",
        "set a \"b\"       - set the variable a to the string value b",
        "pos             - shows position",
        "setpos a,b,c    - set position to (a,b,c)",
        "angles          - shows viewing angles",
        "setangles a,b,c - set viewing angles to (a,b,c)",
        "rm/del a        - delete variable a",
        "exit            - close the console",
        "quit            - close the application",
        "cpu             - show cpu info",
        "vendor          - show graphic card vendor",
        "renderer        - show renderer",
        "version         - show driver version",
        "",
        "OpenGL only:",
        "extensions      - list supported OpenGL extensions",
    };
    // Stops the test before the loop reads past the end, and makes sure that something is left for
    // the later part of the list.
    ASSERT_GT(lines.size(), std::size(first));
    for (std::size_t i = 0; i < std::size(first); i++)
        EXPECT_EQ(lines[i], first[i]) << "line " << i + 1;
    const std::vector<std::string> later(lines.begin() + std::size(first), lines.end());
    // Every command the interpreter takes has its line, the application's own last.
    for (const char *name : {"demorec FILE", "demoplay [FILE]", "demostop", "demostats", "graph"}) {
        const auto at = std::find_if(later.begin(), later.end(), [&](const std::string &line) {
            // Searching backwards from position 0 can match only at the start of the line. The
            // added blank makes the name end there, so a longer word with the same beginning does
            // not match.
            return line.rfind(std::string(name) + " ", 0) == 0;
        });
        ASSERT_NE(at, later.end()) << name;
        // The left column is 15 characters wide, which "demoplay [FILE]" fills exactly, so the
        // separator starts at index 15.
        EXPECT_EQ(at->substr(15, 3), " - ") << *at;
    }
    // The loop above found five different lines, so there are certainly two to index from the end.
    EXPECT_EQ(later[later.size() - 2], "The scene:");
    EXPECT_EQ(later.back(), "fogrange a b    - set the fog range");
}

// Covers a row added by the application from three sides: it runs whatever the case of the
// letters, Tab completes it, and it is unknown to an application that does not add it.
TEST_F(Console, TheApplicationsOwnCommandsRunAndComplete) {
    EXPECT_EQ(host.run("FOGRANGE 10 20"), "10 20");
    EXPECT_EQ(app.fogRangeCalls, 1);
    ConsoleHistory history;
    std::string afterTab;
    host.input = "fogr";
    EXPECT_TRUE(consoleInputKey(host, history, afterTab, platform::VK_TAB));
    // A single match is completed in full and followed by a blank, ready for the arguments.
    EXPECT_EQ(host.input, "fogrange ");
    // A plain application has no such command.
    PathHooksApp plain;
    // Uses the same settings file, so the application is the only difference that matters between
    // the two hosts.
    TestHost plainHost(plain, host.settingsPath);
    EXPECT_EQ(plainHost.run("fogrange 1 2"), invalid);
}

TEST_F(Console, EchoAnswerClearAndEmptyLines) {
    // Text already in the output shows that echo and answer are appended to it.
    host.output = "old text";
    EXPECT_EQ(host.run("frobnicate 1 2"), invalid);
    EXPECT_EQ(host.output, std::string("old text\r\n> frobnicate 1 2\r\n") + invalid);
    EXPECT_EQ(host.input, "");

    host.run("CLEAR");
    // The old text is gone but the echo and answer of the clearing line are there, so clearing
    // must not wipe out its own line.
    EXPECT_EQ(host.output, "\r\n> CLEAR\r\nCommand OK");

    // Blank lines are not echoed, so run() would find no answer. The output is compared directly,
    // and the input must stay as typed, whereas a line that ran leaves it empty.
    for (const char *nothing : {"", "   ", " \t  "}) {
        host.input = nothing;
        runConsoleLine(host);
        EXPECT_EQ(host.output, "\r\n> CLEAR\r\nCommand OK");
        EXPECT_EQ(host.input, nothing);
    }
}

TEST_F(Console, OutputScrollsToKeepTheLastFifteenLinesInView) {
    host.run("help");
    // Taking the last element of an empty vector is undefined, so an empty list has to end the
    // test here.
    ASSERT_FALSE(host.scrolls.empty());
    // The distance is counted from row 0, where setting the text left the view: 26 rows would need
    // a scroll of 11.
    EXPECT_EQ(host.scrolls.back(), countLines(host.output) - 15);
    EXPECT_EQ(host.firstVisible, countLines(host.output) - 15);
}

// The host does the work for these commands, yet each line still gets an answer. For cpu the
// host's text comes through unchanged.
TEST_F(Console, ExitQuitAndCpuGoToTheHost) {
    EXPECT_EQ(host.run("exit"), "Command OK");
    EXPECT_EQ(host.toggles, 1);
    EXPECT_EQ(host.run("Quit"), "Command OK");
    EXPECT_EQ(host.closes, 1);
    EXPECT_EQ(host.run("cpu"), "TestVendor, 1234MHz");
}

TEST_F(Console, SetStoresNumbersAndQuotedStrings) {
    struct Case {
        const char *line;
        const char *name;
        // Chooses which reader checks the case, and with it which of the two following fields
        // counts.
        bool isText;
        std::uint32_t number;
        const char *string;
    };
    // Numbers are read as far as their digits go: "12abc" gives 12 and "abc" gives 0. -5 is stored
    // in 32 unsigned bits as 4294967296 - 5, which is 0xFFFFFFFB. Quoted text keeps its double
    // blanks and ends at the closing quote, or at the end of the line if there is none.
    const Case cases[] = {
        {"SET LeftKey 65", "LeftKey", false, 65, nullptr},
        {"set   Width   1024", "Width", false, 1024, nullptr},
        {"set Count 12abc", "Count", false, 12, nullptr},
        {"set Word abc", "Word", false, 0, nullptr},
        {"set Negative -5", "Negative", false, 0xFFFFFFFBu, nullptr},
        {"set Name \"two  words\" ignored", "Name", true, 0, "two  words"},
        {"set Open \"no closing quote", "Open", true, 0, "no closing quote"},
        {"set Empty \"\"", "Empty", true, 0, ""},
        {"set Cut-name 7", "Cut", false, 0, nullptr}, // the value starts at "-name"
    };
    for (const Case &c : cases) {
        EXPECT_EQ(host.run(c.line), "Command OK") << c.line;
        std::uint32_t value = 0;
        if (c.isText) {
            EXPECT_EQ(text(c.name), c.string) << c.line;
        } else {
            // Finding the value has to be checked apart from its number: several cases expect 0,
            // which is also what the variable holds before the query.
            ASSERT_TRUE(dword(c.name, &value)) << c.line;
            EXPECT_EQ(value, c.number) << c.line;
        }
    }
}

// An incomplete set still answers "Command OK", so the answer proves nothing and the settings
// themselves are queried.
TEST_F(Console, SetWithoutNameOrValueStoresNothing) {
    EXPECT_EQ(host.run("set"), "Command OK");
    EXPECT_EQ(host.run("set Lonely"), "Command OK");
    std::uint32_t value;
    EXPECT_FALSE(dword("Lonely", &value));
}

TEST_F(Console, ListSortsWithoutCaseAndAlignsTheValues) {
    EXPECT_EQ(host.run("list"), "Command OK"); // no key yet
    host.run("set Width 1024");
    host.run("set LeftKey 37");
    host.run("set apple \"red\"");
    // Without regard to case, apple comes first; by character codes it would follow the two
    // capitalised names. Names are padded to the longest, the 7 letters of LeftKey, and strings
    // show their quotes while numbers do not.
    EXPECT_EQ(host.run("ls"), "apple   \"red\"\r\nLeftKey 37\r\nWidth   1024");

    host.run("rm apple");
    host.run("DEL LeftKey");
    // Deleting without a name, or with a name that is not stored, must leave the other variables
    // alone.
    host.run("del");
    host.run("rm NotThere");
    // The column is measured from the names still there, so Width is no longer padded.
    EXPECT_EQ(host.run("list"), "Width 1024");
}

TEST_F(Console, PositionAndAnglesReadTheTokenizersSignsAndCommas) {
    struct Case {
        const char *line;
        float x, y, z;
    };
    // The last number read fills the components that are missing: "1,2" gives 1, 2, 2 and "5"
    // gives 5 three times, while no number at all gives zeros. An exponent is not part of a
    // number, so "1.5e3" sets x to 1.5 and not 1500. In "1.2.3" reading stops at the second point,
    // and 1.2 is repeated.
    const Case cases[] = {
        {"setpos 1,-2,3", 1, -2, 3},     {"setpos 1 2 3", 1, 2, 3},   {"setpos 5", 5, 5, 5},
        {"setpos", 0, 0, 0},             {"setpos 1,2", 1, 2, 2},     {"setpos 1.5e3", 1.5f, 0, 0},
        {"SETPOS -1 , -2 , -3", -1, -2, -3}, {"setpos 1.2.3", 1.2f, 1.2f, 1.2f},
    };
    for (const Case &c : cases) {
        // No case expects 99, so a component that the command fails to write is noticed, even
        // where 0 is expected.
        app.position = Vector3(99, 99, 99);
        EXPECT_EQ(host.run(c.line), "Command OK") << c.line;
        EXPECT_FLOAT_EQ(app.position.x, c.x) << c.line;
        EXPECT_FLOAT_EQ(app.position.y, c.y) << c.line;
        EXPECT_FLOAT_EQ(app.position.z, c.z) << c.line;
    }
    host.run("setangles 0.5,-0.25,2");
    // These three values are exact in binary, so plain equality is enough here.
    EXPECT_EQ(app.pitch, 0.5f);
    EXPECT_EQ(app.yaw, -0.25f);
    EXPECT_EQ(app.roll, 2.0f);
    EXPECT_EQ(host.run("angles"), "(0.500000, -0.250000, 2.000000)");

    app.position = Vector3(500, -220, -500);
    EXPECT_EQ(host.run("pos"), "(500.000000, -220.000000, -500.000000)");
}

TEST_F(Console, OverlongInputIsRefusedAndNothingChanges) {
    // 300 characters are well over the longest accepted token, which the end of this test puts at
    // no less than 255.
    const std::string word(300, 'w');
    const std::string digits(300, '7');
    app.position = Vector3(1, 2, 3);
    // The overlong word stands in a different place each time: as the command, a name, a plain and
    // a quoted value, a number and a file name. Each place has to refuse it before anything is
    // changed.
    const std::string refused[] = {
        word,
        "set " + word + " 5",
        "set Name " + word,
        "set Name \"" + word + "\"",
        "rm " + word,
        "setpos 1," + digits,
        "demorec " + folder.path + "/" + word,
        "demoplay " + word,
    };
    for (const std::string &line : refused)
        EXPECT_EQ(host.run(line), "Input too long") << line.substr(0, 20);
    EXPECT_EQ(app.position.x, 1.0f);
    EXPECT_FALSE(app.recording);
    EXPECT_FALSE(app.playing);
    std::uint32_t value;
    // Two of the refused lines tried to store Name, one with a plain and one with a quoted value;
    // neither may leave a shortened one.
    EXPECT_FALSE(dword("Name", &value));

    // 255 characters still fit.
    const std::string longest(255, 'n');
    EXPECT_EQ(host.run("set " + longest + " 9"), "Command OK");
    EXPECT_TRUE(dword(longest.c_str(), &value));

    // Whatever the line, there is an answer.
    std::string junk;
    for (int i = 0; i < 20000; i++)
        junk += static_cast<char>(1 + (i * 37) % 255);
    EXPECT_NE(host.run(junk), "<no echo>");
}

// What ends an --exec run: every answer that reports a problem, and only those.
TEST_F(Console, AnAnswerThatReportsAProblemFailsItsLine) {
    const std::string word(300, 'w');
    const struct {
        std::string line;
        bool ok;
    } cases[] = {
        {"set A 1", true},
        {"rm A", true},
        {"rm Never", true}, // nothing to delete is no problem
        {"list", true},
        {"help", true},
        {"pos", true},
        {"demostats", true}, // no pass yet is an answer, not a fault
        {"graph", true},
        {"graph off", true},
        {"nosuch", false},
        {word, false},
        {"set " + word + " 5", false},
        {"setpos 1," + std::string(300, '7'), false},
        {"demostop", false},
        {"demorec", false},
        {"demoplay missing.path", false},
        {"demorec no/such/folder/x.path", false},
        {"graph maybe", false},
        {"graph on off", false},
    };
    for (const auto &c : cases) {
        // The line is run without run(), which drops the result that this test is about.
        host.input = c.line;
        EXPECT_EQ(runConsoleLine(host), c.ok) << c.line.substr(0, 30);
    }
    // A setting that cannot be saved (its folder is a file) says so and fails.
    writeWholeFile(folder.file("plain"), "x");
    // A regular file stands where the settings' folder would have to be, so the settings cannot be
    // created.
    TestHost unsaved(app, folder.file("plain") + "/settings");
    unsaved.input = "set A 1";
    EXPECT_FALSE(runConsoleLine(unsaved));
    EXPECT_NE(unsaved.output.find("Cannot save A: the settings cannot be written"), std::string::npos)
        << unsaved.output;
    unsaved.input = "rm A";
    EXPECT_TRUE(runConsoleLine(unsaved)); // nothing there to delete
}

// Walks one application through idle, playing and recording. The order matters, since each answer
// depends on the state that the line before it left.
TEST_F(Console, DemoCommandsAnswerForEveryState) {
    // Relative names are the start folder's (here the test's own folder) and
    // the answers name the full path.
    const std::string flight = folder.file("my flight.path");
    EXPECT_EQ(host.run("demostop"), "No demo active");
    EXPECT_EQ(host.run("demorec"), "No filename specified");
    // Without a name, demoplay plays the built-in flight in the data folder,
    // logging into the state folder.
    const std::string builtIn = host.run("demoplay");
    // Only the beginning is compared, so the answer may go on after the log's path.
    EXPECT_EQ(builtIn.rfind("Demo play initialized: " + builtInFlightPath() + ", frame times in " +
                                folder.file("state/shadowfog/demo.log"), 0), 0u) << builtIn;
    EXPECT_TRUE(app.playing);
    EXPECT_GE(app.demoRecordCount, 2000);
    EXPECT_EQ(host.run("demostop"), "Demo play stopped");
    EXPECT_EQ(host.run("demorec no/such/folder/x.path"),
              "Error recording demo: " + folder.file("no/such/folder/x.path"));
    EXPECT_FALSE(app.recording);
    EXPECT_EQ(host.run("demoplay missing.path"),
              "Error playing demo: " + folder.file("missing.path") + ": No such file or directory");
    EXPECT_FALSE(app.playing);

    // The file name is the rest of the line, so a name with a blank needs no quotes.
    EXPECT_EQ(host.run("demorec my flight.path"), "Demo recording initialized: " + flight);
    EXPECT_TRUE(app.recording);
    EXPECT_EQ(host.run("demorec other.path"), "Demo already being recorded");
    EXPECT_EQ(host.run("demoplay my flight.path"), "Stop demo recording first");
    EXPECT_TRUE(app.recording);
    // Each round moves the camera once, writes twice and advances the clock by 0.02 s. That makes
    // 3 poses in 0.06 s, and 3 / 0.06 is the rate of 50 in the answer.
    for (int i = 0; i < 3; i++) {
        app.position = Vector3(float(i + 1), 0, 0);
        app.WriteDemoRecord();
        app.WriteDemoRecord(); // a still camera adds no pose
        app.realTime += 0.02f;
    }
    // The poses written and the seconds they took: 50 a second.
    EXPECT_EQ(host.run("DemoStop"), "Demo recording stopped: 3 poses over 0.06 s (--path-rate 50 "
                                    "plays it at the speed it was flown)");
    EXPECT_FALSE(app.recording);
    // Three poses of 20 bytes each; the files of zeros in the later tests are sized by the same
    // measure.
    EXPECT_EQ(readWholeFile(flight).size(), 60u);

    const std::string playing =
        "Demo play initialized: " + flight + ", frame times in " + folder.file("demo.log");
    EXPECT_EQ(host.run("demoplay my flight.path"), playing);
    EXPECT_TRUE(app.playing);
    EXPECT_EQ(app.demoRecordCount, 3);
    EXPECT_EQ(host.run("demorec x.path"), "Stop demo playback first");
    app.sceneStep = 0.5f;
    playbackStep(app);
    // The first step shows the first recorded pose, whose x was 1.
    EXPECT_EQ(app.position.x, 1.0f);
    EXPECT_EQ(host.run("demoplay my flight.path"), playing); // starts over
    EXPECT_EQ(app.playbackIndex, 0);
    playbackStep(app);
    EXPECT_EQ(host.run("demostop"), "Demo play stopped");
    EXPECT_FALSE(app.playing);
    // Playback was started twice, but the log has one heading and one frame: starting over also
    // begins the log anew. The 0.5 is the scene step set above.
    EXPECT_EQ(readWholeFile(folder.file("demo.log")), "[Beginning of demo]\r\n0.500000\r\n");
    EXPECT_EQ(host.run("demostop"), "No demo active");
}

TEST_F(Console, DemoStatsShowTheLastCompletedPass) {
    EXPECT_EQ(host.run("demostats"), "No demo pass completed yet");
    // 60 zero bytes make three poses, so a pass lasts three frames.
    ASSERT_TRUE(writeWholeFile(folder.file("p.path"), std::string(60, '\0')));
    ASSERT_EQ(host.run("demoplay p.path").rfind("Demo play initialized: ", 0), 0u);
    // Two passes of three frames; the second is the one shown.
    const float times[6] = {1.0f, 1.0f, 1.0f, 10.0f, 30.0f, 20.0f};
    for (float ms : times) {
        // The step comes before its frame time, as the time is counted towards the pass that the
        // step belongs to.
        playbackStep(app);
        countPlaybackFrame(app, ms);
    }
    const std::string stats = host.run("demostats");
    for (const char *line : {"Demo pass 2:", "frames        3", "seconds       0.060",
                             "fps mean      50.0", "ms min        10.000", "ms median     20.000",
                             "ms p99        30.000", "ms max        30.000", "fps 1 % low   33.3"})
        EXPECT_NE(stats.find(line), std::string::npos) << line << " not in\n" << stats;
    // Starting again forgets the unfinished pass but keeps the last full one.
    playbackStep(app);
    countPlaybackFrame(app, 99.0f);
    ASSERT_EQ(host.run("demoplay p.path").rfind("Demo play initialized: ", 0), 0u);
    EXPECT_TRUE(app.playbackTimes.passMs.empty());
    EXPECT_NE(host.run("demostats").find("fps mean      50.0"), std::string::npos);
}

TEST_F(Console, EveryCompletedCommandIsOneTheInterpreterKnows) {
    PathHooksApp plain; // the application's own layers, the OpenGL one included
    TestHost plainHost(plain, host.settingsPath);
    const std::vector<std::string> names = consoleCommandNames(plain);
    for (const char *name : {"clear", "ls", "del", "extensions", "setangles", "graph"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    for (const std::string &name : names) {
        if (isCommand(name.c_str(), "quit") || isCommand(name.c_str(), "exit"))
            continue; // they answer nothing but go to the host
        // The names run without arguments, so many answer with a complaint of their own. Only the
        // answer for an unknown command counts as a failure.
        EXPECT_NE(plainHost.run(name), invalid) << name;
    }
    EXPECT_EQ(plainHost.run("quit"), "Command OK");
    EXPECT_EQ(plainHost.closes, 1);
}

TEST_F(Console, KeysOfTheInputWalkHistoryCompleteAndList) {
    ConsoleHistory history;
    addConsoleHistoryLine(history, "pos");
    addConsoleHistoryLine(history, "cpu");
    // Carried from key to key so that a second Tab in a row can be told from a first one.
    std::string afterTab;
    host.input = "typed";
    EXPECT_TRUE(consoleInputKey(host, history, afterTab, platform::VK_UP));
    EXPECT_EQ(host.input, "cpu");
    EXPECT_TRUE(consoleInputKey(host, history, afterTab, platform::VK_UP));
    EXPECT_EQ(host.input, "pos");
    EXPECT_TRUE(consoleInputKey(host, history, afterTab, platform::VK_DOWN));
    EXPECT_TRUE(consoleInputKey(host, history, afterTab, platform::VK_DOWN));
    // Up twice reached the oldest line; the first Down returns to "cpu" and the second goes past
    // the newest, which brings back the unfinished text.
    EXPECT_EQ(host.input, "typed");

    // One Tab extends "demos" as far as it is sure; the second lists the
    // candidates in the output and leaves the input as it is.
    host.input = "demos";
    host.output = "earlier";
    EXPECT_TRUE(consoleInputKey(host, history, afterTab, platform::VK_TAB));
    // The two candidates, demostats and demostop, share "demost", so completion stops there and
    // adds no blank.
    EXPECT_EQ(host.input, "demost");
    EXPECT_EQ(host.output, "earlier");
    EXPECT_TRUE(consoleInputKey(host, history, afterTab, platform::VK_TAB));
    EXPECT_EQ(host.input, "demost");
    EXPECT_EQ(host.output, "earlier\r\ndemostats  demostop");
    // Any other key starts over: the next Tab only tries to complete again.
    EXPECT_FALSE(consoleInputKey(host, history, afterTab, 'X'));
    EXPECT_TRUE(consoleInputKey(host, history, afterTab, platform::VK_TAB));
    EXPECT_EQ(host.output, "earlier\r\ndemostats  demostop");

    // After set: the names the settings hold, and those the program uses.
    ASSERT_EQ(host.run("set MyOwnValue 3"), "Command OK");
    host.input = "set MyO";
    consoleInputKey(host, history, afterTab, platform::VK_TAB);
    EXPECT_EQ(host.input, "set MyOwnValue ");
    // This name was not stored in the test, so it can only come from the names the program itself
    // uses.
    host.input = "rm ShowFrameT";
    consoleInputKey(host, history, afterTab, platform::VK_TAB);
    EXPECT_EQ(host.input, "rm ShowFrameTimeGraph ");
}

// demo.log goes beside the path file; where it cannot be written there, into
// the state folder (made when missing); where neither works, playback goes on
// without one.
TEST_F(Console, PlaybackLogGoesWhereItCanBeWritten) {
    // Two poses of 20 bytes.
    ASSERT_TRUE(writeWholeFile(folder.file("p.path"), std::string(40, '\0')));
    ASSERT_EQ(mkdir(folder.file("demo.log").c_str(), 0700), 0); // a folder in the log's place
    ASSERT_TRUE(writeWholeFile(folder.file("a file"), "x"));
    const std::string state = folder.file("state/shadowfog");
    const char *home = std::getenv("HOME");
    // Copied because later changes to the environment may invalidate the pointer.
    const std::string savedHome = home ? home : "";
    const struct {
        const char *stateHome;
        std::string log; // empty: none
    } cases[] = {{"", ""}, {"a file", ""}, {"state", state + "/demo.log"}};
    for (const auto &c : cases) {
        // An empty value is passed on as empty and not turned into a path in the test's folder,
        // since it is the fallback that this case is after.
        setenv("XDG_STATE_HOME", c.stateHome[0] ? folder.file(c.stateHome).c_str() : "", 1);
        setenv("HOME", folder.file("a file").c_str(), 1); // the fallback below HOME cannot be made
        const std::string answer = host.run("demoplay p.path");
        EXPECT_EQ(answer.rfind("Demo play initialized: " + folder.file("p.path"), 0), 0u) << answer;
        EXPECT_NE(answer.find(c.log.empty() ? "demo.log could not be created" : c.log),
                  std::string::npos)
            << c.stateHome << ": " << answer;
        EXPECT_TRUE(app.playing);
        // The log file is open exactly when a log is expected.
        EXPECT_EQ(app.demoFile != nullptr, !c.log.empty()) << c.stateHome;
        // A position away from the all-zero poses shows that the step really moved the camera,
        // with or without a log.
        app.position = Vector3(5, 5, 5);
        playbackStep(app);
        EXPECT_EQ(app.position.x, 0.0f);
        EXPECT_EQ(host.run("demostop"), "Demo play stopped");
    }
    EXPECT_EQ(readWholeFile(state + "/demo.log").rfind("[Beginning of demo]", 0), 0u);

    // A flight in the data folder logs into the state folder, even where the
    // data folder could be written.
    const std::string data = dataFolder();
    useDataFolder(folder.file("data"));
    ASSERT_EQ(mkdir(folder.file("data").c_str(), 0700), 0);
    ASSERT_TRUE(writeWholeFile(folder.file("data/flight.path"), std::string(40, '\0')));
    setenv("XDG_STATE_HOME", folder.file("state").c_str(), 1);
    EXPECT_NE(host.run("demoplay data/flight.path").find("frame times in " + state + "/demo.log"),
              std::string::npos);
    EXPECT_EQ(host.run("demostop"), "Demo play stopped");
    EXPECT_EQ(readWholeFile(folder.file("data/demo.log")), "") << "a log in the data folder";
    useDataFolder(data);
    setenv("HOME", savedHome.c_str(), 1);
    unsetenv("XDG_STATE_HOME");
}

TEST_F(Console, FailedPlaybackSaysWhy) {
    // One byte short of a single 20-byte pose.
    ASSERT_TRUE(writeWholeFile(folder.file("short.path"), std::string(19, 'x')));
    ASSERT_EQ(mkdir(folder.file("folder.path").c_str(), 0700), 0);
    // Opening a pipe for reading normally waits for a writer. There is none here, so playback must
    // refuse it without getting stuck.
    ASSERT_EQ(mkfifo(folder.file("fifo.path").c_str(), 0600), 0);
    const struct {
        const char *name, *why;
    } cases[] = {
        {"short.path", "not a camera path: 19 bytes"},
        {"gone.path", "No such file or directory"},
        {"folder.path", "Is a directory"},
        {"fifo.path", "not a regular file"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(host.run(std::string("demoplay ") + c.name),
                  "Error playing demo: " + folder.file(c.name) + ": " + c.why);
        EXPECT_FALSE(app.playing) << c.name;
    }
}

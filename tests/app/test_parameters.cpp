// A program's parameter rows, from a small table of the test's own: one row
// each gives the panel's control, the console command with its answers and
// refusals, Tab's words, the stored value (clamped, written back) and
// --exec's held values, against a real settings file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "app/console.h"
#include "app/console_command.h"
#include "app/console_completion.h"
#include "app/console_exec.h"
#include "app/console_handlers.h"
#include "app/demo_app.h"
#include "app/parameter.h"
#include "app/parameter_console.h"
#include "app/parameter_panel.h"
#include "app/parameter_settings.h"
#include "app/program_identity.h"
#include "platform/settings_file.h"
#include "tests/app/no_window_host.h"
#include "tests/temp_folder.h"

namespace {

// Takes one table of rows through each of its routes: a test changes a value by a console line, a
// panel edit or the settings file, then looks for it in the app's fields and by the other routes.
// The rows point into the app's own fields, so a second app starts from the defaults and shows
// what really came from the file. The identity and config folder are process-wide and are set
// before each test. On the panel side, the rows have to be filled in before a test can look one up
// or mark it as edited, and the edits reach the fields when they are taken.
const ParameterChoice shapes[] = {{"round", "Round"}, {"square", "Square"}, {"star", "Star"}};

class RowsApp : public DemoApp {
public:
    bool lamp = false;
    bool outline = false;
    bool red = true, green = true;
    // An index into shapes: 0 is round, 1 square, 2 star.
    std::int32_t shape = 0;
    float gain = 2.0f;
    float tint[3] = {0.5f, 0.5f, 0.5f};
    int pokes = 0;
    char readout[16] = "ready";

    // Each call builds the table anew, but its rows hold the addresses of this app's fields, so a
    // table must not outlive the app it came from.
    ParameterTable Parameters() override {
        ParameterTable t{"Rows", "The rows:", {}};
        // Bound to the panel's own open flag, not to a field of this class, so the console word,
        // the saved value and the panel share one state.
        Parameter open = switchRow("open", "Rows panel", "", "show or hide the panel", &panel.open)
                             .savedAs("RowsPanel")
                             .atConsole("rows", "Panel shown", "Panel hidden");
        // Makes the argument optional: a bare "rows" flips the state, so it shows the panel the
        // first time and hides it the second.
        open.toggles = true;
        open.usage = "it shows or hides the panel";
        open.inPanel = false;
        t.rows.push_back(open);

        t.rows.push_back(switchRow("lamp", "Lamp", "Look", "light the lamp", &lamp)
                             .savedAs("Lamp")
                             .atConsole("lamp", "Lamp lit", "Lamp out"));
        // With no saved name and no console word, this row can be changed from the panel only:
        // help leaves it out and it does not count as a setting.
        Parameter outlineRow = switchRow("outline", "Outline", "Look", "draw the outline", &outline);
        outlineRow.beside = true; // the panel's only
        t.rows.push_back(outlineRow);

        // The 3 is the length of shapes and has to follow it. The answer's %s takes the choice's
        // label, not its word: "shape SQUARE" answers "Drawing Square".
        t.rows.push_back(choiceRow("shape", "Shape", "Look", "draw round, square or star", &shape,
                                   shapes, 3)
                             .savedAs("Shape")
                             .atConsole("shape", "Drawing %s"));

        // The last three numbers are the low end, the high end and the default. The default equals
        // the field's initial value, so rm and Reset bring back what a fresh app has.
        Parameter gainRow = numberRow("gain", "Gain", "Sound", "set the gain", &gain, 1.0f, 10.0f, 2.0f)
                                .savedAs("Gain")
                                .atConsole("gain", "Gain %s dB");
        // For the panel's display only; the console answer has its own text, which is why "gain 4"
        // answers "Gain 4 dB" and not "Gain 4.0 dB".
        gainRow.format = "%.1f dB";
        gainRow.arguments = "DB";
        // The two %s are filled with the ends of the range, which gives the refusal "gain takes a
        // gain from 1 to 10 dB".
        gainRow.usage = "a gain from %s to %s dB";
        t.rows.push_back(gainRow);

        t.rows.push_back(colourRow("tint", "Tint", "Sound", "set the tint", tint, 0.5f, 0.5f, 0.5f)
                             .savedAs("Tint")
                             .atConsole("tint", "Tint (%s)"));

        // Two rows share the console word "channel", and the subword tells them apart: "channel
        // green off" reaches the row of i = 1 and leaves red as it was.
        for (int i = 0; i < 2; ++i) {
            Parameter channel = switchRow(i ? "green" : "red", i ? "Green" : "Red", "Channels",
                                          i ? "the green channel" : "the red channel",
                                          i ? &green : &red, true)
                                    .atConsole("channel", i ? "Green on" : "Red on",
                                               i ? "Green off" : "Red off");
            channel.subword = i ? "green" : "red";
            t.rows.push_back(channel);
        }

        // The handler captures nothing and gets the app as a DemoApp; the unchecked downcast holds
        // because this table is only ever built by a RowsApp.
        Parameter poke = buttonRow("poke", "Poke", "Channels", "poke it",
                                   [](DemoApp &app) { static_cast<RowsApp &>(app).pokes++; })
                             .atConsole("poke", "Poked");
        poke.usage = "it pokes once";
        t.rows.push_back(poke);

        t.rows.push_back(textRow("readout", "##readout", "Readouts", "what it says", readout));
        return t;
    }
};

// The test framework makes a new fixture for each test, so every test begins with default fields
// and a folder of its own.
class Parameters : public ::testing::Test {
protected:
    TempFolder dir;
    RowsApp app;
    // Refers to app, so it has to be declared after it: members are built in this order and
    // destroyed in reverse.
    NoWindowHost host{app};

    void SetUp() override {
        // A program of its own: its settings in a folder of its name.
        ProgramIdentity identity;
        // The command also names the settings folder, hence config/rows_test/settings below.
        identity.command = "rows_test";
        setProgramIdentity(identity);
        setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

    std::string settingsFile() const { return dir.file("config") + "/rows_test/settings"; }
    // The folder has to exist first, because an ofstream does not create one and would fail
    // silently. The stream is a temporary, so the text is flushed and closed by the end of the
    // statement and can be read at once.
    void writeSettings(const std::string &text) {
        std::system(("mkdir -p '" + dir.file("config") + "/rows_test'").c_str());
        std::ofstream(settingsFile()) << text;
    }
    ConsoleLineResult run(const std::string &line) { return runConsoleLineFor(app, line); }

    // Completes a line from the app's own command names; the callback supplies the words for an
    // argument, and an unknown command offers none.
    ConsoleCompletion complete(const std::string &line) {
        // Kept in a local because the callback holds it by reference and finds a pointer into it.
        const std::vector<ConsoleCommand> commands = consoleCommands(app);
        return completeConsoleLine(
            line, consoleCommandNames(app), [&](const std::string &word, std::size_t argument) {
                const ConsoleCommand *c = findConsoleCommand(commands, word.c_str());
                return c ? consoleArgumentWords(host, *c, argument) : std::vector<std::string>();
            });
    }

    // Finds a row by its exact label, null if there is none. The pointer goes into the panel's row
    // vector, so look the row up again after the panel is refilled.
    platform::PanelRow *panelRow(const char *label) {
        for (platform::PanelRow &r : app.panel.rows)
            if (std::strcmp(r.label, label) == 0) return &r;
        return nullptr;
    }
};

} // namespace

TEST_F(Parameters, ARowShowsInThePanelTheConsoleCompletionTheSettingsAndExec) {
    fillParameterPanel(app);
    EXPECT_STREQ(app.panel.title, "Rows");
    platform::PanelRow *gain = panelRow("Gain");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->kind, platform::PanelRowKind::Number);
    EXPECT_STREQ(gain->group, "Sound");
    EXPECT_FLOAT_EQ(gain->value[0], 2.0f);
    EXPECT_FLOAT_EQ(gain->min, 1.0f);
    EXPECT_FLOAT_EQ(gain->max, 10.0f);
    EXPECT_STREQ(gain->format, "%.1f dB");
    ASSERT_NE(panelRow("Shape"), nullptr);
    EXPECT_EQ(panelRow("Shape")->choiceCount, 3);
    EXPECT_STREQ(panelRow("Shape")->choices[2], "Star");
    EXPECT_TRUE(panelRow("Outline")->beside);
    EXPECT_STREQ(panelRow("##readout")->text, "ready");
    EXPECT_EQ(panelRow("Rows panel"), nullptr) << "the panel's own open state is not in it";

    // The console's help: the heading, then one line a command, a shared
    // command once; the rows out of the console are not there.
    const std::string help = consoleHelpText(app);
    EXPECT_NE(help.find("\r\nThe rows:\r\n"), std::string::npos) << help;
    EXPECT_NE(help.find("gain DB         - set the gain\r\n"), std::string::npos) << help;
    // Two rows make one line here: the shared command is listed once, with both subwords joined in
    // its description.
    EXPECT_NE(help.find("channel NAME on|off - switch red or green\r\n"), std::string::npos) << help;
    EXPECT_NE(help.find("rows [on|off]   - show or hide the panel\r\n"), std::string::npos) << help;
    EXPECT_EQ(help.find("outline"), std::string::npos);
    EXPECT_EQ(parameterConsoleForm(*findParameter(app.parameterTable(), "green")),
              "channel green on|off");

    // A single match is completed with a space after it, ready for the next argument; several
    // matches come back as candidates in alphabetical order, so green precedes red although its
    // row comes second.
    EXPECT_EQ(complete("ga").line, "gain ");
    EXPECT_EQ(complete("shape s").candidates, (std::vector<std::string>{"square", "star"}));
    EXPECT_EQ(complete("channel ").candidates, (std::vector<std::string>{"green", "red"}));
    EXPECT_EQ(complete("channel red o").candidates, (std::vector<std::string>{"off", "on"}));
    EXPECT_EQ(complete("lamp of").line, "lamp off ");
    // set and rm complete the saved names, such as "Gain", not the console words.
    EXPECT_EQ(complete("set Ga").line, "set Gain ");
    EXPECT_EQ(complete("rm Ti").line, "rm Tint ");

    EXPECT_EQ(run("gain 4").answer, "Gain 4 dB");
    EXPECT_FLOAT_EQ(app.gain, 4.0f);
    EXPECT_NE(readWholeFile(settingsFile()).find("sz \"Gain\" \"4\""), std::string::npos);

    // --exec: for the run only, in a child whose held values end with it.
    const std::string before = readWholeFile(settingsFile());
    // The child works on its own copy of the app, so the parent's gain stays 4 whatever the lines
    // do there.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The exit code tells which check failed: 1 a line was refused, 2 a field did not take its
    // value, 3 the file changed. _exit leaves without running the exit handlers inherited from the
    // test program.
    if (child == 0) {
        std::FILE *answers = std::fopen("/dev/null", "w");
        if (!runExecLines(app, {"gain 7.5", "shape star", "tint 1 0 0"}, answers)) _exit(1);
        if (app.gain != 7.5f || app.shape != 2 || app.tint[0] != 1.0f) _exit(2);
        _exit(readWholeFile(settingsFile()) == before ? 0 : 3);
    }
    int status = -1;
    // Waiting first makes sure the child is done before the file is compared again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(readWholeFile(settingsFile()), before);
}

// The steps share one app and run in order, so the checks after the loop see the sum of them: the
// lamp ends off, and the panel goes shown, hidden, shown.
TEST_F(Parameters, EachKindAnswersInOneLineAndSavesWhatIsStored) {
    const struct {
        const char *line, *answer;
    } steps[] = {
        {"lamp on", "Lamp lit"},       {"LAMP OFF", "Lamp out"},
        {"rows", "Panel shown"},       {"rows", "Panel hidden"},
        {"rows on", "Panel shown"},    {"shape SQUARE", "Drawing Square"},
        {"gain 9.5", "Gain 9.5 dB"},   {"tint 0 0.25 1", "Tint (0, 0.25, 1)"},
        {"channel green off", "Green off"}, {"poke", "Poked"},
    };
    for (const auto &s : steps) {
        const ConsoleLineResult r = run(s.line);
        EXPECT_FALSE(r.failed) << s.line;
        EXPECT_EQ(r.answer, s.answer) << s.line;
    }
    EXPECT_FALSE(app.lamp);
    EXPECT_TRUE(app.panel.open);
    EXPECT_EQ(app.shape, 1);
    EXPECT_FLOAT_EQ(app.gain, 9.5f);
    EXPECT_FLOAT_EQ(app.tint[1], 0.25f);
    EXPECT_FALSE(app.green);
    EXPECT_TRUE(app.red);
    EXPECT_EQ(app.pokes, 1);
    const std::string saved = readWholeFile(settingsFile());
    // Switches and choices are stored as numbers, a number row and a colour as text; the colour is
    // one string of three numbers.
    for (const char *line : {"dword \"Lamp\" 0", "dword \"RowsPanel\" 1", "dword \"Shape\" 1",
                             "sz \"Gain\" \"9.5\"", "sz \"Tint\" \"0 0.25 1\""})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
    EXPECT_EQ(saved.find("green"), std::string::npos) << "a row without a setting is not saved";

    // What was saved comes back in a program started afresh.
    RowsApp again;
    // A new app has shape 0 and gain 2, so the values checked next can only have come from the
    // file.
    readParameterSettings(again);
    EXPECT_EQ(again.shape, 1);
    EXPECT_FLOAT_EQ(again.gain, 9.5f);
    EXPECT_FLOAT_EQ(again.tint[2], 1.0f);
    EXPECT_TRUE(again.panel.open);
}

// The lines cover a missing argument, an unknown word, a number below, above or outside the range,
// too few numbers and one argument too many. "gain inf" matters because common number parsers
// accept it.
TEST_F(Parameters, RefusalsSayWhatIsAllowedAndChangeNothing) {
    const struct {
        const char *line, *answer;
    } cases[] = {
        {"lamp", "lamp takes on or off"},
        {"lamp dim", "lamp takes on or off"},
        {"rows maybe", "rows takes on, off or nothing: it shows or hides the panel"},
        {"shape oval", "shape takes one of round, square, star"},
        {"shape", "shape takes one of round, square, star"},
        {"gain 0.5", "gain takes a gain from 1 to 10 dB"},
        {"gain 11", "gain takes a gain from 1 to 10 dB"},
        {"gain loud", "gain takes a gain from 1 to 10 dB"},
        {"gain", "gain takes a gain from 1 to 10 dB"},
        {"gain inf", "gain takes a gain from 1 to 10 dB"},
        {"tint 1 1", "tint takes three numbers from 0 to 1: tint R G B"},
        {"tint 1 1 2", "tint takes three numbers from 0 to 1: tint R G B"},
        {"channel blue on", "channel takes a channel (red, green) and on or off"},
        {"channel red", "channel takes a channel (red, green) and on or off"},
        {"poke twice", "poke takes nothing: it pokes once"},
    };
    // All cases run on one app, so a single set of checks after the loop shows that none of them
    // changed a field.
    for (const auto &c : cases) {
        const ConsoleLineResult r = run(c.line);
        EXPECT_TRUE(r.failed) << c.line;
        EXPECT_EQ(r.answer, c.answer) << c.line;
    }
    EXPECT_FALSE(app.lamp);
    EXPECT_FALSE(app.panel.open);
    EXPECT_EQ(app.shape, 0);
    EXPECT_FLOAT_EQ(app.gain, 2.0f);
    EXPECT_FLOAT_EQ(app.tint[2], 0.5f);
    EXPECT_TRUE(app.red);
    EXPECT_EQ(app.pokes, 0);
    // A nonzero result means there is no file at all; even an empty one would fail this.
    EXPECT_NE(access(settingsFile().c_str(), F_OK), 0) << "nothing is saved";
}

// A stored value out of range is clamped and written back clamped, as text,
// whatever type it was stored as; a value that cannot be read keeps the
// default and the file keeps it.
TEST_F(Parameters, StoredValuesOutOfRangeAreClampedAndWrittenBackOnce) {
    // 4294967291 is 2^32 - 5, which read as a signed 32-bit number is -5, so the gain is clamped
    // to 1. In the tint, 2 becomes 1 and -1 becomes 0 while 0.5 stays. Shape 7 lies outside 0 to 2
    // and falls back to 0. RowsPanel 5 is not zero, so it counts as on.
    writeSettings("dword \"Gain\" 4294967291\n"
                  "sz \"Tint\" \"2 0.5 -1\"\n"
                  "dword \"Shape\" 7\n"
                  "sz \"Lamp\" \"yes\"\n"
                  "dword \"RowsPanel\" 5\n");
    testing::internal::CaptureStderr();
    readParameterSettings(app);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_FLOAT_EQ(app.gain, 1.0f);
    EXPECT_FLOAT_EQ(app.tint[0], 1.0f);
    EXPECT_FLOAT_EQ(app.tint[2], 0.0f);
    EXPECT_EQ(app.shape, 0);
    EXPECT_FALSE(app.lamp) << "a text where a DWORD belongs is not read";
    EXPECT_TRUE(app.panel.open);
    EXPECT_NE(told.find("Gain -5 is out of range (1 to 10); it is clamped"), std::string::npos)
        << told;
    EXPECT_NE(told.find("Tint 2 0.5 -1 is out of range (0 to 1); it is clamped"),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("Shape 7 is not one of its choices"), std::string::npos) << told;
    const std::string saved = readWholeFile(settingsFile());
    // The entry was a dword; written back, it has become text, the type a number row is saved as.
    EXPECT_NE(saved.find("sz \"Gain\" \"1\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("sz \"Tint\" \"1 0.5 0\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("dword \"Shape\" 0"), std::string::npos) << saved;
    EXPECT_NE(saved.find("sz \"Lamp\" \"yes\""), std::string::npos) << "only moved values are written";
    // Read as on but not moved, so the 5 is not tidied to 1.
    EXPECT_NE(saved.find("dword \"RowsPanel\" 5"), std::string::npos) << saved;

    // The next start reads them as they now are, with nothing to tell.
    RowsApp again;
    testing::internal::CaptureStderr();
    readParameterSettings(again);
    // The unreadable Lamp text is still in the file, so this also shows that such a value is
    // passed over without a message.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FLOAT_EQ(again.gain, 1.0f);
    EXPECT_EQ(readWholeFile(settingsFile()), saved);
}

// set and rm work on the stored value, and the row then takes it up: Gain goes from 2 to 3, and
// removing it brings back the default 2.
TEST_F(Parameters, SetAndRmAtTheConsoleReadTheRowAgain) {
    EXPECT_FALSE(run("set Gain 3").failed);
    EXPECT_FLOAT_EQ(app.gain, 3.0f);
    // The quotes keep the three numbers together as one value. The name is matched whatever its
    // case, as "TINT" is below.
    EXPECT_FALSE(run("set tint \"0 1 0\"").failed);
    EXPECT_FLOAT_EQ(app.tint[1], 1.0f);
    EXPECT_FALSE(run("rm Gain").failed);
    EXPECT_FLOAT_EQ(app.gain, 2.0f);
    EXPECT_FLOAT_EQ(app.tint[1], 1.0f) << "the others stay";
    EXPECT_TRUE(isParameterSetting(app, "TINT"));
    EXPECT_FALSE(isParameterSetting(app, "Outline"));
}

// Stands in for the user by setting values and flags on filled rows, as the panel would, then has
// the app take them.
TEST_F(Parameters, PanelEditsButtonsAndResetGoThroughTheRows) {
    app.panel.open = true;
    fillParameterPanel(app);
    panelRow("Gain")->value[0] = 50.0f; // typed past the slider's end
    panelRow("Gain")->edited = true;
    panelRow("Shape")->index = 2;
    panelRow("Shape")->edited = true;
    panelRow("Outline")->on = true;
    panelRow("Outline")->edited = true;
    panelRow("Poke")->pressed = true;
    // Says that an edit is still going on: the fields change at once, but the file is left alone
    // until a later take finds the editing over.
    app.panel.edited = true;
    takeParameterPanelEdits(app);
    EXPECT_FLOAT_EQ(app.gain, 10.0f);
    EXPECT_EQ(app.shape, 2);
    EXPECT_TRUE(app.outline);
    EXPECT_EQ(app.pokes, 1);
    EXPECT_EQ(readWholeFile(settingsFile()).find("Gain"), std::string::npos)
        << "not while the value is being edited";
    // Filling again replaces the typed 50 with the clamped 10.
    fillParameterPanel(app);
    EXPECT_FLOAT_EQ(panelRow("Gain")->value[0], 10.0f) << "the panel shows the value in force";
    std::strcpy(app.readout, "changed");
    fillParameterPanel(app);
    EXPECT_STREQ(panelRow("##readout")->text, "changed");
    // No edit is under way any more, so this take writes the gain held back earlier.
    takeParameterPanelEdits(app);
    EXPECT_NE(readWholeFile(settingsFile()).find("sz \"Gain\" \"10\""), std::string::npos);

    // Reset puts the rows back to their defaults and saves them, so the file's gain goes from 10
    // to 2.
    app.panel.resetPressed = true;
    takeParameterPanelEdits(app);
    EXPECT_FLOAT_EQ(app.gain, 2.0f);
    EXPECT_EQ(app.shape, 0);
    EXPECT_FALSE(app.outline);
    EXPECT_TRUE(app.panel.open) << "Reset leaves the panel's own state";
    EXPECT_NE(readWholeFile(settingsFile()).find("sz \"Gain\" \"2\""), std::string::npos);

    // A program without rows has no panel to open.
    DemoApp plain;
    plain.ToggleScenePanel();
    EXPECT_FALSE(plain.ScenePanelOpen());
    // The panel has been open since the start of this test, so one toggle closes it.
    app.ToggleScenePanel();
    EXPECT_FALSE(app.ScenePanelOpen());
}

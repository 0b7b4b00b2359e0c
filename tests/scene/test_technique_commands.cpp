// The technique's console commands and its stored values, on a scene without
// a window: what each command changes and saves, what it refuses, and what
// a settings file with bad values gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "app/console_exec.h"
#include "app/parameter_panel.h"
#include "app/parameter_settings.h"
#include "foundation/string.h"
#include "platform/settings_file.h"
#include "programs/shadowfog/identity.h"
#include "scene/shadowfog_scene.h"
#include "tests/temp_folder.h"

namespace {

// Gives each test a fresh scene and a settings file in its own temporary folder. The scene is
// constructed before SetUp redirects the settings, so a test that wants stored values in the scene
// writes the file and then calls readParameterSettings itself. The tests change the scene through
// run and look at the disk through stored, which shows whether a change was also saved.
class TechniqueCommands : public ::testing::Test {
protected:
    TempFolder dir;
    ShadowfogScene scene;

    void SetUp() override {
        setProgramIdentity(shadowfogIdentity());
        // The last argument replaces a value already in the environment, which keeps the tests
        // away from the settings of whoever runs them.
        setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    }
    // The variable belongs to the whole process, so it must not outlive the folder it points to.
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

    std::string settingsFile() const { return dir.file("config") + "/Ravlo/settings"; }

    ConsoleLineResult run(const std::string &line) { return runConsoleLineFor(scene, line); }

    // Opens the settings anew on each call. A number comes back as decimal text, so a stored DWORD
    // of 1 reads "1", and an empty string means that the file or the value is not there.
    std::string stored(const char *name) {
        platform::SettingsKey key(settingsFile());
        if (!key.open()) return "";
        char text[256] = {};
        // One byte less than the buffer, which is zeroed, so the text stays terminated even when
        // the value fills the space offered.
        unsigned type = 0, size = sizeof text - 1;
        if (!key.queryValue(name, &type, text, &size)) return "";
        if (type == platform::REG_DWORD) {
            std::uint32_t v = 0;
            std::memcpy(&v, text, 4);
            return std::to_string(v);
        }
        return text;
    }

    // Replaces the whole file. The stream is a temporary that closes at the end of its statement,
    // so the text is on disk before the caller reads it.
    void writeSettings(const std::string &text) {
        std::system(("mkdir -p '" + dir.file("config") + "/Ravlo'").c_str());
        std::ofstream(settingsFile()) << text;
    }
};

} // namespace

TEST_F(TechniqueCommands, RefusedArgumentsAnswerWhatIsAllowedAndChangeNothing) {
    struct Case {
        const char *line;
        const char *answer;
    };
    // Covers unknown words, too few and too many arguments, numbers outside the range and nan,
    // which strtod would accept as a number. The commands refuse a number outside the range, while
    // the same number in the settings file or given to set is clamped: compare timescale 1e30 here
    // with the stored TimeScale further down.
    const Case cases[] = {
        {"view nothing", "view takes one of final, fogamount, shadowdepth, lighting, base"},
        {"pass halo maybe",
         "pass takes a pass (lighting, shadowdepth, darkening, halo) and on or off"},
        {"pass", "pass takes a pass (lighting, shadowdepth, darkening, halo) and on or off"},
        {"fog 1 2", "fog takes three numbers from 0 to 1: fog R G B"},
        {"fog red", "fog takes three numbers from 0 to 1: fog R G B"},
        {"fog 1 0.5 0.2 0.1", "fog takes three numbers from 0 to 1: fog R G B"},
        {"fog 1 nan 0", "fog takes three numbers from 0 to 1: fog R G B"},
        {"timescale -1", "timescale takes a number from 0 to 4"},
        {"timescale 1e30", "timescale takes a number from 0 to 4"},
        {"timescale", "timescale takes a number from 0 to 4"},
        {"fogrange 20", "fogrange takes a distance from 100 to 10000 units"},
        {"lightrange far", "lightrange takes a distance from 50 to 5000 units"},
        {"freezelight yes", "freezelight takes on or off"},
        {"panel maybe", "panel takes on, off or nothing: it shows or hides the technique panel"},
        {"panel on off", "panel takes on, off or nothing: it shows or hides the technique panel"},
        {"pause 1", "pause takes on, off or nothing: it stops or restarts the scene's time"},
    };
    // A copy of the whole struct, compared byte for byte after the loop, so the check also covers
    // fields that no case names.
    const TechniqueSettings before = scene.technique;
    for (const Case &c : cases) {
        const ConsoleLineResult r = run(c.line);
        EXPECT_TRUE(r.failed) << c.line;
        EXPECT_EQ(r.answer, c.answer) << c.line;
        EXPECT_EQ(r.answer.find('\n'), std::string::npos) << c.line;
    }
    EXPECT_TRUE(run("nosuchcommand").failed);
    EXPECT_EQ(std::memcmp(&before, &scene.technique, sizeof before), 0);
    EXPECT_FLOAT_EQ(scene.sceneClock.scale, 1.0f);
    EXPECT_FALSE(scene.sceneClock.paused);
    // The folder starts out empty, so the file would exist only if one of the refused lines had
    // saved something.
    EXPECT_NE(access(settingsFile().c_str(), F_OK), 0) << "nothing is saved";
}

TEST_F(TechniqueCommands, EachCommandChangesItsValueAndSavesWhatIsStored) {
    // The command word is matched whatever its case.
    EXPECT_FALSE(run("VIEW shadowdepth").failed);
    EXPECT_EQ(scene.technique.view, VIEW_SHADOW_DEPTH);
    EXPECT_FALSE(run("pass halo off").failed);
    EXPECT_FALSE(scene.technique.passes[PASS_HALO]);
    EXPECT_EQ(run("pass halo on").answer, "Pass halo on");
    EXPECT_TRUE(scene.technique.passes[PASS_HALO]);

    EXPECT_EQ(run("fog 0 0 1").answer, "Fog colour (0, 0, 1)");
    EXPECT_EQ(stored("FogColor"), "0 0 1");
    EXPECT_FALSE(run("fogrange 900").failed);
    EXPECT_FLOAT_EQ(scene.technique.fogRange, 900.0f);
    EXPECT_EQ(stored("FogRange"), "900");
    EXPECT_FALSE(run("lightrange 400.5").failed);
    EXPECT_EQ(stored("LightRange"), "400.5");
    EXPECT_FALSE(run("timescale 2.5").failed);
    EXPECT_FLOAT_EQ(scene.sceneClock.scale, 2.5f);
    EXPECT_EQ(stored("TimeScale"), "2.5");

    // Freezing has to remember the scene's time at that moment, 3 here, as the time at which the
    // light stands still.
    scene.time = 3.0f;
    EXPECT_FALSE(run("freezelight on").failed);
    EXPECT_TRUE(scene.technique.freezeLight);
    EXPECT_FLOAT_EQ(scene.frozenLightTime, 3.0f);
    EXPECT_EQ(stored("FreezeLight"), "1");

    // Without an argument pause switches over: the first call stops the clock, the second restarts
    // it. step then finds the clock running, and has to pause it as well as ask for one step.
    EXPECT_EQ(run("pause").answer, "Time paused");
    EXPECT_TRUE(scene.sceneClock.paused);
    EXPECT_EQ(run("pause").answer, "Time running");
    EXPECT_FALSE(run("step").failed);
    EXPECT_TRUE(scene.sceneClock.paused);
    EXPECT_TRUE(scene.sceneClock.stepPending);

    EXPECT_EQ(run("panel").answer, "Technique panel shown");
    EXPECT_TRUE(scene.panel.open);
    EXPECT_EQ(stored("TechniquePanel"), "1");
}

TEST_F(TechniqueCommands, OnAndOffSayWhatTheyMeanWhateverTheStateWas) {
    // The rows run on one scene, each starting from the state that the row above left, so a new
    // row in the middle can change what the later ones should give. Both states are checked after
    // each line, which shows that panel leaves the pause alone and pause leaves the panel alone.
    const struct {
        const char *line, *answer;
        bool open, paused;
    } steps[] = {
        {"panel on", "Technique panel shown", true, false},
        {"PANEL ON", "Technique panel shown", true, false},
        {"panel off", "Technique panel hidden", false, false},
        {"panel off", "Technique panel hidden", false, false},
        {"panel", "Technique panel shown", true, false},
        {"pause on", "Time paused", true, true},
        {"pause on", "Time paused", true, true},
        {"pause off", "Time running", true, false},
        {"pause", "Time paused", true, true},
    };
    for (const auto &step : steps) {
        const ConsoleLineResult r = run(step.line);
        EXPECT_FALSE(r.failed) << step.line;
        EXPECT_EQ(r.answer, step.answer) << step.line;
        EXPECT_EQ(scene.panel.open, step.open) << step.line;
        EXPECT_EQ(scene.sceneClock.paused, step.paused) << step.line;
    }
}

// --exec lines change the scene for the run; the file keeps what it held.
// In a child: what the run holds lasts as long as its process.
TEST_F(TechniqueCommands, ExecLinesHoldForTheRunOnly) {
    writeSettings("sz \"FogColor\" \"1 1 1\"\n");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child ends only through _exit. Returning would run the rest of the test program a second
    // time and remove the temporary folder that the parent still uses. GoogleTest failures
    // recorded here would be lost with the process, so each check has its own exit code instead,
    // and the code seen by the parent tells which one failed.
    if (child == 0) {
        std::FILE *answers = std::fopen("/dev/null", "w");
        if (!runExecLines(scene, {"fog 0 0 1", "panel on", "set FogRange \"500\""}, answers)) _exit(1);
        if (scene.technique.fogColour[2] != 1.0f || scene.technique.fogColour[0] != 0.0f) _exit(2);
        if (!scene.panel.open || scene.technique.fogRange != 500.0f) _exit(3);
        // The store shows the run its own values; the file is the user's.
        if (stored("FogColor") != "0 0 1") _exit(4);
        if (readWholeFile(settingsFile()) != "sz \"FogColor\" \"1 1 1\"\n") _exit(5);
        // Changed by hand afterwards: saved, without the lines' values.
        if (run("fogrange 900").failed) _exit(6);
        // FogRange was also set by an exec line, to 500, but the command typed afterwards takes
        // over and 900 is saved. The colour goes back to the file as the user's 1 1 1, and the
        // panel's state, which only an exec line touched, does not appear at all.
        const std::string saved = readWholeFile(settingsFile());
        if (saved.find("sz \"FogRange\" \"900\"") == std::string::npos) _exit(7);
        if (saved.find("sz \"FogColor\" \"1 1 1\"") == std::string::npos) _exit(8);
        _exit(saved.find("TechniquePanel") == std::string::npos ? 0 : 9);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False if a signal ended the child, in which case the exit code below means nothing.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Numbers beyond a float's range are numbers all the same: clamped, as any
// out of range; words that strtod takes for numbers are not.
TEST_F(TechniqueCommands, StoredNumbersBeyondAFloatAreClamped) {
    struct Case {
        const char *text;
        float colour[3]; // what the fog's colour becomes
        const char *told;
    };
    // 1e39 is too large for a float, -1e999 even for a double, and 1e-50 shrinks to 0 as a float.
    // An overflowing number and the word inf can both convert to infinity, yet the first has to be
    // clamped and the second refused, so the converted value alone cannot decide. One bad word
    // costs all three components: the 0.5 before inf is dropped too.
    const Case cases[] = {
        {"-1 2 1e39", {0, 1, 1}, "FogColor -1 2 1e39 is out of range (0 to 1); it is clamped"},
        {"-1e999 0.25 1e-50", {0, 0.25f, 0}, "FogColor -1e999 0.25 1e-50 is out of range"},
        {"0.5 inf 0", {DEFAULT_FOG_RED, DEFAULT_FOG_GREEN, DEFAULT_FOG_BLUE},
         "FogColor \"0.5 inf 0\" is not three numbers; the default is used"},
        {"nan 0 0", {DEFAULT_FOG_RED, DEFAULT_FOG_GREEN, DEFAULT_FOG_BLUE},
         "is not three numbers; the default is used"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        writeSettings(std::string("sz \"FogColor\" \"") + c.text + "\"\n");
        // A new scene for each row, so that a colour from the row before cannot pass for the one
        // expected.
        ShadowfogScene fresh;
        testing::internal::CaptureStderr();
        readParameterSettings(fresh);
        const std::string told = testing::internal::GetCapturedStderr();
        for (int i = 0; i < 3; i++)
            EXPECT_FLOAT_EQ(fresh.technique.fogColour[i], c.colour[i]) << i;
        // Looks for a part of the output, as some rows give only the piece of the message that
        // matters.
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
    }
}

TEST_F(TechniqueCommands, StoredValuesComeBackAndBadOnesAreClampedOrDefaulted) {
    // Four bad values and one good one, TechniquePanel. FogColor has two components out of range
    // but counts as one value with one warning, which makes four lines in all. A number outside
    // its range is clamped to the nearest limit; text that is no number, like near, gives the
    // default.
    writeSettings("sz \"FogColor\" \"0.5 2 -1\"\n"
                  "dword \"FogRange\" 99999\n"
                  "sz \"LightRange\" \"near\"\n"
                  "sz \"TimeScale\" \"1e30\"\n"
                  "dword \"TechniquePanel\" 1\n");
    testing::internal::CaptureStderr();
    readParameterSettings(scene);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_FLOAT_EQ(scene.technique.fogColour[0], 0.5f);
    EXPECT_FLOAT_EQ(scene.technique.fogColour[1], 1.0f);
    EXPECT_FLOAT_EQ(scene.technique.fogColour[2], 0.0f);
    EXPECT_FLOAT_EQ(scene.technique.fogRange, MAX_FOG_RANGE);
    EXPECT_FLOAT_EQ(scene.technique.lightRange, DEFAULT_LIGHT_RANGE);
    EXPECT_FLOAT_EQ(scene.sceneClock.scale, MAX_TIME_SCALE);
    EXPECT_TRUE(scene.panel.open);
    // One line for each bad value.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 4) << told;
    EXPECT_NE(told.find("FogRange 99999 is out of range"), std::string::npos) << told;
    EXPECT_NE(told.find("LightRange \"near\" is not a number"), std::string::npos) << told;

    // What is saved reads back exactly, the scene's own ranges included.
    ShadowfogScene fresh;
    saveParameterSettings(fresh);
    ShadowfogScene again;
    // Moved off the default on purpose: otherwise the check would pass even if nothing were read.
    // The comparisons below are exact, so a digit lost in the saved text would show.
    again.technique.fogRange = 1.0f;
    readParameterSettings(again);
    EXPECT_EQ(again.technique.fogRange, DEFAULT_FOG_RANGE);
    EXPECT_EQ(again.technique.lightRange, DEFAULT_LIGHT_RANGE);
    EXPECT_EQ(viewCoordinateScale(again.technique), 0.0003f);
}

// Plays the part of the user interface: fillParameterPanel copies the scene's values into the
// rows, the test changes rows and sets their flags, and takeParameterPanelEdits carries the
// changes to the scene. Values apply at once but are written only by a later take that finds no
// edit, so dragging a slider does not write the file at every step.
TEST_F(TechniqueCommands, PanelEditsAreTakenClampedAndSavedOnceTheyStop) {
    scene.panel.open = true;
    fillParameterPanel(scene);
    platform::RowPanel &p = scene.panel;
    // Finds a row by its label, so the panel must have been filled before. An unknown label is
    // recorded as a failure, and the first row is returned only to give the reference something to
    // refer to.
    const auto row = [&p](const char *label) -> platform::PanelRow & {
        for (platform::PanelRow &r : p.rows)
            if (std::strcmp(r.label, label) == 0) return r;
        ADD_FAILURE() << "no row " << label;
        return p.rows.front();
    };
    row("Freeze light").on = true;
    row("Freeze light").edited = true;
    row("Fog full at").value[0] = 50000.0f; // a slider typed past its end
    row("Fog full at").edited = true;
    // The row's index is the view's enumerator itself, so the list in the panel has to keep the
    // order of the enumeration.
    row("View").index = VIEW_FOG_AMOUNT;
    row("View").edited = true;
    row("##speed").value[0] = 2.0f;
    row("##speed").edited = true;
    // Set for the panel as a whole, beside the flag on each row.
    p.edited = true;
    takeParameterPanelEdits(scene);
    EXPECT_TRUE(scene.technique.freezeLight);
    EXPECT_FLOAT_EQ(scene.technique.fogRange, MAX_FOG_RANGE);
    EXPECT_EQ(scene.technique.view, VIEW_FOG_AMOUNT);
    EXPECT_FLOAT_EQ(scene.sceneClock.scale, 2.0f);
    EXPECT_EQ(stored("FreezeLight"), "") << "not while the value is being edited";
    // A fresh fill followed by a take without edits stands for the frame after the user lets go,
    // and that take does the saving. The range is stored as the clamped 10000, not the 50000 typed
    // in, and the open panel is saved along with the values.
    fillParameterPanel(scene);
    EXPECT_FLOAT_EQ(row("Fog full at").value[0], MAX_FOG_RANGE) << "the panel shows the value in force";
    takeParameterPanelEdits(scene);
    EXPECT_EQ(stored("FreezeLight"), "1");
    EXPECT_EQ(stored("FogRange"), "10000");
    EXPECT_EQ(stored("TechniquePanel"), "1");

    // The button does what the step command does: it pauses the running clock and leaves one step
    // waiting.
    row("Step").pressed = true;
    takeParameterPanelEdits(scene);
    EXPECT_TRUE(scene.sceneClock.paused);
    EXPECT_TRUE(scene.sceneClock.stepPending);

    // Unlike an edit, Reset is saved by the same take that applies it: FreezeLight is already 0 in
    // the file below. It also ends the pause that Step brought about.
    p.resetPressed = true;
    takeParameterPanelEdits(scene);
    EXPECT_FALSE(scene.technique.freezeLight);
    EXPECT_EQ(scene.technique.view, VIEW_FINAL);
    EXPECT_EQ(scene.technique.fogRange, DEFAULT_FOG_RANGE);
    EXPECT_FLOAT_EQ(scene.sceneClock.scale, 1.0f);
    EXPECT_FALSE(scene.sceneClock.paused);
    EXPECT_TRUE(scene.panel.open) << "Reset leaves the panel open";
    EXPECT_EQ(stored("FreezeLight"), "0");
}

TEST_F(TechniqueCommands, SetAndRmAtTheConsoleChangeTheValuesInForce) {
    EXPECT_FALSE(run("set FogRange 1200").failed);
    EXPECT_FLOAT_EQ(scene.technique.fogRange, 1200.0f);
    // Names of values are matched whatever their case, and the quotes keep the three numbers
    // together as one argument.
    EXPECT_FALSE(run("set fogcolor \"0 0 1\"").failed);
    EXPECT_FLOAT_EQ(scene.technique.fogColour[2], 1.0f);
    // set accepts a number outside the range, clamps it and warns on stderr, where the timescale
    // command would refuse it.
    testing::internal::CaptureStderr();
    run("set TimeScale 99");
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_FLOAT_EQ(scene.sceneClock.scale, MAX_TIME_SCALE);
    EXPECT_NE(told.find("TimeScale 99 is out of range"), std::string::npos) << told;
    // Removing a stored value brings its default back into force at once, without touching the
    // colour set above.
    EXPECT_FALSE(run("rm FogRange").failed);
    EXPECT_EQ(scene.technique.fogRange, DEFAULT_FOG_RANGE);
    EXPECT_FLOAT_EQ(scene.technique.fogColour[2], 1.0f) << "the others stay";
}

// A stored LightRange of -5, as text, as a DWORD or typed with set, reads as
// 50 and is written back as "50", so its warning comes once.
TEST_F(TechniqueCommands, ANegativeLightRangeIsClampedAndWrittenBackAsFifty) {
    // 4294967291 is 2^32 - 5, the bits of -5 in an unsigned DWORD. It has to be read as signed:
    // taken as a large positive number it would be clamped to the upper limit instead of 50. The
    // loop variable hides the fixture's stored function, so the body looks at the file's text.
    for (const char *stored : {"sz \"LightRange\" \"-5\"\n", "dword \"LightRange\" 4294967291\n"}) {
        SCOPED_TRACE(stored);
        writeSettings(stored);
        ShadowfogScene fresh;
        testing::internal::CaptureStderr();
        readParameterSettings(fresh);
        testing::internal::GetCapturedStderr();
        EXPECT_FLOAT_EQ(fresh.technique.lightRange, MIN_LIGHT_RANGE);
        const std::string saved = readWholeFile(settingsFile());
        // Written back as text even where the file held a DWORD, so the odd number is gone and the
        // next read finds a value within the range.
        EXPECT_NE(saved.find("sz \"LightRange\" \"50\"\n"), std::string::npos) << saved;
        EXPECT_EQ(saved.find("4294967291"), std::string::npos) << saved;
        ShadowfogScene again;
        readParameterSettings(again);
        EXPECT_FLOAT_EQ(again.technique.lightRange, MIN_LIGHT_RANGE);
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(run("set LightRange -5").failed);
    testing::internal::GetCapturedStderr();
    EXPECT_FLOAT_EQ(scene.technique.lightRange, MIN_LIGHT_RANGE);
    // Here stored is the fixture's function again. set has to leave the clamped number in the
    // file, not the -5 that was typed.
    EXPECT_EQ(stored("LightRange"), "50");
    EXPECT_EQ(readWholeFile(settingsFile()).find("4294967291"), std::string::npos);
}

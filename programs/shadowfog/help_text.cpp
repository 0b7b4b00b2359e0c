/*
 * Builds the parts of --help that stand around the option list: a fixed description, and a footer
 * of sections. The footer's keys, console commands and parameters are read from the app's tables
 * at each call, so a new table row shows up without a change here. Files, environment and exit
 * statuses are plain literals that have to be kept in step with the program by hand. Generated
 * rows share one layout helper, and the literals are spaced by hand to the same columns.
 */
#include "programs/shadowfog/help_text.h"

#include <atomic>
#include <cstdio>

#include "app/console_command.h"
#include "app/demo_app.h"
#include "app/key_bindings.h"
#include "app/parameter.h"
#include "app/parameter_console.h"
#include "ui/key_name_table.h"

namespace {

// Two spaces, then the name padded to 26 characters, put the text at column 29. "Mouse (click to
// capture)" has 24 characters and so keeps two spaces before its text; a name of 26 or more would
// run straight into it.
std::string keyLine(const char *key, const char *what) {
    char line[160];
    // snprintf cuts at 159 characters, the newline included, so with a name of up to 26 characters
    // the text may have 130 at most.
    std::snprintf(line, sizeof line, "  %-26s%s\n", key, what);
    return line;
}

std::string keysSection(const DemoApp &app) {
    // The heading calls the keys defaults, which holds only as long as nothing has yet changed the
    // key fields of app.
    std::string text = "Keys (the defaults; Preferences > Configure controls changes them):\n";
    for (int b = 0; b < keyBindingCount; b++) {
        // Each table row holds a pointer to a member of the app; applied to app it gives the key's
        // field, whose current code is then looked up by name. A code without a name gives a
        // negative index, which must not reach KeyNameTable, and prints as "?".
        const int i = findKeyName((app.*keyBindings[b].member).load());
        text += keyLine(i >= 0 ? KeyNameTable[i].name : "?", keyBindings[b].help);
    }
    // These inputs have no row in keyBindings, so they are written out here.
    text += keyLine("Mouse (click to capture)", "look around");
    text += keyLine("Escape", "release the mouse, else quit; in benchmark mode, stop early");
    text += keyLine("Alt+Enter", "switch between full screen and a window");
    return text;
}

// The console's commands in the layout of the other sections (name, then
// what it does from column 29), which help2man turns into a list; a heading
// starts a group of its own.
std::string consoleSection(const DemoApp &app) {
    std::string text = "Console commands (type help in the console):\n";
    // An entry without a name is a heading: its help text goes out unindented on a line of its
    // own. The null test has to come before consoleCommandLabel, which is called for named
    // commands only.
    for (const ConsoleCommand &c : consoleCommands(app))
        text += c.name ? keyLine(consoleCommandLabel(c).c_str(), c.help) : c.help + std::string("\n");
    // The empty line ends the command list, so that this paragraph is not read as part of the last
    // command.
    text += "\n"
            "  In the console input, Up and Down walk through the lines entered before;\n"
            "  Tab completes a command and its arguments (a setting name after set, rm\n"
            "  and del, a pass's or a view's name, on or off), and a second Tab lists\n"
            "  the candidates.\n";
    return text;
}

// The parameters, one row each as the panel lists them: what it is, then
// its console form and the setting it is kept under.
std::string parametersSection(const DemoApp &app) {
    const ParameterTable &table = app.parameterTable();
    std::string text = std::string("Parameters (the ") + table.title +
                       " panel, View menu; the console form; the setting):\n";
    // A parameter takes one or two lines: label and description, then, if there is anything to
    // tell, how to reach it.
    for (const Parameter &row : table.rows) {
        text += keyLine(parameterLabel(row).c_str(), parameterDescription(row).c_str());
        std::string how = parameterConsoleForm(row);
        // Only a setting that is really saved is named. A console form "set x" with the setting
        // Foo gives "set x; setting Foo"; without a console form it is "setting Foo" alone. The
        // parentheses are needed, since + binds tighter than ?:.
        if (row.setting && row.saved) how += (how.empty() ? "setting " : "; setting ") + std::string(row.setting);
        // The empty name leaves 28 spaces, which puts this line under the description above it. A
        // row with neither console form nor saved setting gets no second line.
        if (!how.empty()) text += keyLine("", how.c_str());
    }
    return text;
}

// Rows whose name is too long for the first column carry their text on the next line, indented by
// 28 spaces, as the generated rows are.
const char filesSection[] =
    "Files:\n"
    "  $XDG_CONFIG_HOME/Ravlo/settings (else ~/.config/Ravlo/settings)\n"
    "                            the settings; the command-line options are never written there\n"
    "  $XDG_STATE_HOME/shadowfog/console_history (else ~/.local/state/shadowfog/)\n"
    "                            the last 500 console lines\n"
    "  ../share/shadowfog/ beside the executable's folder (in the build tree ../Textures/)\n"
    "                            the scene's textures and demo.path, the built-in flight\n"
    "  demo.log                  frame times of a playing camera path, one line per frame,\n"
    "                            beside the path file, else in $XDG_STATE_HOME/shadowfog/\n"
    "                            (else ~/.local/state/shadowfog/)\n"
    "  camera paths              relative names are taken from the folder the program\n"
    "                            was started in\n"
    "  ScreenShot00.png ...      screenshots, on the desktop\n";

// Fixed text in the same columns as the other sections; nothing here reads the environment.
const char environmentSection[] =
    "Environment:\n"
    "  SHADOWFOG_VIDEO=wayland   a native Wayland window (also SDL_VIDEODRIVER=wayland);\n"
    "                            the default is X11, which Wayland desktops run through\n"
    "                            Xwayland, since only X keeps the window where the settings\n"
    "                            put it; where Wayland cannot start, X11 is used\n"
    "  DISPLAY, WAYLAND_DISPLAY  the display the window opens on\n";

// Statuses 0, 1, 2 and 130 are also in ExitStatus in command_line.h, and a change to either place
// needs the other. 130 follows the shell's convention of 128 plus the signal number, SIGINT being
// 2.
const char exitSection[] = "Exit status:\n"
                           "  0    normal end, or a benchmark that ran all its passes\n"
                           "  1    a file named on the command line cannot be read or written,\n"
                           "       or no window could be opened; a frame of a capture or the\n"
                           "       video could not be written (no ffmpeg, or ffmpeg failed)\n"
                           "  2    an unknown option or a bad value, a --settings file that cannot\n"
                           "       be read, an --exec line whose answer reports a problem; a\n"
                           "       --baseline whose figures no run gives; a --capture folder that\n"
                           "       holds the frames of an earlier capture (see --overwrite)\n"
                           "  3    a benchmark's median frame time slower than --baseline's\n"
                           "       by more than --tolerance per cent\n"
                           "  4    a --baseline not comparable: another driver, size, option,\n"
                           "       camera path or technique, a run incomplete, or an older\n"
                           "       version's (each difference on stderr)\n"
                           "  130  a benchmark stopped by Escape or SIGINT (its summary so far\n"
                           "       is printed); a capture, a video or a --frames run closed\n"
                           "       before its last frame (the frames so far are kept)\n";

} // namespace

// For the 1 % low fps named here: if the slowest 1 % of the frames take 20 ms on average, the
// figure is 1000 / 20 = 50 fps.
std::string programDescription() {
    return "Shadowfog: a real-time OpenGL demo of a fogged, bump-mapped room lit per pixel,\n"
           "with a shadow volume drawn without a stencil buffer. Fly through it freely,\n"
           "play camera paths, or benchmark the machine on the built-in flight.\n"
           "\n"
           "Benchmark mode prints frames, seconds, mean fps, frame times in ms (min, median,\n"
           "p95, p99, max), the 1 % low fps (1000 / the mean of the slowest 1 % of frames),\n"
           "the time from start to the first frame, the window size and the renderer.\n"
           "VSync is off unless --vsync is given.\n"
           "\n"
           "The command line is never saved: the display options (--fullscreen, --windowed,\n"
           "--size, --fsaa, --vsync, --no-vsync) and what --exec lines change hold for this\n"
           "run only; what is changed by hand during the run is saved. An unattended run\n"
           "(--benchmark, --capture, --video, --frames) starts from the built-in preferences\n"
           "(an 800x600 window unless --size or --fullscreen) or those of --settings FILE,\n"
           "and writes nothing to the settings or the console history.\n"
           "\n"
           "A repeated option takes its last value (--exec runs every one); -- ends the\n"
           "options.\n";
}

// The sum starts with a std::string and runs from left to right, which is what lets the literal
// sections be added: two character arrays cannot be joined with +. Each section ends its own last
// line, so the "\n" between two of them makes the empty line that parts them.
std::string helpFooter(const DemoApp &app) {
    // Examples last, each with what it does: help2man files every section
    // that follows them under EXAMPLES, and lists only tagged lines.
    return keysSection(app) + "\n" + consoleSection(app) + "\n" + parametersSection(app) + "\n" +
           filesSection + "\n" + environmentSection +
           "\n" + exitSection +
           "\n"
           "Examples:\n"
           "  shadowfog --windowed --size 1024x768\n"
           "                            a 1024 x 768 window\n"
           "  shadowfog --benchmark --size 800x600 --passes 3 --json result.json\n"
           "                            three timed passes of the built-in flight\n"
           "  shadowfog --play flight.path\n"
           "                            fly flight.path from the start folder\n"
           "  shadowfog --fixed-fps 60 --play my.path --path-rate 217 --video my.mp4\n"
           "                            a video of a flight recorded at 217 fps, at its speed\n"
           "  shadowfog --frames 1 --exec renderer\n"
           "                            print the OpenGL renderer and exit\n";
}

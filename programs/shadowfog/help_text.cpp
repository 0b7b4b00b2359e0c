#include "programs/shadowfog/help_text.h"

#include <atomic>
#include <cstdio>

#include "app/console.h"
#include "app/demo_app.h"
#include "ui/key_name_table.h"

namespace {

struct KeyHelp {
    std::atomic<std::int32_t> DemoApp::*binding;
    const char *what;
};

const KeyHelp keyHelp[] = {
    {&DemoApp::forwardsKey, "fly forwards"},
    {&DemoApp::backwardsKey, "fly backwards"},
    {&DemoApp::leftKey, "fly left"},
    {&DemoApp::rightKey, "fly right"},
    {&DemoApp::upKey, "fly up"},
    {&DemoApp::downKey, "fly down"},
    {&DemoApp::resetKey, "back to the start position"},
    {&DemoApp::showFpsKey, "show or hide the frame-rate counter"},
    {&DemoApp::screenshotKey, "save a screenshot on the desktop"},
    {&DemoApp::consoleKey, "open or close the console (windowed)"},
    {&DemoApp::toggleDemoKey, "switch between free flight and the built-in demo flight"},
};

std::string keyLine(const char *key, const char *what) {
    char line[160];
    std::snprintf(line, sizeof line, "  %-26s%s\n", key, what);
    return line;
}

std::string keysSection(const DemoApp &app) {
    std::string text = "Keys (the defaults; Preferences > Configure controls changes them):\n";
    for (const KeyHelp &k : keyHelp) {
        const int i = findKeyName((app.*k.binding).load());
        text += keyLine(i >= 0 ? KeyNameTable[i].name : "?", k.what);
    }
    text += keyLine("Mouse (click to capture)", "look around");
    text += keyLine("Escape", "release the mouse, else quit; in benchmark mode, stop early");
    text += keyLine("Alt+Enter", "switch between full screen and a window");
    return text;
}

// Commands the console's own help text leaves out.
const char moreCommands[] =
    "  demorec FILE    - record the camera path into FILE\n"
    "  demoplay [FILE] - play FILE in a loop (default: the built-in flight),\n"
    "                    frame times into demo.log\n"
    "  demostop        - stop recording or playing\n"
    "  demostats       - statistics of the last finished pass of a playback\n"
    "  graph           - show or hide the frame-time graph\n"
    "\n"
    "  In the console input, Up and Down walk through the lines entered before;\n"
    "  Tab completes a command, or a setting name after set, rm and del, and a\n"
    "  second Tab lists the candidates.\n";

// The console's own help, indented, with plain line ends, then the rest.
std::string consoleSection() {
    std::string text = "Console commands (type help in the console):\n  ";
    for (const char *c = consoleHelpText; *c; c++) {
        if (*c == '\r') continue;
        text += *c;
        if (*c == '\n' && c[1] && c[1] != '\r') text += "  ";
    }
    return text + "\n" + moreCommands;
}

const char filesSection[] =
    "Files:\n"
    "  $XDG_CONFIG_HOME/Ravlo/settings (else ~/.config/Ravlo/settings)\n"
    "                            the settings; the command-line options are never written there\n"
    "  $XDG_STATE_HOME/shadowfog/console_history (else ~/.local/state/shadowfog/)\n"
    "                            the last 500 console lines\n"
    "  ../Textures/ beside the executable's folder\n"
    "                            the scene's textures and demo.path, the built-in flight\n"
    "  demo.log                  frame times of a playing camera path, one line per frame\n"
    "  ScreenShot00.png ...      screenshots, on the desktop\n";

const char exitSection[] = "Exit status:\n"
                           "  0    normal end, or a benchmark that ran all its passes\n"
                           "  1    a file named on the command line cannot be read or written,\n"
                           "       or no window could be opened\n"
                           "  2    an unknown option or a bad value\n"
                           "  130  a benchmark stopped by Escape or SIGINT (its summary so far\n"
                           "       is printed)\n";

} // namespace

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
           "The display options (--fullscreen, --windowed, --size, --fsaa, --vsync,\n"
           "--no-vsync) hold for this run only and are not written to the settings.\n";
}

std::string helpFooter(const DemoApp &app) {
    return "Examples:\n"
           "  shadowfog --windowed --size 1024x768\n"
           "                            a window with a 1024 x 768 client area, this time\n"
           "  shadowfog --benchmark --size 800x600 --passes 3 --json result.json\n"
           "                            three passes of the built-in flight, also as JSON\n"
           "  shadowfog --play flight.path\n"
           "                            start playing a recorded camera path\n\n" +
           keysSection(app) + "\n" + consoleSection() + "\n" + filesSection + "\n" + exitSection;
}

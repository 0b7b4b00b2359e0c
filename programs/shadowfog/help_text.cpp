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
const struct {
    const char *name, *what;
} moreCommands[] = {
    {"demorec FILE", "record the camera path into FILE"},
    {"demoplay [FILE]", "play FILE in a loop (default: the built-in flight)"},
    {"demostop", "stop recording or playing"},
    {"demostats", "statistics of the last finished pass of a playback"},
    {"graph", "show or hide the frame-time graph"},
};

// The console's own help in the layout of the other sections (name, then
// what it does from column 29), which help2man turns into a list; a line
// without " - " (the "OpenGL only:" heading) starts a group of its own.
std::string consoleSection() {
    std::string text = "Console commands (type help in the console):\n";
    const std::string help = consoleHelpText;
    for (std::size_t from = 0; from < help.size();) {
        std::size_t end = help.find('\n', from);
        if (end == std::string::npos)
            end = help.size();
        std::string line = help.substr(from, end - from);
        from = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t dash = line.find(" - ");
        if (dash == std::string::npos) {
            if (!line.empty())
                text += line + "\n";
            continue;
        }
        std::size_t nameEnd = dash;
        while (nameEnd > 0 && line[nameEnd - 1] == ' ')
            nameEnd--;
        text += keyLine(line.substr(0, nameEnd).c_str(), line.c_str() + dash + 3);
    }
    for (const auto &c : moreCommands)
        text += keyLine(c.name, c.what);
    text += "\n"
            "  In the console input, Up and Down walk through the lines entered before;\n"
            "  Tab completes a command, or a setting name after set, rm and del, and a\n"
            "  second Tab lists the candidates.\n";
    return text;
}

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

const char exitSection[] = "Exit status:\n"
                           "  0    normal end, or a benchmark that ran all its passes\n"
                           "  1    a file named on the command line cannot be read or written,\n"
                           "       or no window could be opened; a frame of a capture or the\n"
                           "       video could not be written (no ffmpeg, or ffmpeg failed)\n"
                           "  2    an unknown option or a bad value; a --baseline from another\n"
                           "       window size or renderer (not comparable)\n"
                           "  3    a benchmark's median frame time slower than --baseline's\n"
                           "       by more than --tolerance per cent\n"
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
    // Examples last, each with what it does: help2man files every section
    // that follows them under EXAMPLES, and lists only tagged lines.
    return keysSection(app) + "\n" + consoleSection() + "\n" + filesSection + "\n" + exitSection +
           "\n"
           "Examples:\n"
           "  shadowfog --windowed --size 1024x768\n"
           "                            a 1024 x 768 window\n"
           "  shadowfog --benchmark --size 800x600 --passes 3 --json result.json\n"
           "                            three timed passes of the built-in flight\n"
           "  shadowfog --play flight.path\n"
           "                            fly flight.path from the start folder\n";
}

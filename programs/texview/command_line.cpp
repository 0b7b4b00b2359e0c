// The viewer's command line: the files, how to show them, and the
// framework's options of the window and of runs nobody watches.
#include "programs/texview/command_line.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/console_command.h"
#include "app/frame_capture.h"
#include "app/parameter.h"
#include "app/parameter_console.h"
#include "app/version.h"
#include "app/working_directory.h"
#include "foundation/shell_completion.h"
#include "platform/settings_file.h"
#include "programs/common/option_parts.h"
#include "programs/texview/picture_list.h"
#include "programs/texview/texview_app.h"
#include "ui/key_name_table.h"

namespace {

// A word of `names`; another value is named with them.
CLI::Validator oneOf(const char *const *names, int count) {
    // CLI11 takes an empty string as a pass and any other as the error message. The lambda keeps
    // the pointer, not a copy of the table, so names must outlive the parser.
    return CLI::Validator(
        [names, count](std::string &text) {
            if (findName(names, count, text.c_str()) >= 0) return std::string();
            std::string list;
            // The separator goes before each name but the first: three names give "a, b, c".
            for (int i = 0; i < count; i++) list += (i ? ", " : "") + std::string(names[i]);
            return "'" + text + "' is not one of " + list;
        },
        "");
}

// CLI11 keeps references to these variables and writes to them during the parse, so they must live
// in the caller until then. An option not given leaves its variable as it was.
void addViewOptions(CLI::App &cli, float &zoom, int &level, std::string &channel,
                    std::string &face, std::string &filter) {
    cli.add_option("--level", level, "Show mip level N, 0 to 15 (default 0; the last\nwhen the picture has fewer)")
        ->type_name("N")
        ->check(numberIn(0, 15));
    cli.add_option("--channel", channel, "Show rgba over the checkerboard (default),\nrgb, or r, g, b or a as grey")
        ->type_name("C")
        ->check(oneOf(channelNames, CHANNEL_COUNT));
    // The table has one entry past the FACE_COUNT single faces, for the unfolded cross; hence the
    // + 1 here and where the name is looked up.
    cli.add_option("--face", face, "A cube map's face +x, -x, +y, -y, +z, -z,\nor cross: all six unfolded")
        ->type_name("F")
        ->check(oneOf(faceNames, FACE_COUNT + 1));
    cli.add_option("--filter", filter, "nearest (default), linear or mipmapped")
        ->type_name("F")
        ->check(oneOf(filterNames, FILTER_COUNT));
    // Written straight into the viewer's start zoom, so without the option the viewer's own value
    // stays.
    cli.add_option("--zoom", zoom, "Draw a texel Z pixels wide (1/16 to 64, default 1)")
        ->type_name("Z")
        ->check(numberIn(double(MIN_ZOOM), double(MAX_ZOOM)));
}

void addRunOptions(CLI::App &cli, RunOptions &o, std::string &size) {
    CLI::Option *full = cli.add_flag("--fullscreen", "Start full screen");
    CLI::Option *windowed = cli.add_flag("--windowed", "Start in a window");
    // Giving both is a parse error and ends with status 2; neither wins by its place on the line.
    full->excludes(windowed);
    // The flags have no variable of their own: the callback runs when the flag is met and sets the
    // display mode. Without either flag o.display keeps its value.
    full->each([&o](const std::string &) { o.display = RunOptions::DISPLAY_FULLSCREEN; });
    windowed->each([&o](const std::string &) { o.display = RunOptions::DISPLAY_WINDOWED; });
    cli.add_option("--size", size, "Client area size when windowed (each side 64 to 16384)")
        ->type_name("WxH");
    addExecOption(cli, o.execLines,
                  "Run the console line LINE once the first file is shown,\n"
                  "its answer on stdout (repeatable); a line whose answer\n"
                  "reports a problem ends the run with status 2");
    cli.add_option("--frames", o.frames, "End the run with its status after N frames")
        ->type_name("N")
        ->check(numberIn(1ll, 1000000000ll));
    cli.add_option("--capture", o.captureFolder,
                   "Save every frame as DIR/frame000000.png, ... (the\n"
                   "picture without the readouts)")
        ->type_name("DIR");
    cli.add_flag("--overwrite", o.overwrite, "Capture: remove the frames of an earlier capture first");
    cli.add_flag("--capture-overlay", o.captureOverlay, "Keep the readouts in captured frames");
    cli.add_option("--settings", o.settingsPath,
                   "Take the preferences of this run from FILE, read once\nand never written")
        ->type_name("FILE");
}

// The viewer's defaults are keys the Controls dialog does not offer.
const char *keyName(std::int32_t key) {
    // Page Down and Page Up are answered before the table is searched, because the table is that
    // of the Controls dialog and does not offer them.
    if (key == platform::VK_NEXT) return "Page Down";
    if (key == platform::VK_PRIOR) return "Page Up";
    const int i = findKeyName(key);
    return i >= 0 ? KeyNameTable[i].name : "?";
}

// A line of a list: the name, then what it is from column 29.
std::string line(const char *name, const char *what) {
    char text[240];
    // The name is padded to 26 characters after two spaces; the whole line is cut at 239
    // characters, the newline included.
    std::snprintf(text, sizeof text, "  %-26s%s\n", name, what);
    return text;
}

std::string keyLine(std::int32_t key, const char *what) { return line(keyName(key), what); }

// The keys: the viewer's own, then the framework's, which it takes for
// moving and zooming the picture.
std::string keysSection(TextureViewer &viewer) {
    std::string text = "Keys (the defaults; Preferences > Configure controls changes the framework's;\nthe settings NextFileKey and PreviousFileKey hold the viewer's):\n";
    for (const ProgramKeyBinding &binding : viewer.ProgramKeyBindings())
        text += keyLine(binding.key->load(), binding.help);
    // The rows refer to the key fields, since a std::atomic cannot be copied; each value is read
    // only when its line is made.
    const struct {
        const std::atomic<std::int32_t> &key;
        const char *what;
    } framework[] = {
        {viewer.leftKey, "move the picture left"},      {viewer.rightKey, "move it right"},
        {viewer.forwardsKey, "move it up"},             {viewer.backwardsKey, "move it down"},
        {viewer.upKey, "zoom in"},                      {viewer.downKey, "zoom out"},
        {viewer.resetKey, "back to the zoom of --zoom, centred"}, {viewer.screenshotKey, "save a screenshot"},
        {viewer.consoleKey, "open or close the console"}, {viewer.showFpsKey, "show or hide the frame rate"},
    };
    for (const auto &row : framework) text += keyLine(row.key.load(), row.what);
    // Alt+Enter is no binding in either list, so its line is written out, spaced by hand to the
    // columns of line().
    return text + "  Alt+Enter                 switch between full screen and a window\n";
}

// The parameters, one row each as the panel lists them, with their console
// form and setting.
std::string parametersSection(const TextureViewer &viewer) {
    std::string text = "Parameters (the panel, View menu or F2; the console form; the setting):\n";
    for (const Parameter &row : viewer.parameterTable().rows) {
        text += line(parameterLabel(row).c_str(), parameterDescription(row).c_str());
        std::string how = parameterConsoleForm(row);
        // Console form and setting are joined by "; " when both exist, as in "set x; setting Foo";
        // alone, the setting stands without the separator. A setting that is not saved is not
        // named.
        if (row.setting && row.saved) how += (how.empty() ? "setting " : "; setting ") + std::string(row.setting);
        // With an empty name the text lands at column 29, under the description.
        if (!how.empty()) text += line("", how.c_str());
    }
    return text;
}

std::string helpFooter(TextureViewer &viewer) {
    return keysSection(viewer) + "\n" + parametersSection(viewer) +
           "\nConsole commands (type help in the console):\n" + consoleHelpText(viewer) +
           "\nExit status: 0 when done, 1 when a file named cannot be shown in a run\n"
           "of --frames or --capture, 2 for a wrong option or an --exec line refused.\n";
}

// What the options gave, into the viewer; false after a line on stderr.
bool takeOptions(TextureViewer &viewer, const std::vector<std::string> &names, const std::string &size) {
    RunOptions &o = viewer.runOptions;
    // parseSize answers with the fault, or an empty string when the size was read. Without --size
    // it is not called, and width and height stay as they are.
    const std::string sizeFault = size.empty() ? std::string() : parseSize(size, o.width, o.height);
    if (!sizeFault.empty()) {
        std::fprintf(stderr, "texview: --size: %s\n", sizeFault.c_str());
        return false;
    }
    if (!o.captureFolder.empty()) {
        // The converted path is stored back, because main later makes the folder from this same
        // field.
        o.captureFolder = userFilePath(o.captureFolder.c_str());
        const std::string fault = captureFolderFault(o.captureFolder);
        if (!fault.empty()) {
            std::fprintf(stderr, "texview: --capture: %s\n", fault.c_str());
            return false;
        }
        // Only a rate of 0, meaning none set, is replaced.
        if (o.fixedFps == 0) o.fixedFps = 30; // one frame as the next: the clock does not matter
    }
    // Gives unattended runs the same window each time: --frames 1 alone gets 800 x 600, while
    // --size 1024x768 or --fullscreen leaves this out.
    if (o.unattended() && size.empty() && o.display != RunOptions::DISPLAY_FULLSCREEN) {
        o.width = 800;
        o.height = 600;
    }
    std::vector<std::string> paths;
    for (const std::string &name : names) paths.push_back(userFilePath(name.c_str()));
    PictureList list = listPictures(paths);
    viewer.files = std::move(list.files);
    // Faults in the file list are handed to the viewer and do not fail the command line, so they
    // do not lead to status 2 here.
    viewer.listFaults = std::move(list.faults);
    return true;
}

} // namespace

int parseCommandLine(int argc, char **argv, TextureViewer &viewer) {
    RunOptions &o = viewer.runOptions;
    // Copied whole, program name included, before the parse can end the run.
    o.commandLine.assign(argv, argv + argc);
    CLI::App cli("texview shows the pictures the image library reads (DDS with its mip\n"
                 "levels and cube faces, DXT1/3/5, BC4/5, TGA, BMP, PCX, PNG, JPEG) on a\n"
                 "checkerboard: each channel, level and face, filtered as asked.\n",
                 "texview");
    // Has to come before the options are added, as each takes over these defaults when it is
    // created. With it --size 640x480 --size 800x600 means 800x600 and is no error.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    cli.set_version_flag("--version", std::string("texview ") + SHADOWFOG_VERSION, "Print the version and exit");
    cli.set_help_flag("-h,--help", "Print this help and exit");
    // The footer is built on every start, not only for --help, and shows the keys as they are at
    // this moment, before main applies the run's settings.
    cli.footer(helpFooter(viewer));
    cli.formatter(std::make_shared<HelpFormatter>());
    // The width is set on the formatter in place, so this must follow the line that installs
    // HelpFormatter. 28 makes the option texts start at column 29, like the footer's rows.
    cli.get_formatter()->column_width(28);
    std::vector<std::string> names;
    cli.add_option("files", names, "Pictures, or folders of pictures, to step through")
        ->type_name("FILE|FOLDER");
    std::string channel, face, filter, size, shell;
    int level = 0;
    addViewOptions(cli, viewer.startZoom, level, channel, face, filter);
    addRunOptions(cli, o, size);
    cli.add_option("--completion", shell, "Print the completion script of the shell and exit")
        ->type_name("bash|zsh|fish")
        ->check(CLI::IsMember({completionShells[0], completionShells[1], completionShells[2]}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        // CLI11 reports --help and --version as exceptions too, with exit code 0; cli.exit prints
        // their text and returns that 0. Real faults become one line on stderr and status 2 in
        // place of CLI11's own codes.
        if (e.get_exit_code() == 0) return cli.exit(e);
        std::fprintf(stderr, "texview: %s (see texview --help)\n", e.what());
        return 2;
    }
    // Answered before the files and the capture folder are looked at, since such a call shows no
    // picture.
    if (!shell.empty()) return printCompletion(cli, shell, "texview", true);
    viewer.view.level = static_cast<float>(level);
    // An empty string means the option was not given and leaves the view's default. Other values
    // have passed oneOf with the same table and count, so findName cannot come back negative here.
    if (!channel.empty()) viewer.view.channel = findName(channelNames, CHANNEL_COUNT, channel.c_str());
    if (!face.empty()) viewer.view.face = findName(faceNames, FACE_COUNT + 1, face.c_str());
    if (!filter.empty()) viewer.view.filter = findName(filterNames, FILTER_COUNT, filter.c_str());
    // -1 stands for "run the viewer", because 0 is already the status of a finished --help.
    return takeOptions(viewer, names, size) ? -1 : 2;
}

// The command line: the one list of options, which also makes --help.
#include "programs/shadowfog/command_line.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "app/benchmark_baseline.h"
#include "app/built_in_flight.h"
#include "app/frame_capture.h"
#include "app/frame_time_plot.h"
#include "app/video_pipe.h"
#include "app/camera_path.h"
#include "app/version.h"
#include "app/working_directory.h"
#include "foundation/file_replace.h"
#include "foundation/regular_file.h"
#include "foundation/shell_completion.h"
#include "platform/paths.h"
#include "programs/shadowfog/help_text.h"

namespace {

// Options listed with their value's name only: what they exclude or need,
// and the allowed values, are said in the descriptions.
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option *option) const override {
        const std::string type = option->get_type_name();
        return type.empty() ? type : " " + type.substr(0, type.find(':'));
    }
};

// A side of "WxH": digits only; a number too large for any type counts as
// out of range, never as what is left of it.
bool parseSide(const std::string &digits, long long &side) {
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    side = digits.size() > 9 ? MAX_WINDOW_SIDE + 1ll : std::stoll(digits);
    return true;
}

// "WxH" within the window limits; the error text names what is wrong.
std::string parseSize(const std::string &text, std::int32_t &width, std::int32_t &height) {
    const std::size_t x = text.find_first_of("xX");
    long long w = 0, h = 0;
    if (x == std::string::npos || !parseSide(text.substr(0, x), w) ||
        !parseSide(text.substr(x + 1), h))
        return "expected WIDTHxHEIGHT, e.g. 800x600, not " + text;
    if (w < MIN_WINDOW_SIDE || h < MIN_WINDOW_SIDE || w > MAX_WINDOW_SIDE || h > MAX_WINDOW_SIDE)
        return text + " is out of range: each side " + std::to_string(MIN_WINDOW_SIDE) + " to " +
               std::to_string(MAX_WINDOW_SIDE);
    width = static_cast<std::int32_t>(w);
    height = static_cast<std::int32_t>(h);
    return std::string();
}

// Relative names are the user's, from the folder the program was started
// in; the program later works from its own folder.
std::string absolutePath(const std::string &path) { return userFilePath(path.c_str()); }

// A validator from a function that names what is wrong with a value (the
// value made absolute first), or returns empty.
CLI::Validator pathCheck(std::string (*fault)(const std::string &)) {
    return CLI::Validator([fault](std::string &value) { return fault(absolutePath(value)); }, "");
}

void addFrameRunOptions(CLI::App &cli, RunOptions &o, CLI::Option *bench) {
    CLI::Option *fixed = cli.add_option("--fixed-fps", o.fixedFps,
                                        "Advance the scene by exactly 1/N s every frame,\n"
                                        "whatever the real time (1 to 1000)")
                             ->type_name("N")
                             ->check(CLI::Range(1, 1000));
    cli.add_option("--start-time", o.startTime,
                   "Start the scene's clock at T seconds (0 to 1000000)")
        ->type_name("T")
        ->check(CLI::Validator(
            [](std::string &text) {
                char *end = nullptr;
                const double t = std::strtod(text.c_str(), &end);
                const bool ok = end != text.c_str() && *end == '\0' && t >= 0.0 && t <= 1e6;
                return ok ? std::string() : "expected seconds from 0 to 1000000, not " + text;
            },
            ""));
    cli.add_option("--frames", o.frames, "End the run with status 0 after N frames")
        ->type_name("N")
        ->check(CLI::Range(std::int64_t(1), std::int64_t(1000000000)));
    CLI::Option *capture = cli.add_option("--capture", o.captureFolder,
                                          "Save every frame as DIR/frame000000.png, ...\n"
                                          "(needs --fixed-fps)")
                               ->type_name("DIR")
                               ->check(pathCheck(captureFolderFault))
                               ->needs(fixed);
    CLI::Option *video = cli.add_option("--video", o.videoPath,
                                        "Make a video of the frames with ffmpeg: .mp4 (H.264),\n"
                                        ".webm (VP9) or .gif (needs --fixed-fps)")
                             ->type_name("FILE")
                             ->check(pathCheck(videoPathFault))
                             ->needs(fixed);
    CLI::Option *overlay = cli.add_flag("--capture-overlay", o.captureOverlay,
                                        "Keep the overlay text (frame rate, debug text) in\n"
                                        "captured frames and videos");
    // Either of the two will do.
    overlay->check(CLI::Validator(
        [capture, video](std::string &) {
            return capture->count() + video->count() > 0
                       ? std::string()
                       : std::string("--capture-overlay needs --capture or --video");
        },
        ""));
    CLI::Option *plot =
        cli.add_option("--plot", o.plotPath, "Benchmark: draw a chart of the frame times into FILE.png")
        ->type_name("FILE")
        ->check(pathCheck(plotPathFault))
        ->needs(bench);
    cli.add_option("--plot-size", "Benchmark: the chart's size (default 1200x600)")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [&o](std::string &text) { return parseSize(text, o.plotWidth, o.plotHeight); }, ""))
        ->needs(plot);
    cli.add_flag("--pass-times", o.passTimes,
                 "Benchmark: time each of the scene's passes (one frame in 8)\n"
                 "and add their means to the summary, the JSON and the chart")
        ->needs(bench);
    CLI::Option *baseline =
        cli.add_option("--baseline", o.baselinePath,
                       "Benchmark: compare with a summary written by --json,\n"
                       "exit 3 when the median is slower than --tolerance allows")
            ->type_name("FILE")
            ->needs(bench);
    cli.add_option("--tolerance", o.tolerancePercent,
                   "Benchmark: per cent the median may be slower than the\n"
                   "baseline's (default 5)")
        ->type_name("P")
        ->check(CLI::Range(0.0, 1000.0))
        ->needs(baseline);
}

void addOptions(CLI::App &cli, RunOptions &o, std::string &size, bool &vsync, bool &noVsync) {
    CLI::Option *full = cli.add_flag("--fullscreen", "Start full screen");
    CLI::Option *windowed = cli.add_flag("--windowed", "Start in a window");
    full->excludes(windowed);
    full->each([&o](const std::string &) { o.display = RunOptions::DISPLAY_FULLSCREEN; });
    windowed->each([&o](const std::string &) { o.display = RunOptions::DISPLAY_WINDOWED; });
    cli.add_option("--size", size,
                   "Client area size when windowed, the display mode\n"
                   "when full screen (each side 64 to 16384)")
        ->type_name("WxH");
    cli.add_option("--fsaa", o.fsaaLevel, "Multisample anti-aliasing: 0 (off), 2, 4 or 6 samples")
        ->type_name("N")
        ->check(CLI::IsMember({0, 2, 4, 6}));
    CLI::Option *on = cli.add_flag("--vsync", vsync, "Wait for the vertical retrace (VSync on)");
    CLI::Option *off = cli.add_flag("--no-vsync", noVsync, "Do not wait for it (VSync off)");
    on->excludes(off);

    CLI::Option *play =
        cli.add_option("--play", o.playPath, "Play the camera path FILE, as demoplay does")
            ->type_name("FILE");
    CLI::Option *bench = cli.add_option("--benchmark", o.benchmarkPath,
                                        "Play FILE (default: the built-in flight) as fast as\n"
                                        "the driver allows, print the frame-time summary\n"
                                        "on stdout and exit")
                             ->type_name("[FILE]")
                             ->expected(0, 1);
    bench->excludes(play);
    cli.add_option("--warmup", o.warmup, "Benchmark: frames not counted at first (default 30)")
        ->type_name("N")
        ->check(CLI::Range(0, 1000000))
        ->needs(bench);
    cli.add_option("--passes", o.passes, "Benchmark: passes through the path (default 1)")
        ->type_name("N")
        ->check(CLI::Range(1, 10000))
        ->needs(bench);
    cli.add_option("--json", o.benchmarkJsonPath,
                   "Benchmark: also write the summary to FILE as JSON")
        ->type_name("FILE")
        ->needs(bench);
    cli.add_option("--csv", o.benchmarkCsvPath,
                   "Benchmark: write one row per counted frame to FILE\n"
                   "(header frame,ms)")
        ->type_name("FILE")
        ->needs(bench);
    cli.add_option("--exec", o.execLines,
                   "Run the console line LINE once the scene has loaded,\n"
                   "before the first frame (repeatable, run in order); a\n"
                   "line that fails ends the run with status 2")
        ->type_name("LINE")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    addFrameRunOptions(cli, o, bench);
}

std::string describeUnusablePath(const std::string &path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return "is a folder";
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    return "not a camera-path file (at least one 20-byte pose, at most 64 MiB)";
}

bool checkCameraPath(const std::string &path) {
    CameraPathRecord *records = nullptr;
    std::int32_t count = 0;
    const bool ok = readCameraPath(path.c_str(), &records, &count); // refuses pipes at once
    std::free(records);
    if (!ok)
        std::fprintf(stderr, "shadowfog: Error playing demo: %s: %s\n", path.c_str(),
                     describeUnusablePath(path).c_str());
    return ok;
}

// A result file that the end of the run will be able to save: only a
// regular file (a pipe without a reader would hold the start), and one the
// user may replace. Nothing is written to it yet: the old one stays until
// the new one is complete.
bool checkOutput(const std::string &path) {
    FileReplacement replacement;
    if (replacement.begin(path.c_str())) return true;
    std::fprintf(stderr, "shadowfog: cannot write %s: %s\n", path.c_str(),
                 fileErrorText(replacement.error()).c_str());
    return false;
}

// --completion bash: the script that completes the options of --help.
int printCompletion(const CLI::App &cli) {
    std::vector<CompletionOption> list;
    for (const CLI::Option *o : cli.get_options())
        if (!o->get_group().empty()) // not the hidden --completion
            list.push_back({o->get_snames(), o->get_lnames(), o->get_type_name()});
    std::fputs(bashCompletionScript("shadowfog", list, false).c_str(), stdout);
    return std::fflush(stdout) == 0 ? EXIT_STATUS_OK : EXIT_STATUS_FILE;
}

} // namespace

int parseCommandLine(int argc, char **argv, const DemoApp &app, RunOptions &options) {
    CLI::App cli(programDescription(), "shadowfog");
    cli.set_version_flag("--version", std::string("shadowfog ") + SHADOWFOG_VERSION,
                         "Print the version and exit");
    cli.set_help_flag("-h,--help", "Print this help and exit");
    cli.footer(helpFooter(app));
    cli.formatter(std::make_shared<HelpFormatter>());
    cli.get_formatter()->column_width(28);
    std::string size;
    bool vsync = false, noVsync = false;
    addOptions(cli, options, size, vsync, noVsync);
    std::string shell;
    cli.add_option("--completion", shell, "Print the shell's completion script and exit")
        ->check(CLI::IsMember({"bash"}))
        ->group("");
    try {
        cli.parse(argc, argv);
        if (!shell.empty()) return printCompletion(cli);
        if (!size.empty()) {
            const std::string fault = parseSize(size, options.width, options.height);
            if (!fault.empty()) throw CLI::ValidationError("--size", fault);
        }
    } catch (const CLI::ParseError &e) {
        if (e.get_exit_code() == 0) return cli.exit(e); // --help, --version
        std::fprintf(stderr, "shadowfog: %s (see shadowfog --help)\n", e.what());
        return EXIT_STATUS_USAGE;
    }
    if (vsync || noVsync) options.vSync = vsync ? 1 : 0;
    options.benchmark = cli.count("--benchmark") > 0;
    const bool capturing = !options.captureFolder.empty() || !options.videoPath.empty();
    if ((options.benchmark || capturing) && options.vSync < 0)
        options.vSync = 0; // as fast as the driver allows, unless asked
    if (options.benchmark && size.empty() && options.display != RunOptions::DISPLAY_FULLSCREEN) {
        // Runs compare when their pictures do: an 800 x 600 client area,
        // whatever window the settings keep.
        options.width = 800;
        options.height = 600;
    }
    options.playPath = absolutePath(options.playPath);
    options.benchmarkPath = absolutePath(options.benchmarkPath);
    options.benchmarkJsonPath = absolutePath(options.benchmarkJsonPath);
    options.benchmarkCsvPath = absolutePath(options.benchmarkCsvPath);
    for (std::string *path : {&options.captureFolder, &options.videoPath, &options.plotPath,
                              &options.baselinePath})
        *path = absolutePath(*path);
    if (!options.baselinePath.empty()) {
        const std::string fault = readBaselineSummary(options.baselinePath, options.baseline);
        if (!fault.empty()) {
            std::fprintf(stderr, "shadowfog: --baseline: %s\n", fault.c_str());
            return EXIT_STATUS_USAGE;
        }
    }
    return -1;
}

bool openRunFiles(RunOptions &options) {
    if (!options.videoPath.empty() && !ffmpegOnPath()) {
        std::fprintf(stderr, "shadowfog: --video needs ffmpeg, and there is none on the PATH\n");
        return false;
    }
    if (!options.playPath.empty() && !checkCameraPath(options.playPath)) return false;
    if (options.benchmark) {
        if (options.benchmarkPath.empty()) options.benchmarkPath = builtInFlightPath();
        if (!checkCameraPath(options.benchmarkPath)) return false;
    }
    if (!options.benchmarkJsonPath.empty() && !checkOutput(options.benchmarkJsonPath)) return false;
    return options.benchmarkCsvPath.empty() || checkOutput(options.benchmarkCsvPath);
}

bool makeRunFolders(const RunOptions &options) {
    return options.captureFolder.empty() || makeCaptureFolder(options.captureFolder);
}

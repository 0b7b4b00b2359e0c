// The command line: the one list of options, which also makes --help.
#include "programs/shadowfog/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <sys/stat.h>

#include "app/benchmark_baseline.h"
#include "app/built_in_flight.h"
#include "app/frame_capture.h"
#include "app/frame_time_plot.h"
#include "app/result_file.h"
#include "app/video_pipe.h"
#include "app/camera_path.h"
#include "app/version.h"
#include "app/working_directory.h"
#include "foundation/file_replace.h"
#include "foundation/regular_file.h"
#include "foundation/shell_completion.h"
#include "platform/paths.h"
#include "platform/settings_file.h"
#include "programs/common/option_parts.h"
#include "programs/shadowfog/help_text.h"

namespace {

// Relative names are the user's, from the folder the program was started
// in; the program later works from its own folder.
std::string absolutePath(const std::string &path) { return userFilePath(path.c_str()); }

// A validator from a function that names what is wrong with a value (the
// value made absolute first), or returns empty.
CLI::Validator pathCheck(std::string (*fault)(const std::string &)) {
    // The check sees the absolute path, but value itself stays as typed. The stored path is made
    // absolute by parseCommandLine after the parse, through the same absolutePath, so what was
    // checked is what gets used.
    return CLI::Validator([fault](std::string &value) { return fault(absolutePath(value)); }, "");
}

void addStandaloneOptions(CLI::App &cli, RunOptions &o, CLI::Option *fixed);

// bench is the --benchmark option, which addOptions must have created already: the options hung on
// it with needs() are refused without it. The --fixed-fps option made here plays the same part for
// --capture, --video and, passed on, --path-rate.
void addFrameRunOptions(CLI::App &cli, RunOptions &o, CLI::Option *bench) {
    // The bounds are ints, so numberIn reads a whole number: "29.97" is refused as not a whole
    // number, "0" as out of range.
    CLI::Option *fixed = cli.add_option("--fixed-fps", o.fixedFps,
                                        "Advance the scene by exactly 1/N s every frame,\n"
                                        "whatever the real time (1 to 1000)")
                             ->type_name("N")
                             ->check(numberIn(1, 1000));
    // Floating bounds make numberIn read a double, so a start at 12.5 seconds is accepted.
    cli.add_option("--start-time", o.startTime,
                   "Start the scene's clock at T seconds (0 to 1000000)")
        ->type_name("T")
        ->check(numberIn(0.0, 1e6));
    // Both bounds are spelled as std::int64_t because numberIn deduces one type from the two.
    cli.add_option("--frames", o.frames, "End the run with status 0 after N frames")
        ->type_name("N")
        ->check(numberIn(std::int64_t(1), std::int64_t(1000000000)));
    addStandaloneOptions(cli, o, fixed);
    CLI::Option *capture = cli.add_option("--capture", o.captureFolder,
                                          "Save every frame as DIR/frame000000.png, ...\n"
                                          "and what made them as DIR/run.json (needs\n"
                                          "--fixed-fps)")
                               ->type_name("DIR")
                               ->check(pathCheck(captureFolderFault))
                               ->needs(fixed);
    // A folder's frames of an earlier capture go only when asked.
    cli.add_flag("--overwrite", o.overwrite,
                 "Capture: remove the frames of an earlier capture in DIR\n"
                 "first (else such a folder is refused)")
        ->needs(capture);
    CLI::Option *video = cli.add_option("--video", o.videoPath,
                                        "Make a video of the frames with ffmpeg: .mp4 (H.264),\n"
                                        ".webm (VP9) or .gif (needs --fixed-fps)")
                             ->type_name("FILE")
                             ->check(pathCheck(videoPathFault))
                             ->needs(fixed);
    // needs() demands every option it is given, so it cannot express "one or the other"; the
    // validator below counts both instead.
    CLI::Option *overlay = cli.add_flag("--capture-overlay", o.captureOverlay,
                                        "Keep the overlay text (frame rate, debug text) in\n"
                                        "captured frames and videos");
    // Either of the two will do.
    overlay->check(CLI::Validator(
        [capture, video](std::string &) {
            // CLI11 validates after it has read the whole command line, so the counts are final
            // and --capture-overlay may stand before --capture. The pointers belong to cli and
            // stay valid as long as it does.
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
    // No variable is bound here: the validator itself stores the sides through parseSize. Removing
    // the check would leave the chart at its default size without any fault.
    cli.add_option("--plot-size", "Benchmark: the chart's size (default 1200x600)")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [&o](std::string &text) { return parseSize(text, o.plotWidth, o.plotHeight); }, ""))
        ->needs(plot);
    cli.add_flag("--pass-times", o.passTimes,
                 "Benchmark: time each of the scene's passes (one frame in 8)\n"
                 "and add their means to the summary, the JSON and the chart")
        ->needs(bench);
    // There is no check on the file here; parseCommandLine reads it after the parse, once its path
    // is absolute.
    CLI::Option *baseline =
        cli.add_option("--baseline", o.baselinePath,
                       "Benchmark: compare with a summary written by --json,\n"
                       "exit 3 when the median is slower than --tolerance allows,\n"
                       "4 when the runs are not comparable (another driver,\n"
                       "size, option, path or technique, or a run incomplete)")
            ->type_name("FILE")
            ->needs(bench);
    cli.add_option("--tolerance", o.tolerancePercent,
                   "Benchmark: per cent the median may be slower than the\n"
                   "baseline's (default 5)")
        ->type_name("P")
        ->check(numberIn(0.0, 1000.0))
        ->needs(baseline);
}

// size, vsync and noVsync are the caller's locals, turned into options only after the parse. CLI11
// keeps references to them and to o, so they must outlive cli.parse.
void addOptions(CLI::App &cli, RunOptions &o, std::string &size, bool &vsync, bool &noVsync) {
    CLI::Option *full = cli.add_flag("--fullscreen", "Start full screen");
    CLI::Option *windowed = cli.add_flag("--windowed", "Start in a window");
    // CLI11 records an exclusion on both options, so one call refuses the pair in either order.
    full->excludes(windowed);
    // each() runs its function only for a flag that was given, so without either flag o.display
    // keeps the value it came with.
    full->each([&o](const std::string &) { o.display = RunOptions::DISPLAY_FULLSCREEN; });
    windowed->each([&o](const std::string &) { o.display = RunOptions::DISPLAY_WINDOWED; });
    // The text is kept as typed and read by parseSize after the parse; an empty size there means
    // the option was not given.
    cli.add_option("--size", size,
                   "Client area size when windowed, the display mode\n"
                   "when full screen (each side 64 to 16384)")
        ->type_name("WxH");
    // oneOf compares the text, not the number, so "02" is refused although it equals 2.
    cli.add_option("--fsaa", o.fsaaLevel, "Multisample anti-aliasing: 0 (off), 2, 4 or 6 samples")
        ->type_name("N")
        ->check(oneOf({"0", "2", "4", "6"}));
    // Two flags carry three cases: on, off and not asked. The last matters, since benchmarks and
    // captures then choose for themselves.
    CLI::Option *on = cli.add_flag("--vsync", vsync, "Wait for the vertical retrace (VSync on)");
    CLI::Option *off = cli.add_flag("--no-vsync", noVsync, "Do not wait for it (VSync off)");
    on->excludes(off);

    CLI::Option *play =
        cli.add_option("--play", o.playPath, "Play the camera path FILE, as demoplay does")
            ->type_name("FILE");
    // The file may be left out, so an empty path does not tell whether a benchmark was asked for.
    // parseCommandLine counts the option to find out, and openRunFiles fills in the built-in
    // flight.
    CLI::Option *bench = cli.add_option("--benchmark", o.benchmarkPath,
                                        "Play FILE (default: the built-in flight) as fast as\n"
                                        "the driver allows, print the frame-time summary\n"
                                        "on stdout and exit")
                             ->type_name("[FILE]")
                             ->expected(0, 1);
    bench->excludes(play);
    cli.add_option("--warmup", o.warmup, "Benchmark: frames not counted at first (default 30)")
        ->type_name("N")
        ->check(numberIn(0, 1000000))
        ->needs(bench);
    cli.add_option("--passes", o.passes, "Benchmark: passes through the path (default 1)")
        ->type_name("N")
        ->check(numberIn(1, 10000))
        ->needs(bench);
    cli.add_option("--json", o.benchmarkJsonPath,
                   "Benchmark: also write the summary and what made it to\n"
                   "FILE as JSON (-: stdout, the text summary then on stderr)")
        ->type_name("FILE")
        ->needs(bench);
    cli.add_option("--csv", o.benchmarkCsvPath,
                   "Benchmark: write one row per counted frame to FILE\n"
                   "(header frame,ms; -: stdout, as for --json)")
        ->type_name("FILE")
        ->needs(bench);
    // addExecOption sets its own policy to take all lines, which overrides the take-last default
    // from setUpOptions.
    addExecOption(cli, o.execLines,
                  "Run the console line LINE once the scene has loaded,\n"
                  "before the first frame (repeatable, run in order), its\n"
                  "answer on stdout; what it changes is not saved, and a\n"
                  "line whose answer reports a problem ends the run with\n"
                  "status 2");
    addFrameRunOptions(cli, o, bench);
}

// Runs that stand on their own: their preferences, and the speed of their
// camera paths.
void addStandaloneOptions(CLI::App &cli, RunOptions &o, CLI::Option *fixed) {
    cli.add_option("--settings", o.settingsPath,
                   "Take the preferences of this run from FILE, a settings\n"
                   "file read once and never written")
        ->type_name("FILE");
    // The poses per second matter only when the scene's clock moves by a fixed step, hence the tie
    // to --fixed-fps.
    cli.add_option("--path-rate", o.pathRate,
                   "At a fixed step, play N camera-path poses a second\n"
                   "(default 100, the built-in flight's; demostop says\n"
                   "a recording's)")
        ->type_name("N")
        ->check(numberIn(1, 100000))
        ->needs(fixed);
}

// Called once reading has failed, to find words for it. The tests go from the general to the
// particular: no such file, a folder, another special file. The last text is what remains for a
// regular file, not the outcome of a test of its own.
std::string describeUnusablePath(const std::string &path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return "is a folder";
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    return "not a camera-path file (at least one 20-byte pose, at most 64 MiB)";
}

// Reads the whole path only to learn whether it can be played; the records are dropped again. A
// fault is thus reported before the run starts, with the reason from describeUnusablePath.
bool checkCameraPath(const std::string &path) {
    CameraPathRecord *records = nullptr;
    std::int32_t count = 0;
    const bool ok = readCameraPath(path.c_str(), &records, &count); // refuses pipes at once
    // Freed on failure too: records starts as null, and free does nothing with null.
    std::free(records);
    if (!ok)
        std::fprintf(stderr, "shadowfog: Error playing demo: %s: %s\n", path.c_str(),
                     describeUnusablePath(path).c_str());
    return ok;
}

// A result file that the end of the run will be able to save (see
// app/result_file.h). Nothing is written to it yet: the old one stays until
// the new one is complete.
bool checkOutput(const std::string &path) {
    // An empty fault means the file can be written, the same convention as the option checks.
    const std::string fault = resultFileFault(path);
    if (fault.empty()) return true;
    std::fprintf(stderr, "shadowfog: cannot write %s: %s\n", path.c_str(), fault.c_str());
    return false;
}

// The arguments up to "--", which ends the options; the program takes no
// operands, so anything after it is a fault, named in fault.
std::vector<std::string> optionWords(int argc, char **argv, std::string &fault) {
    std::vector<std::string> words;
    // Starts at 1 to leave out the program's name.
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--") != 0) {
            words.push_back(argv[i]);
            continue;
        }
        // A bare "--" at the end is accepted, as in "--frames 5 --". Otherwise the first word
        // after it is named; the fault is only noted here and thrown by parseCommandLine.
        if (i + 1 < argc)
            fault = std::string("'") + argv[i + 1] + "' after --: shadowfog takes options only";
        break;
    }
    return words;
}

// A flag given a value (--help=foo, --fullscreen=1) is refused, whatever
// the value.
void refuseFlagValues(const CLI::App &cli, const std::vector<std::string> &words) {
    // Works on the raw words, before CLI11 sees them, and throws the same kind of error, so
    // parseCommandLine reports it like any other fault.
    for (const std::string &word : words) {
        const std::string::size_type equals = word.find('=');
        // rfind from position 0 can match only at the start, so this is a prefix test; short
        // options and words without "=" are passed over.
        if (word.rfind("--", 0) != 0 || equals == std::string::npos) continue;
        // For "--help=foo" the equals sign is at 6, so four characters from position 2 give
        // "help".
        const std::string name = word.substr(2, equals - 2);
        for (const CLI::Option *o : cli.get_options()) {
            const std::vector<std::string> &names = o->get_lnames();
            // An option that takes no items is a flag. "--size=800x600" and "--benchmark=FILE"
            // take up to one, so they pass.
            if (o->get_items_expected_max() == 0 && std::find(names.begin(), names.end(), name) != names.end())
                throw CLI::ArgumentMismatch("--" + name + " takes no value, not " + word);
        }
    }
}

// Must run before addOptions: CLI11 copies the defaults into an option when it is added, so
// options added earlier would not get them.
void setUpOptions(CLI::App &cli, const DemoApp &app) {
    // A repeated option takes its last value, as GNU tools do (--exec keeps
    // them all); a flag takes no value, not even --help=foo.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)->disable_flag_override();
    cli.set_version_flag("--version", std::string("shadowfog ") + SHADOWFOG_VERSION,
                         "Print the version and exit")
        ->disable_flag_override();
    cli.set_help_flag("-h,--help", "Print this help and exit")->disable_flag_override();
    cli.footer(helpFooter(app));
    cli.formatter(std::make_shared<HelpFormatter>());
    cli.get_formatter()->column_width(28);
}

// CLI11's own wording of a few faults, in ours.
std::string faultText(const CLI::ParseError &e) {
    // CLI11 says "--size: 1 required WxH missing"; cut at the colon, it becomes "--size needs a
    // value". Both parts must be found in this order, and any other message goes through
    // unchanged.
    const std::string text = e.what();
    const std::string::size_type at = text.find(": 1 required ");
    if (at != std::string::npos && text.find(" missing", at) != std::string::npos)
        return text.substr(0, at) + " needs a value";
    return text;
}

} // namespace

// Returns -1 when the options are complete and the run can go on; any other result is an exit
// status, from --help, --version, --completion or a fault. The steps build on each other: words
// are split and parsed, then the values that depend on several options are settled, then paths are
// made absolute, and last the baseline is read.
int parseCommandLine(int argc, char **argv, const DemoApp &app, RunOptions &options) {
    // For the run's record, as given.
    options.commandLine.assign(argv, argv + argc);
    CLI::App cli(programDescription(), "shadowfog");
    setUpOptions(cli, app);
    std::string size;
    bool vsync = false, noVsync = false;
    addOptions(cli, options, size, vsync, noVsync);
    std::string shell;
    cli.add_option("--completion", shell, "Print the completion script of the shell and exit")
        ->type_name("bash|zsh|fish")
        ->check(oneOf({completionShells[0], completionShells[1], completionShells[2]}));
    std::string fault;
    std::vector<std::string> words = optionWords(argc, argv, fault);
    std::reverse(words.begin(), words.end()); // CLI11 takes them from the back
    try {
        // Comes first, so "--help --fullscreen=1" is refused instead of printing the help.
        refuseFlagValues(cli, words);
        cli.parse(words);
        // Thrown only after the parse, so "--help -- x" still prints the help and a faulty option
        // before "--" is named first.
        if (!fault.empty()) throw CLI::ExtrasError(fault, CLI::ExitCodes::ExtrasError);
        // Ends here on success and failure alike, before --size is read or any path is touched.
        if (!shell.empty()) return printCompletion(cli, shell, "shadowfog", false);
        if (!size.empty()) {
            const std::string sizeFault = parseSize(size, options.width, options.height);
            // Thrown rather than printed, so that the handler below gives it the same form and
            // status as CLI11's own faults.
            if (!sizeFault.empty()) throw CLI::ValidationError("--size", sizeFault);
        }
    } catch (const CLI::ParseError &e) {
        // CLI11 reports --help and --version as exceptions with exit code 0; exit() prints their
        // text and returns that 0.
        if (e.get_exit_code() == 0) return cli.exit(e); // --help, --version
        std::fprintf(stderr, "shadowfog: %s (see shadowfog --help)\n", faultText(e).c_str());
        return EXIT_STATUS_USAGE;
    }
    // The flags exclude each other, so once either is set vsync alone tells which. With neither,
    // vSync is left alone, and a value below 0 means nobody asked.
    if (vsync || noVsync) options.vSync = vsync ? 1 : 0;
    options.benchmark = cli.count("--benchmark") > 0;
    const bool capturing = !options.captureFolder.empty() || !options.videoPath.empty();
    // Needs the assignment above done first, so that an explicit --vsync survives in a benchmark
    // or capture.
    if ((options.benchmark || capturing) && options.vSync < 0)
        options.vSync = 0; // as fast as the driver allows, unless asked
    // A given --size has already been stored by parseSize and must not be overwritten, and a
    // full-screen run keeps its own mode.
    if (options.unattended() && size.empty() && options.display != RunOptions::DISPLAY_FULLSCREEN) {
        // Runs compare when their pictures do: an 800 x 600 client area,
        // whatever window the settings keep.
        options.width = 800;
        options.height = 600;
    }
    // Options not given pass through here as empty strings. The empty() tests here and in
    // openRunFiles rely on an empty path staying empty.
    options.playPath = absolutePath(options.playPath);
    options.benchmarkPath = absolutePath(options.benchmarkPath);
    // "-" for a result is standard output, not a file of that name.
    for (std::string *path : {&options.benchmarkJsonPath, &options.benchmarkCsvPath})
        if (!resultToStandardOutput(*path)) *path = absolutePath(*path);
    // pathCheck resolved some of these for its check alone; this is where the stored values
    // change.
    for (std::string *path : {&options.captureFolder, &options.videoPath, &options.plotPath,
                              &options.baselinePath, &options.settingsPath})
        *path = absolutePath(*path);
    if (!options.baselinePath.empty()) {
        // Read now so that a missing or unusable baseline ends the program at once, not after a
        // whole benchmark. The summary is kept in options.baseline for the comparison.
        const std::string baselineFault = readBaselineSummary(options.baselinePath, options.baseline);
        if (!baselineFault.empty()) {
            std::fprintf(stderr, "shadowfog: --baseline: %s\n", baselineFault.c_str());
            return EXIT_STATUS_USAGE;
        }
    }
    return -1;
}

// Checks what the parse could not judge from the words alone. It stops at the first fault, which
// has then been reported on stderr, and takes the inputs before the result files. Call it after
// parseCommandLine: it expects absolute paths and the benchmark flag to be set.
bool openRunFiles(RunOptions &options) {
    if (!options.videoPath.empty() && !ffmpegOnPath()) {
        std::fprintf(stderr, "shadowfog: --video needs ffmpeg, and there is none on the PATH\n");
        return false;
    }
    if (!options.playPath.empty() && !checkCameraPath(options.playPath)) return false;
    if (options.benchmark) {
        // Written back into options, so later users of benchmarkPath see the file that is really
        // played. The built-in flight goes through the same check as a user's file.
        if (options.benchmarkPath.empty()) options.benchmarkPath = builtInFlightPath();
        if (!checkCameraPath(options.benchmarkPath)) return false;
    }
    if (!options.benchmarkJsonPath.empty() && !checkOutput(options.benchmarkJsonPath)) return false;
    // Without --csv there is nothing to check, which counts as success.
    return options.benchmarkCsvPath.empty() || checkOutput(options.benchmarkCsvPath);
}

bool makeRunFolders(const RunOptions &options) {
    // Without --capture no folder is needed and the answer is true. With it, options.overwrite
    // decides whether the frames of an earlier capture may be removed, so this step can delete
    // files, unlike the checks of the camera paths.
    return options.captureFolder.empty() ||
           makeCaptureFolder(options.captureFolder, options.overwrite);
}

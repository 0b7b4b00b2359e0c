// What capturing costs the frame loop: the built-in flight run by the real
// program at a fixed 60 fps in an 800 x 600 window, once without output,
// once saving every frame as PNG (--capture) and once into an H.264 video
// (--video), side by side. Each reports its wall time beside the flight's own
// length ("flight_s"): a capture that keeps up finishes in less time than the
// flight lasts ("realtime" below 1). Run on an X display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_capture
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr int FPS = 60;
const std::string PROGRAM = SHADOWFOG_BENCH_BINARY_DIR "/bin/shadowfog";
const std::string FLIGHT = SHADOWFOG_BENCH_BINARY_DIR "/Textures/demo.path";

long flightPoses() {
    struct stat info;
    return stat(FLIGHT.c_str(), &info) == 0 ? static_cast<long>(info.st_size / 20) : 0;
}

// Runs the program with args; its exit status, or -1.
int run(const std::vector<std::string> &args) {
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void flightAt60(benchmark::State &state, const char *output) {
    const long poses = flightPoses();
    if (poses == 0) {
        state.SkipWithError("no built-in flight: build the program first");
        return;
    }
    char folder[] = "/tmp/sf_capture_bench_XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string out = std::string(folder) + "/out";
    // One pass: a pose per 1/100 s of flight, a frame per 1/60 s.
    const long frames = (poses * FPS + 99) / 100;
    std::vector<std::string> args = {PROGRAM,  "--size", "800x600",  "--fixed-fps",         "60",
                                     "--play", FLIGHT,   "--frames", std::to_string(frames)};
    if (std::string(output) == "png") args.insert(args.end(), {"--capture", out});
    if (std::string(output) == "mp4") args.insert(args.end(), {"--video", out + ".mp4"});
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = run(args);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (status != 0) state.SkipWithError("the program failed");
        std::system(("rm -rf '" + std::string(folder) + "'/*").c_str());
    }
    std::system(("rm -rf '" + std::string(folder) + "'").c_str());
    const double flight = static_cast<double>(poses) / 100.0;
    state.counters["flight_s"] = flight;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["realtime"] = seconds / flight;
}

} // namespace

BENCHMARK_CAPTURE(flightAt60, no_output, "none")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(flightAt60, png_frames, "png")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(flightAt60, h264_video, "mp4")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();

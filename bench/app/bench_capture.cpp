// What capturing costs the frame loop: the built-in flight run by the real
// program at a fixed 60 fps in an 800 x 600 and a 1920 x 1080 window, saving
// every frame as PNG (--capture) or into an H.264 video (--video), each
// beside the same run without output, in turn. "vs_no_output" is the median
// of the wall time with output over the one without, pair by pair; "realtime"
// the wall time against the flight's own length ("flight_s"): a capture that
// keeps up finishes in less time than the flight lasts. Run on an X display
// as large as the window (pin the cores with taskset to compare builds):
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/bench_capture
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char **environ;

#include "bench/app/run_benchmarks.h"

namespace {

constexpr int FPS = 60;
// --program=PATH measures another build (an older one, say) instead.
std::string PROGRAM = SHADOWFOG_BENCH_BINARY_DIR "/bin/shadowfog";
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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Each iteration runs the flight without output and with it, in turn (the
// order alternating), so that both meet the same machine.
void flightAt60(benchmark::State &state, const char *output, const char *size) {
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
    const std::vector<std::string> plain = {PROGRAM,  "--size", size,      "--fixed-fps",         "60",
                                            "--play", FLIGHT,  "--frames", std::to_string(frames)};
    std::vector<std::string> args = plain;
    if (std::string(output) == "png") args.insert(args.end(), {"--capture", out});
    if (std::string(output) == "mp4") args.insert(args.end(), {"--video", out + ".mp4"});
    auto timed = [&](const std::vector<std::string> &a) {
        const auto start = std::chrono::steady_clock::now();
        const int status = run(a);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::system(("rm -rf '" + std::string(folder) + "'/*").c_str());
        return status == 0 ? seconds : -1.0;
    };
    std::vector<double> withOutput, without, ratios;
    for (auto _ : state) {
        const bool plainFirst = withOutput.size() % 2 == 0;
        double none = plainFirst ? timed(plain) : 0.0;
        const double seconds = timed(args);
        if (!plainFirst) none = timed(plain);
        if (seconds < 0 || none < 0) {
            state.SkipWithError("the program failed");
            break;
        }
        state.SetIterationTime(seconds);
        withOutput.push_back(seconds);
        without.push_back(none);
        ratios.push_back(seconds / none);
    }
    std::system(("rm -rf '" + std::string(folder) + "'").c_str());
    const double flight = static_cast<double>(poses) / 100.0;
    state.counters["flight_s"] = flight;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["no_output_s"] = median(without);
    state.counters["realtime"] = median(withOutput) / flight;
    state.counters["vs_no_output"] = median(ratios);
}

} // namespace

BENCHMARK_CAPTURE(flightAt60, png_frames_800x600, "png", "800x600")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(flightAt60, h264_video_800x600, "mp4", "800x600")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(flightAt60, png_frames_1920x1080, "png", "1920x1080")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(flightAt60, h264_video_1920x1080, "mp4", "1920x1080")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

int main(int argc, char **argv) {
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--program=", 10) == 0)
            PROGRAM = argv[i] + 10;
        else
            rest.push_back(argv[i]);
    }
    return runRegisteredBenchmarks(rest);
}

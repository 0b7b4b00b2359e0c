// Start-up time of the program: from the moment it is started (just before
// fork) to the end of its first buffer swap, the first frame on screen. Each
// iteration starts the real program with fresh settings (the default 800 x
// 600 window) and a preloaded shim that reports the first swap and ends it,
// and beside it a minimal SDL2 + OpenGL program built with the benchmark
// (startup_minimal.cpp: one quad with four textures) started the same way;
// "ratio" is the median of the program's time over the minimal one's.
// "cold" starts also have an empty cache folder, as the very first start on a
// machine does, so the OpenGL driver compiles every shader; "warm" ones share
// a cache folder that one untimed run filled, as every later start has.
// Run on an X display; more programs (an older build, say) are measured side
// by side with --program=PATH:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_startup
//       --program=/tmp/old/build/bin/shadowfog --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/app/run_benchmarks.h"
#include "platform/gl_binding.h"
#include "tests/x_display.h"

namespace {

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// A private HOME with its own settings folder, new for every start.
struct FreshHome {
    std::string folder;
    FreshHome() {
        char name[] = "/tmp/sf_startup_XXXXXX";
        if (mkdtemp(name)) folder = name;
    }
    ~FreshHome() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
};

// Starts the program and waits for its first swap; nanoseconds from the
// start, or -1 when it ended without one. A warm-up instead runs it to its
// own end (the program for one frame, without the shim): the driver writes
// its shader cache as it goes and finishes it at the end, which a start cut
// short at its first swap does not.
long long timeToFirstSwap(const std::string &program, const std::string &cacheFolder,
                          bool warmUp = false) {
    FreshHome home;
    int report[2];
    if (home.folder.empty() || pipe(report) != 0) return -1;
    const long long start = monotonicNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        setenv("HOME", home.folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home.folder + "/.config").c_str(), 1);
        setenv("XDG_STATE_HOME", (home.folder + "/.state").c_str(), 1);
        setenv("XDG_CACHE_HOME",
               (cacheFolder.empty() ? home.folder + "/.cache" : cacheFolder).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        if (!warmUp) {
            setenv("LD_PRELOAD", SHADOWFOG_FIRST_SWAP_SHIM, 1);
            setenv("SHADOWFOG_FIRST_SWAP_FD", std::to_string(report[1]).c_str(), 1);
        }
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        const bool minimal = program == SHADOWFOG_STARTUP_MINIMAL;
        if (warmUp && !minimal)
            execl(program.c_str(), program.c_str(), "--frames", "1", static_cast<char *>(nullptr));
        else
            execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(report[1]);
    char text[32] = {};
    const ssize_t got = child > 0 && !warmUp ? read(report[0], text, sizeof text - 1) : -1;
    close(report[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (warmUp) return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
    return got > 0 ? std::atoll(text) - start : -1;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Each iteration starts the program and the minimal one, in turn (the order
// alternating), so that both meet the same machine; the time is the
// program's, the counters the medians of both and of their ratio pair by pair.
void startToFirstSwap(benchmark::State &state, const std::string &program, bool warm) {
    const std::string minimal = SHADOWFOG_STARTUP_MINIMAL;
    FreshHome programCache, minimalCache;
    const std::string programFolder = warm ? programCache.folder : std::string();
    const std::string minimalFolder = warm ? minimalCache.folder : std::string();
    if (warm && (timeToFirstSwap(program, programFolder, true) < 0 ||
                 timeToFirstSwap(minimal, minimalFolder, true) < 0)) {
        state.SkipWithError(("no first swap from " + program + " or the minimal program").c_str());
        return;
    }
    std::vector<double> programMs, minimalMs, ratios;
    for (auto _ : state) {
        const bool minimalFirst = programMs.size() % 2 == 1;
        long long minimalNs = minimalFirst ? timeToFirstSwap(minimal, minimalFolder) : 0;
        const long long programNs = timeToFirstSwap(program, programFolder);
        if (!minimalFirst) minimalNs = timeToFirstSwap(minimal, minimalFolder);
        if (programNs < 0 || minimalNs <= 0) {
            state.SkipWithError(("no first swap from " + program + " or the minimal program").c_str());
            return;
        }
        state.SetIterationTime(static_cast<double>(programNs) / 1e9);
        programMs.push_back(static_cast<double>(programNs) / 1e6);
        minimalMs.push_back(static_cast<double>(minimalNs) / 1e6);
        ratios.push_back(static_cast<double>(programNs) / static_cast<double>(minimalNs));
    }
    state.counters["program_ms"] = median(programMs);
    state.counters["minimal_ms"] = median(minimalMs);
    state.counters["ratio"] = median(ratios);
}

} // namespace

int main(int argc, char **argv) {
    if (int status = 0; !xDisplayOrExitStatus(&status))
        return status;
    std::vector<std::string> programs{SHADOWFOG_BENCH_BINARY_DIR "/bin/shadowfog"};
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--program=", 10) == 0)
            programs.push_back(argv[i] + 10);
        else
            rest.push_back(argv[i]);
    }
    for (bool warm : {false, true})
        for (const std::string &program : programs)
            benchmark::RegisterBenchmark(
                (std::string("startToFirstSwap/") + (warm ? "warm/" : "cold/") + program).c_str(),
                startToFirstSwap, program, warm)
                ->UseManualTime()
                ->Iterations(10)
                ->Unit(benchmark::kMillisecond);
    return runRegisteredBenchmarks(rest);
}

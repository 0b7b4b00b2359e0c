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
// by side, in the same iterations, with --program=PATH (otherN in the
// counters, in the order given):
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

// Each iteration starts the program, the minimal one and every other program
// given, in turn (the order rotating), so that all meet the same machine; the
// time is the program's, the counters the medians of each and of the ratios
// pair by pair: "ratio" the program over the minimal one, "otherN_ratio" the
// N-th other program over the minimal one, "program_vs_otherN" the program
// over the N-th other.
void startToFirstSwap(benchmark::State &state, const std::vector<std::string> &programs,
                      bool warm) {
    std::vector<std::string> runs{SHADOWFOG_STARTUP_MINIMAL};
    runs.insert(runs.end(), programs.begin(), programs.end());
    std::vector<FreshHome> caches(runs.size());
    std::vector<std::string> folders(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (warm) folders[i] = caches[i].folder;
        if (warm && timeToFirstSwap(runs[i], folders[i], true) < 0) {
            state.SkipWithError(("no first swap from " + runs[i]).c_str());
            return;
        }
    }
    std::vector<std::vector<double>> ms(runs.size()), ratios(runs.size()), versus(runs.size());
    std::size_t iteration = 0;
    for (auto _ : state) {
        std::vector<long long> ns(runs.size(), -1);
        for (std::size_t k = 0; k < runs.size(); ++k) {
            const std::size_t i = (iteration + k) % runs.size();
            ns[i] = timeToFirstSwap(runs[i], folders[i]);
            if (ns[i] <= 0) {
                state.SkipWithError(("no first swap from " + runs[i]).c_str());
                return;
            }
        }
        ++iteration;
        state.SetIterationTime(static_cast<double>(ns[1]) / 1e9);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            ms[i].push_back(static_cast<double>(ns[i]) / 1e6);
            ratios[i].push_back(static_cast<double>(ns[i]) / static_cast<double>(ns[0]));
            versus[i].push_back(static_cast<double>(ns[1]) / static_cast<double>(ns[i]));
        }
    }
    state.counters["minimal_ms"] = median(ms[0]);
    state.counters["program_ms"] = median(ms[1]);
    state.counters["ratio"] = median(ratios[1]);
    for (std::size_t i = 2; i < runs.size(); ++i) {
        const std::string other = "other" + std::to_string(i - 1);
        state.counters[other + "_ms"] = median(ms[i]);
        state.counters[other + "_ratio"] = median(ratios[i]);
        state.counters["program_vs_" + other] = median(versus[i]);
    }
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
        benchmark::RegisterBenchmark(
            (std::string("startToFirstSwap/") + (warm ? "warm" : "cold")).c_str(),
            startToFirstSwap, programs, warm)
            ->UseManualTime()
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
    return runRegisteredBenchmarks(rest);
}

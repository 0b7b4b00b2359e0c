// Frame cost of the windowed shell with its console open, before and after
// 1,000 answers of "extensions" went into the console's output (and after
// 100, where the output is already longer than it shows), side by side in
// one run. Each answer is typed as a user types it (the input's text, then
// Enter through the console's key filter); each timed iteration is one frame
// of the application (DemoApp::OnIdle: clear, overlay, the UI pass with the
// console, the swap). Run on Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_console_output
// Counters: "output KiB", what the output control holds, and "RSS MiB", the
// process's resident memory once the answers are in.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/demo_app.h"
#include "platform/messages.h"
#include "platform/virtual_keys.h"
#include "ui/main_frame.h"

namespace {

double residentMiB() {
    long pages = 0, resident = 0;
    if (std::FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// Enter in the console's input with the line typed there.
void typeLine(MainFrame &frame, const char *line) {
    frame.consoleInput.setText(line);
    platform::MessageFilter enter{CONSOLE_INPUT_ID, 0, platform::WM_KEYDOWN,
                                  static_cast<platform::WPARAM>(platform::VK_RETURN), 0};
    platform::LRESULT result = 0;
    frame.OnConsoleNotify(enter, &result);
}

void BM_FrameWithConsole(benchmark::State &state) {
    const int answers = static_cast<int>(state.range(0));
    DemoApp app;
    if (!app.InitInstance()) {
        state.SkipWithError("no display or no OpenGL context");
        return;
    }
    MainFrame &frame = *static_cast<MainFrame *>(platform::mainWindow());
    frame.ToggleConsole();
    for (int i = 0; i < answers; ++i)
        typeLine(frame, "extensions");
    long idle = 0;
    for (int i = 0; i < 20; ++i) // the driver settles on the first frames
        app.OnIdle(idle++);
    for (auto _ : state) {
        while (platform::peekMessage(nullptr))
            platform::pumpMessage(nullptr);
        app.OnIdle(idle++);
    }
    state.counters["output KiB"] = frame.consoleOutput.getTextLength() / 1024.0;
    state.counters["RSS MiB"] = residentMiB();
    state.SetLabel(std::to_string(answers) + " answers, " +
                   std::to_string(frame.consoleOutput.getLineCount()) + " lines");
    frame.postMessage(platform::WM_CLOSE);
    app.Run();
}

// Settings in a folder of the run's own, so every run starts from the
// default 800 x 600 window.
struct PrivateSettings {
    char folder[32] = "/tmp/sf_bench_XXXXXX";
    bool made = mkdtemp(folder) != nullptr;
    PrivateSettings() {
        if (made) setenv("XDG_CONFIG_HOME", folder, 1);
    }
    ~PrivateSettings() {
        std::error_code ignored;
        if (made) std::filesystem::remove_all(folder, ignored);
    }
};

} // namespace

BENCHMARK(BM_FrameWithConsole)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

int main(int argc, char **argv) {
    PrivateSettings settings;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Frame rate of the application shell beside a bare SDL loop that only
// clears and swaps: both 800 x 600, the same pixel format, swap interval 0,
// in the same process, each run in a window of its own that is the only one
// shown. The shell is DemoApp itself (its own DrawFrame, which only clears)
// run through DemoApp::Run: message peeks, the frame clock, the controls,
// the overlay bookkeeping and the buffer swap, which in a windowed frame
// includes the UI pass (the menu strip). Run on Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_shell_loop
//       --benchmark_repetitions=5
// Counters: "fps", and "allocs/frame", the heap allocations of the loop's
// thread per frame (the OpenGL driver's own included: the bare loop shows
// those). The label gives the drawable, its pixel format and swap interval,
// which must read the same for every loop. A table at the end gives each
// shell loop's frame rate as a share of the bare loop's; the shell should
// keep at least 90 %.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/demo_app.h"
#include "platform/gl_binding.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "bench/app/heap_allocations.h"
#include "bench/app/loop_comparison.h"
#include "render/renderer.h"
#include "tests/x_display.h"
#include "ui/main_frame.h"

namespace {

// Frames drawn before the timing starts: on the first ones in a new context
// the driver compiles its code for the frame's state.
const int warmUpFrames = 20;

// What the current context draws into, as one label.
std::string drawableLabel() {
    int width = 0, height = 0, red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &red);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &green);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &blue);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &alpha);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    char label[96];
    std::snprintf(label, sizeof label, "%dx%d rgba%d%d%d%d depth%d stencil%d swap%d", width, height,
                  red, green, blue, alpha, depth, stencil, SDL_GL_GetSwapInterval());
    return label;
}

// The heap allocations of the loop's thread over a run's timed frames.
struct AllocationCount {
    std::uint64_t atStart = 0, atEnd = 0;
};

void reportLoop(benchmark::State &state, AllocationCount allocations) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    const double made = static_cast<double>(allocations.atEnd - allocations.atStart);
    state.counters["allocs/frame"] = frames > 0 ? made / frames : 0.0;
}

// The bare loop's window and context: SDL alone, with the pixel format
// DemoApp asks for, as the platform layer asks SDL for it.
class BareWindow {
public:
    SDL_Window *window = nullptr;
    SDL_GLContext context = nullptr;

    BareWindow() = default;
    BareWindow(const BareWindow &) = delete;
    BareWindow &operator=(const BareWindow &) = delete;
    ~BareWindow() {
        if (context) {
            SDL_GL_MakeCurrent(nullptr, nullptr);
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
    }

    bool open() {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        PixelFormatRequest request{};
        DemoApp().GetPixelFormatRequest(request);
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, request.red);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, request.green);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, request.blue);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, request.alpha);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, request.depth);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, request.stencil);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context || SDL_GL_MakeCurrent(window, context) != 0) return false;
        // Xvfb's GLX has no swap control and never waits; where there is
        // one, this turns it off. The label shows the interval in force.
        SDL_GL_SetSwapInterval(0);
        return true;
    }

    void drawFrame() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
};

void BM_BareSdlLoop(benchmark::State &state) {
    BareWindow bare;
    if (!bare.open()) {
        state.SkipWithError("no display or no OpenGL context");
        return;
    }
    glViewport(0, 0, 800, 600);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    state.SetLabel(drawableLabel());
    for (int i = 0; i < warmUpFrames; i++)
        bare.drawFrame();
    AllocationCount allocations;
    allocations.atStart = heapAllocationsOnThisThread();
    for (auto _ : state)
        bare.drawFrame();
    allocations.atEnd = heapAllocationsOnThisThread();
    reportLoop(state, allocations);
}

// What a shell run adds to the framework's DemoApp or takes from it.
struct ShellVariant {
    bool withoutUi;   // no menu strip and no console, as in full screen
    bool withOverlay; // the overlay font loaded, so the frame-rate text is drawn
};

// DemoApp with its own hooks. OnIdle is wrapped to warm up, to count the
// timed frames and to close the window once the run has enough of them.
class MeasuredApp : public DemoApp {
public:
    AllocationCount allocations; // over the timed frames, not the close

    MeasuredApp(benchmark::State &state, ShellVariant variant) : state(state), variant(variant) {}

    bool Load() override {
        if (variant.withOverlay) fontTexture = renderer->addTexture("../Textures/font2.dds", 0);
        return DemoApp::Load();
    }

    bool OnIdle(long idleCount) override {
        if (finished) return true;
        if (framesDrawn < warmUpFrames) {
            framesDrawn++;
            return DemoApp::OnIdle(idleCount);
        }
        if (framesDrawn++ == warmUpFrames) allocations.atStart = heapAllocationsOnThisThread();
        if (!state.KeepRunning()) {
            allocations.atEnd = heapAllocationsOnThisThread();
            finish();
            return true;
        }
        return DemoApp::OnIdle(idleCount);
    }

    // Closes the window; Run ends once the close has gone through the queue.
    void finish() {
        finished = true;
        platform::mainWindow()->postMessage(platform::WM_CLOSE);
    }

private:
    benchmark::State &state;
    ShellVariant variant;
    int framesDrawn = 0;
    bool finished = false;
};

// With no menu and no controls the platform draws no UI, as for a
// full-screen frame.
void removeUi() {
    MainFrame *frame = static_cast<MainFrame *>(platform::mainWindow());
    frame->setMenu(nullptr);
    frame->consoleInput.destroy();
    frame->consoleOutput.destroy();
}

// One run is one whole life of the shell: InitInstance builds the window,
// Run loops (one iteration is one pass with an empty queue: peek, OnIdle),
// and the last OnIdle closes the window, so Run ends through ExitInstance.
void runShell(benchmark::State &state, ShellVariant variant) {
    MeasuredApp app(state, variant);
    if (!app.InitInstance()) {
        state.SkipWithError("the shell made no window");
        return;
    }
    if (variant.withOverlay && app.fontTexture == -1) {
        state.SkipWithError("no overlay font (build the scene_textures target)");
        app.finish();
        app.Run();
        return;
    }
    if (variant.withoutUi) removeUi();
    state.SetLabel(drawableLabel());
    app.Run();
    reportLoop(state, app.allocations);
}

void BM_ShellLoop(benchmark::State &state) {
    runShell(state, ShellVariant{false, false});
}
void BM_ShellLoopWithoutUi(benchmark::State &state) {
    runShell(state, ShellVariant{true, false});
}
void BM_ShellLoopWithOverlay(benchmark::State &state) {
    runShell(state, ShellVariant{false, true});
}

// The shell reads and writes its settings: a private folder keeps them from
// the user's, so every run starts from the default 800 x 600 window.
class PrivateSettings {
public:
    char folder[32] = "/tmp/sf_bench_XXXXXX";
    bool made = false;

    PrivateSettings() {
        made = mkdtemp(folder) != nullptr;
        if (made) setenv("XDG_CONFIG_HOME", folder, 1);
    }
    PrivateSettings(const PrivateSettings &) = delete;
    PrivateSettings &operator=(const PrivateSettings &) = delete;
    ~PrivateSettings() {
        std::error_code ignored;
        if (made) std::filesystem::remove_all(folder, ignored);
    }
};

// The arguments with random interleaving switched on ahead of them (a later
// flag on the command line still wins): the repetitions of the loops then
// alternate, so a busy machine's drift falls on all of them alike.
std::vector<char *> withInterleaving(int argc, char **argv) {
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char *> args(argv, argv + argc);
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
    args.push_back(nullptr);
    return args;
}

} // namespace

BENCHMARK(BM_BareSdlLoop)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_ShellLoop)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_ShellLoopWithoutUi)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_ShellLoopWithOverlay)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();

int main(int argc, char **argv) {
    // Both loops on a real X display, or no figures at all.
    if (int status = 0; !xDisplayOrExitStatus(&status))
        return status;
    PrivateSettings settings;
    if (!settings.made) {
        std::fprintf(stderr, "no private settings folder in /tmp\n");
        return 1;
    }
    std::vector<char *> args = withInterleaving(argc, argv);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    LoopComparison comparison("BM_BareSdlLoop");
    benchmark::RunSpecifiedBenchmarks(&comparison);
    comparison.printSummary();
    benchmark::Shutdown();
    return 0;
}

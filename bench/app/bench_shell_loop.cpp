// Frame rate of the application shell (message loop, frame clock, overlay
// bookkeeping, buffer swap with the UI pass) beside a bare SDL loop that only
// clears and swaps, both 800 x 600 in the same process. Run on Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_shell_loop
// The "fps" counters give the two frame rates; the shell should keep at
// least 90 % of the bare loop's. On a busy machine repeat them:
//   --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "app/demo_app.h"
#include "app/platform/gl_binding.h"
#include "app/platform/menu.h"
#include "app/platform/messages.h"
#include "ui/main_frame.h"

namespace {

// The shell with the scene's work reduced to what the bare loop does.
class ClearOnlyApp : public DemoApp {
public:
    bool DrawFrame() override {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return true;
    }
};

// The bare loop's window and context, made once and kept for every run.
SDL_Window *bareWindow = nullptr;
SDL_GLContext bareContext = nullptr;

bool openBareWindow() {
    if (bareWindow)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_Window *window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window)
        return false;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return false;
    bareWindow = window;
    bareContext = context;
    return true;
}

void BM_BareSdlLoop(benchmark::State &state) {
    if (!openBareWindow()) {
        state.SkipWithError("no display or no OpenGL context");
        return;
    }
    // Only the window being measured is on screen.
    if (platform::mainWindow())
        platform::mainWindow()->show(platform::SW_HIDE);
    SDL_ShowWindow(bareWindow);
    SDL_GL_MakeCurrent(bareWindow, bareContext);
    SDL_GL_SetSwapInterval(0);
    glViewport(0, 0, 800, 600);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    SDL_Event event;
    for (auto _ : state) {
        while (SDL_PollEvent(&event)) {
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(bareWindow);
    }
    glFinish();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
    SDL_HideWindow(bareWindow);
}

ClearOnlyApp shellApp;
bool shellStarted = false;
char settingsFolder[] = "/tmp/sf_bench_XXXXXX";

bool startShell() {
    if (shellStarted)
        return true;
    if (!platform::startWindowSystem() || !mkdtemp(settingsFolder))
        return false;
    // A private settings folder: the window is the default 800 x 600, windowed.
    setenv("XDG_CONFIG_HOME", settingsFolder, 1);
    if (!shellApp.InitInstance())
        return false;
    shellStarted = true;
    return true;
}

void stopShell() {
    if (!shellStarted)
        return;
    if (platform::mainWindow())
        platform::mainWindow()->sendMessage(platform::WM_CLOSE);
    while (platform::peekMessage(nullptr) && platform::pumpMessage(nullptr)) {
    }
    shellApp.ExitInstance();
    std::string cmd = std::string("rm -rf '") + settingsFolder + "'";
    if (std::system(cmd.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", settingsFolder);
}

// One iteration is one pass of DemoApp::Run with an empty queue: peek, then
// OnIdle (clock, controls, draw, overlay, present with the UI pass); queued
// messages are pumped as Run pumps them.
void BM_ShellLoop(benchmark::State &state) {
    if (!startShell()) {
        state.SkipWithError("the shell made no window");
        return;
    }

    if (bareWindow)
        SDL_HideWindow(bareWindow);
    platform::mainWindow()->show(platform::SW_SHOW);
    platform::makeCurrent(shellApp.deviceContext, shellApp.glContext);
    platform::setSwapInterval(0);
    long idleCount = 0;
    for (auto _ : state) {
        while (platform::peekMessage(nullptr))
            platform::pumpMessage(nullptr);
        shellApp.OnIdle(idleCount++);
    }
    glFinish();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
}

// The same shell loop once the window has no menu strip and no console (as
// in full screen), so the platform's UI pass is skipped: what is left is the
// shell's own cost. Runs last, since it takes them away for good.
void BM_ShellLoopWithoutUi(benchmark::State &state) {
    if (!startShell()) {
        state.SkipWithError("the shell made no window");
        return;
    }
    MainFrame *frame = static_cast<MainFrame *>(platform::mainWindow());
    frame->setMenu(nullptr);
    frame->consoleInput.destroy();
    frame->consoleOutput.destroy();
    BM_ShellLoop(state);
}

} // namespace

BENCHMARK(BM_BareSdlLoop)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_ShellLoop)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_ShellLoopWithoutUi)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime();
int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stopShell();
    return 0;
}

// Frame rate of the application shell (message loop, frame clock, overlay
// bookkeeping, buffer swap with the UI pass) beside a bare SDL loop that only
// clears and swaps, both 800 x 600 in the same process. Run on Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_shell_loop
// The "fps" counters give the two frame rates; the shell should keep at
// least 90 % of the bare loop's.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "app/demo_app.h"
#include "app/platform/gl_binding.h"
#include "app/platform/messages.h"

namespace {

// The shell with the scene's work reduced to what the bare loop does.
class ClearOnlyApp : public DemoApp {
public:
    bool DrawFrame() override {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return true;
    }
};

void BM_BareSdlLoop(benchmark::State &state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_Window *window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);
    glViewport(0, 0, 800, 600);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    SDL_Event event;
    for (auto _ : state) {
        while (SDL_PollEvent(&event)) {
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
    glFinish();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
}

// One iteration is one pass of DemoApp::Run with an empty queue: peek, then
// OnIdle (clock, controls, draw, overlay, present); queued messages are
// pumped as Run pumps them.
void BM_ShellLoop(benchmark::State &state) {
    static ClearOnlyApp app;
    if (!platform::startWindowSystem()) {
        state.SkipWithError("no display");
        return;
    }
    // A private settings folder: the first window is 800 x 600 and windowed.
    char dir[] = "/tmp/sf_bench_XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("XDG_CONFIG_HOME", dir, 1);
    if (!app.InitInstance()) {
        state.SkipWithError("the shell made no window");
        return;
    }
    platform::setSwapInterval(0);
    long idleCount = 0;
    for (auto _ : state) {
        while (platform::peekMessage(nullptr))
            platform::pumpMessage(nullptr);
        app.OnIdle(idleCount++);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
    if (platform::mainWindow())
        platform::mainWindow()->sendMessage(platform::WM_CLOSE);
    while (platform::peekMessage(nullptr) && platform::pumpMessage(nullptr)) {
    }
    app.ExitInstance();
    std::string cmd = std::string("rm -rf '") + dir + "'";
    if (std::system(cmd.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", dir);
}

} // namespace

BENCHMARK(BM_BareSdlLoop)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_ShellLoop)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime();
BENCHMARK_MAIN();

#include "app/demo_app.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/console_exec.h"
#include "app/cpu_clock.h"
#include "app/frame_rate.h"
#include "app/frame_run.h"
#include "platform/last_error.h"
#include "platform/messages.h"
#include "platform/settings_file.h"
#include "app/settings_problems.h"
#include "app/settings_store.h"
#include "app/working_directory.h"
#include "app/camera_path.h"
#include "render/renderer.h"
#include "render/text_overlay.h"
#include "app/parameter_panel.h"
#include "app/parameter_settings.h"
#include "ui/main_frame.h"

DemoApp::~DemoApp() {
    stopTellingSettingsProblems(*this);
    delete renderer;
    std::free(demoRecords);
}

void DemoApp::ReadStartupSettings() {
    settingsLostBefore = platform::settingsChangesLost();
    platform::SettingsKey key;
    key.removeStaleTemporaries();
    if (key.open()) {
        std::uint32_t value;
        for (int i = 0; i < keyBindingCount; i++) {
            if (key.queryDword(keyBindings[i].setting, &value))
                (this->*keyBindings[i].member).store(static_cast<std::int32_t>(value));
        }
        for (const ProgramKeyBinding &binding : ProgramKeyBindings())
            if (key.queryDword(binding.setting, &value))
                binding.key->store(static_cast<std::int32_t>(value));
        key.close();
    }
    readParameterSettings(*this);
    panelWasOpen = panel.open;
}

void DemoApp::SaveKeyBindings() {
    platform::SettingsKey key;
    if (!key.create())
        return;
    key.beginBatch(); // saved as one at close
    for (int i = 0; i < keyBindingCount; i++)
        key.setDword(keyBindings[i].setting,
                     static_cast<std::uint32_t>((this->*keyBindings[i].member).load()));
    for (const ProgramKeyBinding &binding : ProgramKeyBindings())
        key.setDword(binding.setting, static_cast<std::uint32_t>(binding.key->load()));
    key.close();
}

bool DemoApp::InitInstance() {
    enterExecutableFolder();
    IdentifyCpu();
    cpuFrequency = MeasureCpuFrequency();

    // The members start at their defaults (their initialisers in the class);
    // the settings replace what they hold.
    tellSettingsProblemsOf(*this);
    ReadStartupSettings();

    InitApp();
    createMode = createModeForRun(runOptions, createMode);
    if (!CreateMainFrame())
        return false;
    ResetCamera();
    // At a fixed step the first frame shows the start time itself.
    sceneClock.fixedStep = runOptions.fixedFps > 0 ? 1.0 / runOptions.fixedFps : 0.0;
    sceneClock.posesPerSecond = runOptions.pathRate;
    sceneSeconds = runOptions.startTime - sceneClock.fixedStep;
    time = static_cast<float>(runOptions.startTime);
    // The answers on stdout, where a script reads them.
    // Answers go to stdout, unless the results themselves go there.
    const bool resultsOnStdout =
        runOptions.benchmarkJsonPath == "-" || runOptions.benchmarkCsvPath == "-";
    if (!runExecLines(*this, runOptions.execLines, resultsOnStdout ? stderr : stdout)) {
        // Closed before any frame is drawn: the loop takes the close first,
        // and the run did not stop short, it never began.
        exitCode = 2;
        frameRun.ending = true;
        if (platform::mainWindow())
            platform::mainWindow()->postMessage(platform::WM_CLOSE);
        return true;
    }
    currentCycles = ReadCycleCounter();
    startRunPlayback(*this);
    startFrameRun(*this);
    return true;
}

bool DemoApp::CreateMainFrame() {
    MainFrame *frame = new MainFrame(this, createMode);
    if (!frame->isLive()) {
        delete frame;
        createMode = CREATE_NONE;
        return false;
    }
    platform::setMainWindow(frame);
    return true;
}

int DemoApp::Run() {
    bool idle = true;
    long idleCount = 0;
    bool quit = false;
    platform::Message message;
    for (;;) {
        if (idle) {
            // A window nobody can see is not drawn: the pump below waits
            // for the message that comes when it can be seen again.
            while (!platform::peekMessage(nullptr) && FramesWanted()) {
                if (!OnIdle(idleCount++)) {
                    idle = false;
                    break;
                }
            }
        }
        do {
            if (!platform::pumpMessage(&message)) {
                quit = true;
                break;
            }
            if (platform::isIdleMessage(message)) {
                idle = true;
                idleCount = 0;
            }
        } while (platform::peekMessage(nullptr));

        if (createMode != CREATE_NONE) {
            // A re-creation: the old window is gone (or goes now) and the new
            // one is built in this same pass, so the loop never ends.
            quit = false;
            delete platform::mainWindow();
            platform::setMainWindow(nullptr);
            if (!CreateMainFrame())
                return ExitInstance();
        } else if (quit) {
            return ExitInstance();
        }
    }
}

bool DemoApp::FramesWanted() const {
    // Benchmark mode counts every frame, capture keeps each and a run of so
    // many frames ends after them: seen or not.
    const RunOptions &run = runOptions;
    if (run.benchmark || !run.captureFolder.empty() || !run.videoPath.empty() || run.frames > 0)
        return true;
    const platform::FrameWindow *window = platform::mainWindow();
    return !window || window->canBeSeen();
}

bool DemoApp::OnIdle(long) {
    previousCycles = currentCycles;
    currentCycles = ReadCycleCounter();
    const FrameStep step =
        advanceSceneClock(sceneClock, cyclesToSeconds(previousCycles, currentCycles, cpuFrequency));
    frameTime = step.real;
    motionStep = step.motion;
    sceneStep = step.scene;
    playbackPoses = step.poses;
    realTime += step.real;
    sceneSeconds += static_cast<double>(step.scene);
    time = static_cast<float>(sceneSeconds);

    ProcessControls();
    if (recording)
        WriteDemoRecord();
    takeParameterPanelEdits(*this);
    PreDrawFrame();
    fillParameterPanel(*this);
    const bool drawn = DrawShownFrame();
    captureFrame(*this, false);
    DrawOverlay();
    captureFrame(*this, true);
    SavePendingScreenshots();
    DrawScreenshotNote();
    Present();
    afterFrameRun(*this);
    afterShownFrame(*this);
    if (!drawn && platform::mainWindow())
        platform::mainWindow()->postMessage(platform::WM_CLOSE);
    return true;
}

void DemoApp::DrawOverlay() {
    if (fontTexture == -1 || !renderer)
        return;
    if (showFps) {
        applyTextState(*renderer, fontTexture);
        addFpsSample(1.0f / frameTime);
        // On the stack: the counter is drawn every frame and needs no heap.
        char text[16];
        std::snprintf(text, sizeof text, "%d",
                      roundFrameRate(selectFrameRate(fpsHistory, FPS_HISTORY_SIZE)));
        DrawText(text, 0.02f, 0.02f, 0.035f, 0.05f);
    }
    if (showDebugInfo) {
        applyTextState(*renderer, fontTexture);
        if (debugText.length > 0) {
            String text("Debug:\n");
            text.append(debugText);
            DrawText(text.str, 0.02f, 0.3f, 0.025f, 0.04f);
        }
        String errors;
        CollectErrorText(errors);
        if (errors.length > 0) {
            String text("Errors:\n");
            text.append(errors);
            DrawText(text.str, 0.02f, 0.6f, 0.025f, 0.04f);
        }
    }
}

void DemoApp::CollectErrorText(String &errors) {
    GetGLErrors(errors);
    if (platform::lastError() != platform::ERROR_NONE) {
        const std::string text = platform::lastErrorText();
        if (!text.empty()) {
            if (errors.length > 0)
                errors.append(",");
            errors.append(text.c_str());
        }
        platform::clearLastError();
    }
    // Lasting problems stay in view on lines of their own.
    const std::string lasting = platform::lastingErrorText();
    if (!lasting.empty()) {
        if (errors.length > 0)
            errors.append(",\n");
        errors.append(lasting.c_str());
    }
}

int DemoApp::ExitInstance() {
    endFrameRun(*this);
    const int status = endBenchmark(*this);
    if (recording)
        CloseDemoRecording();
    releaseDemo(*this);
    stopDemoPlayback(*this);
    ExitApp();
    SaveKeyBindings();
    // A failure of the run (missing extensions) wins over the benchmark's
    // status; a change of the settings that was lost fails a run that did
    // all else.
    if (exitCode != 0) return exitCode;
    return status != 0 ? status : platform::settingsChangesLost() != settingsLostBefore ? 1 : 0;
}

void DemoApp::GetPixelFormatRequest(PixelFormatRequest &request) {
    request = PixelFormatRequest{8, 8, 8, 8, 16, 0};
}

void DemoApp::SelectFullscreenMode(std::int32_t &, std::int32_t &, std::int32_t &,
                                   std::int32_t &) {}

bool DemoApp::InitApp() { return true; }
bool DemoApp::ExitApp() { return true; }
void DemoApp::PrepareLoad() {}
bool DemoApp::Load() { return true; }
void DemoApp::Unload() {}
void DemoApp::PreDrawFrame() {}

bool DemoApp::DrawFrame() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

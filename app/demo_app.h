#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "foundation/string.h"
#include "foundation/vector_math.h"
#include "app/benchmark_run.h"
#include "app/camera_path.h"
#include "app/console_command.h"
#include "app/demo_playback.h"
#include "app/frame_run.h"
#include "app/frame_time_history.h"
#include "app/key_bindings.h"
#include "app/parameter.h"
#include "app/run_options.h"
#include "app/scene_clock.h"
#include "platform/row_panel.h"
#include "render/gl_types.h"

class Renderer;
namespace platform {
class FrameWindow;
}

// What the message loop must build once the main window is gone.
enum CreateMode : std::int32_t {
    CREATE_NONE = 0,          // nothing pending
    CREATE_FROM_SETTINGS = 1, // full screen or windowed as the FullScreen setting says
    CREATE_FULLSCREEN = 2,
    CREATE_WINDOWED = 3,
};

// Bit counts of the framebuffer the scene wants.
struct PixelFormatRequest {
    std::int32_t red, green, blue, alpha, depth, stencil;
};

// The application object: start-up, the message and frame loop, window
// re-creation and shutdown. A demo derives from it and overrides the hooks;
// every hook has a working default. Members are plain and public: the window,
// the menu, the controls dialog and the console read and write them.
class DemoApp {
public:
    String debugText;
    std::int32_t createMode = CREATE_FROM_SETTINGS;
    Renderer *renderer = nullptr; // owned; lives as long as one OpenGL context
    std::int32_t fontTexture = -1;
    // What Run returns: a scene that ends the program for a failure sets 1.
    int exitCode = 0;
    // Saves of the settings that lost changes in this process before this
    // app read its settings; one lost since fails the run.
    unsigned settingsLostBefore = 0;

    Vector3 position{0.0f, 0.0f, 0.0f};
    float pitch = 0.0f, yaw = 0.0f, roll = 0.0f;
    Matrix4 projectionMatrix{};
    Matrix4 viewMatrix{};

    std::uint64_t cpuFrequency = 1;
    std::uint64_t previousCycles = 0;
    std::uint64_t currentCycles = 0;
    // The frame's times (see SceneClock): frameTime is what the previous
    // frame took, for the fps counter; free flight moves by motionStep; the
    // scene (light, playback, demo.log) by sceneStep. time is the scene's
    // time, realTime the seconds since start-up.
    SceneClock sceneClock;
    float frameTime = 0.0f;
    float motionStep = 0.0f;
    float sceneStep = 0.0f;
    double playbackPoses = 1.0; // the poses playback moves this frame
    float time = 0.0f;
    double sceneSeconds = 0.0; // time, summed in double
    float realTime = 0.0f;
    float speed = 1024.0f;

    std::uint8_t keys[256] = {};
    bool showFps = true;
    bool showDebugInfo = false;
    bool recording = false;
    bool playing = false;
    std::FILE *demoFile = nullptr;          // recording file, or the frame-time log while playing
    RecordedPose recordedPose{};            // what the recording in demoFile wrote last
    std::int64_t recordedPoses = 0;         // poses the recording wrote so far
    float recordingStartTime = 0.0f;        // realTime when it began
    CameraPathRecord *demoRecords = nullptr; // owned, from malloc
    std::string demoLoadProblem;             // why the last LoadDemo failed
    std::int32_t demoRecordCount = 0;
    std::string playbackPath; // the full path of the path playing, for the run's record
    std::int32_t playbackIndex = 0;
    double playbackCredit = 0.0; // poses due but not yet taken
    bool playbackHeld = false;    // the last step kept its pose (paused)
    bool playbackWrapped = false; // the last step showed the path's last pose
    String screenshotNote;          // what became of the last screenshot, shown for a while
    float screenshotNoteUntil = 0.0f; // in realTime's seconds

    // The configurable keys (virtual-key codes), one member for each row of
    // app/key_bindings.h, starting at the row's default. The controls dialog
    // writes them from its own thread, so each is read whole, afresh, every use.
#define SHADOWFOG_BINDING_MEMBER(member, setting, key, ...) std::atomic<std::int32_t> member{key};
    SHADOWFOG_KEY_BINDINGS(SHADOWFOG_BINDING_MEMBER)
#undef SHADOWFOG_BINDING_MEMBER

    // What the command line asked of this run, the benchmark it may run,
    // and the frame times of camera-path playback.
    RunOptions runOptions;
    BenchmarkRun benchmark;
    PlaybackTimes playbackTimes;
    // A frame-exact run's count, capture, video and progress.
    FrameRun frameRun;
    // The live frame-time graph: shown or not, and what it shows.
    bool showFrameTimeGraph = false;
    // The projection follows the client area's shape (the KeepAspectRatio
    // preference); off, the scene keeps its fixed 4:3 ratio.
    bool keepAspectRatio = true;
    FrameTimeHistory frameTimes;
    // The panel of the parameters' rows the UI pass draws (its open state is
    // the panel's), with what the framework keeps between frames
    // (app/parameter_panel.h).
    platform::RowPanel panel;
    bool panelWasOpen = false;
    bool panelUnsaved = false;
    bool panelBuilt = false;
    std::vector<const Parameter *> panelRows; // the row of each of the panel's
    std::vector<const char *> panelChoiceLabels;

    HDC deviceContext = nullptr;
    HGLRC glContext = nullptr;
    std::int32_t pixelFormat = 0;

    DemoApp() = default;
    virtual ~DemoApp();
    DemoApp(const DemoApp &) = delete;
    DemoApp &operator=(const DemoApp &) = delete;

    // The loop's own operations, called in this order by main().
    virtual bool InitInstance();
    virtual int Run();
    virtual bool OnIdle(long idleCount);
    virtual int ExitInstance();

    // Hooks, in slot order.
    virtual void GetPixelFormatRequest(PixelFormatRequest &request);
    virtual void ResetCamera();
    virtual void OnKey(std::int32_t key, bool pressed);
    virtual void RotateCamera(float dPitch, float dYaw, float dRoll);
    virtual void GetGLErrors(String &errors);
    virtual void ProcessControls();
    virtual void SetCameraPosition(const Vector3 &v);
    virtual bool OpenDemoRecording(const char *fileName);
    virtual void WriteDemoRecord();
    virtual void CloseDemoRecording();
    virtual bool LoadDemo(const char *fileName);
    virtual void OnResize(std::int32_t width, std::int32_t height);
    // The application's own console commands, listed after the framework's
    // in the help, --help and Tab completion (app/console_command.h).
    virtual std::vector<ConsoleCommand> ConsoleCommands() const;
    // The program's own configurable keys, beyond the framework's.
    virtual std::vector<ProgramKeyBinding> ProgramKeyBindings();
    // The application's parameters, one row each (app/parameter.h): the
    // panel, their console commands, settings, Reset and --help come from
    // them. Asked once (parameterTable()); the rows may point into this.
    virtual ParameterTable Parameters();
    // The console's set or rm changed the stored value `name`; by default a
    // parameter's stored value is read again.
    virtual void SettingChanged(const char *name);
    // The panel of the parameters' rows (View menu, its key): shown or not.
    virtual void ToggleScenePanel();
    virtual bool ScenePanelOpen() const;
    // Columns at the right edge of a client area clientWidth across that the
    // scene's open panel takes, top to bottom: the frame is drawn beside them.
    virtual int ScenePanelWidth(int clientWidth) const;
    // The frame is drawn into the client area's left width x height pixels
    // from now on: the viewport, and the projection with it.
    virtual void SetSceneArea(std::int32_t width, std::int32_t height);
    // The scene's values that change its picture, added to the record of an
    // unattended run (app/run_record.h) as one JSON object's fields.
    virtual void DescribeTechnique(nlohmann::ordered_json &values) const;
    virtual void SelectFullscreenMode(std::int32_t &width, std::int32_t &height,
                                      std::int32_t &bitsPerPixel, std::int32_t &refreshRate);
    virtual bool InitGraphics(platform::FrameWindow *window, std::int32_t fsaaLevel,
                              bool fullscreen, std::int32_t refreshRate);
    virtual bool InitApp();
    virtual bool ExitApp();
    // What Load needs that wants no window or context (reading files,
    // making pixels), begun once the window system runs, so that it overlaps
    // the OpenGL driver's load; main() calls it once.
    virtual void PrepareLoad();
    virtual bool Load();
    virtual void Unload();
    virtual void PreDrawFrame();
    virtual bool DrawFrame();
    virtual void Present();
    virtual bool ExitGraphics(platform::FrameWindow *window);
    virtual void TakeScreenshot();
    virtual void DrawText(const char *text, float x, float y, float charWidth, float charHeight);

    // Settings moments of the application object: the key bindings, read at
    // start-up and saved at shutdown.
    void ReadStartupSettings();
    void SaveKeyBindings();

    // The rows of Parameters(), asked the first time.
    const ParameterTable &parameterTable() const;

    // The pending errors as one text: OpenGL's, then the platform's, then
    // the lasting problems (missing data files) one a line.
    void CollectErrorText(String &errors);

private:
    mutable ParameterTable parameters;
    mutable bool parametersAsked = false;

    // Builds a MainFrame for createMode and makes it the main window; false
    // (and nothing pending) when no window could be made.
    bool CreateMainFrame();
    // False while the main window cannot be seen (minimised, covered) and
    // no unattended run needs the frames.
    bool FramesWanted() const;
    void DrawOverlay();
    // Saves the screenshots asked for since the last frame from the frame
    // just drawn, before the UI pass covers it.
    void SavePendingScreenshots();
    // DrawFrame, beside an open panel unless the frame is read back: a
    // picture that is saved is always the whole one.
    bool DrawShownFrame();
    // The share of the client area's width left of an open panel (1 when closed).
    float SceneWidthShare() const;
    // Draws screenshotNote over the frame while it is due: after the
    // pictures are taken, so none of them holds it.
    void DrawScreenshotNote();
};

// The text of one OpenGL error code.
void appendGLErrorName(String &out, std::uint32_t code);

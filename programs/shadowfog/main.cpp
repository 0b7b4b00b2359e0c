#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/standard_streams.h"
#include "platform/clock.h"
#include "platform/display_modes.h"
#include "platform/gl_binding.h"
#include "platform/memory_limit.h"
#include "platform/message_box.h"
#include "platform/signals.h"
#include "platform/startup_checks.h"
#include "programs/common/option_parts.h"
#include "programs/shadowfog/command_line.h"
#include "programs/shadowfog/identity.h"
#include "scene/shadowfog_scene.h"
#include "ui/main_frame.h"

// The one application object.
static ShadowfogScene theApp;

namespace {

// The display and an OpenGL context, or a sentence saying which is missing.
bool windowSystemReady() {
    if (!platform::startWindowSystem()) {
        std::fprintf(stderr, "shadowfog: %s\n", platform::windowSystemFailure().c_str());
        return false;
    }
    // Load's files are read and made while the OpenGL driver loads (SDL's
    // own start is over: a worker beside it only slows it down).
    theApp.PrepareLoad();
    std::string reason;
    platform::setMaking("an OpenGL context");
    if (!platform::openGLContextWorks(reason)) {
        // The driver's libraries say no more than that they failed to load.
        // Under a limit that is what it was: the driver ran out of memory.
        if (const std::uint64_t limit = platform::addressSpaceLimit())
            reason += "; Cannot allocate memory under the address-space limit of " +
                      std::to_string(limit >> 20) + " MB (ulimit -v), most likely";
        std::fprintf(stderr, "shadowfog: cannot create an OpenGL context: %s\n", reason.c_str());
        return false;
    }
    return true;
}

// Full screen at --size takes the display's closest mode, which may be of
// another size: say which one the run got.
void reportFullScreenMode(const RunOptions &run) {
    const MainFrame *frame = dynamic_cast<const MainFrame *>(platform::mainWindow());
    if (!frame || !frame->fullscreen || run.width <= 0) return;
    const int width = frame->windowRect.width(), height = frame->windowRect.height();
    if (width == run.width && height == run.height) return;
    if (platform::displayKeepsDesktopMode()) {
        std::fprintf(stderr,
                     "shadowfog: full screen over the whole display, %d x %d: the display does "
                     "not switch to the %d x %d asked for\n",
                     width, height, static_cast<int>(run.width), static_cast<int>(run.height));
        return;
    }
    std::fprintf(stderr,
                 "shadowfog: full screen in the display mode %d x %d, the closest the display "
                 "has to the %d x %d asked for\n",
                 width, height, static_cast<int>(run.width), static_cast<int>(run.height));
}

} // namespace

int main(int argc, char **argv) {
    // Before any thread: the driver's start as many.
    platform::fitToAddressSpaceLimit();
    // First of all: a closed stdout or stderr would otherwise become the X
    // connection, and what the program prints would go into it.
    reopenClosedStandardStreams();
    // Before anything names the program: its folders, messages and windows.
    setProgramIdentity(shadowfogIdentity());
    theApp.runOptions.startCounter = platform::performanceCounter();
    const int status = parseCommandLine(argc, argv, theApp, theApp.runOptions);
    if (status >= 0)
        return status;
    if (!useRunSettings(theApp.runOptions))
        return EXIT_STATUS_USAGE;
    if (!openRunFiles(theApp.runOptions))
        return EXIT_STATUS_FILE;
    if (!makeRunFolders(theApp.runOptions))
        return EXIT_STATUS_USAGE;
    platform::showMessageBoxes(!theApp.runOptions.unattended());
    platform::setUpSignals();
    if (!windowSystemReady())
        return 1;
    platform::setMaking("the main window, its OpenGL context and the scene");
    if (!theApp.InitInstance()) {
        // A reason already told (a missing extension) keeps its status.
        if (theApp.exitCode == 0) std::fprintf(stderr, "shadowfog: could not create the window\n");
        return theApp.exitCode != 0 ? theApp.exitCode : 1;
    }
    reportFullScreenMode(theApp.runOptions);
    platform::setMaking("the frames");
    return theApp.Run();
}

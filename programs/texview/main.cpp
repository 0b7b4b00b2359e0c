/*
 * Starts the texture viewer: names the program, reads the command line, prepares the run, checks
 * the display and OpenGL, then opens the window and runs it. A step that fails ends the program
 * with its own status. The single application object carries the run options from the parser to
 * the later steps, so the order in main matters.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/regular_file.h"
#include "foundation/standard_streams.h"
#include "app/version.h"
#include "platform/clock.h"
#include "platform/gl_binding.h"
#include "platform/memory_limit.h"
#include "platform/message_box.h"
#include "platform/settings_file.h"
#include "platform/signals.h"
#include "platform/startup_checks.h"
#include "app/frame_capture.h"
#include "app/program_identity.h"
#include "programs/common/option_parts.h"
#include "programs/texview/command_line.h"
#include "programs/texview/texview_app.h"

// The one application object.
static TextureViewer theApp;

namespace {

// Its own names, settings and window beside shadowfog's; the data (the
// overlay font, the icon) is the demo's, installed with it.
ProgramIdentity texviewIdentity() {
    ProgramIdentity id;
    id.command = "texview";
    id.title = "texview";
    id.displayName = "texview";
    id.appId = TEXVIEW_APP_ID;
    id.version = SHADOWFOG_VERSION;
    id.dataFolder = "shadowfog";
    id.iconName = "shadowfog";
    id.panelName = "Texture panel";
    id.aboutText = "A texture viewer on the Shadowfog framework: DDS with its mip levels\n"
                   "and cube faces, DXT1/3/5, BC4/5, TGA, BMP, PCX, PNG and JPEG, each\n"
                   "channel on a checkerboard.";
    return id;
}

bool windowSystemReady() {
    if (!platform::startWindowSystem()) {
        std::fprintf(stderr, "texview: %s\n", platform::windowSystemFailure().c_str());
        return false;
    }
    std::string reason;
    // Asked only after the window system has started; reason is filled in for the message when no
    // context can be made.
    if (!platform::openGLContextWorks(reason)) {
        std::fprintf(stderr, "texview: cannot create an OpenGL context: %s\n", reason.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    // Before any thread: the driver's start as many.
    platform::fitToAddressSpaceLimit();
    reopenClosedStandardStreams();
    setProgramIdentity(texviewIdentity());
    // Taken before the parse, so that times counted from it include the reading of the command
    // line.
    theApp.runOptions.startCounter = platform::performanceCounter();
    const int status = parseCommandLine(argc, argv, theApp);
    if (status >= 0) return status;
    if (!useRunSettings(theApp.runOptions)) return 2;
    const RunOptions &run = theApp.runOptions;
    // The folder is made only after the options and settings were accepted, so a refused run does
    // not leave a new one behind.
    if (!run.captureFolder.empty() && !makeCaptureFolder(run.captureFolder, run.overwrite)) return 2;
    platform::showMessageBoxes(!run.unattended());
    platform::setUpSignals();
    if (!windowSystemReady()) return 1;
    if (!theApp.InitInstance()) {
        // A nonzero exitCode means the reason was already told, so nothing is added. With 0 the
        // status becomes 1, as a failed start must not look like success.
        if (theApp.exitCode == 0) std::fprintf(stderr, "texview: could not create the window\n");
        return theApp.exitCode != 0 ? theApp.exitCode : 1;
    }
    return theApp.Run();
}

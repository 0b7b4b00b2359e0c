#include <cstdio>
#include <string>
#include <vector>

#include "foundation/standard_streams.h"
#include "app/version.h"
#include "platform/clock.h"
#include "platform/gl_binding.h"
#include "platform/message_box.h"
#include "platform/settings_file.h"
#include "platform/signals.h"
#include "platform/startup_checks.h"
#include "app/frame_capture.h"
#include "programs/texview/command_line.h"
#include "programs/texview/texview_app.h"

// The one application object.
static TextureViewer theApp;

namespace {

// --settings, or an unattended run's built-in defaults: kept in memory,
// never written.
bool useRunSettings(const RunOptions &options) {
    std::vector<platform::SettingsValue> values;
    int error = 0;
    if (!options.settingsPath.empty() && !platform::readSettingsFile(options.settingsPath, values, &error)) {
        std::fprintf(stderr, "texview: --settings: cannot read %s\n", options.settingsPath.c_str());
        return false;
    }
    if (options.settingsInMemory()) platform::keepSettingsInMemory(std::move(values));
    return true;
}

bool windowSystemReady() {
    if (!platform::startWindowSystem()) {
        std::fprintf(stderr, "texview: %s\n", platform::windowSystemFailure().c_str());
        return false;
    }
    std::string reason;
    if (!platform::openGLContextWorks(reason)) {
        std::fprintf(stderr, "texview: cannot create an OpenGL context: %s\n", reason.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    reopenClosedStandardStreams();
    theApp.runOptions.startCounter = platform::performanceCounter();
    const int status = parseCommandLine(argc, argv, theApp);
    if (status >= 0) return status;
    if (!useRunSettings(theApp.runOptions)) return 2;
    const RunOptions &run = theApp.runOptions;
    if (!run.captureFolder.empty() && !makeCaptureFolder(run.captureFolder, run.overwrite)) return 2;
    platform::showMessageBoxes(!run.unattended());
    platform::setUpSignals();
    platform::setApplicationId(SHADOWFOG_APP_ID);
    if (!windowSystemReady()) return 1;
    if (!theApp.InitInstance()) {
        if (theApp.exitCode == 0) std::fprintf(stderr, "texview: could not create the window\n");
        return theApp.exitCode != 0 ? theApp.exitCode : 1;
    }
    return theApp.Run();
}

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/gl_binding.h"
#include "platform/signals.h"
#include "platform/startup_checks.h"
#include "programs/shadowfog/command_line.h"
#include "scene/shadowfog_scene.h"

// The one application object.
static ShadowfogScene theApp;

namespace {

// The display and an OpenGL context, or a sentence saying which is missing.
bool windowSystemReady() {
    if (!platform::startWindowSystem()) {
        std::fprintf(stderr, "shadowfog: %s\n", platform::windowSystemFailure().c_str());
        return false;
    }
    std::string reason;
    if (!platform::openGLContextWorks(reason)) {
        std::fprintf(stderr, "shadowfog: cannot create an OpenGL context: %s\n", reason.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    theApp.runOptions.startCounter = platform::performanceCounter();
    const int status = parseCommandLine(argc, argv, theApp, theApp.runOptions);
    if (status >= 0)
        return status;
    if (!openRunFiles(theApp.runOptions))
        return EXIT_STATUS_FILE;
    if (!makeRunFolders(theApp.runOptions))
        return EXIT_STATUS_USAGE;
    platform::setUpSignals();
    if (!windowSystemReady())
        return 1;
    if (!theApp.InitInstance()) {
        std::fprintf(stderr, "shadowfog: could not create the window\n");
        return 1;
    }
    return theApp.Run();
}

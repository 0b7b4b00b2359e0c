#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/gl_binding.h"
#include "programs/shadowfog/command_line.h"
#include "scene/shadowfog_scene.h"

// The one application object.
static ShadowfogScene theApp;

int main(int argc, char **argv) {
    theApp.runOptions.startCounter = platform::performanceCounter();
    const int status = parseCommandLine(argc, argv, theApp, theApp.runOptions);
    if (status >= 0)
        return status;
    if (!openRunFiles(theApp.runOptions))
        return EXIT_STATUS_FILE;
    if (!platform::startWindowSystem()) {
        std::fprintf(stderr, "shadowfog: cannot open the X display (is DISPLAY set?)\n");
        return 1;
    }
    if (!theApp.InitInstance()) {
        std::fprintf(stderr, "shadowfog: could not create the window\n");
        return 1;
    }
    return theApp.Run();
}

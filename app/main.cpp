#include <cstdio>
#include <cstdlib>

#include "app/platform/gl_binding.h"
#include "scene/shadowfog_scene.h"

// The one application object.
static ShadowfogScene theApp;

int main() {
    // The demo needs a real X display: without this the window system would
    // quietly fall back to drawing off screen where nobody sees it. A choice
    // the user made for the window system is kept.
    setenv("SDL_VIDEODRIVER", "x11", 0);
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

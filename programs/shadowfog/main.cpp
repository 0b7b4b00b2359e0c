#include <cstdio>
#include <cstdlib>

#include "platform/gl_binding.h"
#include "scene/shadowfog_scene.h"

// The one application object.
static ShadowfogScene theApp;

int main() {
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

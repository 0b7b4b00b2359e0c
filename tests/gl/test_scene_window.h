#pragma once

// The scene in a window of its own, set up the way the program sets it up:
// the application's graphics start-up (pixel format, context, extensions,
// context state, renderer), the scene's Load, the start pose and time 0.
// Shared by the scene's OpenGL tests and its benchmark.

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/frame_window.h"
#include "platform/gl_binding.h"
#include "render/gl_extensions.h"
#include "render/renderer.h"
#include "scene/shadowfog_scene.h"
#include "tests/x_display.h"

class SceneWindow {
public:
    platform::FrameWindow window;
    ShadowfogScene scene;
    bool graphics = false;
    bool loaded = false;
    int width = 0, height = 0;

    // Data files resolve against bin/ as in the program: bin/../Textures.
    static bool enterProgramFolder(const char *binaryDir) {
        return chdir((std::string(binaryDir) + "/bin").c_str()) == 0;
    }

    bool open(int w, int h) {
        width = w;
        height = h;
        if (!xDisplayProblem().empty())
            return false;
        if (!window.create("Render", platform::WS_POPUP | platform::WS_VISIBLE,
                           platform::Rect{0, 0, w, h}))
            return false;
        graphics = scene.InitGraphics(&window, 0, false, 0) && scene.renderer;
        if (!graphics)
            return false;
        loaded = scene.Load();
        scene.ResetCamera();
        scene.time = 0.0f;
        scene.OnResize(w, h);
        return loaded;
    }

    ~SceneWindow() {
        if (loaded)
            scene.Unload();
        if (graphics)
            scene.ExitGraphics(&window);
        if (window.isLive())
            window.destroy();
    }

    // RGBA of the back buffer, bottom row first.
    std::vector<unsigned char> readPixels() const {
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

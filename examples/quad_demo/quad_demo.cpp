// The smallest program on the framework: one textured quad, drawn through
// the renderer's own textures and state, and one parameter row, whose
// console command is its own.
// Everything else (window, full screen, menus, settings, console, screenshots,
// key bindings) is the framework's.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/demo_app.h"
#include "app/parameter.h"
#include "app/program_identity.h"
#include "foundation/string.h"
#include "foundation/tokenizer.h"
#include "image/image.h"
#include "platform/gl_binding.h"
#include "platform/message_box.h"
#include "platform/signals.h"
#include "render/renderer.h"

class QuadDemo : public DemoApp {
public:
    std::int32_t texture = -1;
    float brightness = 1.0f;

    // A 2 x 2 checkerboard, handed to the renderer, which owns it from then on.
    bool Load() override {
        Image *image = new Image;
        if (!image->create(2, 2, FORMAT_RGB8, false)) return false;
        image->nMipMaps = 1;
        unsigned char *p = image->getPixels(0);
        const unsigned char texels[12] = {255, 160, 40, 40, 40, 40, 40, 40, 40, 255, 160, 40};
        for (int i = 0; i < 12; i++) p[i] = texels[i];
        texture = renderer->addTexture(image, 0);
        return texture >= 0;
    }

    bool DrawFrame() override {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        renderer->selectedTextures[0] = texture;
        renderer->selectedColorModes[0] = 1; // modulate: the vertex colour dims it
        renderer->selectedAlphaModes[0] = 1;
        renderer->selectedBlendEnabled = false;
        renderer->apply();
        glColor3f(brightness, brightness, brightness);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0); glVertex2f(-0.8f, -0.8f);
        glTexCoord2f(1, 0); glVertex2f(0.8f, -0.8f);
        glTexCoord2f(1, 1); glVertex2f(0.8f, 0.8f);
        glTexCoord2f(0, 1); glVertex2f(-0.8f, 0.8f);
        glEnd();
        return true;
    }

    // Its one parameter: a slider in the panel, the console's "brightness
    // 0.25" (without a number it says the value), the setting Brightness.
    ParameterTable Parameters() override {
        Parameter b = numberRow("brightness", "Brightness", "Quad", "how bright the quad is",
                                &brightness, 0.0f, 1.0f, 1.0f)
                          .savedAs("Brightness")
                          .atConsole("brightness", "brightness %s");
        b.format = "%.2f";
        b.arguments = "[0 to 1]";
        b.answersWithoutWord = true;
        return {"Quad", "The quad:", {b}};
    }
};

static QuadDemo theApp;

int main(int argc, char **argv) {
    // Its own names: its settings, state and window are not shadowfog's.
    ProgramIdentity identity;
    identity.command = "quad_demo";
    identity.title = "Quad demo";
    identity.version = "1.0";
    setProgramIdentity(identity);
    // "quad_demo N [LINE...]": N frames (0: until closed), then console lines.
    theApp.runOptions.frames = argc > 1 ? std::atoll(argv[1]) : 0;
    for (int i = 2; i < argc; i++) theApp.runOptions.execLines.push_back(argv[i]);
    platform::showMessageBoxes(!theApp.runOptions.unattended());
    platform::setUpSignals();
    if (!theApp.InitInstance()) return 1;
    return theApp.Run();
}

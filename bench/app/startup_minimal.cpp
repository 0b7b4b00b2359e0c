// The yardstick of bench_startup: about the least a program can do to show
// a textured picture through SDL2 and OpenGL. It opens an 800 x 600 window
// with the program's buffers (double, 24-bit depth, 8-bit stencil), makes
// four 256 x 256 textures and draws one quad with all four, then swaps; the
// benchmark's shim ends it at that swap. Without the shim it ends itself
// after the first frame.
#include <SDL.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

namespace {

constexpr int SIZE = 256, UNITS = 4;

void makeTexture(GLuint name, int seed) {
    std::vector<unsigned char> pixels(SIZE * SIZE * 3);
    for (int i = 0; i < SIZE * SIZE; i++)
        for (int c = 0; c < 3; c++)
            pixels[i * 3 + c] = static_cast<unsigned char>((i % SIZE) * (c + 1) + (i / SIZE) * seed);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, SIZE, SIZE, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
}

} // namespace

int main(int, char **) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window *window = SDL_CreateWindow("startup", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 800, 600, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return 1;
    GLuint textures[UNITS];
    glGenTextures(UNITS, textures);
    for (int unit = 0; unit < UNITS; unit++) {
        glActiveTexture(GL_TEXTURE0 + unit);
        makeTexture(textures[unit], unit + 1);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    glViewport(0, 0, 800, 600);
    glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBegin(GL_QUADS);
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto &corner : corners) {
        for (int unit = 0; unit < UNITS; unit++)
            glMultiTexCoord2f(GL_TEXTURE0 + unit, corner[0], corner[1]);
        glVertex2f(corner[0] * 1.6f - 0.8f, corner[1] * 1.6f - 0.8f);
    }
    glEnd();
    SDL_GL_SwapWindow(window);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

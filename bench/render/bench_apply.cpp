// Cost of Renderer::apply on GLRenderer for the scene's pattern of draws.
// The OpenGL entry points are replaced by counting stubs, so the figures are
// the renderer's own work and the number of library calls it would make;
// no context is needed.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "render/gl_extensions.h"
#include "render/gl_renderer.h"

namespace {

long glCalls = 0;
long allocations = 0;

void APIENTRY countActiveTexture(GLenum) { ++glCalls; }
void APIENTRY countBlendEquation(GLenum) { ++glCalls; }

} // namespace

extern "C" {
void glEnable(GLenum) { ++glCalls; }
void glDisable(GLenum) { ++glCalls; }
void glBindTexture(GLenum, GLuint) { ++glCalls; }
void glTexEnvi(GLenum, GLenum, GLint) { ++glCalls; }
void glTexGeni(GLenum, GLenum, GLint) { ++glCalls; }
void glBlendFunc(GLenum, GLenum) { ++glCalls; }
void glGetIntegerv(GLenum, GLint *values) { *values = 8; } // llvmpipe's unit count
}

// Every allocation is counted: apply() must make none.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void *operator new(std::size_t size) {
    ++allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

struct Scene {
    GLRenderer renderer{nullptr, nullptr};
    int bump = 0, tiles = 1, light = 2, distance = 3, other = 4;

    Scene() {
        for (std::uint32_t i = 0; i < 5; ++i) {
            Texture t = {};
            t.id = 100 + i;
            t.type = i == 2 || i == 3 ? TEXTURE_3D : TEXTURE_2D;
            renderer.textures.add(t);
        }
    }

    // The lit-room pass: four units, combine modes, additive blending.
    void select(int unit1Texture) {
        renderer.setTextures(light, unit1Texture, tiles, distance);
        renderer.setColorModes(2, 1, 1, 7);
        renderer.setAlphaModes(6, 6, 6, 6);
        renderer.selectedBlendEnabled = true;
        renderer.selectedSrcBlend = GL_ONE;
        renderer.selectedDstBlend = GL_ONE;
        renderer.selectedBlendEquation = GL_FUNC_ADD;
    }
};

void setUpLoader() {
    GL_ARB_multitexture_supported = true;
    glActiveTextureARB = countActiveTexture;
    glBlendEquationEXT = countBlendEquation;
}

void report(benchmark::State &state, long calls, long allocs) {
    const double applies = static_cast<double>(state.iterations());
    state.counters["gl_calls_per_apply"] = static_cast<double>(calls) / applies;
    state.counters["allocs_per_apply"] = static_cast<double>(allocs) / applies;
}

// The same request every draw: nothing to tell the library.
void BM_ApplyUnchanged(benchmark::State &state) {
    setUpLoader();
    Scene scene;
    scene.select(scene.bump);
    scene.renderer.apply();
    glCalls = allocations = 0;
    for (auto _ : state) {
        scene.select(scene.bump);
        scene.renderer.apply();
    }
    report(state, glCalls, allocations);
}
BENCHMARK(BM_ApplyUnchanged);

// Four units, one of them changing its texture at every draw.
void BM_ApplyOneTextureChange(benchmark::State &state) {
    setUpLoader();
    Scene scene;
    scene.select(scene.bump);
    scene.renderer.apply();
    glCalls = allocations = 0;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        scene.select(flip ? scene.other : scene.bump);
        scene.renderer.apply();
    }
    report(state, glCalls, allocations);
}
BENCHMARK(BM_ApplyOneTextureChange);

// Nothing selected after nothing selected (the overlay's neighbours).
void BM_ApplyDefaults(benchmark::State &state) {
    setUpLoader();
    Scene scene;
    scene.renderer.apply();
    glCalls = allocations = 0;
    for (auto _ : state)
        scene.renderer.apply();
    report(state, glCalls, allocations);
}
BENCHMARK(BM_ApplyDefaults);

} // namespace

/*
 * Sets up the renderer for one rendering context and handles its context-wide operations: clearing
 * bindings, making the context current and setting the swap interval. The constructor reads the
 * extension flags and queries the driver, so both must be ready before it runs.
 */
#include "render/gl_renderer.h"

#include "platform/gl_binding.h"
#include "render/gl_extensions.h"
#include "render/render_target.h"

// A reported 0, which is what the constructor passes when its query wrote nothing, becomes 1, so
// loops over the units run at least once.
std::int32_t countTextureUnits(bool multitexture, std::int32_t reported) {
    if (!multitexture || reported < 1)
        return 1;
    return reported > MAX_TEXTURE_UNITS ? MAX_TEXTURE_UNITS : reported;
}

GLenum textureTarget(std::int32_t type) {
    switch (type) {
    case TEXTURE_2D: return GL_TEXTURE_2D;
    case TEXTURE_CUBEMAP: return GL_TEXTURE_CUBE_MAP_ARB;
    case TEXTURE_3D: return GL_TEXTURE_3D_EXT;
    default: return 0;
    }
}

GLRenderer::GLRenderer(HDC hdc, HGLRC hglrc) : hdc(hdc), hglrc(hglrc) {
    rgbOrder = true;
    GLint reported = 0;
    if (GL_ARB_multitexture_supported)
        glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &reported);
    nTextureUnits = countTextureUnits(GL_ARB_multitexture_supported, reported);
    reset();
}

GLRenderer::~GLRenderer() = default;

// Visits the units in ascending order through changeTextureUnit, so the last one is left active.
void GLRenderer::unbindTextures() {
    // The current-state record is left as it is.
    for (std::int32_t unit = 0; unit < nTextureUnits; ++unit) {
        changeTextureUnit(unit);
        glBindTexture(GL_TEXTURE_1D, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        if (GL_EXT_texture3D_supported)
            glBindTexture(GL_TEXTURE_3D_EXT, 0);
        if (GL_ARB_texture_cube_map_supported)
            glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, 0);
    }
}

bool GLRenderer::makeCurrent() {
    platform::makeCurrent(hdc, hglrc);
    leaveRenderTarget(); // drawing goes to the window again
    return true;
}

void GLRenderer::setSwapInterval(std::uint8_t interval) {
    if (WGL_EXT_swap_control_supported && wglSwapIntervalEXT)
        wglSwapIntervalEXT(interval);
}

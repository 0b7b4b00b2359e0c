#pragma once

#include <cstdint>

#include "render/gl_types.h"
#include "render/renderer.h"

// The Renderer on OpenGL 1.1 plus the extensions of the loader. One exists
// while its rendering context exists; every call needs that context current.
class GLRenderer : public Renderer {
public:
    HDC hdc;     // device context of the window
    HGLRC hglrc; // its rendering context

    // Needs the context current and the extensions loaded.
    GLRenderer(HDC hdc, HGLRC hglrc);
    ~GLRenderer() override;

    void createTexture(Texture &texture) override;
    void destroyTexture(Texture &texture) override;
    bool uploadTexture(Texture &texture) override;
    void unbindTextures() override;
    void createFragmentShader(FragmentShader &shader) override;
    void destroyFragmentShader(FragmentShader &shader) override;
    void uploadFragmentShader(FragmentShader &shader) override;
    void createVertexProgram(VertexProgram &program) override;
    void destroyVertexProgram(VertexProgram &program) override;
    void uploadVertexProgram(VertexProgram &program) override;
    bool makeCurrent() override;

    void changeTextureUnit(std::int32_t unit) override;
    void changeTexture(std::int32_t texture) override;
    void changeTextureCombine(std::int32_t colorMode, std::int32_t alphaMode) override;
    void changeTexGen(std::int32_t mode) override;
    void changeFragmentShader(std::int32_t shader) override;
    void changeVertexProgram(std::int32_t program) override;
    void changeBlending(std::int32_t src, std::int32_t dst, std::int32_t equation) override;

    void setSwapInterval(std::uint8_t interval) override;
    void setAnisotropic(std::int32_t texture, bool enable) override;
};

// Texture units a driver gives us: 1 without multitexturing, else what it
// reports, at least 1 and at most MAX_TEXTURE_UNITS.
std::int32_t countTextureUnits(bool multitexture, std::int32_t reported);

// Library target of a TextureType (GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP_ARB,
// GL_TEXTURE_3D_EXT); 0 for any other type.
GLenum textureTarget(std::int32_t type);

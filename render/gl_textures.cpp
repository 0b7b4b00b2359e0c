/*
 * Creates and destroys the driver objects behind texture entries, and sets anisotropic filtering.
 * An ordinary texture gets its name here and stays bound for the upload; a render target is
 * instead an object owned through images[0].
 */
#include <new>

#include "render/gl_extensions.h"
#include "render/gl_renderer.h"
#include "render/render_target.h"

void GLRenderer::createTexture(Texture &texture) {
    // images[0] becomes null when memory runs out; destroyTexture allows for that.
    if (texture.isRenderTarget) {
        // The target makes its texture name itself when it is created.
        texture.images[0] = new (std::nothrow) RenderTarget();
        return;
    }
    glGenTextures(1, &texture.id);
    glBindTexture(textureTarget(texture.type), texture.id);
}

void GLRenderer::destroyTexture(Texture &texture) {
    if (texture.isRenderTarget) {
        RenderTarget *target = texture.renderTarget();
        if (target) {
            target->destroy();
            delete target;
        }
        texture.images[0] = nullptr;
    }
    glDeleteTextures(1, &texture.id);
}

void GLRenderer::setAnisotropic(std::int32_t texture, bool enable) {
    if (!GL_EXT_texture_filter_anisotropic_supported) return;
    if (!isInTable(textures, texture)) return;
    const Texture &entry = textures[static_cast<std::uint32_t>(texture)];
    if (entry.id == 0 || entry.type != TEXTURE_2D) return;

    // glTexParameteri acts on the bound texture, so the entry is selected first and stays
    // selected.
    changeTexture(texture);
    GLint value = 1;
    if (enable) glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &value);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, value);
}

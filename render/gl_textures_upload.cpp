/*
 * Sends the stored image data of a texture to the driver. uploadTexture sets wrapping and filters,
 * then passes a volume to uploadVolume or each 2D image or cube face to uploadFace, and finally
 * repairs the binding that the state record expects. Everything acts on the texture bound to the
 * active unit, so the new texture must already be bound there, as createTexture leaves it.
 */
#include "image/image.h"
#include "render/gl_extensions.h"
#include "render/gl_renderer.h"
#include "render/texture_formats.h"

namespace {

GLint wrapMode(bool clamp) {
    return clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
}

// Only an image with several levels gets a mipmap filter, since one without the full chain would
// make the texture incomplete. nearest with mipmaps gives GL_NEAREST for magnification but still
// GL_LINEAR_MIPMAP_LINEAR for minification.
void setFilters(GLenum target, bool nearest, bool mipmapped) {
    GLint mag = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : mag);
}

bool compressionSupported() {
    return GL_ARB_texture_compression_supported && GL_EXT_texture_compression_s3tc_supported &&
           glCompressedTexImage2DARB != nullptr;
}

bool uploadVolume(const VolumeImage *volume) {
    TextureUploadFormat f;
    if (!volume || !getVolumeTextureFormat(volume->getComponents(), f)) return false;
    if (!GL_EXT_texture3D_supported || !glTexImage3DEXT) return false;
    // The first level without pixels ends the loop.
    for (int l = 0; const unsigned char *pixels = volume->getPixels(l); l++) {
        glTexImage3DEXT(GL_TEXTURE_3D_EXT, l, f.internalFormat, volume->getWidth(l),
                        volume->getHeight(l), volume->getDepth(l), 0, f.pixelFormat,
                        GL_UNSIGNED_BYTE, pixels);
    }
    return true;
}

// One 2D image or cube face, every stored level. Compressed data only goes to
// the compressed call when the driver takes it; otherwise it is decoded first.
bool uploadFace(Image *image, GLenum faceTarget, std::int32_t precision, bool tintLevels) {
    if (!image) return false;
    if (isCompressedFormat(image->getFormat()) && !compressionSupported() && !image->decompress())
        return false;
    if (tintLevels) image->colorMipMaps();

    // Looked up only now because decompress() may have changed the image's format.
    TextureUploadFormat f;
    if (!getTextureFormat(image->getFormat(), precision, f)) return false;
    for (int l = 0; const unsigned char *pixels = image->getPixels(l); l++) {
        if (f.compressed) {
            glCompressedTexImage2DARB(
                faceTarget, l, f.internalFormat, image->getWidth(l), image->getHeight(l), 0,
                static_cast<GLsizei>(image->getMipMappedSize(l, 1, 0)), pixels);
        } else {
            glTexImage2D(faceTarget, l, static_cast<GLint>(f.internalFormat), image->getWidth(l),
                         image->getHeight(l), 0, f.pixelFormat, f.pixelType, pixels);
        }
    }
    return true;
}

// createTexture bound the new name on the active unit without telling the
// state record. Give the unit back the texture the record says it holds, or a
// later selection of that texture would be skipped with the new one bound.
void restoreCurrentBinding(const Renderer &renderer, GLenum target) {
    std::int32_t current = renderer.currentTextures[renderer.activeTextureUnit];
    if (!isInTable(renderer.textures, current)) return;
    const Texture &entry = renderer.textures[static_cast<std::uint32_t>(current)];
    // Each target has its own binding, so creating a cube map leaves a current 2D texture bound
    // and there is nothing to restore. When the record says -1, nothing is needed either:
    // changeTexture binds whenever it leaves -1.
    if (entry.id != 0 && textureTarget(entry.type) == target) glBindTexture(target, entry.id);
}

} // namespace

bool GLRenderer::uploadTexture(Texture &texture) {
    GLenum target = textureTarget(texture.type);
    if (target == 0) return false;

    int faces = 1;
    if (texture.type == TEXTURE_CUBEMAP) {
        faces = 6;
        // All six faces are checked before any is sent, as a cube map lacking one is incomplete.
        for (int f = 0; f < faces; f++)
            if (!texture.images[f]) return false;
        glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        if (!texture.images[0]) return false;
        glTexParameteri(target, GL_TEXTURE_WRAP_S, wrapMode(texture.clampS));
        glTexParameteri(target, GL_TEXTURE_WRAP_T, wrapMode(texture.clampT));
        if (texture.type == TEXTURE_3D)
            glTexParameteri(target, GL_TEXTURE_WRAP_R_EXT, wrapMode(texture.clampR));
    }
    // Image rows are tightly packed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    bool uploaded = true;
    if (texture.type == TEXTURE_3D) {
        const VolumeImage *volume = texture.volume();
        setFilters(target, texture.nearest, volume->getMipMapCount() > 1);
        uploaded = uploadVolume(volume);
    } else {
        setFilters(target, texture.nearest, texture.image(0)->getMipMapCount() > 1);
        // The first face that fails stops the loop; the binding is still restored afterwards.
        for (int f = 0; f < faces && uploaded; f++) {
            // The six face targets are consecutive, in the order +X, -X, +Y, -Y, +Z, -Z, so
            // images[3] goes to the negative Y face.
            GLenum faceTarget =
                faces == 1 ? target : GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + static_cast<GLenum>(f);
            uploaded = uploadFace(texture.image(f), faceTarget, texture.precision, colorMipMaps);
        }
    }
    restoreCurrentBinding(*this, target);
    return uploaded;
}

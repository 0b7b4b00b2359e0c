/*
 * Finds out whether the driver offers what the scene's passes call, and words the message for when
 * it does not. queryCapabilities folds the loader's flags and entry points into one record, which
 * describeMissingCapabilities sorts into supported and missing names. The flags are read as they
 * stand, so the loader has to run first.
 */
#include "scene/capabilities.h"

#include "render/gl_extensions.h"

SceneCapabilities queryCapabilities(int textureUnits) {
    // An extension whose entry points did not all arrive counts as missing:
    // the passes call them without further checks.
    const bool multitexture = glActiveTextureARB && glMultiTexCoord2fARB && glMultiTexCoord3fARB;
    // Without the multitexture entry points the count is 1, below the required 4, so their absence
    // is reported as missing texture units.
    return SceneCapabilities{GL_ARB_texture_env_dot3_supported,
                             GL_EXT_texture3D_supported && glTexImage3DEXT,
                             GL_EXT_texture_edge_clamp_supported,
                             GL_EXT_blend_subtract_supported && glBlendEquationEXT,
                             multitexture ? textureUnits : 1};
}

bool describeMissingCapabilities(const SceneCapabilities &caps, String &message) {
    const struct {
        const char *name;
        bool present;
    } required[] = {
        {"GL_ARB_texture_env_dot3", caps.dot3},
        {"GL_EXT_texture3D", caps.texture3D},
        {"GL_EXT_texture_edge_clamp", caps.edgeClamp},
        {"GL_EXT_blend_subtract", caps.blendSubtract},
    };
    String supported;
    String missing;
    for (const auto &r : required) {
        String &list = r.present ? supported : missing;
        list.append(r.name);
        list.append("\n");
    }
    if (caps.textureUnits < REQUIRED_TEXTURE_UNITS)
        missing.append("4 Texture units\n");
    // Returns before `message` is touched, so the caller's text stays as it was when nothing is
    // missing.
    if (missing.length == 0)
        return false;

    message = "The following required OpenGL extensions are supported:\n\n";
    message.append(supported);
    message.append("\nToo bad, these required OpenGL extensions aren't supported by the graphic "
                   "card and driver you're using:\n\n");
    message.append(missing);
    message.append("\nThis application will now exit.");
    return true;
}

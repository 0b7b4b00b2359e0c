// The change... operations: each compares with the current state and issues
// only the calls needed to reach the wanted one.

#include "render/gl_extensions.h"
#include "render/gl_renderer.h"
#include "render/render_target.h"

namespace {

// Sources of mode 3 are texture units relative to the active one.
constexpr GLenum kThisUnit = 1;
constexpr GLenum kNextUnit = 2;

struct CombineArgument {
    GLenum source;
    bool alphaOperand; // GL_SRC_ALPHA even in the colour stage
};

// Arguments past nArguments are zero-filled and never sent, so nArguments has to equal what the
// function reads: 1 for GL_REPLACE, 2 for GL_MODULATE, 3 for GL_INTERPOLATE_ARB.
struct CombineMode {
    GLenum function; // 0: nothing is set
    int nArguments;
    // Set for the GL_DOT3_RGBA_ARB rows: that function writes its result to alpha too, so
    // setUpStage leaves the alpha combiner alone.
    bool colorOnly;
    CombineArgument arguments[3];
};

// Combine modes 0 to 9; `previous` is the unit before (primary colour on unit 0).
const CombineMode kCombineModes[10] = {
    {0, 0, false, {}},
    {GL_MODULATE, 2, false, {{GL_PREVIOUS_ARB, false}, {GL_TEXTURE, false}}},
    {GL_DOT3_RGBA_ARB, 2, true, {{GL_PREVIOUS_ARB, false}, {GL_TEXTURE, false}}},
    {GL_DOT3_RGBA_ARB, 2, true, {{kThisUnit, false}, {kNextUnit, false}}},
    {GL_ADD, 2, false, {{GL_PREVIOUS_ARB, false}, {GL_TEXTURE, false}}},
    {GL_REPLACE, 1, false, {{GL_TEXTURE, false}}},
    {GL_REPLACE, 1, false, {{GL_PREVIOUS_ARB, false}}},
    {GL_INTERPOLATE_ARB, 3, false,
     {{GL_TEXTURE, false}, {GL_PREVIOUS_ARB, false}, {GL_PRIMARY_COLOR_ARB, false}}},
    {GL_INTERPOLATE_ARB, 3, false,
     {{GL_PRIMARY_COLOR_ARB, false}, {GL_PREVIOUS_ARB, false}, {GL_TEXTURE, false}}},
    {GL_INTERPOLATE_ARB, 3, false,
     {{GL_PREVIOUS_ARB, false}, {GL_TEXTURE, false}, {GL_TEXTURE, true}}},
};

// The tokens that differ between the colour and alpha combiners, so that setUpStage can serve
// both. sources[i] and operands[i] describe the same argument.
struct StageParameters {
    GLenum combine;
    GLenum sources[3];
    GLenum operands[3];
    GLenum operand; // the operand word of the stage
};

const StageParameters kColorStage = {
    GL_COMBINE_RGB_ARB,
    {GL_SOURCE0_RGB_ARB, GL_SOURCE1_RGB_ARB, GL_SOURCE2_RGB_ARB},
    {GL_OPERAND0_RGB_ARB, GL_OPERAND1_RGB_ARB, GL_OPERAND2_RGB_ARB},
    GL_SRC_COLOR};

const StageParameters kAlphaStage = {
    GL_COMBINE_ALPHA_ARB,
    {GL_SOURCE0_ALPHA_ARB, GL_SOURCE1_ALPHA_ARB, GL_SOURCE2_ALPHA_ARB},
    {GL_OPERAND0_ALPHA_ARB, GL_OPERAND1_ALPHA_ARB, GL_OPERAND2_ALPHA_ARB},
    GL_SRC_ALPHA};

// Programs one combiner of the active unit. The unit argument only resolves relative sources, so
// it must name the active unit. Interpolation computes arg0 * arg2 + arg1 * (1 - arg2): mode 9 on
// the colour stage thus gives previous * a + texture * (1 - a), where a is the texture's alpha.
void setUpStage(const StageParameters &stage, std::int32_t mode, std::int32_t unit) {
    if (mode < 1 || mode > 9)
        return;
    const CombineMode &m = kCombineModes[mode];
    // The stage is recognised by address, so callers must pass kAlphaStage itself and not a copy.
    if (m.colorOnly && &stage == &kAlphaStage)
        return;
    glTexEnvi(GL_TEXTURE_ENV, stage.combine, static_cast<GLint>(m.function));
    for (int i = 0; i < m.nArguments; ++i) {
        GLenum source = m.arguments[i].source;
        // Mode 3 on unit 1 becomes GL_TEXTURE1_ARB and GL_TEXTURE2_ARB.
        if (source == kThisUnit)
            source = GL_TEXTURE0_ARB + static_cast<GLenum>(unit);
        else if (source == kNextUnit)
            source = GL_TEXTURE0_ARB + static_cast<GLenum>(unit) + 1;
        GLenum operand = m.arguments[i].alphaOperand ? GL_SRC_ALPHA : stage.operand;
        glTexEnvi(GL_TEXTURE_ENV, stage.sources[i], static_cast<GLint>(source));
        glTexEnvi(GL_TEXTURE_ENV, stage.operands[i], static_cast<GLint>(operand));
    }
}

// Modes 1, 4 and 5 on both stages are plain texture environments.
GLenum plainEnvironment(std::int32_t mode) {
    switch (mode) {
    case 1: return GL_MODULATE;
    case 4: return GL_ADD;
    case 5: return GL_REPLACE;
    // 0 can stand for "no plain equivalent" because the three tokens above are nonzero.
    default: return 0;
    }
}

const GLenum kTexGenEnables[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R,
                                  GL_TEXTURE_GEN_Q};
const GLenum kTexGenCoordinates[4] = {GL_S, GL_T, GL_R, GL_Q};

} // namespace

void GLRenderer::changeTextureUnit(std::int32_t unit) {
    if (unit == activeTextureUnit)
        return;
    activeTextureUnit = unit;
    // Called without testing the pointer, so asking for another unit than the active one requires
    // multitexturing.
    glActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
}

// Selects a texture on the active unit, -1 for none. The target's enable switch, the binding and
// the record move together; a path that issues calls must also update the record.
void GLRenderer::changeTexture(std::int32_t texture) {
    const std::int32_t u = activeTextureUnit;
    const std::int32_t cur = currentTextures[u];
    if (texture == cur)
        return;
    // An index the table never gave out selects nothing rather than reading past it.
    if (!isInTable(textures, texture))
        texture = -1;
    // Catches a bad index turned into -1 while nothing is selected. Past this point texture == -1
    // implies cur != -1, so old is not null where its type is read below.
    if (texture == cur)
        return;
    const Texture *old = cur == -1 ? nullptr : &textures[static_cast<std::uint32_t>(cur)];
    // The outgoing render target gives up its image before anything else is bound or disabled.
    if (old && old->isRenderTarget && old->renderTarget())
        old->renderTarget()->releaseTexImage();
    if (texture == -1) {
        glDisable(textureTarget(old->type));
        currentTextures[u] = -1;
        return;
    }
    const Texture &next = textures[static_cast<std::uint32_t>(texture)];
    const GLenum target = textureTarget(next.type);
    if (!old) {
        glEnable(target);
    } else if (old->type != next.type) {
        // With two targets enabled on one unit OpenGL prefers the cube map, then 3D, then 2D, so a
        // cube map left on would hide a newly selected 2D texture.
        glDisable(textureTarget(old->type));
        glEnable(target);
    }
    glBindTexture(target, next.id);
    if (next.isRenderTarget && next.renderTarget())
        next.renderTarget()->bindTexImage();
    currentTextures[u] = texture;
}

void GLRenderer::changeTextureCombine(std::int32_t colorMode, std::int32_t alphaMode) {
    const std::int32_t u = activeTextureUnit;
    if (colorMode == currentColorModes[u] && alphaMode == currentAlphaModes[u])
        return;
    // Equal modes may need no combiner: (1, 1) is just GL_MODULATE, while (1, 5) or (2, 2) has to
    // go through GL_COMBINE_ARB.
    const GLenum plain = colorMode == alphaMode ? plainEnvironment(colorMode) : 0;
    if (plain != 0) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(plain));
    } else {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
        if (colorMode != currentColorModes[u])
            setUpStage(kColorStage, colorMode, u);
        if (alphaMode != currentAlphaModes[u])
            setUpStage(kAlphaStage, alphaMode, u);
    }
    currentColorModes[u] = colorMode;
    currentAlphaModes[u] = alphaMode;
}

void GLRenderer::changeTexGen(std::int32_t mode) {
    const std::int32_t u = activeTextureUnit;
    const std::int32_t cur = currentTexGens[u];
    if (mode == cur)
        return;
    if (mode == 0) {
        for (GLenum gen : kTexGenEnables)
            glDisable(gen);
        currentTexGens[u] = 0;
        return;
    }
    // Between two nonzero modes the four coordinates are already generated, so only the function
    // below changes.
    if (cur == 0)
        for (GLenum gen : kTexGenEnables)
            glEnable(gen);
    // Mode 1 is object linear and mode 2 eye linear; any other nonzero mode turns generation on
    // but sends no function.
    const GLint function = mode == 1 ? GL_OBJECT_LINEAR : mode == 2 ? GL_EYE_LINEAR : 0;
    if (function != 0)
        for (GLenum coordinate : kTexGenCoordinates)
            glTexGeni(coordinate, GL_TEXTURE_GEN_MODE, function);
    currentTexGens[u] = mode;
}

void GLRenderer::changeFragmentShader(std::int32_t shader) {
    const std::int32_t cur = currentFragmentShader;
    if (shader == cur)
        return;
    if (!isInTable(fragmentShaders, shader))
        shader = -1;
    // As in changeTexture, this leaves cur != -1 whenever shader is -1, so oldKind is a real kind
    // when it is disabled.
    if (shader == cur)
        return;
    // The kind doubles as the glEnable capability, which is why it can go straight to glEnable and
    // glDisable.
    const GLenum oldKind = cur == -1 ? 0 : fragmentShaders[static_cast<std::uint32_t>(cur)].kind;
    if (shader == -1) {
        glDisable(oldKind);
        currentFragmentShader = -1;
        return;
    }
    const FragmentShader &next = fragmentShaders[static_cast<std::uint32_t>(shader)];
    if (cur == -1) {
        glEnable(next.kind);
    } else if (oldKind != next.kind) {
        glDisable(oldKind);
        glEnable(next.kind);
    }
    switch (next.kind) {
    case GL_FRAGMENT_PROGRAM_ARB:
        if (glBindProgramARB)
            glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, next.id);
        break;
    case GL_FRAGMENT_SHADER_ATI:
        if (glBindFragmentShaderATI)
            glBindFragmentShaderATI(next.id);
        break;
    case GL_REGISTER_COMBINERS_NV:
        glCallList(next.id); // the list holds the combiner set-up
        break;
    default:
        break;
    }
    currentFragmentShader = shader;
}

void GLRenderer::changeVertexProgram(std::int32_t program) {
    const std::int32_t cur = currentVertexProgram;
    if (program == cur)
        return;
    if (!isInTable(vertexPrograms, program))
        program = -1;
    if (program == cur)
        return;
    if (program == -1) {
        glDisable(GL_VERTEX_PROGRAM_ARB);
        currentVertexProgram = -1;
        return;
    }
    // Switching from one program to another needs only the bind.
    if (cur == -1)
        glEnable(GL_VERTEX_PROGRAM_ARB);
    if (glBindProgramARB)
        glBindProgramARB(GL_VERTEX_PROGRAM_ARB, vertexPrograms[static_cast<std::uint32_t>(program)].id);
    currentVertexProgram = program;
}

void GLRenderer::changeBlending(std::int32_t src, std::int32_t dst, std::int32_t equation) {
    if (!selectedBlendEnabled) {
        // Factors and equation are left alone while blending goes off.
        if (currentBlendEnabled) {
            glDisable(GL_BLEND);
            currentBlendEnabled = false;
        }
        return;
    }
    // The record holds what was last sent, also while blending is off. Turning blending back on
    // with the same factors therefore costs only the glEnable below.
    if (src != currentSrcBlend || dst != currentDstBlend) {
        currentSrcBlend = src;
        currentDstBlend = dst;
        glBlendFunc(static_cast<GLenum>(src), static_cast<GLenum>(dst));
    }
    if (equation != currentBlendEquation) {
        currentBlendEquation = equation;
        // Only there with GL_EXT_blend_minmax or GL_EXT_blend_subtract,
        // which a caller asking for another equation has required.
        if (glBlendEquationEXT)
            glBlendEquationEXT(static_cast<GLenum>(equation));
    }
    if (!currentBlendEnabled) {
        glEnable(GL_BLEND);
        currentBlendEnabled = true;
    }
}

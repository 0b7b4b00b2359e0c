// Library objects of the fragment-shader and vertex-program tables. Missing
// entry points (the extension absent) make the operations do nothing.
//
// Making or loading a program binds it; afterwards the program the state
// record calls current is bound again, so apply() never trusts a stale
// binding.

#include <string>

#include "render/gl_extensions.h"
#include "render/gl_renderer.h"

namespace {

void bindProgram(GLenum target, GLuint id) {
    if (glBindProgramARB)
        glBindProgramARB(target, id);
}

// Loads program text of the given length into the bound program. Some
// drivers (Mesa among them) read the text up to a terminator whatever the
// length says, so they get a terminated copy.
void loadProgramText(GLenum target, const char *text, std::int32_t length) {
    const std::string terminated(text, static_cast<std::size_t>(length));
    glProgramStringARB(target, GL_PROGRAM_FORMAT_ASCII_ARB, length, terminated.c_str());
}

} // namespace

// The ARB programs apply() has bound, back in place.
static void rebindCurrentPrograms(const GLRenderer &r) {
    if (r.currentFragmentShader >= 0) {
        const FragmentShader &s = r.fragmentShaders[static_cast<std::uint32_t>(r.currentFragmentShader)];
        if (s.kind == GL_FRAGMENT_PROGRAM_ARB)
            bindProgram(GL_FRAGMENT_PROGRAM_ARB, s.id);
        else if (s.kind == GL_FRAGMENT_SHADER_ATI && glBindFragmentShaderATI)
            glBindFragmentShaderATI(s.id);
    }
    if (r.currentVertexProgram >= 0)
        bindProgram(GL_VERTEX_PROGRAM_ARB,
                    r.vertexPrograms[static_cast<std::uint32_t>(r.currentVertexProgram)].id);
}

void GLRenderer::createFragmentShader(FragmentShader &shader) {
    switch (shader.kind) {
    case GL_FRAGMENT_PROGRAM_ARB:
        if (glGenProgramsARB && glBindProgramARB) {
            glGenProgramsARB(1, &shader.id);
            glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, shader.id);
        }
        break;
    case GL_FRAGMENT_SHADER_ATI:
        // Stays bound: the caller defines the shader with its own calls next.
        if (glGenFragmentShadersATI && glBindFragmentShaderATI) {
            shader.id = glGenFragmentShadersATI(1);
            glBindFragmentShaderATI(shader.id);
        }
        break;
    default:
        // Register combiners: whoever fills the record makes its display list.
        break;
    }
}

void GLRenderer::destroyFragmentShader(FragmentShader &shader) {
    switch (shader.kind) {
    case GL_FRAGMENT_PROGRAM_ARB:
        if (glDeleteProgramsARB)
            glDeleteProgramsARB(1, &shader.id);
        break;
    case GL_FRAGMENT_SHADER_ATI:
        if (glDeleteFragmentShaderATI)
            glDeleteFragmentShaderATI(shader.id);
        break;
    case GL_REGISTER_COMBINERS_NV:
        glDeleteLists(shader.id, 1);
        break;
    default:
        break;
    }
}

void GLRenderer::uploadFragmentShader(FragmentShader &shader) {
    // Only ARB programs are made from text. Loading into whatever program is
    // bound (as for an ATI or combiner entry) would overwrite another entry.
    if (shader.kind != GL_FRAGMENT_PROGRAM_ARB || !glProgramStringARB || !shader.text ||
        shader.length <= 0)
        return;
    bindProgram(GL_FRAGMENT_PROGRAM_ARB, shader.id);
    loadProgramText(GL_FRAGMENT_PROGRAM_ARB, shader.text, shader.length);
    rebindCurrentPrograms(*this);
}

void GLRenderer::createVertexProgram(VertexProgram &program) {
    if (glGenProgramsARB && glBindProgramARB) {
        glGenProgramsARB(1, &program.id);
        glBindProgramARB(GL_VERTEX_PROGRAM_ARB, program.id);
    }
}

void GLRenderer::destroyVertexProgram(VertexProgram &program) {
    if (glDeleteProgramsARB)
        glDeleteProgramsARB(1, &program.id);
}

void GLRenderer::uploadVertexProgram(VertexProgram &program) {
    if (!glProgramStringARB || !program.text || program.length <= 0)
        return;
    bindProgram(GL_VERTEX_PROGRAM_ARB, program.id);
    loadProgramText(GL_VERTEX_PROGRAM_ARB, program.text, program.length);
    rebindCurrentPrograms(*this);
}

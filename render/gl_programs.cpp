// Library objects of the fragment-shader and vertex-program tables. Missing
// entry points (the extension absent) make the operations do nothing.

#include "render/gl_extensions.h"
#include "render/gl_renderer.h"

void GLRenderer::createFragmentShader(FragmentShader &shader) {
    switch (shader.kind) {
    case GL_FRAGMENT_PROGRAM_ARB:
        if (glGenProgramsARB && glBindProgramARB) {
            glGenProgramsARB(1, &shader.id);
            glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, shader.id);
        }
        break;
    case GL_FRAGMENT_SHADER_ATI:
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
    // Whatever the kind: only ARB programs are loaded from text.
    if (glProgramStringARB && shader.text && shader.length > 0)
        glProgramStringARB(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, shader.length,
                           shader.text);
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
    if (glProgramStringARB && program.text && program.length > 0)
        glProgramStringARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, program.length,
                           program.text);
}

// Fragment shaders and vertex programs on the real context: made, loaded,
// bound by apply() and drawn with, then freed.

// Framebuffer objects for the drawing surface come straight from libGL.
#define GL_GLEXT_PROTOTYPES 1

#include <cstring>

#include "tests/gl/gl_call_recorder.h"

using gl_recorder::Call;
using Calls = std::vector<Call>;

namespace {

// Program texts are not NUL-terminated: the length says where they end.
template <size_t N> struct ProgramText {
    char bytes[N - 1];
    // N counts the literal's closing NUL, so N - 1 bytes are copied: "END" has N = 4 and keeps
    // three. The compiler deduces N from the literal, which is why the constants below name no
    // size.
    explicit ProgramText(const char (&text)[N]) { std::memcpy(bytes, text, N - 1); }
    int length() const { return static_cast<int>(N - 1); }
};

const ProgramText constantBlue("!!ARBfp1.0\nMOV result.color, {0.25, 0.5, 1.0, 1.0};\nEND");
const ProgramText constantRed("!!ARBfp1.0\nMOV result.color, {1.0, 0.0, 0.0, 1.0};\nEND");
// A vertex program replaces the fixed transform, so it has to multiply by the modelview-projection
// matrix itself, one row per output coordinate. It ignores the vertex colour and writes green,
// which shows in the pixel whether it ran.
const ProgramText greenVertices("!!ARBvp1.0\n"
                                "DP4 result.position.x, state.matrix.mvp.row[0], vertex.position;\n"
                                "DP4 result.position.y, state.matrix.mvp.row[1], vertex.position;\n"
                                "DP4 result.position.z, state.matrix.mvp.row[2], vertex.position;\n"
                                "DP4 result.position.w, state.matrix.mvp.row[3], vertex.position;\n"
                                "MOV result.color, {0.0, 1.0, 0.0, 1.0};\n"
                                "END");

} // namespace

// Gives each test a 4 x 4 surface of its own. A test usually loads a program, selects it, lets
// apply() send the state changes and checks both the recorded calls and the pixel that drawQuad()
// reads back.
class GpuPrograms : public RendererGLTest {
protected:
    // Zero means not created; TearDown relies on it when SetUp stopped early.
    GLuint framebuffer = 0, colorBuffer = 0;

    void SetUp() override {
        RendererGLTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // tested here before the renderer is used.
        if (HasFatalFailure())
            return;
        // This first apply() sets the baseline, so that later recordings hold just the calls
        // caused by the test's own changes.
        renderer->apply(); // every unit on the default modes
        // A small surface of our own to draw into and read back.
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 4, 4);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                  GL_RENDERBUFFER, colorBuffer);
        glViewport(0, 0, 4, 4);
    }

    void TearDown() override {
        // GoogleTest runs TearDown even after a failed SetUp, when there may be nothing to delete.
        if (framebuffer) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteRenderbuffers(1, &colorBuffer);
        }
        RendererGLTest::TearDown();
    }

    // Fills the surface with a white quad and returns the centre pixel.
    std::vector<int> drawQuad() {
        // Clearing to zero in all four channels makes a quad that was not drawn read as 0, 0, 0, 0
        // instead of the previous colour. The corners reach the surface's edges only under
        // identity matrices, which this method does not set.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
        glEnd();
        unsigned char pixel[4] = {};
        glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }
};

TEST_F(GpuPrograms, FragmentProgramWritesItsConstantColour) {
    ASSERT_TRUE(GL_ARB_fragment_program_supported);
    gl_recorder::start();
    int shader = renderer->addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, constantBlue.bytes,
                                             constantBlue.length());
    Calls made = gl_recorder::stop();
    ASSERT_EQ(shader, 0);
    GLuint id = renderer->fragmentShaders[0].id;
    ASSERT_NE(id, 0u);
    // The program is bound twice, once on creation and once for the upload. The last entry holds
    // the first three arguments of glProgramStringARB, ending with the text's length without a
    // NUL.
    Calls expected = {{"glGenProgramsARB", 1, static_cast<long>(id)},
                      {"glBindProgramARB", GL_FRAGMENT_PROGRAM_ARB, static_cast<long>(id)},
                      {"glBindProgramARB", GL_FRAGMENT_PROGRAM_ARB, static_cast<long>(id)},
                      {"glProgramStringARB", GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB,
                       constantBlue.length()}};
    EXPECT_EQ(made, expected);
    GLint errorPosition = 0;
    glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &errorPosition);
    // OpenGL reports -1 when the last program string loaded without an error; otherwise it is the
    // byte offset of the error.
    EXPECT_EQ(errorPosition, -1);

    // apply() uses up the selection: the later recordApply() without a new one turns the stage
    // off. A test that wants to keep a program selects it again before each apply.
    renderer->selectedFragmentShader = shader;
    // Both sides are sorted because the order of the enable and the bind does not matter here.
    EXPECT_EQ(gl_recorder::sorted(recordApply()),
              gl_recorder::sorted({{"glEnable", GL_FRAGMENT_PROGRAM_ARB},
                                   {"glBindProgramARB", GL_FRAGMENT_PROGRAM_ARB, static_cast<long>(id)}}));
    // The constants scaled to 8 bits: 0.25 * 255 = 63.75 rounds to 64, 0.5 * 255 = 127.5 to 128.
    // The white vertex colour has no part in it.
    EXPECT_EQ(drawQuad(), (std::vector<int>{64, 128, 255, 255}));
    // Not selected any more: the stage goes back to fixed function.
    EXPECT_EQ(recordApply(), (Calls{{"glDisable", GL_FRAGMENT_PROGRAM_ARB}}));
    EXPECT_EQ(drawQuad(), (std::vector<int>{255, 255, 255, 255}));
}

TEST_F(GpuPrograms, SelectedShaderLeavesTextureEnvironmentsAlone) {
    int shader = renderer->addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, constantBlue.bytes,
                                             constantBlue.length());
    renderer->selectedFragmentShader = shader;
    // These modes are asked for together with a shader, which replaces the texture environment, so
    // apply() must send none of them.
    renderer->setColorModes(5, 5, 7, 2);
    renderer->setAlphaModes(5, 4, 7, 6);
    for (const Call &call : recordApply())
        EXPECT_NE(call.function, "glTexEnvi");
    for (int u = 0; u < renderer->nTextureUnits; ++u) {
        // The renderer's record of the current modes has to stay at the defaults as well. If it
        // took over the requested ones, it would no longer match what OpenGL was told.
        EXPECT_EQ(renderer->currentColorModes[u], 0);
        EXPECT_EQ(renderer->currentAlphaModes[u], 0);
    }
}

TEST_F(GpuPrograms, SwitchingKindsSwapsTheStageEnables) {
    ASSERT_TRUE(GL_ATI_fragment_shader_supported);
    int arb = renderer->addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, constantRed.bytes,
                                          constantRed.length());
    // An ATI shader is defined by its own calls while it is bound after creation.
    FragmentShader ati = {0, nullptr, 0, GL_FRAGMENT_SHADER_ATI};
    // Creation leaves the new shader bound, and the ATI calls below define whichever shader is
    // bound, so no other bind may come between.
    renderer->createFragmentShader(ati);
    ASSERT_NE(ati.id, 0u);
    glBeginFragmentShaderATI();
    // Colour and alpha are separate operations in an ATI shader. Both copy the primary colour into
    // register 0, which is the shader's output, so the quad's white should come through.
    glColorFragmentOp1ATI(GL_MOV_ATI, GL_REG_0_ATI, GL_NONE, GL_NONE, GL_PRIMARY_COLOR_ARB,
                          GL_NONE, GL_NONE);
    glAlphaFragmentOp1ATI(GL_MOV_ATI, GL_REG_0_ATI, GL_NONE, GL_PRIMARY_COLOR_ARB, GL_NONE,
                          GL_NONE);
    glEndFragmentShaderATI();
    // The entry is already defined, so it is inserted as it is; it gets index 1 after the ARB
    // program at 0.
    int atiIndex = renderer->insertFragmentShader(ati);
    EXPECT_EQ(atiIndex, 1);

    renderer->selectedFragmentShader = arb;
    renderer->apply();
    EXPECT_EQ(drawQuad(), (std::vector<int>{255, 0, 0, 255}));
    renderer->selectedFragmentShader = atiIndex;
    // Compared unsorted, so the order counts: the old stage goes off before the new one is enabled
    // and bound.
    Calls expected = {{"glDisable", GL_FRAGMENT_PROGRAM_ARB},
                      {"glEnable", GL_FRAGMENT_SHADER_ATI},
                      {"glBindFragmentShaderATI", static_cast<long>(ati.id)}};
    EXPECT_EQ(recordApply(), expected);
    renderer->selectedFragmentShader = atiIndex;
    renderer->apply();
    EXPECT_EQ(drawQuad(), (std::vector<int>{255, 255, 255, 255})); // the primary colour
    // Between two entries of one kind only the bind.
    int arb2 = renderer->addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, constantBlue.bytes,
                                           constantBlue.length());
    // This unrecorded apply() takes care of the change back from ATI, leaving only the step
    // between two ARB programs for the recording. The second program has index 2.
    renderer->selectedFragmentShader = arb;
    renderer->apply();
    renderer->selectedFragmentShader = arb2;
    EXPECT_EQ(recordApply(), (Calls{{"glBindProgramARB", GL_FRAGMENT_PROGRAM_ARB,
                                     static_cast<long>(renderer->fragmentShaders[2].id)}}));
}

TEST_F(GpuPrograms, LoadingOneProgramKeepsTheCurrentOneBound) {
    int red = renderer->addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, constantRed.bytes,
                                          constantRed.length());
    renderer->selectedFragmentShader = red;
    renderer->apply();
    // Uploading has to bind the new program for a moment, so the renderer must put the red one
    // back afterwards.
    renderer->addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, constantBlue.bytes,
                                constantBlue.length());
    renderer->selectedFragmentShader = red;
    EXPECT_EQ(recordApply(), Calls{});
    // An empty recording alone could also come from a renderer that wrongly believes red is bound;
    // the pixel shows which program really runs.
    EXPECT_EQ(drawQuad(), (std::vector<int>{255, 0, 0, 255}));
}

TEST_F(GpuPrograms, RegisterCombinerEntriesAreDisplayLists) {
    FragmentShader combiners = {0, nullptr, 0, GL_REGISTER_COMBINERS_NV};
    // For this kind the renderer makes no OpenGL call on creation or upload. The caller builds the
    // display list and stores its name in id, as the lines below do with an empty list.
    gl_recorder::start();
    renderer->createFragmentShader(combiners);
    renderer->uploadFragmentShader(combiners);
    EXPECT_EQ(gl_recorder::stop(), Calls{});
    combiners.id = glGenLists(1);
    glNewList(combiners.id, GL_COMPILE);
    glEndList();
    int index = renderer->insertFragmentShader(combiners);
    renderer->selectedFragmentShader = index;
    Calls expected = {{"glEnable", GL_REGISTER_COMBINERS_NV},
                      {"glCallList", static_cast<long>(combiners.id)}};
    EXPECT_EQ(recordApply(), expected);
    // An index of -1 selects no shader.
    renderer->selectedFragmentShader = -1;
    EXPECT_EQ(recordApply(), (Calls{{"glDisable", GL_REGISTER_COMBINERS_NV}}));
    // glGetError hands back one error flag per call, so it is repeated until none is left and the
    // refused enable cannot show up in a later check.
    while (glGetError() != GL_NO_ERROR) {
        // This driver has no register combiners: their enable is refused.
    }
    gl_recorder::start();
    renderer->deleteFragmentShader(index);
    // The entry's kind decides how it is freed: a display list goes through glDeleteLists with a
    // count of 1, not through glDeleteProgramsARB.
    EXPECT_EQ(gl_recorder::stop(), (Calls{{"glDeleteLists", static_cast<long>(combiners.id), 1}}));
    EXPECT_FALSE(glIsList(combiners.id));
}

TEST_F(GpuPrograms, VertexProgramColoursTheVertices) {
    ASSERT_TRUE(GL_ARB_vertex_program_supported);
    int program = renderer->addVertexProgram(greenVertices.bytes, greenVertices.length());
    ASSERT_EQ(program, 0);
    GLuint id = renderer->vertexPrograms[0].id;
    GLint errorPosition = 0;
    glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &errorPosition);
    EXPECT_EQ(errorPosition, -1);
    renderer->selectedVertexProgram = program;
    EXPECT_EQ(gl_recorder::sorted(recordApply()),
              gl_recorder::sorted({{"glEnable", GL_VERTEX_PROGRAM_ARB},
                                   {"glBindProgramARB", GL_VERTEX_PROGRAM_ARB, static_cast<long>(id)}}));
    // Selecting the same program again keeps the stage on and needs no call at all. Without this
    // line the apply would disable it, as the last check of the test shows.
    renderer->selectedVertexProgram = program;
    EXPECT_EQ(recordApply(), Calls{});
    EXPECT_EQ(drawQuad(), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(recordApply(), (Calls{{"glDisable", GL_VERTEX_PROGRAM_ARB}}));
}

TEST_F(GpuPrograms, ReleaseAllDeletesEveryProgram) {
    renderer->addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, constantRed.bytes, constantRed.length());
    renderer->addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, constantBlue.bytes, constantBlue.length());
    renderer->addVertexProgram(greenVertices.bytes, greenVertices.length());
    GLuint f0 = renderer->fragmentShaders[0].id, f1 = renderer->fragmentShaders[1].id;
    GLuint v0 = renderer->vertexPrograms[0].id;
    // Both stages are switched on first, so that releaseAll() has something to turn off as well as
    // to delete.
    renderer->selectedFragmentShader = 1;
    renderer->selectedVertexProgram = 0;
    renderer->apply();
    gl_recorder::start();
    renderer->releaseAll();
    // Other calls made during the release are filtered out; the test is about the deletes and
    // disables alone.
    Calls deletes = gl_recorder::callsTo(gl_recorder::stop(), {"glDeleteProgramsARB", "glDisable"});
    Calls expected = {{"glDisable", GL_FRAGMENT_PROGRAM_ARB},
                      {"glDisable", GL_VERTEX_PROGRAM_ARB},
                      {"glDeleteProgramsARB", 1, static_cast<long>(f1)},
                      {"glDeleteProgramsARB", 1, static_cast<long>(f0)},
                      {"glDeleteProgramsARB", 1, static_cast<long>(v0)}};
    // Sorting leaves the order of the release open. What counts is that each of the three programs
    // is deleted once and both stages are disabled.
    EXPECT_EQ(gl_recorder::sorted(deletes), gl_recorder::sorted(expected));
    EXPECT_FALSE(glIsProgramARB(f0));
    EXPECT_FALSE(glIsProgramARB(v0));
    // The id goes back to 0, so the entry no longer names a program that has been deleted.
    EXPECT_EQ(renderer->fragmentShaders[0].id, 0u);
}

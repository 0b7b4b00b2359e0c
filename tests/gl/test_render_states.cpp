// The calls apply() issues for each kind of state change, counted through
// the recording layer, and the state they leave in the real context. Calls
// are compared in order only where order matters to OpenGL: each unit's
// calls after the switch to that unit, and one apply before the next; within
// a unit, and among the calls that act on no unit, the order is the
// renderer's own choice.

#include <functional>
#include <map>

#include "scene/capabilities.h"
#include "tests/gl/gl_call_recorder.h"

using gl_recorder::Call;
using Calls = std::vector<Call>;

namespace {

// The cast is needed because braces refuse a narrowing conversion from a run-time GLenum, which is
// unsigned. Constants that fit, such as GL_TEXTURE_ENV below, may stand as they are.
Call enable(GLenum cap) { return {"glEnable", static_cast<long>(cap)}; }
Call disable(GLenum cap) { return {"glDisable", static_cast<long>(cap)}; }
Call bind(GLenum target, GLuint id) { return {"glBindTexture", static_cast<long>(target), static_cast<long>(id)}; }
// Takes the unit's index, not its enum value. OpenGL numbers the units consecutively, so unit(2)
// gives GL_TEXTURE2_ARB.
Call unit(int u) { return {"glActiveTextureARB", static_cast<long>(GL_TEXTURE0_ARB + u)}; }
Call env(GLenum pname, GLenum value) {
    return {"glTexEnvi", GL_TEXTURE_ENV, static_cast<long>(pname), static_cast<long>(value)};
}
Call texGen(GLenum coord, GLenum mode) {
    return {"glTexGeni", static_cast<long>(coord), GL_TEXTURE_GEN_MODE, static_cast<long>(mode)};
}

// Joins the lists in the order given. An empty part adds nothing, which lets a combiner stage
// without calls of its own be passed in like the others.
Calls concat(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

using gl_recorder::sorted;

// True for a call whose effect belongs to the active texture unit.
bool actsOnAUnit(const Call &call) {
    // These three write to the unit that is active when they are made, whatever their arguments
    // are.
    if (call.function == "glTexEnvi" || call.function == "glBindTexture" || call.function == "glTexGeni")
        return true;
    if (call.function != "glEnable" && call.function != "glDisable")
        return false;
    // For glEnable and glDisable the capability decides: texture targets and coordinate generation
    // are switched per unit, while GL_BLEND, for example, is switched once for the whole context
    // and falls to the default. A per-unit capability missing from this list would be filed under
    // the shared calls.
    switch (call.a) {
    case GL_TEXTURE_1D: case GL_TEXTURE_2D: case GL_TEXTURE_3D: case GL_TEXTURE_CUBE_MAP_ARB:
    case GL_TEXTURE_GEN_S: case GL_TEXTURE_GEN_T: case GL_TEXTURE_GEN_R: case GL_TEXTURE_GEN_Q:
        return true;
    default:
        return false;
    }
}

// Calls as OpenGL sees them: for each unit switched to (or active at the
// start) the calls made on it, and the calls that act on no unit.
struct UnitCalls {
    // The key is the enum value passed to glActiveTextureARB, not the unit's index: calls on unit
    // 2 are under GL_TEXTURE0_ARB + 2.
    std::map<long, Calls> units;
    Calls shared;
    // The maps are compared key by key, so a unit that was switched to but given no calls differs
    // from one that was not visited.
    bool operator==(const UnitCalls &o) const { return units == o.units && shared == o.shared; }
};

// Lets a failed EXPECT_EQ print both sides unit by unit. The keys are turned back into indices
// here.
std::ostream &operator<<(std::ostream &out, const UnitCalls &calls) {
    for (const auto &[u, list] : calls.units) {
        out << "\n  unit " << u - GL_TEXTURE0_ARB << ":";
        for (const Call &call : list)
            out << " " << call;
    }
    out << "\n  no unit:";
    for (const Call &call : calls.shared)
        out << " " << call;
    return out;
}

// Files each call under the unit active at that moment. startUnit is needed for the calls made
// before the first switch: with startUnit 1, the list {disable(GL_TEXTURE_2D), unit(0),
// enable(GL_TEXTURE_2D)} puts the disable under unit 1 and the enable under unit 0.
UnitCalls inUnits(const Calls &calls, int startUnit) {
    UnitCalls out;
    long active = GL_TEXTURE0_ARB + startUnit;
    for (const Call &call : calls) {
        if (call.function == "glActiveTextureARB") {
            active = call.a;
            // Indexing creates the entry even if no call follows, so a needless switch to another
            // unit shows up as a difference. A switch to the unit that is already active makes no
            // difference as long as calls follow on it.
            out.units[active];
        } else if (actsOnAUnit(call)) {
            out.units[active].push_back(call);
        } else {
            out.shared.push_back(call);
        }
    }
    // Sorting drops the order within a unit, and two visits to the same unit have been merged into
    // one list by now. What remains is which calls each unit received and how often.
    for (auto &entry : out.units)
        entry.second = sorted(entry.second);
    out.shared = sorted(out.shared);
    return out;
}

} // namespace

// The tests write the renderer's selected fields and then record an apply. A selection lasts for
// one apply: what is not selected again counts as off or default in the next one, so each step of
// a test has to state its whole state anew.
class RenderStates : public RendererGLTest {
protected:
    // Indices into renderer->textures, not OpenGL names; id() gives the name. As a selected
    // texture, -1 means none.
    int tex2D = -1, other2D = -1, tex3D = -1;

    void SetUp() override {
        RendererGLTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the lines below would run without a working renderer.
        if (HasFatalFailure())
            return;
        tex2D = gl_recorder::addTinyTexture(*renderer, TEXTURE_2D);
        other2D = gl_recorder::addTinyTexture(*renderer, TEXTURE_2D);
        tex3D = gl_recorder::addTinyTexture(*renderer, TEXTURE_3D);
        // Everything off and every unit on its defaults: the common start.
        renderer->apply();
    }

    // Looks the name up at the time of the call, so an index that has been deleted and used again
    // gives the name of its new texture.
    GLuint id(int texture) const { return renderer->textures[static_cast<unsigned>(texture)].id; }

    // Unit 0 with `texture` and modes (c, a); nothing else.
    void selectUnit0(int texture, int c, int a) {
        // Nothing reaches OpenGL here; the three fields take effect in the next apply.
        renderer->selectedTextures[0] = texture;
        renderer->selectedColorModes[0] = c;
        renderer->selectedAlphaModes[0] = a;
    }

    // Calls of an apply that changes only unit 0's texture environment,
    // without the unit switches around it, in a fixed order.
    Calls combineCalls(int c, int a) {
        // The calls returned are the step from whatever the previous apply left, so a test sets
        // its starting point by calling this once and ignoring the result. tex2D is selected each
        // time, and the enable and bind that this may cause are filtered out.
        selectUnit0(tex2D, c, a);
        return sorted(gl_recorder::callsTo(recordApply(), {"glTexEnvi"}));
    }

    // The calls of one apply against `expected`, where their order matters.
    void expectApply(const Calls &expected) {
        // Must be read before recordApply(), because the apply moves activeTextureUnit. Both lists
        // are then read from the same starting unit.
        const int start = renderer->activeTextureUnit;
        EXPECT_EQ(inUnits(recordApply(), start), inUnits(expected, start));
    }
};

// The scene draws with four units at once: the renderer sees at least those
// on a driver that can run it.
TEST_F(RenderStates, SeesTheUnitsTheSceneNeeds) { EXPECT_GE(renderer->nTextureUnits, REQUIRED_TEXTURE_UNITS); }

TEST_F(RenderStates, UnchangedStateIssuesNothing) {
    // Run again before the second apply, since an apply does not carry the selection over. Without
    // that the second apply would turn everything off instead of finding it unchanged.
    auto select = [&] {
        renderer->setTextures(tex2D, other2D, tex3D, tex2D);
        renderer->setColorModes(5, 2, 7, 1);
        renderer->setAlphaModes(5, 6, 7, 4);
        renderer->selectedTexGens[2] = 1;
        renderer->selectedBlendEnabled = true;
        renderer->selectedSrcBlend = GL_SRC_ALPHA;
        renderer->selectedDstBlend = GL_ONE_MINUS_SRC_ALPHA;
        renderer->selectedBlendEquation = GL_FUNC_REVERSE_SUBTRACT_EXT;
    };
    select();
    // Shows that the selection does cause calls, so that the silence checked next comes from
    // comparing states and not from a selection without effect.
    EXPECT_FALSE(recordApply().empty());
    select();
    EXPECT_EQ(recordApply(), Calls{});
    // Nothing selected twice: the second is silent too.
    recordApply();
    // The apply before this one turned off what select() had switched on; this one finds
    // everything off already.
    EXPECT_EQ(recordApply(), Calls{});
}

TEST_F(RenderStates, SecondApplyTurnsOffWhatTheFirstLeft) {
    renderer->selectedTextures[0] = tex2D;
    renderer->selectedColorModes[0] = renderer->selectedAlphaModes[0] = 5;
    renderer->selectedTexGens[1] = 2;
    renderer->selectedBlendEnabled = true;
    renderer->selectedSrcBlend = GL_ONE;
    renderer->selectedDstBlend = GL_ONE;
    renderer->selectedBlendEquation = GL_FUNC_ADD;
    recordApply();
    // The first apply ended on unit 1, so going back to unit 0 takes a switch. Modes 5 and 5 had
    // set the plain GL_REPLACE environment; the default modes 0 and 0 need the combiner again but
    // write neither of its stages. The blend factors are not touched, only GL_BLEND itself.
    Calls expected = {unit(0),
                      disable(GL_TEXTURE_2D),
                      env(GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB),
                      unit(1),
                      disable(GL_TEXTURE_GEN_S),
                      disable(GL_TEXTURE_GEN_T),
                      disable(GL_TEXTURE_GEN_R),
                      disable(GL_TEXTURE_GEN_Q),
                      disable(GL_BLEND)};
    expectApply(expected);
    // The later units had nothing to change and were not visited.
    EXPECT_EQ(renderer->activeTextureUnit, 1);
}

TEST_F(RenderStates, FirstApplyAfterResetPutsEveryUnitOnTheCombiner) {
    // Copied because the renderer is deleted before the count is used for the last time.
    const int units = renderer->nTextureUnits;
    delete renderer;
    // A new renderer assumes textures in their fresh OpenGL state, while the old one has left
    // every unit changed. The context outlives both, so it is reset between them.
    gl_recorder::restoreFreshTextureState(units);
    // Stored in the fixture's own pointer because expectApply() reads it. tex2D, other2D and tex3D
    // were indices into the old renderer's table and are not used from here on.
    renderer = new GLRenderer(glTestDC(), glTestContext());
    // No switch stands in front of the first call, so inUnits() files it under the unit active at
    // the start, which is unit 0 for a new renderer. The loop therefore begins at 1.
    Calls expected = {env(GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB)};
    for (int u = 1; u < units; ++u) {
        expected.push_back(unit(u));
        expected.push_back(env(GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB));
    }
    expectApply(expected);
}

TEST_F(RenderStates, FirstEnabledBlendAfterResetSetsTheFactors) {
    // GL_ONE, GL_ZERO is what the library already has; it is set all the same.
    renderer->selectedBlendEnabled = true;
    renderer->selectedSrcBlend = GL_ONE;
    renderer->selectedDstBlend = GL_ZERO;
    renderer->selectedBlendEquation = GL_FUNC_ADD;
    // The equation gets no call: GL_FUNC_ADD is OpenGL's default and, unlike the factors, is not
    // written a second time.
    Calls expected = {{"glBlendFunc", GL_ONE, GL_ZERO}, enable(GL_BLEND)};
    expectApply(expected);
}

TEST_F(RenderStates, BlendOffAndOnAgainTogglesOnly) {
    // The equation is the one parameter, and it is cast because the renderer keeps it as an int.
    auto blend = [&](GLenum equation) {
        renderer->selectedBlendEnabled = true;
        renderer->selectedSrcBlend = GL_SRC_ALPHA;
        renderer->selectedDstBlend = GL_ONE;
        renderer->selectedBlendEquation = static_cast<int>(equation);
    };
    blend(GL_FUNC_REVERSE_SUBTRACT_EXT);
    Calls first = {{"glBlendFunc", GL_SRC_ALPHA, GL_ONE},
                   {"glBlendEquationEXT", GL_FUNC_REVERSE_SUBTRACT_EXT}, enable(GL_BLEND)};
    expectApply(first);
    // Nothing was selected for this apply, so blending goes off. Factors and equation stay as they
    // were in the context and in the renderer's record, which is why selecting the same ones again
    // below costs a single glEnable.
    EXPECT_EQ(recordApply(), (Calls{disable(GL_BLEND)}));
    blend(GL_FUNC_REVERSE_SUBTRACT_EXT);
    EXPECT_EQ(recordApply(), (Calls{enable(GL_BLEND)}));
    // Enabled without writing factors: the previous ones stand.
    renderer->selectedBlendEnabled = true;
    EXPECT_EQ(recordApply(), Calls{});
    GLint src = 0, equation = 0;
    // An empty call list says only that nothing was sent. These queries show that the context
    // really holds the factor and equation set by the first apply.
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_EQUATION_EXT, &equation);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(equation, GL_FUNC_REVERSE_SUBTRACT_EXT);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

// From one full state, each field changed alone issues the calls for that
// field and nothing else: a filter that compares only some of a change's
// inputs misses the others.
TEST_F(RenderStates, EachFieldChangedAloneIssuesOnlyItsCalls) {
    // The smallest useful program, passing the position through. The length handed over is sizeof
    // minus 1, which leaves out the terminating zero.
    const char vertexText[] = "!!ARBvp1.0\nMOV result.position, vertex.position;\nEND";
    const int vp0 = renderer->addVertexProgram(vertexText, sizeof vertexText - 1);
    // The same text is added twice on purpose: the two entries differ in their OpenGL names alone,
    // so changing from one to the other should cost one bind.
    const int vp1 = renderer->addVertexProgram(vertexText, sizeof vertexText - 1);
    // The index is converted to unsigned on the next line, where -1 would become a huge subscript.
    ASSERT_GE(vp1, 0);
    const long vp1Id = static_cast<long>(renderer->vertexPrograms[static_cast<unsigned>(vp1)].id);
    // A state in which every field tested below has a value other than its neutral one or takes
    // part in what is drawn, so that a change to it cannot go unnoticed because the feature is
    // off.
    auto base = [&] {
        selectUnit0(tex2D, 5, 5);
        renderer->selectedTexGens[0] = 1;
        renderer->selectedVertexProgram = vp0;
        renderer->selectedBlendEnabled = true;
        renderer->selectedSrcBlend = GL_SRC_ALPHA;
        renderer->selectedDstBlend = GL_ONE_MINUS_SRC_ALPHA;
        renderer->selectedBlendEquation = GL_FUNC_ADD;
    };
    Renderer &r = *renderer;
    struct Case {
        const char *field;
        std::function<void()> change;
        Calls calls;
    };
    // The expected calls are built here, before any case runs, while the change functions run
    // later and write through the reference r.
    const Case cases[] = {
        {"texture", [&] { r.selectedTextures[0] = other2D; }, {bind(GL_TEXTURE_2D, id(other2D))}},
        {"colour mode", [&] { r.selectedColorModes[0] = 6; },
         {env(GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB), env(GL_COMBINE_RGB_ARB, GL_REPLACE),
          env(GL_SOURCE0_RGB_ARB, GL_PREVIOUS_ARB), env(GL_OPERAND0_RGB_ARB, GL_SRC_COLOR)}},
        {"alpha mode", [&] { r.selectedAlphaModes[0] = 6; },
         {env(GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB), env(GL_COMBINE_ALPHA_ARB, GL_REPLACE),
          env(GL_SOURCE0_ALPHA_ARB, GL_PREVIOUS_ARB), env(GL_OPERAND0_ALPHA_ARB, GL_SRC_ALPHA)}},
        {"texture coordinates", [&] { r.selectedTexGens[0] = 2; },
         {texGen(GL_S, GL_EYE_LINEAR), texGen(GL_T, GL_EYE_LINEAR), texGen(GL_R, GL_EYE_LINEAR),
          texGen(GL_Q, GL_EYE_LINEAR)}},
        {"vertex program", [&] { r.selectedVertexProgram = vp1; },
         {{"glBindProgramARB", GL_VERTEX_PROGRAM_ARB, vp1Id}}},
        {"source factor", [&] { r.selectedSrcBlend = GL_ONE; },
         {{"glBlendFunc", GL_ONE, GL_ONE_MINUS_SRC_ALPHA}}},
        {"destination factor", [&] { r.selectedDstBlend = GL_ONE; },
         {{"glBlendFunc", GL_SRC_ALPHA, GL_ONE}}},
        {"equation", [&] { r.selectedBlendEquation = GL_FUNC_REVERSE_SUBTRACT_EXT; },
         {{"glBlendEquationEXT", GL_FUNC_REVERSE_SUBTRACT_EXT}}},
        {"blending", [&] { r.selectedBlendEnabled = false; }, {disable(GL_BLEND)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // Base and apply bring the context to the full state, which also undoes the previous
        // case's change. Base is then selected again because the apply used it up; otherwise the
        // calls that turn everything off would mix with those of the one changed field.
        base();
        renderer->apply();
        base();
        c.change();
        expectApply(c.calls);
    }
}

TEST_F(RenderStates, TextureChangesOnOneUnit) {
    selectUnit0(tex3D, 0, 0);
    // The first apply in SetUp visits the units in turn and ends on the last, so unit 0 has to be
    // switched to. Modes 0 and 0 are the defaults and add no environment calls.
    expectApply({unit(0), enable(GL_TEXTURE_3D), bind(GL_TEXTURE_3D, id(tex3D))});
    selectUnit0(tex2D, 0, 0);
    // Each texture target has an enable of its own, and an enabled 3D texture takes precedence
    // over a 2D one in OpenGL. Leaving GL_TEXTURE_3D on would hide the new texture. Unit 0 is
    // still active, so no switch is listed.
    expectApply({disable(GL_TEXTURE_3D), enable(GL_TEXTURE_2D), bind(GL_TEXTURE_2D, id(tex2D))});
    selectUnit0(other2D, 0, 0);
    // Both textures are 2D, so the target stays enabled and the bind is enough. Comparing the raw
    // list also proves that no switch was made.
    EXPECT_EQ(recordApply(), (Calls{bind(GL_TEXTURE_2D, id(other2D))}));
    GLint bound = 0, active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
    EXPECT_EQ(active, GL_TEXTURE0_ARB);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), id(other2D));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_3D));
    // -1 on a unit that has none: nothing at all.
    EXPECT_EQ(recordApply(), (Calls{disable(GL_TEXTURE_2D)}));
    EXPECT_EQ(recordApply(), Calls{});
}

TEST_F(RenderStates, TextureOnALaterUnitSwitchesUnitsInTurn) {
    renderer->selectedTextures[3] = tex2D;
    // On a driver with exactly four units, unit 3 is already active after SetUp and no switch is
    // made; with more units there is one. Both pass, as the calls end up under unit 3 either way.
    // A stop at units 0 to 2 would add empty entries and fail.
    expectApply({unit(3), enable(GL_TEXTURE_2D), bind(GL_TEXTURE_2D, id(tex2D))});
}

TEST_F(RenderStates, PlainEnvironmentsAndCombinerSwitches) {
    // From the defaults (0, 0) to (1, 1): the plain modulate environment.
    EXPECT_EQ(combineCalls(1, 1), (Calls{env(GL_TEXTURE_ENV_MODE, GL_MODULATE)}));
    EXPECT_EQ(combineCalls(5, 5), (Calls{env(GL_TEXTURE_ENV_MODE, GL_REPLACE)}));
    EXPECT_EQ(combineCalls(5, 5), Calls{});
    EXPECT_EQ(combineCalls(4, 4), (Calls{env(GL_TEXTURE_ENV_MODE, GL_ADD)}));
    // Only sets the starting point: a plain environment, from which the next step has to enter the
    // combiner.
    combineCalls(5, 5);
    // Colour mode 2 takes two arguments and alpha mode 6 takes one. Both differ from the 5 before
    // them, so both stages are written in full along with the switch to the combiner.
    Calls toDot3 = {env(GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB),
                    env(GL_COMBINE_RGB_ARB, GL_DOT3_RGBA_ARB),
                    env(GL_SOURCE0_RGB_ARB, GL_PREVIOUS_ARB),
                    env(GL_OPERAND0_RGB_ARB, GL_SRC_COLOR),
                    env(GL_SOURCE1_RGB_ARB, GL_TEXTURE),
                    env(GL_OPERAND1_RGB_ARB, GL_SRC_COLOR),
                    env(GL_COMBINE_ALPHA_ARB, GL_REPLACE),
                    env(GL_SOURCE0_ALPHA_ARB, GL_PREVIOUS_ARB),
                    env(GL_OPERAND0_ALPHA_ARB, GL_SRC_ALPHA)};
    EXPECT_EQ(combineCalls(2, 6), sorted(toDot3));
    combineCalls(5, 5);
    // Only the alpha stage changes; the colour stage keeps what it held.
    Calls alphaOnly = {env(GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB),
                       env(GL_COMBINE_ALPHA_ARB, GL_REPLACE),
                       env(GL_SOURCE0_ALPHA_ARB, GL_PREVIOUS_ARB),
                       env(GL_OPERAND0_ALPHA_ARB, GL_SRC_ALPHA)};
    EXPECT_EQ(combineCalls(5, 6), sorted(alphaOnly));
    GLint value = 0;
    // glGetTexEnviv reads the active unit, so the test goes to unit 0 explicitly and does not
    // depend on where the apply ended.
    renderer->changeTextureUnit(0);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, GL_COMBINE_ARB);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_COMBINE_ALPHA_ARB, &value);
    EXPECT_EQ(value, GL_REPLACE);
}

TEST_F(RenderStates, EveryCombineModeInEachStage) {
    const GLenum P = GL_PREVIOUS_ARB, T = GL_TEXTURE, C = GL_PRIMARY_COLOR_ARB;
    struct Stage {
        GLenum function;
        // The order of the pairs is the order of the combiner's arguments. For GL_INTERPOLATE_ARB
        // the third is the weight of the first against the second, so mode 9 mixes previous and
        // texture by the texture's alpha.
        std::vector<std::pair<GLenum, bool>> args; // source, alpha operand
    };
    // Modes 0 to 9 as each stage takes them (unit 0: mode 3 reads units 0 and 1).
    const Stage color[10] = {
        {0, {}},
        {GL_MODULATE, {{P, false}, {T, false}}},
        {GL_DOT3_RGBA_ARB, {{P, false}, {T, false}}},
        {GL_DOT3_RGBA_ARB, {{GL_TEXTURE0_ARB, false}, {GL_TEXTURE1_ARB, false}}},
        {GL_ADD, {{P, false}, {T, false}}},
        {GL_REPLACE, {{T, false}}},
        {GL_REPLACE, {{P, false}}},
        {GL_INTERPOLATE_ARB, {{T, false}, {P, false}, {C, false}}},
        {GL_INTERPOLATE_ARB, {{C, false}, {P, false}, {T, false}}},
        {GL_INTERPOLATE_ARB, {{P, false}, {T, false}, {T, true}}},
    };
    // Function first, then source and operand in pairs: argument i has its source at 1 + 2 * i and
    // its operand at 2 + 2 * i. stageCalls() relies on this layout, and the alpha list below has
    // to match it.
    const GLenum rgb[7] = {GL_COMBINE_RGB_ARB,  GL_SOURCE0_RGB_ARB, GL_OPERAND0_RGB_ARB,
                           GL_SOURCE1_RGB_ARB,  GL_OPERAND1_RGB_ARB, GL_SOURCE2_RGB_ARB,
                           GL_OPERAND2_RGB_ARB};
    const GLenum alpha[7] = {GL_COMBINE_ALPHA_ARB, GL_SOURCE0_ALPHA_ARB, GL_OPERAND0_ALPHA_ARB,
                             GL_SOURCE1_ALPHA_ARB, GL_OPERAND1_ALPHA_ARB, GL_SOURCE2_ALPHA_ARB,
                             GL_OPERAND2_ALPHA_ARB};
    auto stageCalls = [&](int mode, const GLenum *names, GLenum operand, bool alphaStage) {
        Calls calls;
        // Mode 0 writes nothing in either stage. Modes 2 and 3 write nothing in the alpha stage,
        // since a dot product is a function of the colour stage only, and GL_DOT3_RGBA_ARB puts
        // its result in alpha as well.
        if (mode == 0 || (alphaStage && (mode == 2 || mode == 3)))
            return calls;
        calls.push_back(env(names[0], color[mode].function));
        for (size_t i = 0; i < color[mode].args.size(); ++i) {
            calls.push_back(env(names[1 + 2 * i], color[mode].args[i].first));
            // The flag matters in the colour stage: for mode 9 and i = 2 it makes names[6], the
            // operand of source 2, GL_SRC_ALPHA instead of GL_SRC_COLOR. In the alpha stage both
            // choices are GL_SRC_ALPHA.
            calls.push_back(env(names[2 + 2 * i], color[mode].args[i].second ? GL_SRC_ALPHA : operand));
        }
        return calls;
    };
    for (int mode = 0; mode <= 9; ++mode) {
        // Going from (6, 6) to (6, 6) changes nothing and would issue no calls, not even the
        // environment mode that the expected list begins with.
        if (mode == 6)
            continue; // the starting point of the colour test below
        // Back to the same start before every mode, so that the alpha stage stays at 6 and does
        // not appear among the calls. GL_COMBINE_ARB is expected again although the unit is
        // combining already.
        combineCalls(6, 6);
        Calls expected = concat({{env(GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB)},
                                 stageCalls(mode, rgb, GL_SRC_COLOR, false)});
        EXPECT_EQ(combineCalls(mode, 6), sorted(expected)) << "colour mode " << mode;
    }
    for (int mode = 0; mode <= 9; ++mode) {
        if (mode == 6)
            continue;
        combineCalls(6, 6);
        Calls expected = concat({{env(GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB)},
                                 stageCalls(mode, alpha, GL_SRC_ALPHA, true)});
        EXPECT_EQ(combineCalls(6, mode), sorted(expected)) << "alpha mode " << mode;
    }
    // The recorded calls also reach the real context, so a name or value it refuses in any of the
    // modes above would have left an error here.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderStates, CrossbarModeReadsThisUnitAndTheNext) {
    // Unit 3 gets a texture because mode 3 on unit 2 reads it: the sources are GL_TEXTURE0_ARB + 2
    // and + 3, not the fixed units 0 and 1 of the table in the previous test.
    renderer->selectedTextures[2] = tex2D;
    renderer->selectedTextures[3] = other2D;
    renderer->selectedColorModes[2] = 3;
    renderer->selectedAlphaModes[2] = 6;
    // The filter keeps environment calls of all units, so the comparison also shows that unit 3,
    // whose modes stay at their defaults, issues none.
    Calls calls = sorted(gl_recorder::callsTo(recordApply(), {"glTexEnvi"}));
    Calls expected = {env(GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB),
                      env(GL_COMBINE_RGB_ARB, GL_DOT3_RGBA_ARB),
                      env(GL_SOURCE0_RGB_ARB, GL_TEXTURE2_ARB),
                      env(GL_OPERAND0_RGB_ARB, GL_SRC_COLOR),
                      env(GL_SOURCE1_RGB_ARB, GL_TEXTURE3_ARB),
                      env(GL_OPERAND1_RGB_ARB, GL_SRC_COLOR),
                      env(GL_COMBINE_ALPHA_ARB, GL_REPLACE),
                      env(GL_SOURCE0_ALPHA_ARB, GL_PREVIOUS_ARB),
                      env(GL_OPERAND0_ALPHA_ARB, GL_SRC_ALPHA)};
    EXPECT_EQ(calls, sorted(expected));
}

TEST_F(RenderStates, TextureCoordinateGeneration) {
    // The two arrays run in parallel: gens holds what glEnable takes, coords what glTexGeni takes
    // for the same coordinate.
    const GLenum gens[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};
    const GLenum coords[4] = {GL_S, GL_T, GL_R, GL_Q};
    Calls enables, disables, objectLinear, eyeLinear;
    for (int i = 0; i < 4; ++i) {
        enables.push_back(enable(gens[i]));
        disables.push_back(disable(gens[i]));
        objectLinear.push_back(texGen(coords[i], GL_OBJECT_LINEAR));
        eyeLinear.push_back(texGen(coords[i], GL_EYE_LINEAR));
    }
    // Leaves out just the unit switches, so an unexpected call of another kind would still show.
    // The steps below build on each other, each starting from the mode of the one before.
    auto genCalls = [&](int mode) {
        renderer->selectedTexGens[0] = mode;
        Calls calls;
        for (const Call &c : recordApply())
            if (c.function != "glActiveTextureARB")
                calls.push_back(c);
        return sorted(calls);
    };
    EXPECT_EQ(genCalls(3), sorted(enables)); // generation on, no function chosen
    // Generation is still on from mode 3, so only the functions are set.
    EXPECT_EQ(genCalls(1), sorted(objectLinear));
    EXPECT_EQ(genCalls(2), sorted(eyeLinear));
    EXPECT_EQ(genCalls(2), Calls{});
    EXPECT_EQ(genCalls(0), sorted(disables));
    // After mode 0 both parts are needed: generation is off, and the last function chosen was the
    // eye-linear one of mode 2.
    EXPECT_EQ(genCalls(1), sorted(concat({enables, objectLinear})));
    renderer->changeTextureUnit(0);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
    GLint mode = 0;
    glGetTexGeniv(GL_Q, GL_TEXTURE_GEN_MODE, &mode);
    EXPECT_EQ(mode, GL_OBJECT_LINEAR);
}

TEST_F(RenderStates, UnbindTexturesVisitsEveryUnitAndLeavesTheRecord) {
    renderer->selectedTextures[1] = tex2D;
    renderer->apply();
    // Taken before the recording starts, as unbindTextures() moves the active unit.
    const int start = renderer->activeTextureUnit;
    gl_recorder::start();
    renderer->unbindTextures();
    Calls calls = gl_recorder::stop();
    Calls expected;
    for (int u = 0; u < renderer->nTextureUnits; ++u) {
        // All four targets are expected on every unit, although a single 2D texture on unit 1 was
        // in use.
        expected.push_back(unit(u));
        expected.push_back(bind(GL_TEXTURE_1D, 0));
        expected.push_back(bind(GL_TEXTURE_2D, 0));
        expected.push_back(bind(GL_TEXTURE_3D, 0));
        expected.push_back(bind(GL_TEXTURE_CUBE_MAP_ARB, 0));
    }
    EXPECT_EQ(inUnits(calls, start), inUnits(expected, start));
    // The renderer's record still names tex2D although OpenGL has nothing bound on that unit any
    // more.
    EXPECT_EQ(renderer->currentTextures[1], tex2D);
}

TEST_F(RenderStates, UnitCountFollowsTheDriver) {
    // The pretended count is a global and is read while the renderer is constructed, so it is set
    // back to 0 right after, before another renderer can see it.
    gl_recorder::fakeTextureUnits = 32;
    GLRenderer many(glTestDC(), glTestContext());
    gl_recorder::fakeTextureUnits = 0;
    // The renderer caps the count at 16, however many units the driver reports.
    EXPECT_EQ(many.nTextureUnits, 16);
    EXPECT_TRUE(many.rgbOrder);

    GL_ARB_multitexture_supported = false;
    GLRenderer single(glTestDC(), glTestContext());
    // Put back at once, as the flag is global and the constructor has already taken its unit count
    // from it.
    GL_ARB_multitexture_supported = true;
    EXPECT_EQ(single.nTextureUnits, 1);
    // One unit: apply never switches units.
    const int texture = gl_recorder::addTinyTexture(single, TEXTURE_2D);
    // Gets the new renderer's first apply, with its initial environment calls, out of the way, so
    // that the recording below holds the texture's calls alone.
    single.apply();
    single.selectedTextures[0] = texture;
    gl_recorder::start();
    single.apply();
    const Calls first = gl_recorder::stop();
    gl_recorder::start();
    single.apply();
    const Calls second = gl_recorder::stop();
    // Compared without inUnits(), so that even a harmless switch to unit 0 would fail. The texture
    // is the first entry in this renderer's own table, hence index 0.
    EXPECT_EQ(sorted(first), sorted({enable(GL_TEXTURE_2D), bind(GL_TEXTURE_2D, single.textures[0].id)}));
    EXPECT_EQ(second, (Calls{disable(GL_TEXTURE_2D)}));
    single.releaseAll();
}

TEST_F(RenderStates, ReusedIndexOfADeletedCurrentTextureIsReallyBound) {
    renderer->selectedTextures[2] = tex2D;
    // Makes tex2D the current texture of unit 2 in the renderer's record, which the deletion then
    // has to clear.
    renderer->apply();
    renderer->deleteTexture(tex2D);
    renderer->changeTextureUnit(2);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    // Without anisotropy the insertion binds nothing itself.
    const bool anisotropy = GL_EXT_texture_filter_anisotropic_supported;
    GL_EXT_texture_filter_anisotropic_supported = false;
    const int again = gl_recorder::addTinyTexture(*renderer, TEXTURE_2D);
    GL_EXT_texture_filter_anisotropic_supported = anisotropy;
    // The case depends on the index being the same. If the record of unit 2 still held it, the
    // apply below would see no change and skip the bind, leaving the new texture unused.
    ASSERT_EQ(again, tex2D);
    renderer->selectedTextures[2] = again;
    renderer->apply();
    renderer->changeTextureUnit(2);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), id(again));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

// The UI pass: menu strip, text controls and dialogs drawn with Dear ImGui
// over the finished frame, inside a saved OpenGL state so the frame's state
// is exactly as it was afterwards.

#include <SDL.h>
#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>

#include "platform/dialog.h"
#include "platform/frame_time_graph.h"
#include "platform/memory_limit.h"
#include "platform/messages.h"
#include "platform/row_panel.h"
#include "platform/text_control.h"
#include "platform/ui_input.h"
#include "platform/virtual_keys.h"
#include "platform/window_system_data.h"

namespace platform {

void drawTextControl(TextControl &control, int stripHeight);

namespace {

const float fontSize = 13.0f; // the built-in monospaced font
// The context whose ImGui OpenGL backend is set up, or null while the backend is shut down.
// bindContext sets it only after a successful init and releaseContextObjects clears it, so the
// drawing functions test it before they use the backend.
HGLRC boundContext = nullptr;

// Shuts the backend down in the context that owns its objects, then makes current again whatever
// was current on entry, or nothing. Does nothing when no context is bound, so it may be called
// twice.
void releaseContextObjects() {
    if (!boundContext) return;
    // The font texture lives in the bound context: delete it there, or with
    // no context current when its window is gone (it then goes with the context).
    HDC previousDc = currentDC();
    HGLRC previous = currentContext();
    HDC dc = boundContext->dc;
    // The order matters: the null tests guard the isLive call, and makeCurrent runs last because
    // it is the step that really switches contexts. If any part fails, the shutdown runs with no
    // context current.
    bool usable = dc && dc->window && dc->window->isLive() && makeCurrent(dc, boundContext);
    if (!usable) makeCurrent(nullptr, nullptr);
    ImGui_ImplOpenGL2_Shutdown();
    boundContext = nullptr;
    if (previous)
        makeCurrent(previousDc, previous);
    else
        makeCurrent(nullptr, nullptr);
}

// Moves the backend to this context, which must already be current. On return boundContext is
// either this context or, if init failed, null; a null leaves the next call to try again.
void bindContext(HGLRC context) {
    if (boundContext == context) return;
    releaseContextObjects();
    if (!ImGui_ImplOpenGL2_Init()) return;
    boundContext = context;
    // Now, not at the first frame: the font texture, named if memory runs out.
    const char *before = making();
    setMaking("the user interface's font texture");
    ImGui_ImplOpenGL2_CreateDeviceObjects();
    setMaking(before);
}

// Finds a name as a whole word in a space-separated list. Looking for GL_EXT_texture in
// "GL_EXT_texture3D GL_EXT_texture", the hit at 0 is followed by '3' and refused, the search
// resumes at 14, and the hit at 17 ends with the list and is accepted. The name must not be empty,
// since the search advances by its length.
bool has(const std::string &names, const char *name) {
    std::string::size_type at = 0, n = std::strlen(name);
    while ((at = names.find(name, at)) != std::string::npos) {
        bool start = at == 0 || names[at - 1] == ' ';
        bool end = at + n == names.size() || names[at + n] == ' ';
        if (start && end) return true;
        at += n;
    }
    return false;
}

// Entry points fetched at run time need the driver's calling convention, which APIENTRY supplies.
// This one type serves both the server-side and the client-side texture unit selectors.
typedef void(APIENTRY *ActiveTextureFn)(GLenum);
typedef void(APIENTRY *UseProgramFn)(GLuint);
typedef void(APIENTRY *BindBufferFn)(GLenum, GLuint);
typedef void(APIENTRY *BindFramebufferFn)(GLenum, GLuint);
typedef void(APIENTRY *BlendEquationFn)(GLenum);

// State the attribute stacks do not hold, saved and put back around the pass.
struct SavedState {
    // OpenGL reports object names as signed integers, so they are kept that way and cast back to
    // GLuint when bound again. Zero means that nothing was bound.
    GLint program = 0, arrayBuffer = 0, elementBuffer = 0, unpackBuffer = 0, framebuffer = 0;
    GLint activeTexture = GL_TEXTURE0, clientActiveTexture = GL_TEXTURE0;
    bool vertexProgram = false, fragmentProgram = false, atiShader = false;
};

// What a context offers. A null pointer or a false flag makes enterUiState and leaveUiState both
// skip that piece of state, so one pass must hand the same record to both.
struct Capabilities {
    ActiveTextureFn activeTexture = nullptr, clientActiveTexture = nullptr;
    UseProgramFn useProgram = nullptr;
    BindBufferFn bindBuffer = nullptr;
    BindFramebufferFn bindFramebuffer = nullptr;
    BlendEquationFn blendEquation = nullptr;
    bool texture3D = false, cubeMap = false, rectangle = false;
    bool arbVertexProgram = false, arbFragmentProgram = false, atiFragmentShader = false;
    GLint units = 1;
};

// Reads the version and extensions from the record, but the entry points and the unit count from
// the current context, so c must be current.
Capabilities capabilitiesOf(HGLRC c) {
    Capabilities k;
    // Each flag means "this version or later". Version 1.4 sets the first three and not v15, so
    // buffers stay unused there; 2.1 sets all four through its major number.
    bool v12 = c->glMajor > 1 || (c->glMajor == 1 && c->glMinor >= 2);
    bool v13 = c->glMajor > 1 || (c->glMajor == 1 && c->glMinor >= 3);
    bool v14 = c->glMajor > 1 || (c->glMajor == 1 && c->glMinor >= 4);
    bool v15 = c->glMajor > 1 || (c->glMajor == 1 && c->glMinor >= 5);
    if (v13) {
        k.activeTexture =
            reinterpret_cast<ActiveTextureFn>(SDL_GL_GetProcAddress("glActiveTexture"));
        k.clientActiveTexture =
            reinterpret_cast<ActiveTextureFn>(SDL_GL_GetProcAddress("glClientActiveTexture"));
        // This counts the fixed-function units, the ones that have texturing switches to turn off.
        glGetIntegerv(GL_MAX_TEXTURE_UNITS, &k.units);
    }
    if (c->glMajor >= 2)
        k.useProgram = reinterpret_cast<UseProgramFn>(SDL_GL_GetProcAddress("glUseProgram"));
    if (v15) k.bindBuffer = reinterpret_cast<BindBufferFn>(SDL_GL_GetProcAddress("glBindBuffer"));
    if (c->glMajor >= 3 || has(c->extensions, "GL_ARB_framebuffer_object"))
        k.bindFramebuffer =
            reinterpret_cast<BindFramebufferFn>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    if (v14)
        k.blendEquation =
            reinterpret_cast<BlendEquationFn>(SDL_GL_GetProcAddress("glBlendEquation"));
    k.texture3D = v12;
    k.cubeMap = v13;
    k.rectangle = c->glMajor >= 3 || has(c->extensions, "GL_ARB_texture_rectangle") ||
                  has(c->extensions, "GL_EXT_texture_rectangle");
    k.arbVertexProgram = has(c->extensions, "GL_ARB_vertex_program");
    k.arbFragmentProgram = has(c->extensions, "GL_ARB_fragment_program");
    k.atiFragmentShader = has(c->extensions, "GL_ATI_fragment_shader");
    return k;
}

// Works on the active texture unit only. Fixed-function OpenGL lets a cube map, 3D or rectangle
// target win over an enabled 2D one, so a leftover target would replace the UI's font texture, and
// leftover coordinate generation would override its coordinates.
void disableTexturing(const Capabilities &k, bool keep2D) {
    glDisable(GL_TEXTURE_1D);
    if (!keep2D) glDisable(GL_TEXTURE_2D);
    if (k.texture3D) glDisable(GL_TEXTURE_3D);
    if (k.cubeMap) glDisable(GL_TEXTURE_CUBE_MAP);
    if (k.rectangle) glDisable(GL_TEXTURE_RECTANGLE_ARB);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_GEN_R);
    glDisable(GL_TEXTURE_GEN_Q);
}

// Puts the pipeline into the plain state the UI draws in. Everything changed
// here is held by the attribute stacks or by SavedState.
void enterUiState(const Capabilities &k, SavedState &s) {
    // Pushed before anything is changed, so the pops in leaveUiState bring back the frame's
    // values. Each call needs exactly one leaveUiState.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    if (k.activeTexture) {
        glGetIntegerv(GL_ACTIVE_TEXTURE, &s.activeTexture);
        glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &s.clientActiveTexture);
        // With four units this clears 3, 2 and 1 and ends on unit 0, which is handled below with
        // its 2D switch left alone.
        for (GLint unit = k.units - 1; unit >= 1; --unit) {
            k.activeTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
            disableTexturing(k, false);
        }
        k.activeTexture(GL_TEXTURE0);
        if (k.clientActiveTexture) k.clientActiveTexture(GL_TEXTURE0);
    }
    disableTexturing(k, true);
    glMatrixMode(GL_TEXTURE);
    // The attribute stack keeps the matrix mode but not the matrices, so the texture matrix needs
    // its own push. That stack belongs to the active unit, here unit 0.
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    if (k.useProgram) {
        glGetIntegerv(GL_CURRENT_PROGRAM, &s.program);
        k.useProgram(0);
    }
    if (k.bindBuffer) {
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &s.arrayBuffer);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &s.elementBuffer);
        // ImGui's OpenGL 2 renderer passes vertex and index pointers into ordinary memory; with a
        // buffer bound they would be taken as offsets into it.
        k.bindBuffer(GL_ARRAY_BUFFER, 0);
        k.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        if (k.bindFramebuffer) { // pixel buffers came with 2.1, framebuffers later
            glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &s.unpackBuffer);
            // Likewise, a bound unpack buffer would turn the font texture's pixel pointer into an
            // offset during upload.
            k.bindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        }
    }
    if (k.bindFramebuffer) {
        // Kept for leaveUiState, and also read by drawUiPicture to return to the caller's
        // framebuffer.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &s.framebuffer);
        k.bindFramebuffer(GL_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
    }
    if (k.arbVertexProgram) {
        s.vertexProgram = glIsEnabled(GL_VERTEX_PROGRAM_ARB);
        glDisable(GL_VERTEX_PROGRAM_ARB);
    }
    if (k.arbFragmentProgram) {
        s.fragmentProgram = glIsEnabled(GL_FRAGMENT_PROGRAM_ARB);
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
    }
    if (k.atiFragmentShader) {
        s.atiShader = glIsEnabled(GL_FRAGMENT_SHADER_ATI);
        glDisable(GL_FRAGMENT_SHADER_ATI);
    }
    // Leftover fog, alpha test, logic operation or stipple would tint the UI or drop some of its
    // pixels.
    glDisable(GL_FOG);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_COLOR_LOGIC_OP);
    glDisable(GL_POLYGON_STIPPLE);
    if (k.blendEquation) k.blendEquation(GL_FUNC_ADD);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Plain, tightly packed rows for the font texture, which bindContext may upload after this.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
}

// Undoes enterUiState. Program switches are only ever turned on here, since entering turned them
// off. The framebuffer is bound again before glPopAttrib, so that the saved draw buffer is applied
// to the framebuffer it was read from.
void leaveUiState(const Capabilities &k, const SavedState &s) {
    if (k.arbVertexProgram && s.vertexProgram) glEnable(GL_VERTEX_PROGRAM_ARB);
    if (k.arbFragmentProgram && s.fragmentProgram) glEnable(GL_FRAGMENT_PROGRAM_ARB);
    if (k.atiFragmentShader && s.atiShader) glEnable(GL_FRAGMENT_SHADER_ATI);
    if (k.bindFramebuffer) k.bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(s.framebuffer));
    if (k.bindBuffer) {
        k.bindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(s.arrayBuffer));
        k.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(s.elementBuffer));
        if (k.bindFramebuffer)
            k.bindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(s.unpackBuffer));
    }
    if (k.useProgram) k.useProgram(static_cast<GLuint>(s.program));
    // The texture matrix was pushed on unit 0, so that unit must be active for the pop; the
    // frame's own units are selected last.
    if (k.activeTexture) k.activeTexture(GL_TEXTURE0);
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    if (k.activeTexture) k.activeTexture(static_cast<GLenum>(s.activeTexture));
    if (k.clientActiveTexture) k.clientActiveTexture(static_cast<GLenum>(s.clientActiveTexture));
}

// The capabilities of the context the UI last drew in, looked up once per
// context rather than every frame.
HGLRC capabilitiesContext = nullptr;
Capabilities cachedCapabilities;

// Returns a reference to the one shared record, which a lookup for another context overwrites. The
// context must be current, as capabilitiesOf requires.
const Capabilities &capabilitiesFor(HGLRC c) {
    if (capabilitiesContext != c) {
        cachedCapabilities = capabilitiesOf(c);
        capabilitiesContext = c;
    }
    return cachedCapabilities;
}

// True when every stack has at least one free entry: a depth of 15 out of 16 passes, 16 does not.
// Projection and modelview are included because ImGui's renderer pushes both.
bool stacksHaveRoom() {
    GLint depth = 0, maxDepth = 0, clientDepth = 0, maxClient = 0, textureDepth = 0, maxTexture = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    glGetIntegerv(GL_MAX_ATTRIB_STACK_DEPTH, &maxDepth);
    glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &clientDepth);
    glGetIntegerv(GL_MAX_CLIENT_ATTRIB_STACK_DEPTH, &maxClient);
    glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &textureDepth);
    glGetIntegerv(GL_MAX_TEXTURE_STACK_DEPTH, &maxTexture);
    GLint projection = 0, maxProjection = 0, modelview = 0, maxModelview = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projection);
    glGetIntegerv(GL_MAX_PROJECTION_STACK_DEPTH, &maxProjection);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelview);
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &maxModelview);
    return depth < maxDepth && clientDepth < maxClient && textureDepth < maxTexture &&
           projection < maxProjection && modelview < maxModelview;
}

} // namespace

// Text height plus the padding above and below: with a vertical padding of 3 it is 13 + 2 * 3 =
// 19. The style lives in the ImGui context, hence the ensure call first.
int uiMenuStripHeight() {
    ensureUiContext();
    return static_cast<int>(fontSize + 2.0f * ImGui::GetStyle().FramePadding.y);
}

// A menu or a control, even a hidden one, is enough on any window; the graph, the row panel and
// dialogs count only for the main window.
bool windowNeedsUi(FrameWindow *w) {
    if (!w || !w->isLive()) return false;
    if (w->menu() || !w->system->controls.empty()) return true;
    if (w == mainWindow() && (frameTimeGraphVisible() || rowPanelVisible())) return true;
    return w == mainWindow() && openDialogCount() > 0;
}

// Call it while the window still exists, as destroy and recreateSdlWindow do, so the context can
// be made current to delete its objects.
void uiForgetWindow(FrameWindow *w) {
    if (!ImGui::GetCurrentContext()) return;
    if (boundContext && boundContext->dc && boundContext->dc->window == w) releaseContextObjects();
    uiForgetInput(w);
}

void uiForgetContext(HGLRC context) {
    // Contexts are compared by address, so a new one at a freed address would otherwise inherit
    // the old capabilities.
    if (capabilitiesContext == context) capabilitiesContext = nullptr;
    if (ImGui::GetCurrentContext() && boundContext == context) releaseContextObjects();
}

void drawUi(FrameWindow *w, HGLRC context) {
    ensureUiContext();
    if (!stacksHaveRoom())
        return; // a full stack: skip the UI this frame rather than raise an error
    // Both early returns come before enterUiState; once the state is pushed, control must reach
    // leaveUiState.
    if (!sdlWindowOf(w)) return;
    const Capabilities &k = capabilitiesFor(context);
    SavedState saved;
    enterUiState(k, saved);
    bindContext(context);
    if (boundContext) {
        const bool popupWasOpen = uiPopupWasOpen();
        // Dialogs go to the main window, or to whichever window is drawn while there is none.
        const bool dialogs = w == mainWindow() || !mainWindow();
        ImGui_ImplOpenGL2_NewFrame();
        // Input and display size must be in place before ImGui::NewFrame, which reads them.
        uiFeedFrame(w);
        ImGui::NewFrame();
        drawMenuStrip(w, dialogs && openDialogCount() > 0);
        int strip = w->menuStripHeight();
        // The panels first: an open console is drawn over them.
        if (w == mainWindow()) {
            drawFrameTimeGraph(strip);
            drawRowPanel(strip);
        }
        // A copy, since drawing a control may add or remove one; it keeps its
        // room from frame to frame.
        static std::vector<TextControl *> controls;
        controls.assign(w->system->controls.begin(), w->system->controls.end());
        for (TextControl *c : controls) {
            if (c->visible) drawTextControl(*c, strip);
        }
        if (dialogs) drawOpenDialogs(popupWasOpen, uiFrameKeyPresses());
        ImGui::Render();
        uiRecordFrame(w);
        ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    }
    leaveUiState(k, saved);
}

// Runs draw(argument) as the whole content of one ImGui frame. It is called once, or not at all
// when a stack is full, the window is gone or the backend cannot start; the caller is not told
// which.
void drawUiPicture(FrameWindow *w, HGLRC context, int width, int height, void (*draw)(void *),
                   void *argument) {
    ensureUiContext();
    if (!stacksHaveRoom() || !sdlWindowOf(w)) return;
    const Capabilities &k = capabilitiesFor(context);
    SavedState saved;
    enterUiState(k, saved);
    // Into the framebuffer the caller bound: a picture may be drawn off screen.
    if (k.bindFramebuffer && saved.framebuffer != 0) {
        k.bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved.framebuffer));
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
    }
    bindContext(context);
    if (boundContext) {
        ImGui_ImplOpenGL2_NewFrame();
        // No input: the picture is drawn, not used.
        ImGuiIO &io = ImGui::GetIO();
        // The picture's own size at scale 1, so one ImGui unit is one pixel; the fixed time step
        // keeps the clock out of the result.
        io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
        io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        draw(argument);
        ImGui::Render();
        ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    }
    leaveUiState(k, saved);
}

} // namespace platform

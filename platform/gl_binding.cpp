// The OpenGL binding over SDL: pixel formats are our own table of attribute
// sets, asked of the window system when a window or context is made.

#include <SDL.h>
#include <SDL_opengl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/gl_binding.h"
#include "platform/last_error.h"
#include "platform/window_system_data.h"

namespace platform {

namespace {

// Format number n lives at index n - 1. Entries are only appended, never removed or reordered, so
// a number once handed out keeps its meaning.
std::vector<PixelFormatAttributes> formats;
// Stays 0 until setPixelFormat first fixes a window's format.
int lastFormat = 0;
HDC current_dc = nullptr;
HGLRC current_context = nullptr;
// Contexts made by createContext and not yet deleted. isContext compares a handle with these
// pointers, so an unknown handle is refused without being dereferenced.
std::vector<HGLRC> contexts;
// Answers by sample count, refusals included, so a count is probed with at most one hidden window.
std::map<int, bool> multisampleProbes;
// Owns the characters that extensionsString returns; the next call replaces them, so a caller must
// not keep the pointer across calls.
std::string wglExtensions;

// A field added to PixelFormatAttributes must be compared here too, or formats that differ only in
// it would share one number.
bool sameAttributes(const PixelFormatAttributes &a, const PixelFormatAttributes &b) {
    return a.redBits == b.redBits && a.greenBits == b.greenBits && a.blueBits == b.blueBits &&
           a.alphaBits == b.alphaBits && a.depthBits == b.depthBits &&
           a.stencilBits == b.stencilBits && a.doubleBuffer == b.doubleBuffer &&
           a.sampleBuffers == b.sampleBuffers && a.samples == b.samples;
}

bool isContext(HGLRC c) {
    for (HGLRC k : contexts) {
        if (k == c) return true;
    }
    return false;
}

// Reads through dc, so a non-null handle must still point at readable memory; a DC whose window is
// no longer live is refused.
bool validDC(HDC dc) {
    return dc && dc->window && dc->window->isLive();
}

void sdlFailed() {
    setLastError(ERROR_WINDOW_SYSTEM, SDL_GetError());
}

// Makes a hidden window with the format to see whether the window system
// has a visual for it; no context is needed for that, and none is made.
bool formatCanBeMade(const PixelFormatAttributes &attributes) {
    if (!startWindowSystem()) return false;
    // SDL reads these attributes when it creates a window, so they must be set first.
    // pixelFormatFor enters the set in the table even when the window is then refused.
    applyGlAttributes(pixelFormatFor(attributes));
    SDL_Window *w =
        SDL_CreateWindow("PFormat", 0, 0, 10, 10, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) return false;
    SDL_DestroyWindow(w);
    return true;
}

// Finds whole names only. Looking for GL_EXT_texture in "GL_EXT_texture3D GL_EXT_texture", the hit
// at 0 is followed by '3' and rejected; the search resumes at 1 and accepts the hit at 17, which
// ends the string.
bool listedName(const std::string &names, const char *name) {
    const std::size_t length = std::strlen(name);
    for (std::size_t at = names.find(name); at != std::string::npos;
         at = names.find(name, at + 1)) {
        bool starts = at == 0 || names[at - 1] == ' ';
        bool ends = at + length == names.size() || names[at + length] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

void appendName(std::string &s, const char *name) {
    if (!s.empty()) s += ' ';
    s += name;
}

} // namespace

// Setting a window again to the format it already has does not change this value.
int lastPixelFormatSet() {
    return lastFormat;
}

// SDL keeps one set of attributes for the whole process, used for later windows and contexts. The
// reset stops requests of an earlier format from carrying over into this one.
void applyGlAttributes(int format) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    PixelFormatAttributes a{};
    // An unknown number, 0 included, leaves SDL's defaults with the compatibility profile.
    if (!describePixelFormat(format, &a)) return;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, a.doubleBuffer ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.sampleBuffers);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
}

// The handle is the address of a member of the window's system data. Nothing is allocated, so
// releaseDC only checks that the pair belongs together and frees nothing.
HDC getDC(FrameWindow *window) {
    if (!window || !window->isLive()) return nullptr;
    return &window->system->dc;
}

bool releaseDC(FrameWindow *window, HDC dc) {
    return window && dc && dc->window == window;
}

// Unlike validDC, this does not ask whether the window is still live.
FrameWindow *windowOfDC(HDC dc) {
    return dc ? dc->window : nullptr;
}

// Equal sets get equal numbers: on an empty table a first set gets 1, a different one 2, and the
// first asked again gets 1.
int pixelFormatFor(const PixelFormatAttributes &attributes) {
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (sameAttributes(formats[i], attributes)) return static_cast<int>(i) + 1;
    }
    formats.push_back(attributes);
    return static_cast<int>(formats.size());
}

bool describePixelFormat(int format, PixelFormatAttributes *out) {
    // With three formats in the table, 1 to 3 pass while 0 and 4 are refused; *out is left
    // untouched on refusal.
    if (format < 1 || format > static_cast<int>(formats.size())) return false;
    *out = formats[static_cast<std::size_t>(format - 1)];
    return true;
}

// The window system is not asked here: the descriptor is turned into a set of attributes, which is
// then numbered. Colours get 8 bits each whatever colorBits says, and multisampling stays off.
int choosePixelFormat(HDC dc, const PixelFormatDescriptor *d) {
    if (!dc || !d) {
        setLastError(EINVAL);
        return 0;
    }
    PixelFormatAttributes a{};
    bool alpha = d->colorBits >= 32 || d->alphaBits > 0;
    a.redBits = a.greenBits = a.blueBits = 8;
    // A non-zero alphaBits is taken as it is: 24 colour bits with 4 alpha bits give 4. With
    // alphaBits 0, 32 colour bits give 8 and 24 give 0.
    a.alphaBits = alpha ? (d->alphaBits ? d->alphaBits : 8) : 0;
    a.depthBits = d->depthBits;
    a.stencilBits = d->stencilBits;
    a.doubleBuffer = (d->flags & PFD_DOUBLEBUFFER) != 0;
    return pixelFormatFor(a);
}

// The descriptor is ignored; the format number alone decides. The window must be live and the
// number in the table, otherwise the pending error is EINVAL.
bool setPixelFormat(HDC dc, int format, const PixelFormatDescriptor *) {
    PixelFormatAttributes a{};
    if (!validDC(dc) || !describePixelFormat(format, &a)) {
        setLastError(EINVAL);
        return false;
    }
    WindowSystemData &d = *dc->window->system;
    // 0 means no format has been set yet, even though the SDL window already exists with the
    // attributes of createdFormat.
    if (d.pixelFormat != 0) {
        // As on its home platform, a window's format is set once.
        if (d.pixelFormat == format) return true;
        setLastError(EBUSY, "The pixel format of the window is already set.");
        return false;
    }
    if (d.createdFormat != format) {
        PixelFormatAttributes made{};
        bool same = describePixelFormat(d.createdFormat, &made) && sameAttributes(made, a);
        // The SDL window is remade before anything is recorded here, so when that fails this
        // function has set neither pixelFormat nor lastFormat.
        if (!same && !recreateSdlWindow(dc->window, format)) return false;
    }
    d.pixelFormat = format;
    lastFormat = format;
    mapPendingWindow(dc->window);
    return true;
}

// 0 stands both for a DC that is not valid and for a window whose format is not set; createdFormat
// is not reported.
int getPixelFormat(HDC dc) {
    return validDC(dc) ? dc->window->system->pixelFormat : 0;
}

HGLRC createContext(HDC dc) {
    if (!validDC(dc)) {
        setLastError(EINVAL);
        return nullptr;
    }
    WindowSystemData &d = *dc->window->system;
    // A window whose format was never set gets a context for the format it was created with.
    int format = d.pixelFormat ? d.pixelFormat : d.createdFormat;
    // SDL_GL_CreateContext makes the new context current, so the previous pair is remembered and
    // put back on success and on failure alike.
    SDL_Window *previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    // Another window or a probe may have changed SDL's attributes since this window was made, so
    // they are applied afresh.
    applyGlAttributes(format);
    SDL_GLContext c = SDL_GL_CreateContext(d.window);
    if (!c) {
        // The error text is taken before the restoring call below, which could replace it.
        sdlFailed();
        SDL_GL_MakeCurrent(previousWindow, previousContext);
        return nullptr;
    }
    // Making a context does not make it current here.
    SDL_GL_MakeCurrent(previousWindow, previousContext);
    // Version and extensions can be read only while the context is current, so they start empty
    // and the first makeCurrent fills them. The record is owned here until deleteContext frees it.
    HGLRC context = new HGLRC__{c, dc, format, false, 0, 0, std::string()};
    contexts.push_back(context);
    return context;
}

// Both arguments null release the current context; just one null is refused with EINVAL. On any
// failure current_dc and current_context keep their earlier values.
bool makeCurrent(HDC dc, HGLRC context) {
    if (!dc && !context) {
        // SDL is called only while it runs; after that, clearing the two records is enough.
        if (windowSystemRunning()) SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
        current_dc = nullptr;
        current_context = nullptr;
        return true;
    }
    if (!validDC(dc) || !isContext(context)) {
        setLastError(EINVAL);
        return false;
    }
    if (SDL_GL_MakeCurrent(dc->window->system->window, context->context) != 0) {
        sdlFailed();
        return false;
    }
    current_dc = dc;
    current_context = context;
    // Done once per context, after SDL has made it current, because the GL calls below need a
    // current context. Later switches leave the program's own viewport alone.
    if (!context->viewportSet) {
        // A new context's viewport is its window's client area, below the menu strip.
        context->viewportSet = true;
        Rect client = dc->window->clientRect();
        glViewport(0, 0, client.width(), client.height());
        const char *version = reinterpret_cast<const char *>(glGetString(GL_VERSION));
        // A version string starting "3.3.0" gives 3 and 3; a missing string leaves both numbers as
        // they were.
        if (version) std::sscanf(version, "%d.%d", &context->glMajor, &context->glMinor);
        const char *names = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
        // A copy is kept for extensionsString to search, with a null answer stored as an empty
        // list.
        context->extensions = names ? names : "";
    }
    return true;
}

// The order matters: the UI lets go first, then the context stops being current, then SDL deletes
// it, and the record leaves the list before it is freed so that isContext cannot match a dead
// pointer.
bool deleteContext(HGLRC context) {
    if (!isContext(context)) {
        setLastError(EINVAL);
        return false;
    }
    uiForgetContext(context);
    // Going through makeCurrent clears both records as well. The other branch covers a context
    // that SDL holds current while current_context names another or none.
    if (current_context == context)
        makeCurrent(nullptr, nullptr);
    else if (SDL_GL_GetCurrentContext() == context->context)
        SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
    SDL_GL_DeleteContext(context->context);
    for (std::size_t i = 0; i < contexts.size(); ++i) {
        if (contexts[i] == context) {
            contexts.erase(contexts.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    delete context;
    return true;
}

bool shareLists(HGLRC first, HGLRC second) {
    // Contexts made here do not share objects; only a context with itself does.
    if (isContext(first) && first == second) return true;
    setLastError(ENOTSUP, "The contexts cannot share their objects.");
    return false;
}

// Only the DC is forgotten when its window is gone; current_context stays, so this can return null
// while currentContext does not.
HDC currentDC() {
    if (current_dc && !validDC(current_dc)) current_dc = nullptr;
    return current_dc;
}

HGLRC currentContext() {
    return current_context;
}

// The layer's own table is searched first and needs no current context, so a program can fetch the
// WGL functions early. Other names starting with "wgl" give null, and the rest go to SDL.
void *getProcAddress(const char *name) {
    if (!name) return nullptr;
    struct Entry {
        const char *name;
        void *function;
    };
    static const Entry own[] = {
        {"wglGetExtensionsStringARB", reinterpret_cast<void *>(&platformWglGetExtensionsStringARB)},
        {"wglGetExtensionsStringEXT", reinterpret_cast<void *>(&platformWglGetExtensionsStringEXT)},
        {"wglChoosePixelFormatARB", reinterpret_cast<void *>(&platformWglChoosePixelFormatARB)},
        {"wglGetPixelFormatAttribivARB",
         reinterpret_cast<void *>(&platformWglGetPixelFormatAttribivARB)},
        {"wglGetPixelFormatAttribfvARB",
         reinterpret_cast<void *>(&platformWglGetPixelFormatAttribfvARB)},
        {"wglSwapIntervalEXT", reinterpret_cast<void *>(&platformWglSwapIntervalEXT)},
        {"wglGetSwapIntervalEXT", reinterpret_cast<void *>(&platformWglGetSwapIntervalEXT)},
    };
    for (const Entry &e : own) {
        if (std::strcmp(e.name, name) == 0) return e.function;
    }
    if (std::strncmp(name, "wgl", 3) == 0) return nullptr; // nothing else of the window system's
    // SDL's lookup of GL functions needs a loaded driver and a current context.
    if (!windowSystemRunning() || !current_context) return nullptr;
    return SDL_GL_GetProcAddress(name);
}

bool swapBuffers(HDC dc) {
    if (!validDC(dc)) {
        setLastError(EINVAL);
        return false;
    }
    FrameWindow *w = dc->window;
    // The UI is drawn with the current context, so it is added only when that context is current
    // on this very DC; otherwise the buffers are swapped without it.
    if (current_dc == dc && current_context && windowNeedsUi(w)) drawUi(w, current_context);
    SDL_GL_SwapWindow(w->system->window);
    return true;
}

bool setSwapInterval(int interval) {
    // This refusal sets no pending error, whereas a refusal by SDL records its text.
    if (!windowSystemRunning() || !current_context) return false;
    if (SDL_GL_SetSwapInterval(interval) != 0) {
        sdlFailed();
        return false;
    }
    return true;
}

int getSwapInterval() {
    return windowSystemRunning() ? SDL_GL_GetSwapInterval() : 0;
}

bool multisampleAvailable(int samples) {
    // Zero samples ask for no multisampling, so there is nothing to probe.
    if (samples <= 0) return true;
    auto it = multisampleProbes.find(samples);
    if (it != multisampleProbes.end()) return it->second;
    // The probe is fixed at 8 bits per channel, 16 depth bits, no stencil and double buffering, so
    // the remembered answer depends on the sample count alone.
    PixelFormatAttributes a{8, 8, 8, 8, 16, 0, true, 1, samples};
    bool ok = formatCanBeMade(a);
    multisampleProbes[samples] = ok;
    return ok;
}

// Built anew at each call because the answer follows the current context; with none, just the
// first two names are listed.
const char *extensionsString(HDC) {
    std::string s;
    appendName(s, "WGL_ARB_extensions_string");
    appendName(s, "WGL_ARB_pixel_format");
    // Named when the driver multisamples at all: asking the window system
    // for a multisampled visual costs tens of milliseconds, so a sample count
    // is asked about only when a format with it is chosen.
    if (current_context && listedName(current_context->extensions, "GL_ARB_multisample"))
        appendName(s, "WGL_ARB_multisample");
    // Swap control is offered when the driver takes the interval it has now.
    if (current_context && SDL_GL_SetSwapInterval(SDL_GL_GetSwapInterval()) == 0)
        appendName(s, "WGL_EXT_swap_control");
    wglExtensions = s;
    return wglExtensions.c_str();
}

// ---- the WGL extension entry points ----

extern "C" {

const char *platformWglGetExtensionsStringARB(HDC dc) {
    return extensionsString(dc);
}

const char *platformWglGetExtensionsStringEXT(void) {
    return extensionsString(current_dc);
}

// Returning 1 with *count 0 means that no format fits; 0 is returned only when count or formatsOut
// is null. At most one format is given, and the float attributes are ignored.
int platformWglChoosePixelFormatARB(HDC dc, const int *intAttributes, const float *,
                                    unsigned int maxFormats, int *formatsOut, unsigned int *count) {
    if (count) *count = 0;
    if (!count || !formatsOut) return 0;
    PixelFormatAttributes a{0, 0, 0, 0, 0, 0, true, 0, 0};
    // The list is pairs of name and value, ended by a name of 0. A null list counts as empty and
    // gives 8-bit colours, no alpha or depth, double buffered.
    for (const int *p = intAttributes; p && p[0] != 0; p += 2) {
        int value = p[1];
        switch (p[0]) {
        case WGL_DRAW_TO_WINDOW_ARB:
        case WGL_SUPPORT_OPENGL_ARB:
            if (!value) return 1;
            break;
        case WGL_DRAW_TO_BITMAP_ARB:
        case WGL_STEREO_ARB:
            if (value) return 1;
            break;
        case WGL_ACCELERATION_ARB:
            if (value == WGL_NO_ACCELERATION_ARB) return 1;
            break;
        case WGL_PIXEL_TYPE_ARB:
            if (value != WGL_TYPE_RGBA_ARB) return 1;
            break;
        case WGL_DOUBLE_BUFFER_ARB:
            a.doubleBuffer = value != 0;
            break;
        case WGL_COLOR_BITS_ARB:
            // 32 colour bits imply 8 alpha bits and 24 imply none; an alpha pair later in the list
            // replaces this value.
            if (value > 24 && a.alphaBits == 0) a.alphaBits = 8;
            break;
        case WGL_RED_BITS_ARB:
            a.redBits = value;
            break;
        case WGL_GREEN_BITS_ARB:
            a.greenBits = value;
            break;
        case WGL_BLUE_BITS_ARB:
            a.blueBits = value;
            break;
        case WGL_ALPHA_BITS_ARB:
            a.alphaBits = value;
            break;
        case WGL_DEPTH_BITS_ARB:
            a.depthBits = value;
            break;
        case WGL_STENCIL_BITS_ARB:
            a.stencilBits = value;
            break;
        case WGL_SAMPLE_BUFFERS_ARB:
            a.sampleBuffers = value ? 1 : 0;
            break;
        case WGL_SAMPLES_ARB:
            a.samples = value;
            break;
        default:
            return 1; // an attribute we cannot answer for: no format
        }
    }
    // The buffer flag decides: 4 samples without it become 0, and the flag with 0 samples becomes
    // 2.
    if (a.sampleBuffers == 0) a.samples = 0;
    if (a.sampleBuffers && a.samples == 0) a.samples = 2;
    // Only a request that names no colour bits gets the default; red 5 alone stays 5, 0, 0.
    if (a.redBits == 0 && a.greenBits == 0 && a.blueBits == 0)
        a.redBits = a.greenBits = a.blueBits = 8;
    (void)dc;
    if (a.sampleBuffers && !multisampleAvailable(a.samples)) return 1; // none found
    // There is no room for a result, so formatsOut is not written and *count stays 0.
    if (maxFormats == 0) return 1;
    formatsOut[0] = pixelFormatFor(a);
    *count = 1;
    return 1;
}

int platformWglGetPixelFormatAttribivARB(HDC, int format, int, unsigned int count,
                                         const int *attributes, int *values) {
    PixelFormatAttributes a{};
    bool known = describePixelFormat(format, &a);
    for (unsigned int i = 0; i < count; ++i) {
        int v = 0;
        switch (attributes[i]) {
        // The number of formats does not depend on a format, so it is answered even when the given
        // one is unknown.
        case WGL_NUMBER_PIXEL_FORMATS_ARB:
            v = static_cast<int>(formats.size());
            values[i] = v;
            continue;
        default:
            break;
        }
        // Values written for earlier attributes stay in place when this fails.
        if (!known) return 0;
        switch (attributes[i]) {
        case WGL_DRAW_TO_WINDOW_ARB:
        case WGL_SUPPORT_OPENGL_ARB:
            v = 1;
            break;
        case WGL_ACCELERATION_ARB:
            v = WGL_FULL_ACCELERATION_ARB;
            break;
        case WGL_PIXEL_TYPE_ARB:
            v = WGL_TYPE_RGBA_ARB;
            break;
        case WGL_DOUBLE_BUFFER_ARB:
            v = a.doubleBuffer;
            break;
        case WGL_COLOR_BITS_ARB:
            // Alpha is not counted: 8, 8, 8 with 8 alpha bits reports 24.
            v = a.redBits + a.greenBits + a.blueBits;
            break;
        case WGL_RED_BITS_ARB:
            v = a.redBits;
            break;
        case WGL_GREEN_BITS_ARB:
            v = a.greenBits;
            break;
        case WGL_BLUE_BITS_ARB:
            v = a.blueBits;
            break;
        case WGL_ALPHA_BITS_ARB:
            v = a.alphaBits;
            break;
        case WGL_DEPTH_BITS_ARB:
            v = a.depthBits;
            break;
        case WGL_STENCIL_BITS_ARB:
            v = a.stencilBits;
            break;
        case WGL_SAMPLE_BUFFERS_ARB:
            v = a.sampleBuffers;
            break;
        case WGL_SAMPLES_ARB:
            v = a.samples;
            break;
        default:
            // An attribute not handled above, such as WGL_STEREO_ARB, reads as 0 and does not fail
            // the call.
            v = 0;
            break;
        }
        values[i] = v;
    }
    return 1;
}

int platformWglGetPixelFormatAttribfvARB(HDC dc, int format, int layer, unsigned int count,
                                         const int *attributes, float *values) {
    // The integers are fetched into a buffer first, so values is untouched when the query fails.
    std::vector<int> ints(count);
    if (!platformWglGetPixelFormatAttribivARB(dc, format, layer, count, attributes, ints.data()))
        return 0;
    for (unsigned int i = 0; i < count; ++i)
        values[i] = static_cast<float>(ints[i]);
    return 1;
}

int platformWglSwapIntervalEXT(int interval) {
    return setSwapInterval(interval) ? 1 : 0;
}

int platformWglGetSwapIntervalEXT(void) {
    return getSwapInterval();
}

} // extern "C"

} // namespace platform

#pragma once

// Counts the OpenGL calls the renderer makes. The test executable defines the
// core entry points itself (the linker prefers them over libGL's), writes
// each call down while recording and forwards it to libGL; extension entry
// points are wrapped by swapping the loader's pointers after loading.
// Include from exactly one source file of a test executable.

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <tuple>
#include <ostream>
#include <string>
#include <vector>

#include "render/gl_extensions.h"

namespace gl_recorder {

struct Call {
    std::string function;
    long a = 0, b = 0, c = 0;
    bool operator==(const Call &o) const {
        return function == o.function && a == o.a && b == o.b && c == o.c;
    }
};

inline std::ostream &operator<<(std::ostream &out, const Call &call) {
    char text[128];
    std::snprintf(text, sizeof text, "%s(0x%lx, 0x%lx, 0x%lx)", call.function.c_str(), call.a,
                  call.b, call.c);
    return out << text;
}

inline bool recording = false;
inline std::vector<Call> calls;
// When positive, glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB) reports this.
inline GLint fakeTextureUnits = 0;

inline void record(const char *function, long a = 0, long b = 0, long c = 0) {
    if (recording)
        calls.push_back(Call{function, a, b, c});
}

// Starts a fresh recording.
inline void start() {
    calls.clear();
    recording = true;
}

inline std::vector<Call> stop() {
    recording = false;
    return calls;
}

// The calls to any of `functions`, in the order they were made.
inline std::vector<Call> callsTo(const std::vector<Call> &all,
                                 std::initializer_list<const char *> functions) {
    std::vector<Call> kept;
    for (const Call &call : all)
        for (const char *function : functions)
            if (call.function == function) {
                kept.push_back(call);
                break;
            }
    return kept;
}

// The calls in a fixed order, for comparing them where their order is the
// caller's own choice.
inline std::vector<Call> sorted(std::vector<Call> calls) {
    std::sort(calls.begin(), calls.end(), [](const Call &x, const Call &y) {
        return std::tie(x.function, x.a, x.b, x.c) < std::tie(y.function, y.a, y.b, y.c);
    });
    return calls;
}

template <typename F> F real(const char *name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Saved extension entry points.
inline PFNGLACTIVETEXTUREARBPROC realActiveTexture = nullptr;
inline PFNGLBLENDEQUATIONEXTPROC realBlendEquation = nullptr;
inline PFNGLBINDPROGRAMARBPROC realBindProgram = nullptr;
inline PFNGLGENPROGRAMSARBPROC realGenPrograms = nullptr;
inline PFNGLDELETEPROGRAMSARBPROC realDeletePrograms = nullptr;
inline PFNGLPROGRAMSTRINGARBPROC realProgramString = nullptr;
inline PFNGLBINDFRAGMENTSHADERATIPROC realBindFragmentShader = nullptr;
inline PFNGLGENFRAGMENTSHADERSATIPROC realGenFragmentShaders = nullptr;
inline PFNGLDELETEFRAGMENTSHADERATIPROC realDeleteFragmentShader = nullptr;

inline void APIENTRY activeTexture(GLenum unit) {
    record("glActiveTextureARB", unit);
    realActiveTexture(unit);
}
inline void APIENTRY blendEquation(GLenum mode) {
    record("glBlendEquationEXT", mode);
    realBlendEquation(mode);
}
inline void APIENTRY bindProgram(GLenum target, GLuint id) {
    record("glBindProgramARB", target, id);
    realBindProgram(target, id);
}
inline void APIENTRY genPrograms(GLsizei n, GLuint *ids) {
    realGenPrograms(n, ids);
    record("glGenProgramsARB", n, n > 0 ? ids[0] : 0);
}
inline void APIENTRY deletePrograms(GLsizei n, const GLuint *ids) {
    record("glDeleteProgramsARB", n, n > 0 ? ids[0] : 0);
    realDeletePrograms(n, ids);
}
inline void APIENTRY programString(GLenum target, GLenum format, GLsizei length, const void *text) {
    record("glProgramStringARB", target, format, length);
    realProgramString(target, format, length, text);
}
inline void APIENTRY bindFragmentShader(GLuint id) {
    record("glBindFragmentShaderATI", id);
    realBindFragmentShader(id);
}
inline GLuint APIENTRY genFragmentShaders(GLuint range) {
    GLuint id = realGenFragmentShaders(range);
    record("glGenFragmentShadersATI", range, id);
    return id;
}
inline void APIENTRY deleteFragmentShader(GLuint id) {
    record("glDeleteFragmentShaderATI", id);
    realDeleteFragmentShader(id);
}

// Puts the recording wrappers in place of the loaded entry points (those the
// driver gave; absent ones stay null). Call after every initExtensions.
inline void wrapExtensionEntries() {
#define SF_WRAP(name, saved, wrapper)                                                              \
    if (name && name != wrapper) {                                                                 \
        saved = name;                                                                              \
        name = wrapper;                                                                            \
    }
    SF_WRAP(glActiveTextureARB, realActiveTexture, activeTexture)
    SF_WRAP(glBlendEquationEXT, realBlendEquation, blendEquation)
    SF_WRAP(glBindProgramARB, realBindProgram, bindProgram)
    SF_WRAP(glGenProgramsARB, realGenPrograms, genPrograms)
    SF_WRAP(glDeleteProgramsARB, realDeletePrograms, deletePrograms)
    SF_WRAP(glProgramStringARB, realProgramString, programString)
    SF_WRAP(glBindFragmentShaderATI, realBindFragmentShader, bindFragmentShader)
    SF_WRAP(glGenFragmentShadersATI, realGenFragmentShaders, genFragmentShaders)
    SF_WRAP(glDeleteFragmentShaderATI, realDeleteFragmentShader, deleteFragmentShader)
#undef SF_WRAP
}

} // namespace gl_recorder

// Core entry points, defined by the test executable itself.
extern "C" {

void glEnable(GLenum cap) {
    static auto next = gl_recorder::real<void (*)(GLenum)>("glEnable");
    gl_recorder::record("glEnable", cap);
    next(cap);
}

void glDisable(GLenum cap) {
    static auto next = gl_recorder::real<void (*)(GLenum)>("glDisable");
    gl_recorder::record("glDisable", cap);
    next(cap);
}

void glCullFace(GLenum mode) {
    static auto next = gl_recorder::real<void (*)(GLenum)>("glCullFace");
    gl_recorder::record("glCullFace", mode);
    next(mode);
}

void glBindTexture(GLenum target, GLuint texture) {
    static auto next = gl_recorder::real<void (*)(GLenum, GLuint)>("glBindTexture");
    gl_recorder::record("glBindTexture", target, texture);
    next(target, texture);
}

void glTexEnvi(GLenum target, GLenum pname, GLint param) {
    static auto next = gl_recorder::real<void (*)(GLenum, GLenum, GLint)>("glTexEnvi");
    gl_recorder::record("glTexEnvi", target, pname, param);
    next(target, pname, param);
}

void glTexGeni(GLenum coord, GLenum pname, GLint param) {
    static auto next = gl_recorder::real<void (*)(GLenum, GLenum, GLint)>("glTexGeni");
    gl_recorder::record("glTexGeni", coord, pname, param);
    next(coord, pname, param);
}

void glBlendFunc(GLenum src, GLenum dst) {
    static auto next = gl_recorder::real<void (*)(GLenum, GLenum)>("glBlendFunc");
    gl_recorder::record("glBlendFunc", src, dst);
    next(src, dst);
}

void glCallList(GLuint list) {
    static auto next = gl_recorder::real<void (*)(GLuint)>("glCallList");
    gl_recorder::record("glCallList", list);
    next(list);
}

void glDeleteLists(GLuint list, GLsizei range) {
    static auto next = gl_recorder::real<void (*)(GLuint, GLsizei)>("glDeleteLists");
    gl_recorder::record("glDeleteLists", list, range);
    next(list, range);
}

void glGenTextures(GLsizei n, GLuint *names) {
    static auto next = gl_recorder::real<void (*)(GLsizei, GLuint *)>("glGenTextures");
    next(n, names);
    gl_recorder::record("glGenTextures", n, n > 0 ? names[0] : 0);
}

void glDeleteTextures(GLsizei n, const GLuint *names) {
    static auto next = gl_recorder::real<void (*)(GLsizei, const GLuint *)>("glDeleteTextures");
    gl_recorder::record("glDeleteTextures", n, n > 0 ? names[0] : 0);
    next(n, names);
}

void glGetIntegerv(GLenum pname, GLint *values) {
    static auto next = gl_recorder::real<void (*)(GLenum, GLint *)>("glGetIntegerv");
    if (pname == GL_MAX_TEXTURE_UNITS_ARB && gl_recorder::fakeTextureUnits > 0) {
        *values = gl_recorder::fakeTextureUnits;
        return;
    }
    next(pname, values);
}

} // extern "C"

// ---------------------------------------------------------------------------
// A GLRenderer on the shared test context, with the context put back to what
// a fresh one looks like around each test, so that the renderer's idea of
// the current state (reset()) is the truth.

#include <gtest/gtest.h>

#include "render/gl_renderer.h"
#include "tests/gl/gl_test_context.h"

namespace gl_recorder {

// The shared test context with the extensions loaded and the recording
// wrappers in place.
inline bool openRecordingContext() {
    static bool wrapped = false;
    if (!openGLTestContextWithExtensions()) return false;
    if (!wrapped) {
        wrapExtensionEntries();
        wrapped = true;
    }
    return true;
}

inline void restoreFreshTextureState(int units) {
    for (int u = units - 1; u >= 0; --u) {
        realActiveTexture(GL_TEXTURE0_ARB + static_cast<GLenum>(u));
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
}

// A 2D or 3D texture with one texel of `value`, stored in the renderer's table.
inline int addTinyTexture(Renderer &r, int type, unsigned char value = 255) {
    Texture t = {};
    t.type = type;
    r.createTexture(t);
    const unsigned char texel[4] = {value, value, value, value};
    if (type == TEXTURE_3D)
        glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, 1, 1, 1, 0, GL_RGBA,
                                  GL_UNSIGNED_BYTE, texel);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(textureTarget(type), GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(textureTarget(type), GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return r.insertTexture(t);
}

} // namespace gl_recorder

class RendererGLTest : public ::testing::Test {
protected:
    GLRenderer *renderer = nullptr;

    void SetUp() override {
        ASSERT_TRUE(gl_recorder::openRecordingContext());
        ASSERT_NE(gl_recorder::realActiveTexture, nullptr);
        renderer = new GLRenderer(glTestDC(), glTestContext());
    }

    void TearDown() override {
        gl_recorder::recording = false;
        renderer->releaseAll();
        gl_recorder::restoreFreshTextureState(renderer->nTextureUnits);
        delete renderer;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Records what one apply() issues.
    std::vector<gl_recorder::Call> recordApply() {
        gl_recorder::start();
        renderer->apply();
        return gl_recorder::stop();
    }
};

/*
 * The extern "C" functions at the end carry the names of OpenGL's own entry points, so a call from
 * the test executable lands here first, is noted as text and then goes on to the real function
 * unchanged. The multitexture functions are reached through pointers instead, so
 * wrapMultiTexCoords must swap those pointers before their calls show up. All lines go into the
 * recorder's shared list, and only while its recording flag is set; forwarding happens either way.
 * Afterwards lines() turns that mixed list into plain text that can be compared.
 */
#pragma once

// Writes down every OpenGL call a frame of the scene makes, with its
// arguments, as one text line each: the core calls the recorder of
// gl_call_recorder.h leaves out (immediate mode, matrices, masks, clears)
// and the multitexture coordinates. Together with that recorder it gives the
// whole call stream of a frame, in order. Include after gl_call_recorder.h,
// from exactly one source file of a test executable.

#include <cstdio>
#include <string>
#include <vector>

#include "tests/gl/gl_call_recorder.h"

namespace gl_stream {

// Nine significant digits are enough to tell any two different floats apart, so equal text means
// equal values: 0.1f becomes 0.100000001, while 0.5f stays 0.5.
inline std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

// The whole line takes the place of the function name in the Call, since the arguments are already
// part of the text.
inline void note(const std::string &line) {
    if (gl_recorder::recording) gl_recorder::calls.push_back(gl_recorder::Call{line});
}

inline std::string floats(const char *function, std::initializer_list<float> values) {
    std::string line = function;
    for (float v : values)
        line += " " + number(v);
    return line;
}

// The whole recording as text lines: calls of the plain recorder are given
// with their three integer arguments.
inline std::vector<std::string> lines(const std::vector<gl_recorder::Call> &calls) {
    std::vector<std::string> out;
    for (const gl_recorder::Call &c : calls) {
        // A space marks a line made by note(), which already holds its arguments. A name without
        // one, glEnd and glLoadIdentity included, goes through the format below.
        if (c.function.find(' ') != std::string::npos) {
            out.push_back(c.function);
            continue;
        }
        char text[160];
        // Arguments 1, 16 and 0 come out as 0x1 0x10 0x0. snprintf cuts a longer text at the
        // buffer's end instead of overrunning it.
        std::snprintf(text, sizeof text, "%s 0x%lx 0x%lx 0x%lx", c.function.c_str(), c.a, c.b, c.c);
        out.push_back(text);
    }
    return out;
}

// The functions the wrappers forward to, null until wrapMultiTexCoords fills them. The wrappers
// call them without a check, so they must be reached only through the swapped pointers.
inline PFNGLMULTITEXCOORD2FARBPROC realMultiTexCoord2f = nullptr;
inline PFNGLMULTITEXCOORD3FARBPROC realMultiTexCoord3f = nullptr;

inline void APIENTRY multiTexCoord2f(GLenum unit, GLfloat s, GLfloat t) {
    // The unit is written as an index from 0: GL_TEXTURE1_ARB with 0.5 and 1 gives
    // "glMultiTexCoord2fARB 1 0.5 1".
    note(
        floats(("glMultiTexCoord2fARB " + std::to_string(unit - GL_TEXTURE0_ARB)).c_str(), {s, t}));
    realMultiTexCoord2f(unit, s, t);
}
inline void APIENTRY multiTexCoord3f(GLenum unit, GLfloat s, GLfloat t, GLfloat r) {
    note(floats(("glMultiTexCoord3fARB " + std::to_string(unit - GL_TEXTURE0_ARB)).c_str(),
                {s, t, r}));
    realMultiTexCoord3f(unit, s, t, r);
}

// Call after gl_recorder::openRecordingContext.
inline void wrapMultiTexCoords() {
    // A null pointer means the function was not loaded and is left alone. The second test makes a
    // repeated call harmless: saving the wrapper as the real function would make it call itself
    // without end.
    if (glMultiTexCoord2fARB && glMultiTexCoord2fARB != multiTexCoord2f) {
        realMultiTexCoord2f = glMultiTexCoord2fARB;
        glMultiTexCoord2fARB = multiTexCoord2f;
    }
    if (glMultiTexCoord3fARB && glMultiTexCoord3fARB != multiTexCoord3f) {
        realMultiTexCoord3f = glMultiTexCoord3fARB;
        glMultiTexCoord3fARB = multiTexCoord3f;
    }
}

} // namespace gl_stream

extern "C" {

// The static keeps the pointer after the first call, so each function is looked up once. Commas in
// the type are shielded from the preprocessor by the parentheses around the parameter list.
#define SF_STREAM_NEXT(type, name) static auto next = gl_recorder::real<type>(name)

void glBegin(GLenum mode) {
    SF_STREAM_NEXT(void (*)(GLenum), "glBegin");
    // Enumerants are written in decimal, so GL_QUADS gives "glBegin 7".
    gl_stream::note("glBegin " + std::to_string(mode));
    next(mode);
}
void glEnd() {
    SF_STREAM_NEXT(void (*)(), "glEnd");
    gl_stream::note("glEnd");
    next();
}
void glVertex3fv(const GLfloat *v) {
    SF_STREAM_NEXT(void (*)(const GLfloat *), "glVertex3fv");
    // The three values are written, not the address, so the line stays the same from run to run.
    gl_stream::note(gl_stream::floats("glVertex3fv", {v[0], v[1], v[2]}));
    next(v);
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    SF_STREAM_NEXT(void (*)(GLfloat, GLfloat, GLfloat), "glVertex3f");
    gl_stream::note(gl_stream::floats("glVertex3f", {x, y, z}));
    next(x, y, z);
}
void glVertex2f(GLfloat x, GLfloat y) {
    SF_STREAM_NEXT(void (*)(GLfloat, GLfloat), "glVertex2f");
    gl_stream::note(gl_stream::floats("glVertex2f", {x, y}));
    next(x, y);
}
void glTexCoord2f(GLfloat s, GLfloat t) {
    SF_STREAM_NEXT(void (*)(GLfloat, GLfloat), "glTexCoord2f");
    gl_stream::note(gl_stream::floats("glTexCoord2f", {s, t}));
    next(s, t);
}
void glTexCoord3f(GLfloat s, GLfloat t, GLfloat r) {
    SF_STREAM_NEXT(void (*)(GLfloat, GLfloat, GLfloat), "glTexCoord3f");
    gl_stream::note(gl_stream::floats("glTexCoord3f", {s, t, r}));
    next(s, t, r);
}
void glColor3f(GLfloat r, GLfloat g, GLfloat b) {
    SF_STREAM_NEXT(void (*)(GLfloat, GLfloat, GLfloat), "glColor3f");
    gl_stream::note(gl_stream::floats("glColor3f", {r, g, b}));
    next(r, g, b);
}
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    SF_STREAM_NEXT(void (*)(GLfloat, GLfloat, GLfloat, GLfloat), "glColor4f");
    gl_stream::note(gl_stream::floats("glColor4f", {r, g, b, a}));
    next(r, g, b, a);
}
void glMatrixMode(GLenum mode) {
    SF_STREAM_NEXT(void (*)(GLenum), "glMatrixMode");
    gl_stream::note("glMatrixMode " + std::to_string(mode));
    next(mode);
}
void glLoadMatrixf(const GLfloat *m) {
    SF_STREAM_NEXT(void (*)(const GLfloat *), "glLoadMatrixf");
    std::string line = "glLoadMatrixf";
    // The values keep their order in memory, which OpenGL reads column by column: a translation is
    // in the 13th to 15th numbers.
    for (int i = 0; i < 16; ++i)
        line += " " + gl_stream::number(m[i]);
    gl_stream::note(line);
    next(m);
}
void glLoadIdentity() {
    SF_STREAM_NEXT(void (*)(), "glLoadIdentity");
    gl_stream::note("glLoadIdentity");
    next();
}
void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    SF_STREAM_NEXT(void (*)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble), "glOrtho");
    gl_stream::note(
        gl_stream::floats("glOrtho", {float(l), float(r), float(b), float(t), float(n), float(f)}));
    next(l, r, b, t, n, f);
}
void glClear(GLbitfield mask) {
    SF_STREAM_NEXT(void (*)(GLbitfield), "glClear");
    // The mask is one decimal sum of its bits: colour (16384) and depth (256) together give 16640.
    gl_stream::note("glClear " + std::to_string(mask));
    next(mask);
}
void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    SF_STREAM_NEXT(void (*)(GLfloat, GLfloat, GLfloat, GLfloat), "glClearColor");
    gl_stream::note(gl_stream::floats("glClearColor", {r, g, b, a}));
    next(r, g, b, a);
}
void glDepthFunc(GLenum func) {
    SF_STREAM_NEXT(void (*)(GLenum), "glDepthFunc");
    gl_stream::note("glDepthFunc " + std::to_string(func));
    next(func);
}
void glDepthMask(GLboolean flag) {
    SF_STREAM_NEXT(void (*)(GLboolean), "glDepthMask");
    // GLboolean is a character type, but to_string promotes it to int, so the text has the digit 0
    // or 1.
    gl_stream::note("glDepthMask " + std::to_string(flag));
    next(flag);
}
void glColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
    SF_STREAM_NEXT(void (*)(GLboolean, GLboolean, GLboolean, GLboolean), "glColorMask");
    // The four flags run together as one word: everything but alpha gives "glColorMask 1110".
    gl_stream::note("glColorMask " + std::to_string(r) + std::to_string(g) + std::to_string(b) +
                    std::to_string(a));
    next(r, g, b, a);
}
void glLineWidth(GLfloat width) {
    SF_STREAM_NEXT(void (*)(GLfloat), "glLineWidth");
    gl_stream::note(gl_stream::floats("glLineWidth", {width}));
    next(width);
}
void glViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    SF_STREAM_NEXT(void (*)(GLint, GLint, GLsizei, GLsizei), "glViewport");
    gl_stream::note("glViewport " + std::to_string(x) + " " + std::to_string(y) + " " +
                    std::to_string(w) + " " + std::to_string(h));
    next(x, y, w, h);
}

#undef SF_STREAM_NEXT

} // extern "C"

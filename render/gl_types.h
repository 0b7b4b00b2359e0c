/*
 * Gives the compiler the argument lists and calling conventions of entry points that a lookup
 * returns as plain void pointers. It holds types only; the pointer variables are declared
 * elsewhere with these types, as gl_entry does for the two extension-string functions. Because a
 * void pointer carries no signature, a mistake here still compiles and fails only when the
 * function is called. Several typedefs have identical signatures and are therefore one type to the
 * compiler, which will not notice two such pointers being swapped.
 */
#pragma once

// OpenGL types and entry-point signatures beyond what the system's GL/gl.h and
// GL/glext.h declare: the window-system (WGL) entry points our platform layer
// provides, and the early 3Dlabs GL2 shader interfaces that never made it into
// the Khronos headers.

#include <GL/gl.h>
#include <GL/glext.h>

#ifndef APIENTRYP
// The star belongs to the macro, so (APIENTRYP NAME) declares a pointer to a function with the
// system's calling convention. Writing another star would make it a pointer to a pointer.
#define APIENTRYP APIENTRY *
#endif

#include "platform/gl_handles.h"

// The WGL types BOOL, UINT and FLOAT are written as int, unsigned int and
// float: same layout, and no clash with X11's own BOOL.
typedef const char *(APIENTRYP PFNWGLGETEXTENSIONSSTRINGARBPROC)(HDC hdc);
// Takes no device context, unlike the ARB form, so the two pointers need separate types and
// separate calls.
typedef const char *(APIENTRYP PFNWGLGETEXTENSIONSSTRINGEXTPROC)(void);

// WGL_ARB_pbuffer
typedef HPBUFFERARB(APIENTRYP PFNWGLCREATEPBUFFERARBPROC)(HDC hDC, int iPixelFormat, int iWidth,
                                                          int iHeight, const int *piAttribList);
// The device context obtained here goes back through the release function below, not through the
// window system's ordinary release call.
typedef HDC(APIENTRYP PFNWGLGETPBUFFERDCARBPROC)(HPBUFFERARB hPbuffer);
typedef int(APIENTRYP PFNWGLRELEASEPBUFFERDCARBPROC)(HPBUFFERARB hPbuffer, HDC hDC);
// Release the buffer's device context before destroying the buffer.
typedef int(APIENTRYP PFNWGLDESTROYPBUFFERARBPROC)(HPBUFFERARB hPbuffer);
// Writes one int through piValue. As with the other int results in the WGL part, zero means
// failure, and piValue should then not be read.
typedef int(APIENTRYP PFNWGLQUERYPBUFFERARBPROC)(HPBUFFERARB hPbuffer, int iAttribute,
                                                 int *piValue);

// WGL_ARB_pixel_format
typedef int(APIENTRYP PFNWGLGETPIXELFORMATATTRIBIVARBPROC)(HDC hdc, int iPixelFormat,
                                                           int iLayerPlane,
                                                           unsigned int nAttributes,
                                                           const int *piAttributes, int *piValues);
// The float twin of the function above. In both, piValues or pfValues needs room for nAttributes
// entries, one for each attribute asked about.
typedef int(APIENTRYP PFNWGLGETPIXELFORMATATTRIBFVARBPROC)(HDC hdc, int iPixelFormat,
                                                           int iLayerPlane,
                                                           unsigned int nAttributes,
                                                           const int *piAttributes,
                                                           float *pfValues);
// Both attribute lists are pairs ended by a zero. A nonzero result does not mean a format was
// found: the call also succeeds with a count of zero, so callers must check *nNumFormats before
// reading piFormats, which needs room for nMaxFormats entries.
typedef int(APIENTRYP PFNWGLCHOOSEPIXELFORMATARBPROC)(HDC hdc, const int *piAttribIList,
                                                      const float *pfAttribFList,
                                                      unsigned int nMaxFormats, int *piFormats,
                                                      unsigned int *nNumFormats);

// WGL_ARB_make_current_read
typedef int(APIENTRYP PFNWGLMAKECONTEXTCURRENTARBPROC)(HDC hDrawDC, HDC hReadDC, HGLRC hglrc);
// Returns the context's read side, which can differ from its draw side after the call above was
// given two different device contexts.
typedef HDC(APIENTRYP PFNWGLGETCURRENTREADDCARBPROC)(void);

// WGL_ARB_render_texture
typedef int(APIENTRYP PFNWGLBINDTEXIMAGEARBPROC)(HPBUFFERARB hPbuffer, int iBuffer);
// The counterpart of the bind above, with the same buffer argument. The image must be released
// before the pbuffer is drawn to again.
typedef int(APIENTRYP PFNWGLRELEASETEXIMAGEARBPROC)(HPBUFFERARB hPbuffer, int iBuffer);
typedef int(APIENTRYP PFNWGLSETPBUFFERATTRIBARBPROC)(HPBUFFERARB hPbuffer, const int *piAttribList);

// WGL_EXT_swap_control
typedef int(APIENTRYP PFNWGLSWAPINTERVALEXTPROC)(int interval);

// The window-system half of GL_NV_vertex_array_range
typedef void *(APIENTRYP PFNWGLALLOCATEMEMORYNVPROC)(GLsizei size, GLfloat readfreq,
                                                     GLfloat writefreq, GLfloat priority);
// Takes only pointers that came from the allocation function above; they are not heap memory, so
// free or delete must not be used on them.
typedef void(APIENTRYP PFNWGLFREEMEMORYNVPROC)(void *pointer);

// The early name of what glext.h now calls glFreeObjectBufferATI.
typedef void(APIENTRYP PFNGLDELETEOBJECTBUFFERATIPROC)(GLuint buffer);

// GL2_shader_objects and GL2_vertex_shader, the 3Dlabs interfaces that preceded
// the ARB shader objects. Object handles are plain unsigned names.
typedef GLuint GLhandleGL2;

typedef void(APIENTRYP PFNGLDELETEOBJECTGL2PROC)(GLhandleGL2 obj);
// objs must point to at least n handles.
typedef void(APIENTRYP PFNGLDELETEOBJECTSGL2PROC)(GLsizei n, const GLhandleGL2 *objs);
typedef GLhandleGL2(APIENTRYP PFNGLGETHANDLEGL2PROC)(GLenum pname);
// The container comes first and the attached object second. Both are the same unsigned type, so
// the compiler accepts them in the wrong order.
typedef void(APIENTRYP PFNGLDETACHOBJECTGL2PROC)(GLhandleGL2 containerObj, GLhandleGL2 attachedObj);
typedef void(APIENTRYP PFNGLOBJECTPARAMETERFGL2PROC)(GLhandleGL2 obj, GLenum pname, GLfloat param);
typedef void(APIENTRYP PFNGLOBJECTPARAMETERIGL2PROC)(GLhandleGL2 obj, GLenum pname, GLint param);
typedef void(APIENTRYP PFNGLGETOBJECTPARAMETERFVGL2PROC)(GLhandleGL2 obj, GLenum pname,
                                                         GLfloat *params);
typedef void(APIENTRYP PFNGLGETOBJECTPARAMETERIVGL2PROC)(GLhandleGL2 obj, GLenum pname,
                                                         GLint *params);
typedef GLhandleGL2(APIENTRYP PFNGLCREATESHADEROBJECTGL2PROC)(GLenum shaderType);
// seg is an array of nseg pointers to GLubyte, so ordinary char strings need a cast. The length
// argument is an array here, whereas the append call below takes a single value.
typedef void(APIENTRYP PFNGLLOADSHADERGL2PROC)(GLhandleGL2 shaderObj, GLsizei nseg,
                                               const GLubyte **seg, const GLint *length);
typedef void(APIENTRYP PFNGLAPPENDSHADERGL2PROC)(GLhandleGL2 shaderObj, const GLubyte *seg,
                                                 GLint length);
typedef GLboolean(APIENTRYP PFNGLCOMPILESHADERGL2PROC)(GLhandleGL2 shaderObj);
// Hands back a pointer to const text and writes its length through the second argument, rather
// than filling a buffer of the caller's. The text is therefore not the caller's to change or free.
typedef const GLubyte *(APIENTRYP PFNGLGETINFOLOGGL2PROC)(GLhandleGL2 obj, GLint *length);
typedef const GLubyte *(APIENTRYP PFNGLGETSHADERSTRINGGL2PROC)(GLhandleGL2 shaderObj,
                                                               GLint *length);
typedef GLhandleGL2(APIENTRYP PFNGLCREATEPROGRAMOBJECTGL2PROC)(void);
typedef GLboolean(APIENTRYP PFNGLATTACHSHADEROBJECTGL2PROC)(GLhandleGL2 programObj,
                                                            GLhandleGL2 shaderObj);
// Link, use and compile share one signature, a handle in and a GLboolean out. Each reports success
// through its result, so a caller that drops it misses the failure.
typedef GLboolean(APIENTRYP PFNGLLINKPROGRAMGL2PROC)(GLhandleGL2 programObj);
typedef GLboolean(APIENTRYP PFNGLUSEPROGRAMOBJECTGL2PROC)(GLhandleGL2 programObj);
// The uniform loaders take a location but no program handle, so the call itself cannot say which
// program is meant. The query functions further down do take one.
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORM1FGL2PROC)(GLint location, GLfloat v0);
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORM2FGL2PROC)(GLint location, GLfloat v0, GLfloat v1);
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORM3FGL2PROC)(GLint location, GLfloat v0, GLfloat v1,
                                                       GLfloat v2);
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORM4FGL2PROC)(GLint location, GLfloat v0, GLfloat v1,
                                                       GLfloat v2, GLfloat v3);
// The four vector forms are one type to the compiler, and value carries no size. The digit in the
// name tells how many floats must be readable: 1 here, 4 for the last.
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORM1FVGL2PROC)(GLint location, const GLfloat *value);
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORM2FVGL2PROC)(GLint location, const GLfloat *value);
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORM3FVGL2PROC)(GLint location, const GLfloat *value);
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORM4FVGL2PROC)(GLint location, const GLfloat *value);
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORMINTGL2PROC)(GLint location, GLint value);
// Takes a GLint like the int form, not a GLboolean, so the two pointers are interchangeable to the
// compiler.
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORMBOOLGL2PROC)(GLint location, GLint value);
// start is signed but count is unsigned, so a negative count would turn into a huge one. Nothing
// in the call gives the size of value; the caller must make sure it covers the range.
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORMARRAY1FVGL2PROC)(GLint location, GLint start,
                                                             GLuint count, const GLfloat *value);
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORMARRAY2FVGL2PROC)(GLint location, GLint start,
                                                             GLuint count, const GLfloat *value);
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORMARRAY3FVGL2PROC)(GLint location, GLint start,
                                                             GLuint count, const GLfloat *value);
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORMARRAY4FVGL2PROC)(GLint location, GLint start,
                                                             GLuint count, const GLfloat *value);
// A 2x2 matrix is 4 floats, 3x3 is 9 and 4x4 is 16. There is no transpose argument, so the data
// must already be in the order the driver expects.
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORMMATRIX2FVGL2PROC)(GLint location, const GLfloat *value);
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORMMATRIX3FVGL2PROC)(GLint location, const GLfloat *value);
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORMMATRIX4FVGL2PROC)(GLint location, const GLfloat *value);
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORMMATRIXARRAY2FVGL2PROC)(GLint location, GLint start,
                                                                   GLuint count,
                                                                   const GLfloat *value);
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORMMATRIXARRAY3FVGL2PROC)(GLint location, GLint start,
                                                                   GLuint count,
                                                                   const GLfloat *value);
typedef GLboolean(APIENTRYP PFNGLLOADUNIFORMMATRIXARRAY4FVGL2PROC)(GLint location, GLint start,
                                                                   GLuint count,
                                                                   const GLfloat *value);
// The name is passed with its length, and as GLubyte, so a char string needs a cast. The signed
// result matches the GLint location that the loaders take.
typedef GLint(APIENTRYP PFNGLGETUNIFORMLOCATIONGL2PROC)(GLhandleGL2 programObj, const GLubyte *name,
                                                        GLint length);
typedef void(APIENTRYP PFNGLGETUNIFORMFVGL2PROC)(GLhandleGL2 programObj, GLint location,
                                                 GLfloat *params);
typedef void(APIENTRYP PFNGLGETUNIFORMIVGL2PROC)(GLhandleGL2 programObj, GLint location,
                                                 GLint *params);
typedef void(APIENTRYP PFNGLBINDATTRIBUTELOCATIONGL2PROC)(GLhandleGL2 programObj, GLuint index,
                                                          const GLubyte *name, GLint length);
// Everything comes back through pointers: the count by value, and the lengths as the address of an
// array the caller does not supply. Pass the address of a const GLint pointer, not an array to
// fill.
typedef const GLubyte *(APIENTRYP PFNGLGETACTIVEATTRIBUTESGL2PROC)(GLhandleGL2 programObj,
                                                                   GLint *count,
                                                                   const GLint **length);

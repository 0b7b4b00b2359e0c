#pragma once

// Which OpenGL and window-system extensions the driver offers, and their entry
// points. One process-wide set: initExtensions fills it once a context is
// current and refreshes it on every later run; everything else only reads it.
// Test an extension's flag before calling one of its pointers: a present
// extension may still have returned a null entry point.

#include "render/gl_extension_entries.h"
#include "render/gl_types.h"

// The window system's entry-point lookup (wglGetProcAddress on its home
// platform): returns the named function, or null. It must answer the wgl*
// names itself, null for those it does not provide: GLX-style lookups hand
// out a stub for any name, and the loader calls wglGetExtensionsString*.
typedef void *(*ProcAddressLookup)(const char *name);

// Where the OpenGL extension string comes from. The real one is
// glGetString(GL_EXTENSIONS) of the current context.
typedef const char *(*ExtensionStringQuery)();

// Reads the GL extension string (through glExtensions, or glGetString when it
// is null) and the window-system string (through the wglGetExtensionsString
// function the lookup returns), sets every flag and fetches the entry points of
// every present extension through getProcAddress. A null lookup finds nothing.
// Needs a current context on dc for the default GL string.
void initExtensions(HDC dc, ProcAddressLookup getProcAddress,
                    ExtensionStringQuery glExtensions = nullptr);

// Only the window-system string and its extensions, which need no context
// on this window system (it lists only what it knows without one): enough to
// choose a pixel format without multisampling.
void initWindowSystemExtensions(HDC dc, ProcAddressLookup getProcAddress);

// True when name appears in the space-separated extensionString as a whole
// entry. A null or empty argument gives false.
bool isExtensionSupported(const char *extensionString, const char *name);

// OpenGL extensions.
extern bool GL_ARB_depth_texture_supported;
extern bool GL_ARB_fragment_program_supported;
extern bool GL_ARB_multisample_supported;
extern bool GL_ARB_multitexture_supported;
extern bool GL_ARB_occlusion_query_supported;
extern bool GL_ARB_timer_query_supported;
extern bool GL_EXT_timer_query_supported;
extern bool GL_ARB_shadow_supported;
extern bool GL_ARB_shadow_ambient_supported;
extern bool GL_ARB_texture_compression_supported;
extern bool GL_ARB_texture_cube_map_supported;
extern bool GL_ARB_texture_env_add_supported;
extern bool GL_ARB_texture_env_combine_supported;
extern bool GL_ARB_texture_env_crossbar_supported;
extern bool GL_ARB_texture_env_dot3_supported;
extern bool GL_ARB_transpose_matrix_supported;
extern bool GL_ARB_vertex_blend_supported;
extern bool GL_ARB_vertex_buffer_object_supported;
extern bool GL_ARB_vertex_program_supported;
extern bool GL_ATI_element_array_supported;
extern bool GL_ATI_envmap_bumpmap_supported;
extern bool GL_ATI_fragment_shader_supported;
extern bool GL_ATI_map_object_buffer_supported;
extern bool GL_ATI_pn_triangles_supported;
extern bool GL_ATI_texture_float_supported;
extern bool GL_ATI_texture_mirror_once_supported;
extern bool GL_ATI_vertex_array_object_supported;
extern bool GL_ATI_vertex_attrib_array_object_supported;
extern bool GL_ATI_vertex_streams_supported;
extern bool GL_ATIX_texture_env_route_supported;
extern bool GL_ATIX_texture_env_combine3_supported;
extern bool GL_EXT_blend_color_supported;
extern bool GL_EXT_blend_func_separate_supported;
extern bool GL_EXT_blend_minmax_supported;
extern bool GL_EXT_blend_subtract_supported;
extern bool GL_EXT_compiled_vertex_array_supported;
extern bool GL_EXT_draw_range_elements_supported;
extern bool GL_EXT_fog_coord_supported;
extern bool GL_EXT_packed_pixels_supported;
extern bool GL_EXT_polygon_offset_supported;
extern bool GL_EXT_stencil_wrap_supported;
extern bool GL_EXT_texture3D_supported;
extern bool GL_EXT_texture_compression_s3tc_supported;
// Either GL_SGIS_texture_edge_clamp or GL_EXT_texture_edge_clamp; the SGIS
// name has no flag of its own.
extern bool GL_EXT_texture_edge_clamp_supported;
extern bool GL_EXT_texture_env_dot3_supported;
extern bool GL_EXT_texture_filter_anisotropic_supported;
extern bool GL_EXT_texture_lod_bias_supported;
extern bool GL_EXT_texture_rectangle_supported;
extern bool GL_EXT_vertex_shader_supported;
extern bool GL_GL2_fragment_shader_supported;
extern bool GL_GL2_shader_objects_supported;
extern bool GL_GL2_vertex_shader_supported;
extern bool GL_HP_occlusion_test_supported;
extern bool GL_NV_blend_square_supported;
extern bool GL_NV_occlusion_query_supported;
extern bool GL_NV_register_combiners_supported;
extern bool GL_NV_texture_env_combine4_supported;
extern bool GL_NV_vertex_array_range_supported;
extern bool GL_SGIS_generate_mipmap_supported;

// Window-system extensions, looked for in the WGL string and then in the GL
// string.
extern bool WGL_ARB_pbuffer_supported;
extern bool WGL_ARB_pixel_format_supported;
extern bool WGL_ARB_make_current_read_supported;
extern bool WGL_ARB_multisample_supported;
extern bool WGL_ARB_render_texture_supported;
extern bool WGL_ATI_pixel_format_float_supported;
extern bool WGL_EXT_swap_control_supported;

// An entry point for the window-system extension string was found at least
// once; never cleared.
extern bool WGL_ARB_extensions_string_supported;

// Entry points, named as published through the macros below.
#define SF_DECLARE_ENTRY(type, name) extern type name;
namespace gl_entry {
// Whichever of the two was found fetches the window-system string; the ARB
// one is preferred.
extern PFNWGLGETEXTENSIONSSTRINGARBPROC wglGetExtensionsStringARB;
extern PFNWGLGETEXTENSIONSSTRINGEXTPROC wglGetExtensionsStringEXT;
SF_ALL_EXTENSION_ENTRIES(SF_DECLARE_ENTRY)
} // namespace gl_entry
#undef SF_DECLARE_ENTRY

#include "render/gl_extension_names.h"

#include "render/gl_extension_table.h"

#include <iterator>

#define SF_DEFINE_ENTRY(type, name) type name = nullptr;
PFNWGLGETEXTENSIONSSTRINGARBPROC wglGetExtensionsStringARB = nullptr;
PFNWGLGETEXTENSIONSSTRINGEXTPROC wglGetExtensionsStringEXT = nullptr;
SF_ALL_EXTENSION_ENTRIES(SF_DEFINE_ENTRY)
#undef SF_DEFINE_ENTRY

bool GL_ARB_depth_texture_supported = false;
bool GL_ARB_fragment_program_supported = false;
bool GL_ARB_multisample_supported = false;
bool GL_ARB_multitexture_supported = false;
bool GL_ARB_occlusion_query_supported = false;
bool GL_ARB_timer_query_supported = false;
bool GL_EXT_timer_query_supported = false;
bool GL_ARB_shadow_supported = false;
bool GL_ARB_shadow_ambient_supported = false;
bool GL_ARB_texture_compression_supported = false;
bool GL_ARB_texture_cube_map_supported = false;
bool GL_ARB_texture_env_add_supported = false;
bool GL_ARB_texture_env_combine_supported = false;
bool GL_ARB_texture_env_crossbar_supported = false;
bool GL_ARB_texture_env_dot3_supported = false;
bool GL_ARB_transpose_matrix_supported = false;
bool GL_ARB_vertex_blend_supported = false;
bool GL_ARB_vertex_buffer_object_supported = false;
bool GL_ARB_vertex_program_supported = false;
bool GL_ATI_element_array_supported = false;
bool GL_ATI_envmap_bumpmap_supported = false;
bool GL_ATI_fragment_shader_supported = false;
bool GL_ATI_map_object_buffer_supported = false;
bool GL_ATI_pn_triangles_supported = false;
bool GL_ATI_texture_float_supported = false;
bool GL_ATI_texture_mirror_once_supported = false;
bool GL_ATI_vertex_array_object_supported = false;
bool GL_ATI_vertex_attrib_array_object_supported = false;
bool GL_ATI_vertex_streams_supported = false;
bool GL_ATIX_texture_env_route_supported = false;
bool GL_ATIX_texture_env_combine3_supported = false;
bool GL_EXT_blend_color_supported = false;
bool GL_EXT_blend_func_separate_supported = false;
bool GL_EXT_blend_minmax_supported = false;
bool GL_EXT_blend_subtract_supported = false;
bool GL_EXT_compiled_vertex_array_supported = false;
bool GL_EXT_draw_range_elements_supported = false;
bool GL_EXT_fog_coord_supported = false;
bool GL_EXT_packed_pixels_supported = false;
bool GL_EXT_polygon_offset_supported = false;
bool GL_EXT_stencil_wrap_supported = false;
bool GL_EXT_texture3D_supported = false;
bool GL_EXT_texture_compression_s3tc_supported = false;
bool GL_EXT_texture_edge_clamp_supported = false;
bool GL_EXT_texture_env_dot3_supported = false;
bool GL_EXT_texture_filter_anisotropic_supported = false;
bool GL_EXT_texture_lod_bias_supported = false;
bool GL_EXT_texture_rectangle_supported = false;
bool GL_EXT_vertex_shader_supported = false;
bool GL_GL2_fragment_shader_supported = false;
bool GL_GL2_shader_objects_supported = false;
bool GL_GL2_vertex_shader_supported = false;
bool GL_HP_occlusion_test_supported = false;
bool GL_NV_blend_square_supported = false;
bool GL_NV_occlusion_query_supported = false;
bool GL_NV_register_combiners_supported = false;
bool GL_NV_texture_env_combine4_supported = false;
bool GL_NV_vertex_array_range_supported = false;
bool GL_SGIS_generate_mipmap_supported = false;
bool WGL_ARB_pbuffer_supported = false;
bool WGL_ARB_pixel_format_supported = false;
bool WGL_ARB_make_current_read_supported = false;
bool WGL_ARB_multisample_supported = false;
bool WGL_ARB_render_texture_supported = false;
bool WGL_ATI_pixel_format_float_supported = false;
bool WGL_EXT_swap_control_supported = false;
bool WGL_ARB_extensions_string_supported = false;

namespace {

#define SF_ENTRY_RECORD(type, name)                                                                \
    {#name, [](void *address) { name = reinterpret_cast<type>(address); }},
const EntryPoint ARB_multisampleEntries[] = {SF_ARB_multisample_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint ARB_multitextureEntries[] = {SF_ARB_multitexture_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint ARB_occlusion_queryEntries[] = {SF_ARB_occlusion_query_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint ARB_timer_queryEntries[] = {SF_ARB_timer_query_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint EXT_timer_queryEntries[] = {SF_EXT_timer_query_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint ARB_texture_compressionEntries[] = {
    SF_ARB_texture_compression_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint ARB_transpose_matrixEntries[] = {SF_ARB_transpose_matrix_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint ARB_vertex_blendEntries[] = {SF_ARB_vertex_blend_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint ARB_vertex_buffer_objectEntries[] = {
    SF_ARB_vertex_buffer_object_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint ARB_vertex_programEntries[] = {SF_ARB_vertex_program_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint ARB_programEntries[] = {SF_ARB_program_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint ATI_element_arrayEntries[] = {SF_ATI_element_array_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint ATI_envmap_bumpmapEntries[] = {SF_ATI_envmap_bumpmap_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint ATI_fragment_shaderEntries[] = {SF_ATI_fragment_shader_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint ATI_map_object_bufferEntries[] = {
    SF_ATI_map_object_buffer_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint ATI_pn_trianglesEntries[] = {SF_ATI_pn_triangles_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint ATI_vertex_array_objectEntries[] = {
    SF_ATI_vertex_array_object_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint ATI_vertex_attrib_array_objectEntries[] = {
    SF_ATI_vertex_attrib_array_object_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint ATI_vertex_streamsEntries[] = {SF_ATI_vertex_streams_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint EXT_blend_colorEntries[] = {SF_EXT_blend_color_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint EXT_blend_func_separateEntries[] = {
    SF_EXT_blend_func_separate_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint EXT_blend_equationEntries[] = {SF_EXT_blend_equation_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint EXT_compiled_vertex_arrayEntries[] = {
    SF_EXT_compiled_vertex_array_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint EXT_draw_range_elementsEntries[] = {
    SF_EXT_draw_range_elements_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint EXT_fog_coordEntries[] = {SF_EXT_fog_coord_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint EXT_polygon_offsetEntries[] = {SF_EXT_polygon_offset_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint EXT_texture3DEntries[] = {SF_EXT_texture3D_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint EXT_vertex_shaderEntries[] = {SF_EXT_vertex_shader_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint GL2_shader_objectsEntries[] = {SF_GL2_shader_objects_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint GL2_vertex_shaderEntries[] = {SF_GL2_vertex_shader_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint NV_occlusion_queryEntries[] = {SF_NV_occlusion_query_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint NV_register_combinersEntries[] = {
    SF_NV_register_combiners_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint NV_vertex_array_rangeEntries[] = {
    SF_NV_vertex_array_range_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint WGL_ARB_pbufferEntries[] = {SF_WGL_ARB_pbuffer_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint WGL_ARB_pixel_formatEntries[] = {SF_WGL_ARB_pixel_format_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint WGL_ARB_make_current_readEntries[] = {
    SF_WGL_ARB_make_current_read_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint WGL_ARB_render_textureEntries[] = {
    SF_WGL_ARB_render_texture_ENTRIES(SF_ENTRY_RECORD)};
const EntryPoint WGL_EXT_swap_controlEntries[] = {SF_WGL_EXT_swap_control_ENTRIES(SF_ENTRY_RECORD)};
#undef SF_ENTRY_RECORD

// Found on its own, without a flag of its own; merged into the EXT flag.
bool sgisTextureEdgeClampFound = false;

// Compressed textures are no use without their 2D upload.
void requireCompressedTexImage2D(ProcAddressLookup) {
    if (GL_ARB_texture_compression_supported && glCompressedTexImage2DARB == nullptr)
        GL_ARB_texture_compression_supported = false;
}

// Vertex and fragment programs share their program-object calls.
void fetchSharedProgramEntries(ProcAddressLookup getProcAddress) {
    if (GL_ARB_vertex_program_supported || GL_ARB_fragment_program_supported)
        fetchEntryPoints(ARB_programEntries, int(std::size(ARB_programEntries)), getProcAddress);
}

// Either blend-equation extension brings glBlendEquationEXT.
void fetchBlendEquation(ProcAddressLookup getProcAddress) {
    if (GL_EXT_blend_minmax_supported || GL_EXT_blend_subtract_supported)
        fetchEntryPoints(EXT_blend_equationEntries, int(std::size(EXT_blend_equationEntries)),
                         getProcAddress);
}

void mergeEdgeClamp(ProcAddressLookup) {
    GL_EXT_texture_edge_clamp_supported =
        GL_EXT_texture_edge_clamp_supported || sgisTextureEdgeClampFound;
}

} // namespace

#define SF_NO_ENTRIES nullptr, 0
#define SF_ENTRIES(table) table, int(std::size(table))

// Tested in this order; rules run at their place in it.
const ExtensionRecord glExtensionTable[] = {
    {"GL_ARB_depth_texture", &GL_ARB_depth_texture_supported, SF_NO_ENTRIES, nullptr},
    {"GL_ARB_fragment_program", &GL_ARB_fragment_program_supported, SF_NO_ENTRIES, nullptr},
    {"GL_ARB_multisample", &GL_ARB_multisample_supported, SF_ENTRIES(ARB_multisampleEntries),
     nullptr},
    {"GL_ARB_multitexture", &GL_ARB_multitexture_supported, SF_ENTRIES(ARB_multitextureEntries),
     nullptr},
    {"GL_ARB_occlusion_query", &GL_ARB_occlusion_query_supported,
     SF_ENTRIES(ARB_occlusion_queryEntries), nullptr},
    {"GL_ARB_shadow", &GL_ARB_shadow_supported, SF_NO_ENTRIES, nullptr},
    {"GL_ARB_shadow_ambient", &GL_ARB_shadow_ambient_supported, SF_NO_ENTRIES, nullptr},
    {"GL_ARB_texture_compression", &GL_ARB_texture_compression_supported,
     SF_ENTRIES(ARB_texture_compressionEntries), requireCompressedTexImage2D},
    {"GL_ARB_texture_cube_map", &GL_ARB_texture_cube_map_supported, SF_NO_ENTRIES, nullptr},
    {"GL_ARB_texture_env_add", &GL_ARB_texture_env_add_supported, SF_NO_ENTRIES, nullptr},
    {"GL_ARB_texture_env_combine", &GL_ARB_texture_env_combine_supported, SF_NO_ENTRIES, nullptr},
    {"GL_ARB_texture_env_crossbar", &GL_ARB_texture_env_crossbar_supported, SF_NO_ENTRIES, nullptr},
    {"GL_ARB_texture_env_dot3", &GL_ARB_texture_env_dot3_supported, SF_NO_ENTRIES, nullptr},
    {"GL_ARB_timer_query", &GL_ARB_timer_query_supported, SF_ENTRIES(ARB_timer_queryEntries),
     nullptr},
    {"GL_ARB_transpose_matrix", &GL_ARB_transpose_matrix_supported,
     SF_ENTRIES(ARB_transpose_matrixEntries), nullptr},
    {"GL_ARB_vertex_blend", &GL_ARB_vertex_blend_supported, SF_ENTRIES(ARB_vertex_blendEntries),
     nullptr},
    {"GL_ARB_vertex_buffer_object", &GL_ARB_vertex_buffer_object_supported,
     SF_ENTRIES(ARB_vertex_buffer_objectEntries), nullptr},
    {"GL_ARB_vertex_program", &GL_ARB_vertex_program_supported,
     SF_ENTRIES(ARB_vertex_programEntries), fetchSharedProgramEntries},
    {"GL_ATI_element_array", &GL_ATI_element_array_supported, SF_ENTRIES(ATI_element_arrayEntries),
     nullptr},
    {"GL_ATI_envmap_bumpmap", &GL_ATI_envmap_bumpmap_supported,
     SF_ENTRIES(ATI_envmap_bumpmapEntries), nullptr},
    {"GL_ATI_fragment_shader", &GL_ATI_fragment_shader_supported,
     SF_ENTRIES(ATI_fragment_shaderEntries), nullptr},
    {"GL_ATI_map_object_buffer", &GL_ATI_map_object_buffer_supported,
     SF_ENTRIES(ATI_map_object_bufferEntries), nullptr},
    {"GL_ATI_pn_triangles", &GL_ATI_pn_triangles_supported, SF_ENTRIES(ATI_pn_trianglesEntries),
     nullptr},
    {"GL_ATI_texture_float", &GL_ATI_texture_float_supported, SF_NO_ENTRIES, nullptr},
    {"GL_ATI_texture_mirror_once", &GL_ATI_texture_mirror_once_supported, SF_NO_ENTRIES, nullptr},
    {"GL_ATI_vertex_array_object", &GL_ATI_vertex_array_object_supported,
     SF_ENTRIES(ATI_vertex_array_objectEntries), nullptr},
    {"GL_ATI_vertex_attrib_array_object", &GL_ATI_vertex_attrib_array_object_supported,
     SF_ENTRIES(ATI_vertex_attrib_array_objectEntries), nullptr},
    {"GL_ATI_vertex_streams", &GL_ATI_vertex_streams_supported,
     SF_ENTRIES(ATI_vertex_streamsEntries), nullptr},
    {"GL_ATIX_texture_env_route", &GL_ATIX_texture_env_route_supported, SF_NO_ENTRIES, nullptr},
    {"GL_ATIX_texture_env_combine3", &GL_ATIX_texture_env_combine3_supported, SF_NO_ENTRIES,
     nullptr},
    {"GL_EXT_blend_color", &GL_EXT_blend_color_supported, SF_ENTRIES(EXT_blend_colorEntries),
     nullptr},
    {"GL_EXT_blend_func_separate", &GL_EXT_blend_func_separate_supported,
     SF_ENTRIES(EXT_blend_func_separateEntries), nullptr},
    {"GL_EXT_blend_minmax", &GL_EXT_blend_minmax_supported, SF_NO_ENTRIES, nullptr},
    {"GL_EXT_blend_subtract", &GL_EXT_blend_subtract_supported, SF_NO_ENTRIES, fetchBlendEquation},
    {"GL_EXT_compiled_vertex_array", &GL_EXT_compiled_vertex_array_supported,
     SF_ENTRIES(EXT_compiled_vertex_arrayEntries), nullptr},
    {"GL_EXT_draw_range_elements", &GL_EXT_draw_range_elements_supported,
     SF_ENTRIES(EXT_draw_range_elementsEntries), nullptr},
    {"GL_EXT_fog_coord", &GL_EXT_fog_coord_supported, SF_ENTRIES(EXT_fog_coordEntries), nullptr},
    {"GL_EXT_packed_pixels", &GL_EXT_packed_pixels_supported, SF_NO_ENTRIES, nullptr},
    {"GL_EXT_polygon_offset", &GL_EXT_polygon_offset_supported,
     SF_ENTRIES(EXT_polygon_offsetEntries), nullptr},
    {"GL_EXT_stencil_wrap", &GL_EXT_stencil_wrap_supported, SF_NO_ENTRIES, nullptr},
    {"GL_EXT_texture3D", &GL_EXT_texture3D_supported, SF_ENTRIES(EXT_texture3DEntries), nullptr},
    {"GL_EXT_texture_compression_s3tc", &GL_EXT_texture_compression_s3tc_supported, SF_NO_ENTRIES,
     nullptr},
    {"GL_SGIS_texture_edge_clamp", &sgisTextureEdgeClampFound, SF_NO_ENTRIES, nullptr},
    {"GL_EXT_texture_edge_clamp", &GL_EXT_texture_edge_clamp_supported, SF_NO_ENTRIES,
     mergeEdgeClamp},
    {"GL_EXT_texture_env_dot3", &GL_EXT_texture_env_dot3_supported, SF_NO_ENTRIES, nullptr},
    {"GL_EXT_texture_filter_anisotropic", &GL_EXT_texture_filter_anisotropic_supported,
     SF_NO_ENTRIES, nullptr},
    {"GL_EXT_texture_lod_bias", &GL_EXT_texture_lod_bias_supported, SF_NO_ENTRIES, nullptr},
    {"GL_EXT_texture_rectangle", &GL_EXT_texture_rectangle_supported, SF_NO_ENTRIES, nullptr},
    {"GL_EXT_timer_query", &GL_EXT_timer_query_supported, SF_ENTRIES(EXT_timer_queryEntries),
     nullptr},
    {"GL_EXT_vertex_shader", &GL_EXT_vertex_shader_supported, SF_ENTRIES(EXT_vertex_shaderEntries),
     nullptr},
    {"GL_GL2_fragment_shader", &GL_GL2_fragment_shader_supported, SF_NO_ENTRIES, nullptr},
    {"GL_GL2_shader_objects", &GL_GL2_shader_objects_supported,
     SF_ENTRIES(GL2_shader_objectsEntries), nullptr},
    {"GL_GL2_vertex_shader", &GL_GL2_vertex_shader_supported, SF_ENTRIES(GL2_vertex_shaderEntries),
     nullptr},
    {"GL_HP_occlusion_test", &GL_HP_occlusion_test_supported, SF_NO_ENTRIES, nullptr},
    {"GL_NV_blend_square", &GL_NV_blend_square_supported, SF_NO_ENTRIES, nullptr},
    {"GL_NV_occlusion_query", &GL_NV_occlusion_query_supported,
     SF_ENTRIES(NV_occlusion_queryEntries), nullptr},
    {"GL_NV_register_combiners", &GL_NV_register_combiners_supported,
     SF_ENTRIES(NV_register_combinersEntries), nullptr},
    {"GL_NV_texture_env_combine4", &GL_NV_texture_env_combine4_supported, SF_NO_ENTRIES, nullptr},
    {"GL_NV_vertex_array_range", &GL_NV_vertex_array_range_supported,
     SF_ENTRIES(NV_vertex_array_rangeEntries), nullptr},
    {"GL_SGIS_generate_mipmap", &GL_SGIS_generate_mipmap_supported, SF_NO_ENTRIES, nullptr},
};
const int glExtensionCount = int(std::size(glExtensionTable));

const ExtensionRecord wglExtensionTable[] = {
    {"WGL_ARB_pbuffer", &WGL_ARB_pbuffer_supported, SF_ENTRIES(WGL_ARB_pbufferEntries), nullptr},
    {"WGL_ARB_pixel_format", &WGL_ARB_pixel_format_supported,
     SF_ENTRIES(WGL_ARB_pixel_formatEntries), nullptr},
    {"WGL_ARB_make_current_read", &WGL_ARB_make_current_read_supported,
     SF_ENTRIES(WGL_ARB_make_current_readEntries), nullptr},
    {"WGL_ARB_multisample", &WGL_ARB_multisample_supported, SF_NO_ENTRIES, nullptr},
    {"WGL_ARB_render_texture", &WGL_ARB_render_texture_supported,
     SF_ENTRIES(WGL_ARB_render_textureEntries), nullptr},
    {"WGL_ATI_pixel_format_float", &WGL_ATI_pixel_format_float_supported, SF_NO_ENTRIES, nullptr},
    {"WGL_EXT_swap_control", &WGL_EXT_swap_control_supported,
     SF_ENTRIES(WGL_EXT_swap_controlEntries), nullptr},
};
const int wglExtensionCount = int(std::size(wglExtensionTable));

#undef SF_NO_ENTRIES
#undef SF_ENTRIES

void fetchEntryPoints(const EntryPoint *entries, int count, ProcAddressLookup getProcAddress) {
    for (int i = 0; i < count; ++i)
        entries[i].store(getProcAddress ? getProcAddress(entries[i].name) : nullptr);
}

/*
 * Runs the OpenGL extension loader against a fake driver and checks the flags it sets, the entry
 * points it asks for and the pointers it stores. A test puts extension strings into the shared
 * driver object, usually through load(), which calls initExtensions() and returns the names looked
 * up. Two tables hold the expectations: one maps extension names to flags, the other maps
 * extensions to entry points in fetch order. The flags, the pointers and the driver are global and
 * outlive a test, so a test that changes what the driver offers must put it back.
 */
#include "render/gl_extensions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A stand-in window system: an entry-point lookup that records what it was
// asked for and answers with a distinct dummy address per name (never called),
// and extension strings chosen by each test.
struct FakeDriver {
    // Names in the order the loader requested them, including those answered with null and the two
    // extension-string queries. load() empties it before each run; tests that call the loader
    // directly clear it themselves.
    std::vector<std::string> asked;
    std::set<std::string> missing; // names the lookup returns null for
    // These two switches alone decide whether the extension-string queries succeed. Putting those
    // names in the missing set has no effect, since fakeLookup() answers them before it consults
    // the set.
    bool offerArbString = true;
    bool offerExtString = true;
    // Bare pointers to text owned by the test. The text must stay alive as long as the loader may
    // read it, which is why loadOnly() keeps its string in a static. Null stands for a driver that
    // returns no string.
    const char *glString = nullptr;
    const char *wglString = nullptr;
    // Only the ARB query takes a device context, so only that one can record it.
    HDC seenDc = nullptr;
    // These counters keep growing from one load to the next. A test that checks them sets them to
    // zero first.
    int arbCalls = 0;
    int extCalls = 0;
};

// One driver serves all the tests, because the loader takes plain function pointers, which cannot
// carry an object with them.
FakeDriver driver;
// Supplies addresses only; its contents are never read or run. Its size sets how many names can
// have an address of their own.
char dummyCode[1024];
std::map<std::string, int> dummyIndex;

void *dummyAddress(const std::string &name) {
    // emplace() adds a name only if it is new, so asking again gives the same address. The size is
    // taken before the insertion: the first name gets index 0, the second index 1. With more than
    // 1024 names the modulo below would make addresses repeat, and a mixed-up pointer could then
    // go unnoticed.
    auto it = dummyIndex.emplace(name, int(dummyIndex.size())).first;
    return &dummyCode[it->second % sizeof(dummyCode)];
}

const char *fakeWglStringArb(HDC dc) {
    driver.seenDc = dc;
    ++driver.arbCalls;
    return driver.wglString;
}

const char *fakeWglStringExt() {
    ++driver.extCalls;
    return driver.wglString;
}

void *fakeLookup(const char *name) {
    const std::string n = name;
    // Recorded before any answer is chosen, so a name that yields null still counts as asked for.
    driver.asked.push_back(n);
    // The loader really calls these two functions, so they need working code behind them, unlike
    // the other entry points, for which a dummy address is enough.
    if (n == "wglGetExtensionsStringARB")
        return driver.offerArbString ? reinterpret_cast<void *>(&fakeWglStringArb) : nullptr;
    if (n == "wglGetExtensionsStringEXT")
        return driver.offerExtString ? reinterpret_cast<void *>(&fakeWglStringExt) : nullptr;
    if (driver.missing.count(n)) return nullptr;
    return dummyAddress(n);
}

const char *fakeGlString() {
    return driver.glString;
}

HDC testDc() {
    // A non-null handle that is only passed along and compared, never used as a device context.
    return reinterpret_cast<HDC>(&dummyCode[0]);
}

// Runs the loader against the fake driver; returns the entry points it asked
// for, without the two extension-string queries.
std::vector<std::string> load(const char *glString, const char *wglString = nullptr) {
    // Only the request list and the strings are set afresh here. The missing names, the two query
    // switches and the counters keep their values from earlier, and so do the loader's own flags
    // and pointers until the loader changes them.
    driver.asked.clear();
    driver.glString = glString;
    driver.wglString = wglString;
    initExtensions(testDc(), &fakeLookup, &fakeGlString);
    std::vector<std::string> fetched;
    // rfind() with position 0 can match only at the start, so this is a prefix test. It drops both
    // the ARB and the EXT query and leaves the entry points that the extensions themselves caused
    // to be fetched.
    for (const std::string &n : driver.asked)
        if (n.rfind("wglGetExtensionsString", 0) != 0) fetched.push_back(n);
    return fetched;
}

// Ties an extension name to the address of its global flag. The address rather than the value is
// kept, because each load changes the flag and the tests must read it afterwards. It also lets two
// names be recognised as sharing one flag.
struct FlagCase {
    const char *name;
    bool *flag;
    // True for names that belong to the window-system string. These are also accepted from the GL
    // string, while GL names count only in the GL string.
    bool windowSystem;
};

// Every tested name and the flag it sets; the SGIS edge-clamp name sets the
// EXT flag.
const FlagCase flagCases[] = {
    {"GL_ARB_depth_texture", &GL_ARB_depth_texture_supported, false},
    {"GL_ARB_fragment_program", &GL_ARB_fragment_program_supported, false},
    {"GL_ARB_multisample", &GL_ARB_multisample_supported, false},
    {"GL_ARB_multitexture", &GL_ARB_multitexture_supported, false},
    {"GL_ARB_occlusion_query", &GL_ARB_occlusion_query_supported, false},
    {"GL_ARB_shadow", &GL_ARB_shadow_supported, false},
    {"GL_ARB_shadow_ambient", &GL_ARB_shadow_ambient_supported, false},
    {"GL_ARB_texture_compression", &GL_ARB_texture_compression_supported, false},
    {"GL_ARB_texture_cube_map", &GL_ARB_texture_cube_map_supported, false},
    {"GL_ARB_texture_env_add", &GL_ARB_texture_env_add_supported, false},
    {"GL_ARB_texture_env_combine", &GL_ARB_texture_env_combine_supported, false},
    {"GL_ARB_texture_env_crossbar", &GL_ARB_texture_env_crossbar_supported, false},
    {"GL_ARB_texture_env_dot3", &GL_ARB_texture_env_dot3_supported, false},
    {"GL_ARB_timer_query", &GL_ARB_timer_query_supported, false},
    {"GL_ARB_transpose_matrix", &GL_ARB_transpose_matrix_supported, false},
    {"GL_ARB_vertex_blend", &GL_ARB_vertex_blend_supported, false},
    {"GL_ARB_vertex_buffer_object", &GL_ARB_vertex_buffer_object_supported, false},
    {"GL_ARB_vertex_program", &GL_ARB_vertex_program_supported, false},
    {"GL_ATI_element_array", &GL_ATI_element_array_supported, false},
    {"GL_ATI_envmap_bumpmap", &GL_ATI_envmap_bumpmap_supported, false},
    {"GL_ATI_fragment_shader", &GL_ATI_fragment_shader_supported, false},
    {"GL_ATI_map_object_buffer", &GL_ATI_map_object_buffer_supported, false},
    {"GL_ATI_pn_triangles", &GL_ATI_pn_triangles_supported, false},
    {"GL_ATI_texture_float", &GL_ATI_texture_float_supported, false},
    {"GL_ATI_texture_mirror_once", &GL_ATI_texture_mirror_once_supported, false},
    {"GL_ATI_vertex_array_object", &GL_ATI_vertex_array_object_supported, false},
    {"GL_ATI_vertex_attrib_array_object", &GL_ATI_vertex_attrib_array_object_supported, false},
    {"GL_ATI_vertex_streams", &GL_ATI_vertex_streams_supported, false},
    {"GL_ATIX_texture_env_route", &GL_ATIX_texture_env_route_supported, false},
    {"GL_ATIX_texture_env_combine3", &GL_ATIX_texture_env_combine3_supported, false},
    {"GL_EXT_blend_color", &GL_EXT_blend_color_supported, false},
    {"GL_EXT_blend_func_separate", &GL_EXT_blend_func_separate_supported, false},
    {"GL_EXT_blend_minmax", &GL_EXT_blend_minmax_supported, false},
    {"GL_EXT_blend_subtract", &GL_EXT_blend_subtract_supported, false},
    {"GL_EXT_compiled_vertex_array", &GL_EXT_compiled_vertex_array_supported, false},
    {"GL_EXT_draw_range_elements", &GL_EXT_draw_range_elements_supported, false},
    {"GL_EXT_fog_coord", &GL_EXT_fog_coord_supported, false},
    {"GL_EXT_packed_pixels", &GL_EXT_packed_pixels_supported, false},
    {"GL_EXT_polygon_offset", &GL_EXT_polygon_offset_supported, false},
    {"GL_EXT_stencil_wrap", &GL_EXT_stencil_wrap_supported, false},
    {"GL_EXT_texture3D", &GL_EXT_texture3D_supported, false},
    {"GL_EXT_texture_compression_s3tc", &GL_EXT_texture_compression_s3tc_supported, false},
    {"GL_SGIS_texture_edge_clamp", &GL_EXT_texture_edge_clamp_supported, false},
    {"GL_EXT_texture_edge_clamp", &GL_EXT_texture_edge_clamp_supported, false},
    {"GL_EXT_texture_env_dot3", &GL_EXT_texture_env_dot3_supported, false},
    {"GL_EXT_texture_filter_anisotropic", &GL_EXT_texture_filter_anisotropic_supported, false},
    {"GL_EXT_texture_lod_bias", &GL_EXT_texture_lod_bias_supported, false},
    {"GL_EXT_texture_rectangle", &GL_EXT_texture_rectangle_supported, false},
    {"GL_EXT_timer_query", &GL_EXT_timer_query_supported, false},
    {"GL_EXT_vertex_shader", &GL_EXT_vertex_shader_supported, false},
    {"GL_GL2_fragment_shader", &GL_GL2_fragment_shader_supported, false},
    {"GL_GL2_shader_objects", &GL_GL2_shader_objects_supported, false},
    {"GL_GL2_vertex_shader", &GL_GL2_vertex_shader_supported, false},
    {"GL_HP_occlusion_test", &GL_HP_occlusion_test_supported, false},
    {"GL_NV_blend_square", &GL_NV_blend_square_supported, false},
    {"GL_NV_occlusion_query", &GL_NV_occlusion_query_supported, false},
    {"GL_NV_register_combiners", &GL_NV_register_combiners_supported, false},
    {"GL_NV_texture_env_combine4", &GL_NV_texture_env_combine4_supported, false},
    {"GL_NV_vertex_array_range", &GL_NV_vertex_array_range_supported, false},
    {"GL_SGIS_generate_mipmap", &GL_SGIS_generate_mipmap_supported, false},
    {"WGL_ARB_pbuffer", &WGL_ARB_pbuffer_supported, true},
    {"WGL_ARB_pixel_format", &WGL_ARB_pixel_format_supported, true},
    {"WGL_ARB_make_current_read", &WGL_ARB_make_current_read_supported, true},
    {"WGL_ARB_multisample", &WGL_ARB_multisample_supported, true},
    {"WGL_ARB_render_texture", &WGL_ARB_render_texture_supported, true},
    {"WGL_ATI_pixel_format_float", &WGL_ATI_pixel_format_float_supported, true},
    {"WGL_EXT_swap_control", &WGL_EXT_swap_control_supported, true},
};

// An entry point's name together with a way to read the global pointer of that name. The macro
// below makes both from one identifier, so the text and the variable cannot drift apart.
struct Entry {
    const char *name;
    // A function instead of a stored value: the pointers change with each load, and a copy taken
    // when the table was built would show the state from before. The lambdas capture nothing,
    // which is what lets them convert to a plain function pointer.
    void *(*read)();
};
// clang-format off
#define E(fn) {#fn, [] { return reinterpret_cast<void *>(fn); }}
// clang-format on

struct EntryGroup {
    // With several triggers the group is still fetched once, even when all of them are present:
    // GL_EXT_blend_minmax and GL_EXT_blend_subtract together cause one request for
    // glBlendEquationEXT.
    std::vector<std::string> triggers; // any one of them fetches the group
    std::vector<Entry> entries;
};

// What each extension fetches, in fetch order.
const std::vector<EntryGroup> &entryGroups() {
    // The order of groups and of entries within them is part of the expectation, since the tests
    // compare whole lists. A new entry point must go where the loader fetches it, not just
    // anywhere in its group. An extension may also trigger more than one group:
    // GL_ARB_vertex_program brings the vertex attribute calls and then the program calls it shares
    // with GL_ARB_fragment_program.
    static const std::vector<EntryGroup> groups = {
        {{"GL_ARB_multisample"}, {E(glSampleCoverageARB)}},
        {{"GL_ARB_multitexture"},
         {E(glActiveTextureARB), E(glClientActiveTextureARB), E(glMultiTexCoord1fARB),
          E(glMultiTexCoord1fvARB), E(glMultiTexCoord2fARB), E(glMultiTexCoord2fvARB),
          E(glMultiTexCoord3fARB), E(glMultiTexCoord3fvARB), E(glMultiTexCoord4fARB),
          E(glMultiTexCoord4fvARB)}},
        {{"GL_ARB_occlusion_query"},
         {E(glGenQueriesARB), E(glDeleteQueriesARB), E(glIsQueryARB), E(glBeginQueryARB),
          E(glEndQueryARB), E(glGetQueryivARB), E(glGetQueryObjectivARB),
          E(glGetQueryObjectuivARB)}},
        {{"GL_ARB_texture_compression"},
         {E(glCompressedTexImage1DARB), E(glCompressedTexImage2DARB), E(glCompressedTexImage3DARB),
          E(glCompressedTexSubImage1DARB), E(glCompressedTexSubImage2DARB),
          E(glCompressedTexSubImage3DARB), E(glGetCompressedTexImageARB)}},
        {{"GL_ARB_timer_query"},
         {E(glQueryCounter), E(glGetQueryObjecti64v), E(glGetQueryObjectui64v)}},
        {{"GL_ARB_transpose_matrix"},
         {E(glLoadTransposeMatrixfARB), E(glLoadTransposeMatrixdARB), E(glMultTransposeMatrixfARB),
          E(glMultTransposeMatrixdARB)}},
        {{"GL_ARB_vertex_blend"},
         {E(glWeightbvARB), E(glWeightsvARB), E(glWeightivARB), E(glWeightfvARB), E(glWeightdvARB),
          E(glWeightubvARB), E(glWeightusvARB), E(glWeightuivARB), E(glWeightPointerARB),
          E(glVertexBlendARB)}},
        {{"GL_ARB_vertex_buffer_object"},
         {E(glBindBufferARB), E(glDeleteBuffersARB), E(glGenBuffersARB), E(glIsBufferARB),
          E(glBufferDataARB), E(glBufferSubDataARB), E(glGetBufferSubDataARB), E(glMapBufferARB),
          E(glUnmapBufferARB), E(glGetBufferParameterivARB), E(glGetBufferPointervARB)}},
        {{"GL_ARB_vertex_program"},
         {E(glVertexAttrib1sARB),           E(glVertexAttrib1fARB),
          E(glVertexAttrib1dARB),           E(glVertexAttrib2sARB),
          E(glVertexAttrib2fARB),           E(glVertexAttrib2dARB),
          E(glVertexAttrib3sARB),           E(glVertexAttrib3fARB),
          E(glVertexAttrib3dARB),           E(glVertexAttrib4sARB),
          E(glVertexAttrib4fARB),           E(glVertexAttrib4dARB),
          E(glVertexAttrib4NubARB),         E(glVertexAttrib1svARB),
          E(glVertexAttrib1fvARB),          E(glVertexAttrib1dvARB),
          E(glVertexAttrib2svARB),          E(glVertexAttrib2fvARB),
          E(glVertexAttrib2dvARB),          E(glVertexAttrib3svARB),
          E(glVertexAttrib3fvARB),          E(glVertexAttrib3dvARB),
          E(glVertexAttrib4bvARB),          E(glVertexAttrib4svARB),
          E(glVertexAttrib4ivARB),          E(glVertexAttrib4ubvARB),
          E(glVertexAttrib4usvARB),         E(glVertexAttrib4uivARB),
          E(glVertexAttrib4fvARB),          E(glVertexAttrib4dvARB),
          E(glVertexAttrib4NbvARB),         E(glVertexAttrib4NsvARB),
          E(glVertexAttrib4NivARB),         E(glVertexAttrib4NubvARB),
          E(glVertexAttrib4NusvARB),        E(glVertexAttrib4NuivARB),
          E(glVertexAttribPointerARB),      E(glEnableVertexAttribArrayARB),
          E(glDisableVertexAttribArrayARB), E(glGetVertexAttribdvARB),
          E(glGetVertexAttribfvARB),        E(glGetVertexAttribivARB),
          E(glGetVertexAttribPointervARB)}},
        {{"GL_ARB_vertex_program", "GL_ARB_fragment_program"},
         {E(glProgramStringARB), E(glBindProgramARB), E(glDeleteProgramsARB), E(glGenProgramsARB),
          E(glProgramEnvParameter4dARB), E(glProgramEnvParameter4dvARB),
          E(glProgramEnvParameter4fARB), E(glProgramEnvParameter4fvARB),
          E(glProgramLocalParameter4dARB), E(glProgramLocalParameter4dvARB),
          E(glProgramLocalParameter4fARB), E(glProgramLocalParameter4fvARB),
          E(glGetProgramEnvParameterdvARB), E(glGetProgramEnvParameterfvARB),
          E(glGetProgramLocalParameterdvARB), E(glGetProgramLocalParameterfvARB),
          E(glGetProgramivARB), E(glGetProgramStringARB), E(glIsProgramARB)}},
        {{"GL_ATI_element_array"},
         {E(glElementPointerATI), E(glDrawElementArrayATI), E(glDrawRangeElementArrayATI)}},
        {{"GL_ATI_envmap_bumpmap"},
         {E(glTexBumpParameterivATI), E(glTexBumpParameterfvATI), E(glGetTexBumpParameterivATI),
          E(glGetTexBumpParameterfvATI)}},
        {{"GL_ATI_fragment_shader"},
         {E(glGenFragmentShadersATI), E(glBindFragmentShaderATI), E(glDeleteFragmentShaderATI),
          E(glBeginFragmentShaderATI), E(glEndFragmentShaderATI), E(glPassTexCoordATI),
          E(glSampleMapATI), E(glColorFragmentOp1ATI), E(glColorFragmentOp2ATI),
          E(glColorFragmentOp3ATI), E(glAlphaFragmentOp1ATI), E(glAlphaFragmentOp2ATI),
          E(glAlphaFragmentOp3ATI), E(glSetFragmentShaderConstantATI)}},
        {{"GL_ATI_map_object_buffer"}, {E(glMapObjectBufferATI), E(glUnmapObjectBufferATI)}},
        {{"GL_ATI_pn_triangles"}, {E(glPNTrianglesiATI), E(glPNTrianglesfATI)}},
        {{"GL_ATI_vertex_array_object"},
         {E(glNewObjectBufferATI), E(glIsObjectBufferATI), E(glUpdateObjectBufferATI),
          E(glGetObjectBufferfvATI), E(glGetObjectBufferivATI), E(glDeleteObjectBufferATI),
          E(glArrayObjectATI), E(glGetArrayObjectfvATI), E(glGetArrayObjectivATI),
          E(glVariantArrayObjectATI), E(glGetVariantArrayObjectfvATI),
          E(glGetVariantArrayObjectivATI)}},
        {{"GL_ATI_vertex_attrib_array_object"}, {E(glVertexAttribArrayObjectATI)}},
        {{"GL_ATI_vertex_streams"},
         {E(glClientActiveVertexStreamATI), E(glVertexBlendEnviATI), E(glVertexBlendEnvfATI),
          E(glVertexStream2sATI),           E(glVertexStream2svATI), E(glVertexStream2iATI),
          E(glVertexStream2ivATI),          E(glVertexStream2fATI),  E(glVertexStream2fvATI),
          E(glVertexStream2dATI),           E(glVertexStream2dvATI), E(glVertexStream3sATI),
          E(glVertexStream3svATI),          E(glVertexStream3iATI),  E(glVertexStream3ivATI),
          E(glVertexStream3fATI),           E(glVertexStream3fvATI), E(glVertexStream3dATI),
          E(glVertexStream3dvATI),          E(glVertexStream4sATI),  E(glVertexStream4svATI),
          E(glVertexStream4iATI),           E(glVertexStream4ivATI), E(glVertexStream4fATI),
          E(glVertexStream4fvATI),          E(glVertexStream4dATI),  E(glVertexStream4dvATI),
          E(glNormalStream3bATI),           E(glNormalStream3bvATI), E(glNormalStream3sATI),
          E(glNormalStream3svATI),          E(glNormalStream3iATI),  E(glNormalStream3ivATI),
          E(glNormalStream3fATI),           E(glNormalStream3fvATI), E(glNormalStream3dATI),
          E(glNormalStream3dvATI)}},
        {{"GL_EXT_blend_color"}, {E(glBlendColorEXT)}},
        {{"GL_EXT_blend_func_separate"}, {E(glBlendFuncSeparateEXT)}},
        {{"GL_EXT_blend_minmax", "GL_EXT_blend_subtract"}, {E(glBlendEquationEXT)}},
        {{"GL_EXT_compiled_vertex_array"}, {E(glLockArraysEXT), E(glUnlockArraysEXT)}},
        {{"GL_EXT_draw_range_elements"}, {E(glDrawRangeElementsEXT)}},
        {{"GL_EXT_fog_coord"},
         {E(glFogCoordfEXT), E(glFogCoorddEXT), E(glFogCoordfvEXT), E(glFogCoorddvEXT),
          E(glFogCoordPointerEXT)}},
        {{"GL_EXT_polygon_offset"}, {E(glPolygonOffsetEXT)}},
        {{"GL_EXT_texture3D"}, {E(glTexImage3DEXT)}},
        {{"GL_EXT_timer_query"}, {E(glGetQueryObjecti64vEXT), E(glGetQueryObjectui64vEXT)}},
        {{"GL_EXT_vertex_shader"},
         {E(glBeginVertexShaderEXT),
          E(glEndVertexShaderEXT),
          E(glBindVertexShaderEXT),
          E(glGenVertexShadersEXT),
          E(glDeleteVertexShaderEXT),
          E(glShaderOp1EXT),
          E(glShaderOp2EXT),
          E(glShaderOp3EXT),
          E(glSwizzleEXT),
          E(glWriteMaskEXT),
          E(glInsertComponentEXT),
          E(glExtractComponentEXT),
          E(glGenSymbolsEXT),
          E(glSetInvariantEXT),
          E(glSetLocalConstantEXT),
          E(glVariantbvEXT),
          E(glVariantsvEXT),
          E(glVariantivEXT),
          E(glVariantfvEXT),
          E(glVariantdvEXT),
          E(glVariantubvEXT),
          E(glVariantusvEXT),
          E(glVariantuivEXT),
          E(glVariantPointerEXT),
          E(glEnableVariantClientStateEXT),
          E(glDisableVariantClientStateEXT),
          E(glBindLightParameterEXT),
          E(glBindMaterialParameterEXT),
          E(glBindTexGenParameterEXT),
          E(glBindTextureUnitParameterEXT),
          E(glBindParameterEXT),
          E(glIsVariantEnabledEXT),
          E(glGetVariantBooleanvEXT),
          E(glGetVariantIntegervEXT),
          E(glGetVariantFloatvEXT),
          E(glGetVariantPointervEXT),
          E(glGetInvariantBooleanvEXT),
          E(glGetInvariantIntegervEXT),
          E(glGetInvariantFloatvEXT),
          E(glGetLocalConstantBooleanvEXT),
          E(glGetLocalConstantIntegervEXT),
          E(glGetLocalConstantFloatvEXT)}},
        {{"GL_GL2_shader_objects"},
         {E(glDeleteObjectGL2),
          E(glDeleteObjectsGL2),
          E(glGetHandleGL2),
          E(glDetachObjectGL2),
          E(glObjectParameterfGL2),
          E(glObjectParameteriGL2),
          E(glGetObjectParameterfvGL2),
          E(glGetObjectParameterivGL2),
          E(glCreateShaderObjectGL2),
          E(glLoadShaderGL2),
          E(glAppendShaderGL2),
          E(glCompileShaderGL2),
          E(glGetInfoLogGL2),
          E(glGetShaderStringGL2),
          E(glCreateProgramObjectGL2),
          E(glAttachShaderObjectGL2),
          E(glLinkProgramGL2),
          E(glUseProgramObjectGL2),
          E(glLoadUniform1fGL2),
          E(glLoadUniform2fGL2),
          E(glLoadUniform3fGL2),
          E(glLoadUniform4fGL2),
          E(glLoadUniform1fvGL2),
          E(glLoadUniform2fvGL2),
          E(glLoadUniform3fvGL2),
          E(glLoadUniform4fvGL2),
          E(glLoadUniformIntGL2),
          E(glLoadUniformBoolGL2),
          E(glLoadUniformArray1fvGL2),
          E(glLoadUniformArray2fvGL2),
          E(glLoadUniformArray3fvGL2),
          E(glLoadUniformArray4fvGL2),
          E(glLoadUniformMatrix2fvGL2),
          E(glLoadUniformMatrix3fvGL2),
          E(glLoadUniformMatrix4fvGL2),
          E(glLoadUniformMatrixArray2fvGL2),
          E(glLoadUniformMatrixArray3fvGL2),
          E(glLoadUniformMatrixArray4fvGL2),
          E(glGetUniformLocationGL2),
          E(glGetUniformfvGL2),
          E(glGetUniformivGL2)}},
        {{"GL_GL2_vertex_shader"}, {E(glBindAttributeLocationGL2), E(glGetActiveAttributesGL2)}},
        {{"GL_NV_occlusion_query"},
         {E(glGenOcclusionQueriesNV), E(glDeleteOcclusionQueriesNV), E(glIsOcclusionQueryNV),
          E(glBeginOcclusionQueryNV), E(glEndOcclusionQueryNV), E(glGetOcclusionQueryivNV),
          E(glGetOcclusionQueryuivNV)}},
        {{"GL_NV_register_combiners"},
         {E(glCombinerParameterfvNV), E(glCombinerParameterfNV), E(glCombinerParameterivNV),
          E(glCombinerParameteriNV), E(glCombinerInputNV), E(glCombinerOutputNV),
          E(glFinalCombinerInputNV), E(glGetCombinerInputParameterfvNV),
          E(glGetCombinerInputParameterivNV), E(glGetCombinerOutputParameterfvNV),
          E(glGetCombinerOutputParameterivNV), E(glGetFinalCombinerInputParameterfvNV),
          E(glGetFinalCombinerInputParameterivNV)}},
        {{"GL_NV_vertex_array_range"},
         {E(glFlushVertexArrayRangeNV), E(glVertexArrayRangeNV), E(wglAllocateMemoryNV),
          E(wglFreeMemoryNV)}},
        {{"WGL_ARB_pbuffer"},
         {E(wglCreatePbufferARB), E(wglGetPbufferDCARB), E(wglReleasePbufferDCARB),
          E(wglDestroyPbufferARB), E(wglQueryPbufferARB)}},
        {{"WGL_ARB_pixel_format"},
         {E(wglGetPixelFormatAttribivARB), E(wglGetPixelFormatAttribfvARB),
          E(wglChoosePixelFormatARB)}},
        {{"WGL_ARB_make_current_read"}, {E(wglMakeContextCurrentARB), E(wglGetCurrentReadDCARB)}},
        {{"WGL_ARB_render_texture"},
         {E(wglBindTexImageARB), E(wglReleaseTexImageARB), E(wglSetPbufferAttribARB)}},
        {{"WGL_EXT_swap_control"}, {E(wglSwapIntervalEXT)}},
    };
    return groups;
}
#undef E

bool isWindowSystemName(const std::string &name) {
    // Decides by the prefix, because the triggers in the entry groups carry no marker for their
    // kind as the flag table does. "WGL_ARB_multisample" passes, "GL_ARB_multisample" does not.
    return name.rfind("WGL_", 0) == 0;
}

} // namespace

namespace {

// The entry points one extension alone brings: every group it triggers, in
// fetch order.
std::vector<std::string> expectedFetches(const std::string &extension) {
    // Goes through the groups instead of stopping at the first match, since one extension can
    // trigger several. GL_ARB_fragment_program yields just the shared program calls. A name that
    // triggers no group, such as GL_ARB_shadow, gives an empty list, which other tests use to tell
    // the two kinds of extension apart.
    std::vector<std::string> names;
    for (const EntryGroup &group : entryGroups())
        for (const std::string &trigger : group.triggers)
            if (trigger == extension)
                for (const Entry &entry : group.entries)
                    names.push_back(entry.name);
    return names;
}

const Entry &entryNamed(const std::string &name) {
    for (const EntryGroup &group : entryGroups())
        for (const Entry &entry : group.entries)
            if (name == entry.name) return entry;
    // Marks the test as failed but lets it go on, as a fatal assertion cannot be used in a
    // function that returns a value. The placeholder is static so that the returned reference
    // stays valid, and reading it gives null.
    ADD_FAILURE() << "no entry " << name;
    static const Entry none = {"", [] { return static_cast<void *>(nullptr); }};
    return none;
}

void *pointerOf(const std::string &name) {
    // Reads the global at the time of the call, so the result reflects the latest load.
    return entryNamed(name).read();
}

// Loads with one extension alone, in the string where its kind belongs.
std::vector<std::string> loadOnly(const std::string &extension) {
    // Static because the driver keeps the bare pointer after this function returns; a local string
    // would leave it dangling. The next call overwrites the text, so the pointer is good until
    // then.
    static std::string keep;
    keep = extension;
    // The other string is empty, not null, so the driver still answers both queries and just one
    // name is present.
    return isWindowSystemName(extension) ? load("", keep.c_str()) : load(keep.c_str(), "");
}

// GL and window-system names together, each followed by a space. The list therefore ends in a
// space, a form that one of the matching cases below covers. The caller must hold the returned
// string in a variable while the driver points into it.
std::string allNames() {
    std::string all;
    for (const FlagCase &c : flagCases)
        all += std::string(c.name) + " ";
    return all;
}

} // namespace

TEST(IsExtensionSupported, MatchesWholeEntriesOnly) {
    struct Case {
        const char *string;
        const char *name;
        bool expected;
    };
    // The rows aim at what a plain substring search would get wrong. A name may be the start of a
    // longer one, so the search must go on after a rejected hit: in "WGL_ARB_multisample
    // GL_ARB_multisample" the hit at offset 1 lies inside the first word, and the one at offset 20
    // is the real entry. A null string, a null name and an empty name all give false.
    const Case cases[] = {
        {"GL_ARB_shadow_ambient GL_ARB_shadow", "GL_ARB_shadow", true},
        {"GL_ARB_shadow_ambient GL_ARB_shadow", "GL_ARB_shadow_ambient", true},
        {"GL_ARB_shadow_ambient", "GL_ARB_shadow", false},
        {"GL_EXT_texture3D_extra GL_EXT_texture3D GL_X", "GL_EXT_texture3D", true},
        {"GL_X GL_EXT_texture3D", "GL_EXT_texture3D", true},
        {"GL_EXT_texture3D", "GL_EXT_texture3D", true},
        {"GL_EXT_texture3D ", "GL_EXT_texture3D", true},
        {"WGL_ARB_multisample", "GL_ARB_multisample", false},
        {"WGL_ARB_multisample", "WGL_ARB_multisample", true},
        {"WGL_ARB_multisample GL_ARB_multisample", "GL_ARB_multisample", true},
        {"XGL_ARB_multitexturesY", "GL_ARB_multitexture", false},
        {"GL_ARB_multitextureGL_ARB_multitexture", "GL_ARB_multitexture", false},
        {"GL_ARB", "GL_ARB_multitexture", false},
        {"", "GL_ARB_multitexture", false},
        {nullptr, "GL_ARB_multitexture", false},
        {"GL_ARB_multitexture", "", false},
        {"GL_ARB_multitexture", nullptr, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isExtensionSupported(c.string, c.name), c.expected)
            << '"' << (c.string ? c.string : "(null)") << "\" / " << (c.name ? c.name : "(null)");
}

TEST(InitExtensions, EachNameSetsItsOwnFlagAlone) {
    // Compares every name with every flag. The expectation rests on flag addresses, so the SGIS
    // and EXT edge-clamp names, which share a flag, each expect it to be set. Since flags are
    // global, the loop also shows that a load turns off what the previous one turned on.
    for (const FlagCase &target : flagCases) {
        loadOnly(target.name);
        for (const FlagCase &other : flagCases)
            EXPECT_EQ(*other.flag, other.flag == target.flag)
                << "with only " << target.name << ": " << other.name;
    }
}

TEST(InitExtensions, EveryNameInOneStringSetsEveryFlag) {
    const std::string all = allNames();
    // The window-system string is null here, so those names too must be found in the GL string.
    load(all.c_str(), nullptr);
    for (const FlagCase &c : flagCases)
        EXPECT_TRUE(*c.flag) << c.name;
}

TEST(InitExtensions, WindowSystemNamesAreFoundInEitherString) {
    for (const FlagCase &c : flagCases) {
        // Only window-system names have this choice of string; the test after this one shows that
        // GL names do not.
        if (!c.windowSystem) continue;
        load("", c.name);
        EXPECT_TRUE(*c.flag) << c.name << " in the window-system string";
        load(c.name, "");
        EXPECT_TRUE(*c.flag) << c.name << " in the GL string";
        // The third load has no window-system string at all. Finding the name in the GL string
        // must also bring its entry points, not just set its flag.
        EXPECT_EQ(load(c.name, nullptr), expectedFetches(c.name)) << c.name;
    }
}

TEST(InitExtensions, GLNamesAreNotLookedForInTheWindowSystemString) {
    // Both names are valid and stand in the wrong string, so a loader that joined the two strings
    // before searching would fail here.
    load("", "GL_ARB_multitexture GL_EXT_texture3D");
    EXPECT_FALSE(GL_ARB_multitexture_supported);
    EXPECT_FALSE(GL_EXT_texture3D_supported);
}

TEST(InitExtensions, EdgeClampFlagIsEitherName) {
    struct Case {
        const char *glString;
        bool expected;
    };
    const Case cases[] = {
        {"GL_SGIS_texture_edge_clamp", true},
        {"GL_EXT_texture_edge_clamp", true},
        {"GL_SGIS_texture_edge_clamp GL_EXT_texture_edge_clamp", true},
        {"GL_ARB_multitexture", false},
        {"", false},
    };
    // The rows without either name come after those that set the flag, so they also show that it
    // goes back to false.
    for (const Case &c : cases) {
        load(c.glString, "");
        EXPECT_EQ(GL_EXT_texture_edge_clamp_supported, c.expected) << c.glString;
    }
}

TEST(InitExtensions, EachExtensionFetchesItsEntryPointsByName) {
    for (const EntryGroup &group : entryGroups()) {
        for (const std::string &trigger : group.triggers) {
            const std::vector<std::string> fetched = loadOnly(trigger);
            // Compares names, number and order at once. The expected list is built from the
            // trigger and not from this group, because the trigger may bring other groups too.
            EXPECT_EQ(fetched, expectedFetches(trigger)) << trigger;
            for (const Entry &entry : group.entries)
                EXPECT_EQ(entry.read(), dummyAddress(entry.name)) << trigger << ": " << entry.name;
        }
    }
}

TEST(InitExtensions, ExtensionsWithoutEntryPointsFetchNothing) {
    for (const FlagCase &c : flagCases) {
        // Entry points already have their own test; what remains are extensions that only set a
        // flag.
        if (!expectedFetches(c.name).empty()) continue;
        EXPECT_TRUE(loadOnly(c.name).empty()) << c.name;
    }
}

TEST(InitExtensions, EverythingPresentFetchesEveryEntryPointInOrder) {
    // Built from groups and not from triggers, so a group with two triggers is expected once even
    // though both are present.
    std::vector<std::string> expected;
    for (const EntryGroup &group : entryGroups())
        for (const Entry &entry : group.entries)
            expected.push_back(entry.name);
    const std::string all = allNames();
    EXPECT_EQ(load(all.c_str(), ""), expected);
}

TEST(InitExtensions, FragmentProgramAloneGetsOnlyTheSharedProgramCalls) {
    const std::vector<std::string> fetched = loadOnly("GL_ARB_fragment_program");
    // front() and back() on an empty vector are undefined, so an empty result has to end the test
    // here.
    ASSERT_FALSE(fetched.empty());
    // The first and last names of the shared group mark its bounds, and the loop below makes sure
    // that no vertex attribute call has slipped in with them.
    EXPECT_EQ(fetched.front(), "glProgramStringARB");
    EXPECT_EQ(fetched.back(), "glIsProgramARB");
    for (const std::string &name : fetched)
        EXPECT_EQ(name.find("VertexAttrib"), std::string::npos);
    EXPECT_TRUE(GL_ARB_fragment_program_supported);
    EXPECT_FALSE(GL_ARB_vertex_program_supported);
}

TEST(InitExtensions, BlendMinmaxAloneFetchesBlendEquation) {
    // Either blend extension alone must bring the shared call, without setting the flag of the
    // other.
    EXPECT_EQ(loadOnly("GL_EXT_blend_minmax"), std::vector<std::string>{"glBlendEquationEXT"});
    EXPECT_TRUE(GL_EXT_blend_minmax_supported);
    EXPECT_FALSE(GL_EXT_blend_subtract_supported);
    EXPECT_EQ(pointerOf("glBlendEquationEXT"), dummyAddress("glBlendEquationEXT"));
}

TEST(InitExtensions, MissingEntryPointIsNullAndFlagStays) {
    // A first load with everything available makes the pointer non-null. The null found later then
    // proves that the failed lookup overwrote it, and not that it was never set.
    loadOnly("GL_EXT_texture3D");
    ASSERT_NE(glTexImage3DEXT, nullptr);
    // Set after the assertion above, which could leave the test early and pass the missing names
    // on to the tests that follow.
    driver.missing = {"glTexImage3DEXT", "glClientActiveTextureARB"};
    loadOnly("GL_EXT_texture3D");
    EXPECT_TRUE(GL_EXT_texture3D_supported);
    EXPECT_EQ(glTexImage3DEXT, nullptr);
    loadOnly("GL_ARB_multitexture");
    EXPECT_TRUE(GL_ARB_multitexture_supported);
    EXPECT_EQ(glClientActiveTextureARB, nullptr);
    // One failed lookup must not keep the rest of its group from being fetched.
    EXPECT_EQ(pointerOf("glActiveTextureARB"), dummyAddress("glActiveTextureARB"));
    driver.missing.clear();
}

TEST(InitExtensions, CompressionWithoutCompressedTexImage2DIsNotSupported) {
    // The flag is seen true first, so that the false below can be traced to the missing function.
    loadOnly("GL_ARB_texture_compression");
    EXPECT_TRUE(GL_ARB_texture_compression_supported);
    driver.missing = {"glCompressedTexImage2DARB"};
    loadOnly("GL_ARB_texture_compression");
    // Cleared before the checks, so the shared driver is back in order whatever they find.
    driver.missing.clear();
    // Here a missing function does turn the flag off, unlike for GL_EXT_texture3D, whose flag
    // stays on with a null pointer. Code that uses that extension therefore has to look at the
    // pointer as well as the flag.
    EXPECT_FALSE(GL_ARB_texture_compression_supported);
    EXPECT_EQ(glCompressedTexImage2DARB, nullptr);
    // The rest of the group is still fetched and stored although the extension counts as
    // unsupported.
    for (const std::string &name : expectedFetches("GL_ARB_texture_compression"))
        if (name != "glCompressedTexImage2DARB") {
            EXPECT_EQ(pointerOf(name), dummyAddress(name)) << name;
        }
}

TEST(InitExtensions, LaterRunDecidesFlagsAndKeepsOldPointers) {
    loadOnly("GL_EXT_texture3D");
    // Kept to compare after a second load that does not list this extension.
    void *const texImage3D = reinterpret_cast<void *>(glTexImage3DEXT);
    ASSERT_NE(texImage3D, nullptr);
    EXPECT_EQ(loadOnly("GL_ARB_multitexture"), expectedFetches("GL_ARB_multitexture"));
    EXPECT_FALSE(GL_EXT_texture3D_supported);
    EXPECT_TRUE(GL_ARB_multitexture_supported);
    // The pointer is left as it was while the flag goes to false. A non-null pointer alone
    // therefore does not mean that the current context has the extension; the flag must be asked.
    EXPECT_EQ(reinterpret_cast<void *>(glTexImage3DEXT), texImage3D);
}

TEST(InitExtensions, PrefersTheArbWindowSystemString) {
    driver.offerArbString = true;
    // load() does not reset the counters, so calls made by earlier tests would be counted too.
    driver.extCalls = driver.arbCalls = 0;
    load("", "WGL_EXT_swap_control");
    EXPECT_EQ(driver.asked.front(), "wglGetExtensionsStringARB");
    // One call to the ARB query and none to the EXT query: the second is a fallback, not an
    // addition.
    EXPECT_EQ(driver.arbCalls, 1);
    EXPECT_EQ(driver.extCalls, 0);
    EXPECT_EQ(driver.seenDc, testDc());
    // The string loaded here does not list this extension, so the flag comes from having obtained
    // the string at all.
    EXPECT_TRUE(WGL_ARB_extensions_string_supported);
    EXPECT_TRUE(WGL_EXT_swap_control_supported);
    EXPECT_EQ(reinterpret_cast<void *>(wglGetExtensionsStringARB),
              reinterpret_cast<void *>(&fakeWglStringArb));
}

TEST(InitExtensions, FallsBackToTheExtWindowSystemString) {
    driver.offerArbString = false;
    driver.extCalls = driver.arbCalls = 0;
    load("", "WGL_ARB_pixel_format");
    // Restored straight after the load, ahead of the assertion below, which may return early.
    driver.offerArbString = true;
    // Protects the two indexed reads that follow.
    ASSERT_GE(driver.asked.size(), 2u);
    EXPECT_EQ(driver.asked[0], "wglGetExtensionsStringARB");
    EXPECT_EQ(driver.asked[1], "wglGetExtensionsStringEXT");
    EXPECT_EQ(driver.extCalls, 1);
    // The flag is named for the ARB query but is also set when the string came through the EXT
    // one.
    EXPECT_TRUE(WGL_ARB_extensions_string_supported);
    EXPECT_TRUE(WGL_ARB_pixel_format_supported);
}

TEST(InitExtensions, WithoutWindowSystemStringOnlyTheGLStringCounts) {
    // A load with the string on offer sets the recorded flag, so the later check does not depend
    // on which tests ran before.
    load("", "");
    EXPECT_TRUE(WGL_ARB_extensions_string_supported);
    driver.offerArbString = driver.offerExtString = false;
    // The driver holds a window-system string here, but neither query is offered, so the loader
    // has no way to reach it and the name in it must not count.
    load("GL_EXT_texture3D", "WGL_ARB_pbuffer");
    EXPECT_FALSE(WGL_ARB_pbuffer_supported);
    EXPECT_TRUE(GL_EXT_texture3D_supported);
    // Once found, the window-system string stays recorded as supported.
    EXPECT_TRUE(WGL_ARB_extensions_string_supported);
    // The same name in the GL string is found even though both queries are still withheld.
    load("WGL_ARB_pbuffer", nullptr);
    EXPECT_TRUE(WGL_ARB_pbuffer_supported);
    driver.offerArbString = driver.offerExtString = true;
}

TEST(InitExtensions, WithoutGLStringOnlyWindowSystemExtensionsAreFound) {
    const std::string all = allNames();
    // The window-system string lists the GL names as well. With no GL string they must all stay
    // off, while the window-system names are found as usual.
    load(nullptr, all.c_str());
    for (const FlagCase &c : flagCases)
        EXPECT_EQ(*c.flag, c.windowSystem) << c.name;
}

TEST(InitExtensions, NullLookupSetsFlagsAndFetchesNothing) {
    // Fills the pointer, so that the null expected below shows that it was cleared.
    loadOnly("GL_EXT_texture3D");
    driver.asked.clear();
    driver.glString = "GL_EXT_texture3D GL_ARB_texture_compression";
    // Called directly, since load() passes the fake lookup each time. Without a lookup there is
    // also no way to query the window-system string.
    initExtensions(testDc(), nullptr, &fakeGlString);
    EXPECT_TRUE(driver.asked.empty());
    EXPECT_TRUE(GL_EXT_texture3D_supported);
    // An extension that is listed gets its pointers rewritten even without a lookup, here to null.
    // Compression needs one of its functions, so its flag goes to false, while GL_EXT_texture3D
    // stays supported.
    EXPECT_EQ(glTexImage3DEXT, nullptr);
    EXPECT_FALSE(GL_ARB_texture_compression_supported);
}

// What a start without multisampling loads before its context exists: the
// window-system names and their entry points, and no GL name changes.
TEST(InitWindowSystemExtensions, SetsOnlyTheWindowSystemFlagsAndFetchesTheirEntries) {
    // Turns on one GL flag beforehand, so the test can tell flags left alone from flags cleared.
    // After the next call this one must still be true and the other GL flags still false.
    loadOnly("GL_EXT_texture3D");
    const std::string all = allNames();
    driver.asked.clear();
    driver.wglString = all.c_str();
    driver.glString = nullptr;
    // Takes no source for a GL string, so it can run before there is a context to ask. The string
    // it does get lists the GL names too, and they must be ignored.
    initWindowSystemExtensions(testDc(), &fakeLookup);
    for (const FlagCase &c : flagCases)
        EXPECT_EQ(*c.flag, c.windowSystem || c.flag == &GL_EXT_texture3D_supported) << c.name;
    EXPECT_EQ(driver.seenDc, testDc());
    for (const std::string &name : expectedFetches("WGL_ARB_pixel_format"))
        EXPECT_NE(pointerOf(name), nullptr) << name;

    // A window-system name that only the GL string lists is not found.
    driver.wglString = "WGL_ARB_extensions_string";
    initWindowSystemExtensions(testDc(), &fakeLookup);
    EXPECT_FALSE(WGL_ARB_pixel_format_supported);
    EXPECT_TRUE(WGL_ARB_extensions_string_supported);
}

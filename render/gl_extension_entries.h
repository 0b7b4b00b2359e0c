#pragma once

// Every extension entry point the loader knows, grouped by the extension that
// adds it and in the order the loader fetches them. Each list is applied to a
// macro X(type, name); the declarations, the definitions and the fetch tables
// are all made from these lists.

// GL_ARB_multisample
#define SF_ARB_multisample_ENTRIES(X) X(PFNGLSAMPLECOVERAGEARBPROC, glSampleCoverageARB)

// GL_ARB_multitexture
#define SF_ARB_multitexture_ENTRIES(X)                                                             \
    X(PFNGLACTIVETEXTUREARBPROC, glActiveTextureARB)                                               \
    X(PFNGLCLIENTACTIVETEXTUREARBPROC, glClientActiveTextureARB)                                   \
    X(PFNGLMULTITEXCOORD1FARBPROC, glMultiTexCoord1fARB)                                           \
    X(PFNGLMULTITEXCOORD1FVARBPROC, glMultiTexCoord1fvARB)                                         \
    X(PFNGLMULTITEXCOORD2FARBPROC, glMultiTexCoord2fARB)                                           \
    X(PFNGLMULTITEXCOORD2FVARBPROC, glMultiTexCoord2fvARB)                                         \
    X(PFNGLMULTITEXCOORD3FARBPROC, glMultiTexCoord3fARB)                                           \
    X(PFNGLMULTITEXCOORD3FVARBPROC, glMultiTexCoord3fvARB)                                         \
    X(PFNGLMULTITEXCOORD4FARBPROC, glMultiTexCoord4fARB)                                           \
    X(PFNGLMULTITEXCOORD4FVARBPROC, glMultiTexCoord4fvARB)

// GL_ARB_occlusion_query (its query objects also time with the timer queries)
#define SF_ARB_occlusion_query_ENTRIES(X)                                                          \
    X(PFNGLGENQUERIESARBPROC, glGenQueriesARB)                                                     \
    X(PFNGLDELETEQUERIESARBPROC, glDeleteQueriesARB)                                               \
    X(PFNGLISQUERYARBPROC, glIsQueryARB)                                                           \
    X(PFNGLBEGINQUERYARBPROC, glBeginQueryARB)                                                     \
    X(PFNGLENDQUERYARBPROC, glEndQueryARB)                                                         \
    X(PFNGLGETQUERYIVARBPROC, glGetQueryivARB)                                                     \
    X(PFNGLGETQUERYOBJECTIVARBPROC, glGetQueryObjectivARB)                                         \
    X(PFNGLGETQUERYOBJECTUIVARBPROC, glGetQueryObjectuivARB)

// GL_ARB_texture_compression
#define SF_ARB_texture_compression_ENTRIES(X)                                                      \
    X(PFNGLCOMPRESSEDTEXIMAGE1DARBPROC, glCompressedTexImage1DARB)                                 \
    X(PFNGLCOMPRESSEDTEXIMAGE2DARBPROC, glCompressedTexImage2DARB)                                 \
    X(PFNGLCOMPRESSEDTEXIMAGE3DARBPROC, glCompressedTexImage3DARB)                                 \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE1DARBPROC, glCompressedTexSubImage1DARB)                           \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE2DARBPROC, glCompressedTexSubImage2DARB)                           \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE3DARBPROC, glCompressedTexSubImage3DARB)                           \
    X(PFNGLGETCOMPRESSEDTEXIMAGEARBPROC, glGetCompressedTexImageARB)

// GL_ARB_transpose_matrix
#define SF_ARB_transpose_matrix_ENTRIES(X)                                                         \
    X(PFNGLLOADTRANSPOSEMATRIXFARBPROC, glLoadTransposeMatrixfARB)                                 \
    X(PFNGLLOADTRANSPOSEMATRIXDARBPROC, glLoadTransposeMatrixdARB)                                 \
    X(PFNGLMULTTRANSPOSEMATRIXFARBPROC, glMultTransposeMatrixfARB)                                 \
    X(PFNGLMULTTRANSPOSEMATRIXDARBPROC, glMultTransposeMatrixdARB)

// GL_ARB_timer_query
#define SF_ARB_timer_query_ENTRIES(X)                                                              \
    X(PFNGLQUERYCOUNTERPROC, glQueryCounter)                                                       \
    X(PFNGLGETQUERYOBJECTI64VPROC, glGetQueryObjecti64v)                                           \
    X(PFNGLGETQUERYOBJECTUI64VPROC, glGetQueryObjectui64v)

// GL_ARB_vertex_blend
#define SF_ARB_vertex_blend_ENTRIES(X)                                                             \
    X(PFNGLWEIGHTBVARBPROC, glWeightbvARB)                                                         \
    X(PFNGLWEIGHTSVARBPROC, glWeightsvARB)                                                         \
    X(PFNGLWEIGHTIVARBPROC, glWeightivARB)                                                         \
    X(PFNGLWEIGHTFVARBPROC, glWeightfvARB)                                                         \
    X(PFNGLWEIGHTDVARBPROC, glWeightdvARB)                                                         \
    X(PFNGLWEIGHTUBVARBPROC, glWeightubvARB)                                                       \
    X(PFNGLWEIGHTUSVARBPROC, glWeightusvARB)                                                       \
    X(PFNGLWEIGHTUIVARBPROC, glWeightuivARB)                                                       \
    X(PFNGLWEIGHTPOINTERARBPROC, glWeightPointerARB)                                               \
    X(PFNGLVERTEXBLENDARBPROC, glVertexBlendARB)

// GL_ARB_vertex_buffer_object
#define SF_ARB_vertex_buffer_object_ENTRIES(X)                                                     \
    X(PFNGLBINDBUFFERARBPROC, glBindBufferARB)                                                     \
    X(PFNGLDELETEBUFFERSARBPROC, glDeleteBuffersARB)                                               \
    X(PFNGLGENBUFFERSARBPROC, glGenBuffersARB)                                                     \
    X(PFNGLISBUFFERARBPROC, glIsBufferARB)                                                         \
    X(PFNGLBUFFERDATAARBPROC, glBufferDataARB)                                                     \
    X(PFNGLBUFFERSUBDATAARBPROC, glBufferSubDataARB)                                               \
    X(PFNGLGETBUFFERSUBDATAARBPROC, glGetBufferSubDataARB)                                         \
    X(PFNGLMAPBUFFERARBPROC, glMapBufferARB)                                                       \
    X(PFNGLUNMAPBUFFERARBPROC, glUnmapBufferARB)                                                   \
    X(PFNGLGETBUFFERPARAMETERIVARBPROC, glGetBufferParameterivARB)                                 \
    X(PFNGLGETBUFFERPOINTERVARBPROC, glGetBufferPointervARB)

// GL_ARB_vertex_program
#define SF_ARB_vertex_program_ENTRIES(X)                                                           \
    X(PFNGLVERTEXATTRIB1SARBPROC, glVertexAttrib1sARB)                                             \
    X(PFNGLVERTEXATTRIB1FARBPROC, glVertexAttrib1fARB)                                             \
    X(PFNGLVERTEXATTRIB1DARBPROC, glVertexAttrib1dARB)                                             \
    X(PFNGLVERTEXATTRIB2SARBPROC, glVertexAttrib2sARB)                                             \
    X(PFNGLVERTEXATTRIB2FARBPROC, glVertexAttrib2fARB)                                             \
    X(PFNGLVERTEXATTRIB2DARBPROC, glVertexAttrib2dARB)                                             \
    X(PFNGLVERTEXATTRIB3SARBPROC, glVertexAttrib3sARB)                                             \
    X(PFNGLVERTEXATTRIB3FARBPROC, glVertexAttrib3fARB)                                             \
    X(PFNGLVERTEXATTRIB3DARBPROC, glVertexAttrib3dARB)                                             \
    X(PFNGLVERTEXATTRIB4SARBPROC, glVertexAttrib4sARB)                                             \
    X(PFNGLVERTEXATTRIB4FARBPROC, glVertexAttrib4fARB)                                             \
    X(PFNGLVERTEXATTRIB4DARBPROC, glVertexAttrib4dARB)                                             \
    X(PFNGLVERTEXATTRIB4NUBARBPROC, glVertexAttrib4NubARB)                                         \
    X(PFNGLVERTEXATTRIB1SVARBPROC, glVertexAttrib1svARB)                                           \
    X(PFNGLVERTEXATTRIB1FVARBPROC, glVertexAttrib1fvARB)                                           \
    X(PFNGLVERTEXATTRIB1DVARBPROC, glVertexAttrib1dvARB)                                           \
    X(PFNGLVERTEXATTRIB2SVARBPROC, glVertexAttrib2svARB)                                           \
    X(PFNGLVERTEXATTRIB2FVARBPROC, glVertexAttrib2fvARB)                                           \
    X(PFNGLVERTEXATTRIB2DVARBPROC, glVertexAttrib2dvARB)                                           \
    X(PFNGLVERTEXATTRIB3SVARBPROC, glVertexAttrib3svARB)                                           \
    X(PFNGLVERTEXATTRIB3FVARBPROC, glVertexAttrib3fvARB)                                           \
    X(PFNGLVERTEXATTRIB3DVARBPROC, glVertexAttrib3dvARB)                                           \
    X(PFNGLVERTEXATTRIB4BVARBPROC, glVertexAttrib4bvARB)                                           \
    X(PFNGLVERTEXATTRIB4SVARBPROC, glVertexAttrib4svARB)                                           \
    X(PFNGLVERTEXATTRIB4IVARBPROC, glVertexAttrib4ivARB)                                           \
    X(PFNGLVERTEXATTRIB4UBVARBPROC, glVertexAttrib4ubvARB)                                         \
    X(PFNGLVERTEXATTRIB4USVARBPROC, glVertexAttrib4usvARB)                                         \
    X(PFNGLVERTEXATTRIB4UIVARBPROC, glVertexAttrib4uivARB)                                         \
    X(PFNGLVERTEXATTRIB4FVARBPROC, glVertexAttrib4fvARB)                                           \
    X(PFNGLVERTEXATTRIB4DVARBPROC, glVertexAttrib4dvARB)                                           \
    X(PFNGLVERTEXATTRIB4NBVARBPROC, glVertexAttrib4NbvARB)                                         \
    X(PFNGLVERTEXATTRIB4NSVARBPROC, glVertexAttrib4NsvARB)                                         \
    X(PFNGLVERTEXATTRIB4NIVARBPROC, glVertexAttrib4NivARB)                                         \
    X(PFNGLVERTEXATTRIB4NUBVARBPROC, glVertexAttrib4NubvARB)                                       \
    X(PFNGLVERTEXATTRIB4NUSVARBPROC, glVertexAttrib4NusvARB)                                       \
    X(PFNGLVERTEXATTRIB4NUIVARBPROC, glVertexAttrib4NuivARB)                                       \
    X(PFNGLVERTEXATTRIBPOINTERARBPROC, glVertexAttribPointerARB)                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYARBPROC, glEnableVertexAttribArrayARB)                           \
    X(PFNGLDISABLEVERTEXATTRIBARRAYARBPROC, glDisableVertexAttribArrayARB)                         \
    X(PFNGLGETVERTEXATTRIBDVARBPROC, glGetVertexAttribdvARB)                                       \
    X(PFNGLGETVERTEXATTRIBFVARBPROC, glGetVertexAttribfvARB)                                       \
    X(PFNGLGETVERTEXATTRIBIVARBPROC, glGetVertexAttribivARB)                                       \
    X(PFNGLGETVERTEXATTRIBPOINTERVARBPROC, glGetVertexAttribPointervARB)

// GL_ARB_vertex_program or GL_ARB_fragment_program
#define SF_ARB_program_ENTRIES(X)                                                                  \
    X(PFNGLPROGRAMSTRINGARBPROC, glProgramStringARB)                                               \
    X(PFNGLBINDPROGRAMARBPROC, glBindProgramARB)                                                   \
    X(PFNGLDELETEPROGRAMSARBPROC, glDeleteProgramsARB)                                             \
    X(PFNGLGENPROGRAMSARBPROC, glGenProgramsARB)                                                   \
    X(PFNGLPROGRAMENVPARAMETER4DARBPROC, glProgramEnvParameter4dARB)                               \
    X(PFNGLPROGRAMENVPARAMETER4DVARBPROC, glProgramEnvParameter4dvARB)                             \
    X(PFNGLPROGRAMENVPARAMETER4FARBPROC, glProgramEnvParameter4fARB)                               \
    X(PFNGLPROGRAMENVPARAMETER4FVARBPROC, glProgramEnvParameter4fvARB)                             \
    X(PFNGLPROGRAMLOCALPARAMETER4DARBPROC, glProgramLocalParameter4dARB)                           \
    X(PFNGLPROGRAMLOCALPARAMETER4DVARBPROC, glProgramLocalParameter4dvARB)                         \
    X(PFNGLPROGRAMLOCALPARAMETER4FARBPROC, glProgramLocalParameter4fARB)                           \
    X(PFNGLPROGRAMLOCALPARAMETER4FVARBPROC, glProgramLocalParameter4fvARB)                         \
    X(PFNGLGETPROGRAMENVPARAMETERDVARBPROC, glGetProgramEnvParameterdvARB)                         \
    X(PFNGLGETPROGRAMENVPARAMETERFVARBPROC, glGetProgramEnvParameterfvARB)                         \
    X(PFNGLGETPROGRAMLOCALPARAMETERDVARBPROC, glGetProgramLocalParameterdvARB)                     \
    X(PFNGLGETPROGRAMLOCALPARAMETERFVARBPROC, glGetProgramLocalParameterfvARB)                     \
    X(PFNGLGETPROGRAMIVARBPROC, glGetProgramivARB)                                                 \
    X(PFNGLGETPROGRAMSTRINGARBPROC, glGetProgramStringARB)                                         \
    X(PFNGLISPROGRAMARBPROC, glIsProgramARB)

// GL_ATI_element_array
#define SF_ATI_element_array_ENTRIES(X)                                                            \
    X(PFNGLELEMENTPOINTERATIPROC, glElementPointerATI)                                             \
    X(PFNGLDRAWELEMENTARRAYATIPROC, glDrawElementArrayATI)                                         \
    X(PFNGLDRAWRANGEELEMENTARRAYATIPROC, glDrawRangeElementArrayATI)

// GL_ATI_envmap_bumpmap
#define SF_ATI_envmap_bumpmap_ENTRIES(X)                                                           \
    X(PFNGLTEXBUMPPARAMETERIVATIPROC, glTexBumpParameterivATI)                                     \
    X(PFNGLTEXBUMPPARAMETERFVATIPROC, glTexBumpParameterfvATI)                                     \
    X(PFNGLGETTEXBUMPPARAMETERIVATIPROC, glGetTexBumpParameterivATI)                               \
    X(PFNGLGETTEXBUMPPARAMETERFVATIPROC, glGetTexBumpParameterfvATI)

// GL_ATI_fragment_shader
#define SF_ATI_fragment_shader_ENTRIES(X)                                                          \
    X(PFNGLGENFRAGMENTSHADERSATIPROC, glGenFragmentShadersATI)                                     \
    X(PFNGLBINDFRAGMENTSHADERATIPROC, glBindFragmentShaderATI)                                     \
    X(PFNGLDELETEFRAGMENTSHADERATIPROC, glDeleteFragmentShaderATI)                                 \
    X(PFNGLBEGINFRAGMENTSHADERATIPROC, glBeginFragmentShaderATI)                                   \
    X(PFNGLENDFRAGMENTSHADERATIPROC, glEndFragmentShaderATI)                                       \
    X(PFNGLPASSTEXCOORDATIPROC, glPassTexCoordATI)                                                 \
    X(PFNGLSAMPLEMAPATIPROC, glSampleMapATI)                                                       \
    X(PFNGLCOLORFRAGMENTOP1ATIPROC, glColorFragmentOp1ATI)                                         \
    X(PFNGLCOLORFRAGMENTOP2ATIPROC, glColorFragmentOp2ATI)                                         \
    X(PFNGLCOLORFRAGMENTOP3ATIPROC, glColorFragmentOp3ATI)                                         \
    X(PFNGLALPHAFRAGMENTOP1ATIPROC, glAlphaFragmentOp1ATI)                                         \
    X(PFNGLALPHAFRAGMENTOP2ATIPROC, glAlphaFragmentOp2ATI)                                         \
    X(PFNGLALPHAFRAGMENTOP3ATIPROC, glAlphaFragmentOp3ATI)                                         \
    X(PFNGLSETFRAGMENTSHADERCONSTANTATIPROC, glSetFragmentShaderConstantATI)

// GL_ATI_map_object_buffer
#define SF_ATI_map_object_buffer_ENTRIES(X)                                                        \
    X(PFNGLMAPOBJECTBUFFERATIPROC, glMapObjectBufferATI)                                           \
    X(PFNGLUNMAPOBJECTBUFFERATIPROC, glUnmapObjectBufferATI)

// GL_ATI_pn_triangles
#define SF_ATI_pn_triangles_ENTRIES(X)                                                             \
    X(PFNGLPNTRIANGLESIATIPROC, glPNTrianglesiATI)                                                 \
    X(PFNGLPNTRIANGLESFATIPROC, glPNTrianglesfATI)

// GL_ATI_vertex_array_object
#define SF_ATI_vertex_array_object_ENTRIES(X)                                                      \
    X(PFNGLNEWOBJECTBUFFERATIPROC, glNewObjectBufferATI)                                           \
    X(PFNGLISOBJECTBUFFERATIPROC, glIsObjectBufferATI)                                             \
    X(PFNGLUPDATEOBJECTBUFFERATIPROC, glUpdateObjectBufferATI)                                     \
    X(PFNGLGETOBJECTBUFFERFVATIPROC, glGetObjectBufferfvATI)                                       \
    X(PFNGLGETOBJECTBUFFERIVATIPROC, glGetObjectBufferivATI)                                       \
    X(PFNGLDELETEOBJECTBUFFERATIPROC, glDeleteObjectBufferATI)                                     \
    X(PFNGLARRAYOBJECTATIPROC, glArrayObjectATI)                                                   \
    X(PFNGLGETARRAYOBJECTFVATIPROC, glGetArrayObjectfvATI)                                         \
    X(PFNGLGETARRAYOBJECTIVATIPROC, glGetArrayObjectivATI)                                         \
    X(PFNGLVARIANTARRAYOBJECTATIPROC, glVariantArrayObjectATI)                                     \
    X(PFNGLGETVARIANTARRAYOBJECTFVATIPROC, glGetVariantArrayObjectfvATI)                           \
    X(PFNGLGETVARIANTARRAYOBJECTIVATIPROC, glGetVariantArrayObjectivATI)

// GL_ATI_vertex_attrib_array_object
#define SF_ATI_vertex_attrib_array_object_ENTRIES(X)                                               \
    X(PFNGLVERTEXATTRIBARRAYOBJECTATIPROC, glVertexAttribArrayObjectATI)

// GL_ATI_vertex_streams
#define SF_ATI_vertex_streams_ENTRIES(X)                                                           \
    X(PFNGLCLIENTACTIVEVERTEXSTREAMATIPROC, glClientActiveVertexStreamATI)                         \
    X(PFNGLVERTEXBLENDENVIATIPROC, glVertexBlendEnviATI)                                           \
    X(PFNGLVERTEXBLENDENVFATIPROC, glVertexBlendEnvfATI)                                           \
    X(PFNGLVERTEXSTREAM2SATIPROC, glVertexStream2sATI)                                             \
    X(PFNGLVERTEXSTREAM2SVATIPROC, glVertexStream2svATI)                                           \
    X(PFNGLVERTEXSTREAM2IATIPROC, glVertexStream2iATI)                                             \
    X(PFNGLVERTEXSTREAM2IVATIPROC, glVertexStream2ivATI)                                           \
    X(PFNGLVERTEXSTREAM2FATIPROC, glVertexStream2fATI)                                             \
    X(PFNGLVERTEXSTREAM2FVATIPROC, glVertexStream2fvATI)                                           \
    X(PFNGLVERTEXSTREAM2DATIPROC, glVertexStream2dATI)                                             \
    X(PFNGLVERTEXSTREAM2DVATIPROC, glVertexStream2dvATI)                                           \
    X(PFNGLVERTEXSTREAM3SATIPROC, glVertexStream3sATI)                                             \
    X(PFNGLVERTEXSTREAM3SVATIPROC, glVertexStream3svATI)                                           \
    X(PFNGLVERTEXSTREAM3IATIPROC, glVertexStream3iATI)                                             \
    X(PFNGLVERTEXSTREAM3IVATIPROC, glVertexStream3ivATI)                                           \
    X(PFNGLVERTEXSTREAM3FATIPROC, glVertexStream3fATI)                                             \
    X(PFNGLVERTEXSTREAM3FVATIPROC, glVertexStream3fvATI)                                           \
    X(PFNGLVERTEXSTREAM3DATIPROC, glVertexStream3dATI)                                             \
    X(PFNGLVERTEXSTREAM3DVATIPROC, glVertexStream3dvATI)                                           \
    X(PFNGLVERTEXSTREAM4SATIPROC, glVertexStream4sATI)                                             \
    X(PFNGLVERTEXSTREAM4SVATIPROC, glVertexStream4svATI)                                           \
    X(PFNGLVERTEXSTREAM4IATIPROC, glVertexStream4iATI)                                             \
    X(PFNGLVERTEXSTREAM4IVATIPROC, glVertexStream4ivATI)                                           \
    X(PFNGLVERTEXSTREAM4FATIPROC, glVertexStream4fATI)                                             \
    X(PFNGLVERTEXSTREAM4FVATIPROC, glVertexStream4fvATI)                                           \
    X(PFNGLVERTEXSTREAM4DATIPROC, glVertexStream4dATI)                                             \
    X(PFNGLVERTEXSTREAM4DVATIPROC, glVertexStream4dvATI)                                           \
    X(PFNGLNORMALSTREAM3BATIPROC, glNormalStream3bATI)                                             \
    X(PFNGLNORMALSTREAM3BVATIPROC, glNormalStream3bvATI)                                           \
    X(PFNGLNORMALSTREAM3SATIPROC, glNormalStream3sATI)                                             \
    X(PFNGLNORMALSTREAM3SVATIPROC, glNormalStream3svATI)                                           \
    X(PFNGLNORMALSTREAM3IATIPROC, glNormalStream3iATI)                                             \
    X(PFNGLNORMALSTREAM3IVATIPROC, glNormalStream3ivATI)                                           \
    X(PFNGLNORMALSTREAM3FATIPROC, glNormalStream3fATI)                                             \
    X(PFNGLNORMALSTREAM3FVATIPROC, glNormalStream3fvATI)                                           \
    X(PFNGLNORMALSTREAM3DATIPROC, glNormalStream3dATI)                                             \
    X(PFNGLNORMALSTREAM3DVATIPROC, glNormalStream3dvATI)

// GL_EXT_blend_color
#define SF_EXT_blend_color_ENTRIES(X) X(PFNGLBLENDCOLOREXTPROC, glBlendColorEXT)

// GL_EXT_blend_func_separate
#define SF_EXT_blend_func_separate_ENTRIES(X)                                                      \
    X(PFNGLBLENDFUNCSEPARATEEXTPROC, glBlendFuncSeparateEXT)

// GL_EXT_blend_minmax or GL_EXT_blend_subtract
#define SF_EXT_blend_equation_ENTRIES(X) X(PFNGLBLENDEQUATIONEXTPROC, glBlendEquationEXT)

// GL_EXT_compiled_vertex_array
#define SF_EXT_compiled_vertex_array_ENTRIES(X)                                                    \
    X(PFNGLLOCKARRAYSEXTPROC, glLockArraysEXT)                                                     \
    X(PFNGLUNLOCKARRAYSEXTPROC, glUnlockArraysEXT)

// GL_EXT_draw_range_elements
#define SF_EXT_draw_range_elements_ENTRIES(X)                                                      \
    X(PFNGLDRAWRANGEELEMENTSEXTPROC, glDrawRangeElementsEXT)

// GL_EXT_fog_coord
#define SF_EXT_fog_coord_ENTRIES(X)                                                                \
    X(PFNGLFOGCOORDFEXTPROC, glFogCoordfEXT)                                                       \
    X(PFNGLFOGCOORDDEXTPROC, glFogCoorddEXT)                                                       \
    X(PFNGLFOGCOORDFVEXTPROC, glFogCoordfvEXT)                                                     \
    X(PFNGLFOGCOORDDVEXTPROC, glFogCoorddvEXT)                                                     \
    X(PFNGLFOGCOORDPOINTEREXTPROC, glFogCoordPointerEXT)

// GL_EXT_polygon_offset
#define SF_EXT_polygon_offset_ENTRIES(X) X(PFNGLPOLYGONOFFSETEXTPROC, glPolygonOffsetEXT)

// GL_EXT_timer_query
#define SF_EXT_timer_query_ENTRIES(X)                                                              \
    X(PFNGLGETQUERYOBJECTI64VEXTPROC, glGetQueryObjecti64vEXT)                                     \
    X(PFNGLGETQUERYOBJECTUI64VEXTPROC, glGetQueryObjectui64vEXT)

// GL_EXT_texture3D
#define SF_EXT_texture3D_ENTRIES(X) X(PFNGLTEXIMAGE3DEXTPROC, glTexImage3DEXT)

// GL_EXT_vertex_shader
#define SF_EXT_vertex_shader_ENTRIES(X)                                                            \
    X(PFNGLBEGINVERTEXSHADEREXTPROC, glBeginVertexShaderEXT)                                       \
    X(PFNGLENDVERTEXSHADEREXTPROC, glEndVertexShaderEXT)                                           \
    X(PFNGLBINDVERTEXSHADEREXTPROC, glBindVertexShaderEXT)                                         \
    X(PFNGLGENVERTEXSHADERSEXTPROC, glGenVertexShadersEXT)                                         \
    X(PFNGLDELETEVERTEXSHADEREXTPROC, glDeleteVertexShaderEXT)                                     \
    X(PFNGLSHADEROP1EXTPROC, glShaderOp1EXT)                                                       \
    X(PFNGLSHADEROP2EXTPROC, glShaderOp2EXT)                                                       \
    X(PFNGLSHADEROP3EXTPROC, glShaderOp3EXT)                                                       \
    X(PFNGLSWIZZLEEXTPROC, glSwizzleEXT)                                                           \
    X(PFNGLWRITEMASKEXTPROC, glWriteMaskEXT)                                                       \
    X(PFNGLINSERTCOMPONENTEXTPROC, glInsertComponentEXT)                                           \
    X(PFNGLEXTRACTCOMPONENTEXTPROC, glExtractComponentEXT)                                         \
    X(PFNGLGENSYMBOLSEXTPROC, glGenSymbolsEXT)                                                     \
    X(PFNGLSETINVARIANTEXTPROC, glSetInvariantEXT)                                                 \
    X(PFNGLSETLOCALCONSTANTEXTPROC, glSetLocalConstantEXT)                                         \
    X(PFNGLVARIANTBVEXTPROC, glVariantbvEXT)                                                       \
    X(PFNGLVARIANTSVEXTPROC, glVariantsvEXT)                                                       \
    X(PFNGLVARIANTIVEXTPROC, glVariantivEXT)                                                       \
    X(PFNGLVARIANTFVEXTPROC, glVariantfvEXT)                                                       \
    X(PFNGLVARIANTDVEXTPROC, glVariantdvEXT)                                                       \
    X(PFNGLVARIANTUBVEXTPROC, glVariantubvEXT)                                                     \
    X(PFNGLVARIANTUSVEXTPROC, glVariantusvEXT)                                                     \
    X(PFNGLVARIANTUIVEXTPROC, glVariantuivEXT)                                                     \
    X(PFNGLVARIANTPOINTEREXTPROC, glVariantPointerEXT)                                             \
    X(PFNGLENABLEVARIANTCLIENTSTATEEXTPROC, glEnableVariantClientStateEXT)                         \
    X(PFNGLDISABLEVARIANTCLIENTSTATEEXTPROC, glDisableVariantClientStateEXT)                       \
    X(PFNGLBINDLIGHTPARAMETEREXTPROC, glBindLightParameterEXT)                                     \
    X(PFNGLBINDMATERIALPARAMETEREXTPROC, glBindMaterialParameterEXT)                               \
    X(PFNGLBINDTEXGENPARAMETEREXTPROC, glBindTexGenParameterEXT)                                   \
    X(PFNGLBINDTEXTUREUNITPARAMETEREXTPROC, glBindTextureUnitParameterEXT)                         \
    X(PFNGLBINDPARAMETEREXTPROC, glBindParameterEXT)                                               \
    X(PFNGLISVARIANTENABLEDEXTPROC, glIsVariantEnabledEXT)                                         \
    X(PFNGLGETVARIANTBOOLEANVEXTPROC, glGetVariantBooleanvEXT)                                     \
    X(PFNGLGETVARIANTINTEGERVEXTPROC, glGetVariantIntegervEXT)                                     \
    X(PFNGLGETVARIANTFLOATVEXTPROC, glGetVariantFloatvEXT)                                         \
    X(PFNGLGETVARIANTPOINTERVEXTPROC, glGetVariantPointervEXT)                                     \
    X(PFNGLGETINVARIANTBOOLEANVEXTPROC, glGetInvariantBooleanvEXT)                                 \
    X(PFNGLGETINVARIANTINTEGERVEXTPROC, glGetInvariantIntegervEXT)                                 \
    X(PFNGLGETINVARIANTFLOATVEXTPROC, glGetInvariantFloatvEXT)                                     \
    X(PFNGLGETLOCALCONSTANTBOOLEANVEXTPROC, glGetLocalConstantBooleanvEXT)                         \
    X(PFNGLGETLOCALCONSTANTINTEGERVEXTPROC, glGetLocalConstantIntegervEXT)                         \
    X(PFNGLGETLOCALCONSTANTFLOATVEXTPROC, glGetLocalConstantFloatvEXT)

// GL_GL2_shader_objects
#define SF_GL2_shader_objects_ENTRIES(X)                                                           \
    X(PFNGLDELETEOBJECTGL2PROC, glDeleteObjectGL2)                                                 \
    X(PFNGLDELETEOBJECTSGL2PROC, glDeleteObjectsGL2)                                               \
    X(PFNGLGETHANDLEGL2PROC, glGetHandleGL2)                                                       \
    X(PFNGLDETACHOBJECTGL2PROC, glDetachObjectGL2)                                                 \
    X(PFNGLOBJECTPARAMETERFGL2PROC, glObjectParameterfGL2)                                         \
    X(PFNGLOBJECTPARAMETERIGL2PROC, glObjectParameteriGL2)                                         \
    X(PFNGLGETOBJECTPARAMETERFVGL2PROC, glGetObjectParameterfvGL2)                                 \
    X(PFNGLGETOBJECTPARAMETERIVGL2PROC, glGetObjectParameterivGL2)                                 \
    X(PFNGLCREATESHADEROBJECTGL2PROC, glCreateShaderObjectGL2)                                     \
    X(PFNGLLOADSHADERGL2PROC, glLoadShaderGL2)                                                     \
    X(PFNGLAPPENDSHADERGL2PROC, glAppendShaderGL2)                                                 \
    X(PFNGLCOMPILESHADERGL2PROC, glCompileShaderGL2)                                               \
    X(PFNGLGETINFOLOGGL2PROC, glGetInfoLogGL2)                                                     \
    X(PFNGLGETSHADERSTRINGGL2PROC, glGetShaderStringGL2)                                           \
    X(PFNGLCREATEPROGRAMOBJECTGL2PROC, glCreateProgramObjectGL2)                                   \
    X(PFNGLATTACHSHADEROBJECTGL2PROC, glAttachShaderObjectGL2)                                     \
    X(PFNGLLINKPROGRAMGL2PROC, glLinkProgramGL2)                                                   \
    X(PFNGLUSEPROGRAMOBJECTGL2PROC, glUseProgramObjectGL2)                                         \
    X(PFNGLLOADUNIFORM1FGL2PROC, glLoadUniform1fGL2)                                               \
    X(PFNGLLOADUNIFORM2FGL2PROC, glLoadUniform2fGL2)                                               \
    X(PFNGLLOADUNIFORM3FGL2PROC, glLoadUniform3fGL2)                                               \
    X(PFNGLLOADUNIFORM4FGL2PROC, glLoadUniform4fGL2)                                               \
    X(PFNGLLOADUNIFORM1FVGL2PROC, glLoadUniform1fvGL2)                                             \
    X(PFNGLLOADUNIFORM2FVGL2PROC, glLoadUniform2fvGL2)                                             \
    X(PFNGLLOADUNIFORM3FVGL2PROC, glLoadUniform3fvGL2)                                             \
    X(PFNGLLOADUNIFORM4FVGL2PROC, glLoadUniform4fvGL2)                                             \
    X(PFNGLLOADUNIFORMINTGL2PROC, glLoadUniformIntGL2)                                             \
    X(PFNGLLOADUNIFORMBOOLGL2PROC, glLoadUniformBoolGL2)                                           \
    X(PFNGLLOADUNIFORMARRAY1FVGL2PROC, glLoadUniformArray1fvGL2)                                   \
    X(PFNGLLOADUNIFORMARRAY2FVGL2PROC, glLoadUniformArray2fvGL2)                                   \
    X(PFNGLLOADUNIFORMARRAY3FVGL2PROC, glLoadUniformArray3fvGL2)                                   \
    X(PFNGLLOADUNIFORMARRAY4FVGL2PROC, glLoadUniformArray4fvGL2)                                   \
    X(PFNGLLOADUNIFORMMATRIX2FVGL2PROC, glLoadUniformMatrix2fvGL2)                                 \
    X(PFNGLLOADUNIFORMMATRIX3FVGL2PROC, glLoadUniformMatrix3fvGL2)                                 \
    X(PFNGLLOADUNIFORMMATRIX4FVGL2PROC, glLoadUniformMatrix4fvGL2)                                 \
    X(PFNGLLOADUNIFORMMATRIXARRAY2FVGL2PROC, glLoadUniformMatrixArray2fvGL2)                       \
    X(PFNGLLOADUNIFORMMATRIXARRAY3FVGL2PROC, glLoadUniformMatrixArray3fvGL2)                       \
    X(PFNGLLOADUNIFORMMATRIXARRAY4FVGL2PROC, glLoadUniformMatrixArray4fvGL2)                       \
    X(PFNGLGETUNIFORMLOCATIONGL2PROC, glGetUniformLocationGL2)                                     \
    X(PFNGLGETUNIFORMFVGL2PROC, glGetUniformfvGL2)                                                 \
    X(PFNGLGETUNIFORMIVGL2PROC, glGetUniformivGL2)

// GL_GL2_vertex_shader
#define SF_GL2_vertex_shader_ENTRIES(X)                                                            \
    X(PFNGLBINDATTRIBUTELOCATIONGL2PROC, glBindAttributeLocationGL2)                               \
    X(PFNGLGETACTIVEATTRIBUTESGL2PROC, glGetActiveAttributesGL2)

// GL_NV_occlusion_query
#define SF_NV_occlusion_query_ENTRIES(X)                                                           \
    X(PFNGLGENOCCLUSIONQUERIESNVPROC, glGenOcclusionQueriesNV)                                     \
    X(PFNGLDELETEOCCLUSIONQUERIESNVPROC, glDeleteOcclusionQueriesNV)                               \
    X(PFNGLISOCCLUSIONQUERYNVPROC, glIsOcclusionQueryNV)                                           \
    X(PFNGLBEGINOCCLUSIONQUERYNVPROC, glBeginOcclusionQueryNV)                                     \
    X(PFNGLENDOCCLUSIONQUERYNVPROC, glEndOcclusionQueryNV)                                         \
    X(PFNGLGETOCCLUSIONQUERYIVNVPROC, glGetOcclusionQueryivNV)                                     \
    X(PFNGLGETOCCLUSIONQUERYUIVNVPROC, glGetOcclusionQueryuivNV)

// GL_NV_register_combiners
#define SF_NV_register_combiners_ENTRIES(X)                                                        \
    X(PFNGLCOMBINERPARAMETERFVNVPROC, glCombinerParameterfvNV)                                     \
    X(PFNGLCOMBINERPARAMETERFNVPROC, glCombinerParameterfNV)                                       \
    X(PFNGLCOMBINERPARAMETERIVNVPROC, glCombinerParameterivNV)                                     \
    X(PFNGLCOMBINERPARAMETERINVPROC, glCombinerParameteriNV)                                       \
    X(PFNGLCOMBINERINPUTNVPROC, glCombinerInputNV)                                                 \
    X(PFNGLCOMBINEROUTPUTNVPROC, glCombinerOutputNV)                                               \
    X(PFNGLFINALCOMBINERINPUTNVPROC, glFinalCombinerInputNV)                                       \
    X(PFNGLGETCOMBINERINPUTPARAMETERFVNVPROC, glGetCombinerInputParameterfvNV)                     \
    X(PFNGLGETCOMBINERINPUTPARAMETERIVNVPROC, glGetCombinerInputParameterivNV)                     \
    X(PFNGLGETCOMBINEROUTPUTPARAMETERFVNVPROC, glGetCombinerOutputParameterfvNV)                   \
    X(PFNGLGETCOMBINEROUTPUTPARAMETERIVNVPROC, glGetCombinerOutputParameterivNV)                   \
    X(PFNGLGETFINALCOMBINERINPUTPARAMETERFVNVPROC, glGetFinalCombinerInputParameterfvNV)           \
    X(PFNGLGETFINALCOMBINERINPUTPARAMETERIVNVPROC, glGetFinalCombinerInputParameterivNV)

// GL_NV_vertex_array_range
#define SF_NV_vertex_array_range_ENTRIES(X)                                                        \
    X(PFNGLFLUSHVERTEXARRAYRANGENVPROC, glFlushVertexArrayRangeNV)                                 \
    X(PFNGLVERTEXARRAYRANGENVPROC, glVertexArrayRangeNV)                                           \
    X(PFNWGLALLOCATEMEMORYNVPROC, wglAllocateMemoryNV)                                             \
    X(PFNWGLFREEMEMORYNVPROC, wglFreeMemoryNV)

// WGL_ARB_pbuffer
#define SF_WGL_ARB_pbuffer_ENTRIES(X)                                                              \
    X(PFNWGLCREATEPBUFFERARBPROC, wglCreatePbufferARB)                                             \
    X(PFNWGLGETPBUFFERDCARBPROC, wglGetPbufferDCARB)                                               \
    X(PFNWGLRELEASEPBUFFERDCARBPROC, wglReleasePbufferDCARB)                                       \
    X(PFNWGLDESTROYPBUFFERARBPROC, wglDestroyPbufferARB)                                           \
    X(PFNWGLQUERYPBUFFERARBPROC, wglQueryPbufferARB)

// WGL_ARB_pixel_format
#define SF_WGL_ARB_pixel_format_ENTRIES(X)                                                         \
    X(PFNWGLGETPIXELFORMATATTRIBIVARBPROC, wglGetPixelFormatAttribivARB)                           \
    X(PFNWGLGETPIXELFORMATATTRIBFVARBPROC, wglGetPixelFormatAttribfvARB)                           \
    X(PFNWGLCHOOSEPIXELFORMATARBPROC, wglChoosePixelFormatARB)

// WGL_ARB_make_current_read
#define SF_WGL_ARB_make_current_read_ENTRIES(X)                                                    \
    X(PFNWGLMAKECONTEXTCURRENTARBPROC, wglMakeContextCurrentARB)                                   \
    X(PFNWGLGETCURRENTREADDCARBPROC, wglGetCurrentReadDCARB)

// WGL_ARB_render_texture
#define SF_WGL_ARB_render_texture_ENTRIES(X)                                                       \
    X(PFNWGLBINDTEXIMAGEARBPROC, wglBindTexImageARB)                                               \
    X(PFNWGLRELEASETEXIMAGEARBPROC, wglReleaseTexImageARB)                                         \
    X(PFNWGLSETPBUFFERATTRIBARBPROC, wglSetPbufferAttribARB)

// WGL_EXT_swap_control
#define SF_WGL_EXT_swap_control_ENTRIES(X) X(PFNWGLSWAPINTERVALEXTPROC, wglSwapIntervalEXT)

// Every list, for declaring and defining all of them at once.
#define SF_ALL_EXTENSION_ENTRIES(X)                                                                \
    SF_ARB_multisample_ENTRIES(X) SF_ARB_occlusion_query_ENTRIES(X) SF_ARB_timer_query_ENTRIES(X) SF_EXT_timer_query_ENTRIES(X) SF_ARB_multitexture_ENTRIES(                                     \
        X) SF_ARB_texture_compression_ENTRIES(X) SF_ARB_transpose_matrix_ENTRIES(X)                \
        SF_ARB_vertex_blend_ENTRIES(X) SF_ARB_vertex_buffer_object_ENTRIES(                        \
            X) SF_ARB_vertex_program_ENTRIES(X) SF_ARB_program_ENTRIES(X)                          \
            SF_ATI_element_array_ENTRIES(X) SF_ATI_envmap_bumpmap_ENTRIES(                         \
                X) SF_ATI_fragment_shader_ENTRIES(X) SF_ATI_map_object_buffer_ENTRIES(X)           \
                SF_ATI_pn_triangles_ENTRIES(X) SF_ATI_vertex_array_object_ENTRIES(X)               \
                    SF_ATI_vertex_attrib_array_object_ENTRIES(X) SF_ATI_vertex_streams_ENTRIES(    \
                        X) SF_EXT_blend_color_ENTRIES(X) SF_EXT_blend_func_separate_ENTRIES(X)     \
                        SF_EXT_blend_equation_ENTRIES(X) SF_EXT_compiled_vertex_array_ENTRIES(     \
                            X) SF_EXT_draw_range_elements_ENTRIES(X) SF_EXT_fog_coord_ENTRIES(X)   \
                            SF_EXT_polygon_offset_ENTRIES(X) SF_EXT_texture3D_ENTRIES(X)           \
                                SF_EXT_vertex_shader_ENTRIES(X) SF_GL2_shader_objects_ENTRIES(X)   \
                                    SF_GL2_vertex_shader_ENTRIES(X) SF_NV_occlusion_query_ENTRIES( \
                                        X) SF_NV_register_combiners_ENTRIES(X)                     \
                                        SF_NV_vertex_array_range_ENTRIES(X)                        \
                                            SF_WGL_ARB_pbuffer_ENTRIES(X)                          \
                                                SF_WGL_ARB_pixel_format_ENTRIES(X)                 \
                                                    SF_WGL_ARB_make_current_read_ENTRIES(X)        \
                                                        SF_WGL_ARB_render_texture_ENTRIES(X)       \
                                                            SF_WGL_EXT_swap_control_ENTRIES(X)

#pragma once

#include <cstdint>

#include "foundation/growable_array.h"

class Image;
class VolumeImage;
class RenderTarget;
struct PreparedTexture;

// Texture kinds of a texture-table entry.
enum TextureType : std::int32_t {
    TEXTURE_2D = 0,
    TEXTURE_CUBEMAP = 1,
    TEXTURE_3D = 2,
};

// Per-unit state arrays have room for this many units; units from
// nTextureUnits up are never touched.
constexpr int MAX_TEXTURE_UNITS = 16;

// Bits of Renderer::stateGroups: the parts of the state that apply() handles.
enum StateGroup : std::uint32_t {
    STATE_BLENDING = 1,
    STATE_FRAGMENT = 2, // texture combine and fragment shader
    STATE_VERTEX_PROGRAM = 4,
    STATE_ALL = 7,
};

// True when index names a slot of the table, in use or free.
template <typename T> bool isInTable(const GrowableArray<T> &table, std::int32_t index) {
    return index >= 0 && static_cast<std::uint32_t>(index) < table.count;
}

// One texture-table entry. A free slot has id 0.
struct Texture {
    std::uint32_t id;    // OpenGL texture name
    std::int32_t type;   // TextureType
    // TEXTURE_2D: the Image in [0]; TEXTURE_CUBEMAP: six Images (+X, -X, +Y,
    // -Y, +Z, -Z); TEXTURE_3D: the VolumeImage in [0]; a render-target entry:
    // its RenderTarget in [0]. Owned by the table.
    void *images[6];
    std::int32_t precision; // 0, 16, 32, 64 or 128
    bool clampS;
    bool clampT;
    bool clampR;
    bool nearest;
    bool isRenderTarget;

    Image *image(int face = 0) const { return static_cast<Image *>(images[face]); }
    VolumeImage *volume() const { return static_cast<VolumeImage *>(images[0]); }
    RenderTarget *renderTarget() const { return static_cast<RenderTarget *>(images[0]); }
};

// Fragment-stage program of one of three kinds. The text is not owned.
struct FragmentShader {
    std::uint32_t id;   // program, ATI shader or display-list name; 0: free slot
    const char *text;   // ARB assembly, need not be NUL-terminated
    std::int32_t length; // bytes of text
    std::uint32_t kind; // GL_FRAGMENT_PROGRAM_ARB, GL_FRAGMENT_SHADER_ATI or
                        // GL_REGISTER_COMBINERS_NV; also the stage's enable
};

struct VertexProgram {
    std::uint32_t id; // 0: free slot
    const char *text;
    std::int32_t length;
};

// Owns the resource tables and the selected/current render state. Callers
// fill the selected fields for the next draw and call apply(), which issues
// only what differs from the current state and then puts the selection back
// to its defaults.
class Renderer {
public:
    GrowableArray<Texture> textures;

    std::int32_t nTextureUnits;     // 1 to MAX_TEXTURE_UNITS
    std::int32_t activeTextureUnit;
    std::int32_t selectedTextures[MAX_TEXTURE_UNITS];
    std::int32_t currentTextures[MAX_TEXTURE_UNITS];
    std::int32_t selectedColorModes[MAX_TEXTURE_UNITS];
    std::int32_t currentColorModes[MAX_TEXTURE_UNITS];
    std::int32_t selectedAlphaModes[MAX_TEXTURE_UNITS];
    std::int32_t currentAlphaModes[MAX_TEXTURE_UNITS];
    std::int32_t selectedTexGens[MAX_TEXTURE_UNITS]; // 0 off, 1 object linear, 2 eye linear
    std::int32_t currentTexGens[MAX_TEXTURE_UNITS];

    GrowableArray<FragmentShader> fragmentShaders;
    std::int32_t selectedFragmentShader;
    std::int32_t currentFragmentShader;

    GrowableArray<VertexProgram> vertexPrograms;
    std::int32_t selectedVertexProgram;
    std::int32_t currentVertexProgram;

    std::uint32_t stateGroups; // StateGroup bits

    std::int32_t currentSrcBlend;
    std::int32_t selectedSrcBlend;
    std::int32_t currentDstBlend;
    std::int32_t selectedDstBlend;
    std::int32_t currentBlendEquation;
    std::int32_t selectedBlendEquation;
    bool currentBlendEnabled;
    bool selectedBlendEnabled;

    bool rgbOrder;     // channel order images are loaded in (true: red first)
    bool colorMipMaps; // tint mip levels before upload
    bool anisotropic;  // new 2D textures get maximum anisotropy

    Renderer();
    Renderer(const Renderer &) = delete;
    Renderer &operator=(const Renderer &) = delete;

    // Library objects of the tables' records.
    virtual void createTexture(Texture &texture) = 0;
    virtual void destroyTexture(Texture &texture) = 0;
    virtual bool uploadTexture(Texture &texture) = 0;
    virtual void unbindTextures() = 0;
    virtual void createFragmentShader(FragmentShader &shader) = 0;
    virtual void destroyFragmentShader(FragmentShader &shader) = 0;
    virtual void uploadFragmentShader(FragmentShader &shader) = 0;
    virtual void createVertexProgram(VertexProgram &program) = 0;
    virtual void destroyVertexProgram(VertexProgram &program) = 0;
    virtual void uploadVertexProgram(VertexProgram &program) = 0;
    // Frees the tables' storage only: releaseAll() frees the library objects.
    virtual ~Renderer();
    virtual bool makeCurrent() = 0;

    // State changes; each compares with the current state first.
    virtual void changeTextureUnit(std::int32_t unit) = 0;
    virtual void changeTexture(std::int32_t texture) = 0;
    virtual void changeTextureCombine(std::int32_t colorMode, std::int32_t alphaMode) = 0;
    virtual void changeTexGen(std::int32_t mode) = 0;
    virtual void changeFragmentShader(std::int32_t shader) = 0;
    virtual void changeVertexProgram(std::int32_t program) = 0;
    virtual void changeBlending(std::int32_t src, std::int32_t dst, std::int32_t equation) = 0;

    virtual void setSwapInterval(std::uint8_t interval) = 0;
    virtual void setAnisotropic(std::int32_t texture, bool enable) = 0;

    // Current state := a fresh context's; then resetToDefaults(). No library call.
    void reset();
    // Selected state back to its defaults. No library call.
    void resetToDefaults();
    // Carries the selected state to the library, then resetToDefaults().
    void apply();

    void setTextures(std::int32_t t0, std::int32_t t1, std::int32_t t2, std::int32_t t3);
    void setColorModes(std::int32_t c0, std::int32_t c1, std::int32_t c2, std::int32_t c3);
    void setAlphaModes(std::int32_t a0, std::int32_t a1, std::int32_t a2, std::int32_t a3);

    // Stores a created and uploaded record (reusing the first free slot) and
    // gives it the renderer's anisotropy. The table then owns it: if the
    // table cannot grow, the record is destroyed and freed and -1 returned.
    std::int32_t insertTexture(const Texture &texture);
    std::int32_t insertFragmentShader(const FragmentShader &shader);
    std::int32_t insertVertexProgram(const VertexProgram &program);

    // Free one entry; a free slot or an index outside the table is ignored.
    void deleteTexture(std::int32_t index);
    void deleteFragmentShader(std::int32_t index);
    void deleteVertexProgram(std::int32_t index);

    // Smallest index above `index` in use, or -1; getNextTexture(-1) is the first.
    std::int32_t getNextTexture(std::int32_t index) const;

    // Shutdown with the context still current: unbinds everything and frees
    // every table entry, last to first.
    void releaseAll();

    // Texture adders: index of the new texture, or -1 (the image is then
    // destroyed). They take ownership of the image given.
    std::int32_t addTexture(Image *image, std::uint32_t options);
    std::int32_t addTexture(const char *fileName, std::uint32_t options);
    std::int32_t addTexture3D(VolumeImage *image, std::uint32_t options);
    std::int32_t addFalloffTexture(std::int32_t size, std::uint32_t options);
    std::int32_t addDistanceTexture3D(std::int32_t size, std::uint32_t options);
    std::int32_t addNormalAttenuationTexture3D(std::int32_t size, std::uint32_t options);
    // Uploads what render/texture_preparation.h made ready (taking its
    // images), or tells its failure; index or -1.
    std::int32_t addPrepared(PreparedTexture &&prepared);

    // A texture fed by an off-screen render target (see RenderTarget::create
    // for the arguments); index or -1.
    std::int32_t addRenderTarget(std::int32_t width, std::int32_t height, bool mipmaps,
                                 bool cubeMap, std::int32_t format);

    // Program adders: create, load the text, store. Index or -1.
    std::int32_t addFragmentShader(std::uint32_t kind, const char *text, std::int32_t length);
    std::int32_t addVertexProgram(const char *text, std::int32_t length);

protected:
    // Frees what an entry owns besides its library object.
    static void freeTextureImages(Texture &texture);
};

/*
 * Keeps tables of textures, fragment shaders and vertex programs, plus two records of render
 * state: what the next draw wants (selected) and what the library was last given (current).
 * Callers write selected values; apply() hands them to the virtual change functions, skipping
 * texture units that already match, and then restores the defaults. Table entries are known by
 * index, and id 0 marks a slot that a later insert may reuse. The delete functions therefore
 * switch an entry off before destroying it, and releaseAll() runs them over the three tables.
 */
#include "render/renderer.h"

#include "image/image.h"
#include "render/render_target.h"

namespace {

constexpr std::int32_t kFuncAdd = 0x8006; // GL_FUNC_ADD, the library's initial equation
constexpr std::int32_t kOne = 1;          // GL_ONE
constexpr std::int32_t kZero = 0;         // GL_ZERO

// First slot whose id is 0, else -1.
template <typename T> std::int32_t findFreeSlot(const GrowableArray<T> &table) {
    for (std::uint32_t i = 0; i < table.count; ++i)
        if (table[i].id == 0)
            return static_cast<std::int32_t>(i);
    return -1;
}

// Reuses a free slot or appends; -1 when the table cannot grow.
template <typename T> std::int32_t storeRecord(GrowableArray<T> &table, const T &record) {
    std::int32_t index = findFreeSlot(table);
    if (index < 0)
        return table.add(record);
    // Overwriting a freed slot moves no other entry, so the indexes that callers hold stay valid.
    table[static_cast<std::uint32_t>(index)] = record;
    return index;
}

} // namespace

// nTextureUnits starts at 1, so the reset() below sets up unit 0 alone and the other units stay
// zeroed. Call reset() again after raising nTextureUnits: until then unit 1 has 0 as its current
// texture, a real table index, instead of -1 for none.
Renderer::Renderer()
    : nTextureUnits(1), activeTextureUnit(0), selectedTextures(), currentTextures(),
      selectedColorModes(), currentColorModes(), selectedAlphaModes(), currentAlphaModes(),
      selectedTexGens(), currentTexGens(), selectedFragmentShader(-1),
      currentFragmentShader(-1), selectedVertexProgram(-1), currentVertexProgram(-1),
      stateGroups(STATE_ALL), currentSrcBlend(-1), selectedSrcBlend(kOne),
      currentDstBlend(-1), selectedDstBlend(kZero), currentBlendEquation(kFuncAdd),
      selectedBlendEquation(kFuncAdd), currentBlendEnabled(false), selectedBlendEnabled(false),
      rgbOrder(false), colorMipMaps(false), anisotropic(false) {
    reset();
}

Renderer::~Renderer() = default;

void Renderer::reset() {
    activeTextureUnit = 0;
    for (std::int32_t u = 0; u < nTextureUnits; ++u) {
        currentTextures[u] = -1;
        currentColorModes[u] = 1; // modulate: a fresh context's texture environment
        currentAlphaModes[u] = 1;
        currentTexGens[u] = 0;
    }
    // No factors yet, so the first enabled blend always sets them.
    currentSrcBlend = -1;
    currentDstBlend = -1;
    currentFragmentShader = -1;
    currentVertexProgram = -1;
    currentBlendEnabled = false;
    currentBlendEquation = kFuncAdd;
    resetToDefaults();
}

void Renderer::resetToDefaults() {
    for (std::int32_t u = 0; u < nTextureUnits; ++u) {
        selectedTextures[u] = -1;
        // These defaults differ from the modes reset() records as current. With two units, the
        // first apply() after reset() that handles the fragment group without a shader finds 0
        // against 1 on both, and sends the modes for each.
        selectedColorModes[u] = 0;
        selectedAlphaModes[u] = 0;
        selectedTexGens[u] = 0;
    }
    selectedFragmentShader = -1;
    selectedVertexProgram = -1;
    selectedBlendEnabled = false;
    // The blend factors and equation keep what was last written: a caller
    // that enables blending writes all three.
}

void Renderer::apply() {
    const bool fragment = (stateGroups & STATE_FRAGMENT) != 0;
    // A fragment shader owns the fragment stage: texture environments stay as they are.
    const bool combine = fragment && selectedFragmentShader == -1;
    for (std::int32_t u = 0; u < nTextureUnits; ++u) {
        // A unit with nothing to change is not visited, so an unchanged state
        // costs no unit switch either; the active unit stays on the last unit
        // that needed one.
        const bool differs =
            selectedTextures[u] != currentTextures[u] || selectedTexGens[u] != currentTexGens[u] ||
            (combine && (selectedColorModes[u] != currentColorModes[u] ||
                         selectedAlphaModes[u] != currentAlphaModes[u]));
        if (!differs)
            continue;
        // The calls below take no unit argument, so the unit has to be picked first.
        changeTextureUnit(u);
        changeTexture(selectedTextures[u]);
        changeTexGen(selectedTexGens[u]);
        if (combine)
            changeTextureCombine(selectedColorModes[u], selectedAlphaModes[u]);
    }
    if (fragment)
        changeFragmentShader(selectedFragmentShader);
    if (stateGroups & STATE_VERTEX_PROGRAM)
        changeVertexProgram(selectedVertexProgram);
    if (stateGroups & STATE_BLENDING)
        changeBlending(selectedSrcBlend, selectedDstBlend, selectedBlendEquation);
    // Comes last because it overwrites fields passed on above. A shader selected while its bit is
    // off in stateGroups is dropped here without having been applied.
    resetToDefaults();
}

// Writes four units whatever nTextureUnits is; apply() ignores those from nTextureUnits up.
void Renderer::setTextures(std::int32_t t0, std::int32_t t1, std::int32_t t2, std::int32_t t3) {
    selectedTextures[0] = t0;
    selectedTextures[1] = t1;
    selectedTextures[2] = t2;
    selectedTextures[3] = t3;
}

void Renderer::setColorModes(std::int32_t c0, std::int32_t c1, std::int32_t c2, std::int32_t c3) {
    selectedColorModes[0] = c0;
    selectedColorModes[1] = c1;
    selectedColorModes[2] = c2;
    selectedColorModes[3] = c3;
}

void Renderer::setAlphaModes(std::int32_t a0, std::int32_t a1, std::int32_t a2, std::int32_t a3) {
    selectedAlphaModes[0] = a0;
    selectedAlphaModes[1] = a1;
    selectedAlphaModes[2] = a2;
    selectedAlphaModes[3] = a3;
}

std::int32_t Renderer::insertTexture(const Texture &texture) {
    std::int32_t index = storeRecord(textures, texture);
    if (index < 0) {
        // The table owns what it is given, even when it cannot keep it.
        Texture lost = texture;
        destroyTexture(lost);
        freeTextureImages(lost);
        return -1;
    }
    // Anisotropy is set by table index, so the record must be stored first.
    setAnisotropic(index, anisotropic);
    return index;
}

std::int32_t Renderer::insertFragmentShader(const FragmentShader &shader) {
    std::int32_t index = storeRecord(fragmentShaders, shader);
    if (index < 0) {
        FragmentShader lost = shader;
        destroyFragmentShader(lost);
    }
    return index;
}

std::int32_t Renderer::insertVertexProgram(const VertexProgram &program) {
    std::int32_t index = storeRecord(vertexPrograms, program);
    if (index < 0) {
        VertexProgram lost = program;
        destroyVertexProgram(lost);
    }
    return index;
}

void Renderer::freeTextureImages(Texture &texture) {
    if (texture.isRenderTarget)
        return; // destroyTexture frees the target
    // The array holds void pointers, so type decides which class to delete through. An unknown
    // type returns with its pointers untouched.
    switch (texture.type) {
    case TEXTURE_2D:
        delete texture.image(0);
        break;
    case TEXTURE_CUBEMAP:
        for (int face = 0; face < 6; ++face)
            delete texture.image(face);
        break;
    case TEXTURE_3D:
        delete texture.volume();
        break;
    default:
        return;
    }
    for (void *&image : texture.images)
        image = nullptr;
}

void Renderer::deleteTexture(std::int32_t index) {
    if (!isInTable(textures, index))
        return;
    Texture &entry = textures[static_cast<std::uint32_t>(index)];
    if (entry.id == 0)
        return;
    // A unit still showing it is switched off first: the index may come back
    // for another texture, which must then really be bound.
    for (std::int32_t u = 0; u < nTextureUnits; ++u) {
        if (currentTextures[u] == index) {
            changeTextureUnit(u);
            changeTexture(-1);
        }
    }
    destroyTexture(entry);
    freeTextureImages(entry);
    // Frees the slot for storeRecord() and makes a second delete of this index return early. The
    // table's count does not shrink, so higher indexes keep their meaning.
    entry.id = 0;
}

void Renderer::deleteFragmentShader(std::int32_t index) {
    if (!isInTable(fragmentShaders, index))
        return;
    FragmentShader &entry = fragmentShaders[static_cast<std::uint32_t>(index)];
    if (entry.id == 0)
        return;
    // Switched off first so that the current state no longer names this index; a new shader stored
    // in the slot would otherwise pass for the active one.
    if (currentFragmentShader == index)
        changeFragmentShader(-1);
    destroyFragmentShader(entry);
    entry.id = 0;
}

void Renderer::deleteVertexProgram(std::int32_t index) {
    if (!isInTable(vertexPrograms, index))
        return;
    VertexProgram &entry = vertexPrograms[static_cast<std::uint32_t>(index)];
    if (entry.id == 0)
        return;
    if (currentVertexProgram == index)
        changeVertexProgram(-1);
    destroyVertexProgram(entry);
    entry.id = 0;
}

std::int32_t Renderer::getNextTexture(std::int32_t index) const {
    // Worked out in 64 bits so that the largest index plus 1 cannot overflow. With ids 5, 0, 7, an
    // index of 0 starts at slot 1, passes over it as free and returns 2.
    std::int64_t first = index < -1 ? 0 : static_cast<std::int64_t>(index) + 1;
    for (std::int64_t i = first; i < static_cast<std::int64_t>(textures.count); ++i)
        if (textures[static_cast<std::uint32_t>(i)].id != 0)
            return static_cast<std::int32_t>(i);
    return -1;
}

void Renderer::releaseAll() {
    resetToDefaults();
    apply();
    unbindTextures();
    // The signed counter makes an empty table start at -1 and skip the loop. Slots already free
    // are passed over by deleteTexture().
    for (std::int32_t i = static_cast<std::int32_t>(textures.count) - 1; i >= 0; --i)
        deleteTexture(i);
    for (std::int32_t i = static_cast<std::int32_t>(fragmentShaders.count) - 1; i >= 0; --i)
        deleteFragmentShader(i);
    for (std::int32_t i = static_cast<std::int32_t>(vertexPrograms.count) - 1; i >= 0; --i)
        deleteVertexProgram(i);
}

std::int32_t Renderer::addFragmentShader(std::uint32_t kind, const char *text,
                                         std::int32_t length) {
    // The id starts at 0 so that a 0 after the create call means nothing was made. The record
    // holds the caller's text pointer, not a copy.
    FragmentShader shader = {0, text, length, kind};
    createFragmentShader(shader);
    if (shader.id == 0)
        return -1; // nothing made (a register-combiner list is made by its caller)
    uploadFragmentShader(shader);
    // If the table cannot take the shader, it has been destroyed by the time -1 comes back, so the
    // caller has nothing to release.
    return insertFragmentShader(shader);
}

std::int32_t Renderer::addVertexProgram(const char *text, std::int32_t length) {
    VertexProgram program = {0, text, length};
    createVertexProgram(program);
    if (program.id == 0)
        return -1;
    uploadVertexProgram(program);
    return insertVertexProgram(program);
}

#pragma once

#include <cstdint>
#include <string>

class Image;
class VolumeImage;

// A texture's pixels made ready for upload: read or generated, converted and
// mip-mapped as the texture options ask. None of it needs an OpenGL context,
// so it may run on any thread (a start prepares the scene's textures while
// the OpenGL driver loads); Renderer::addPrepared uploads it.
struct PreparedTexture {
    Image *image = nullptr;        // a 2D texture
    VolumeImage *volume = nullptr; // or a volume
    std::uint32_t options = 0;
    // Why there is neither (a file that did not load); empty when memory ran
    // out for a generated one.
    std::string failure;

    PreparedTexture() = default;
    PreparedTexture(PreparedTexture &&other) noexcept;
    PreparedTexture &operator=(PreparedTexture &&other) noexcept;
    PreparedTexture(const PreparedTexture &) = delete;
    PreparedTexture &operator=(const PreparedTexture &) = delete;
    ~PreparedTexture(); // frees what was never uploaded
};

// rgbOrder as the renderer that will upload it has it (Renderer::rgbOrder).
PreparedTexture prepareTextureFile(const char *fileName, std::uint32_t options, bool rgbOrder);
// Takes the image, null or not.
PreparedTexture prepareTextureImage(Image *image, std::uint32_t options, bool rgbOrder);
PreparedTexture prepareTextureVolume(VolumeImage *volume, std::uint32_t options);
PreparedTexture prepareFalloffTexture(std::int32_t size, std::uint32_t options, bool rgbOrder);
// Clamped in all three directions, so the field does not wrap at its faces.
PreparedTexture prepareDistanceVolume(std::int32_t size, std::uint32_t options);
PreparedTexture prepareNormalAttenuationVolume(std::int32_t size, std::uint32_t options,
                                               bool rgbOrder);

#pragma once

#include <string>
#include <thread>

#include "render/texture_preparation.h"

// The scene's textures, ready for upload in the order Load uploads them.
struct SceneTextures {
    PreparedTexture light, distance, base, bump, font, halo;
};

// Reads and generates them (no OpenGL context needed), for a renderer with
// this rgbOrder; the files are the full paths given.
struct SceneTextureFiles {
    std::string base, bump, font;
};
SceneTextures prepareSceneTextures(const SceneTextureFiles &files, bool rgbOrder);

// The same on a thread of its own, started while the OpenGL driver loads so
// that the two overlap; Load takes the result.
class SceneTexturePreparation {
public:
    // Starts the work; without a thread take() does it instead.
    void start(const SceneTextureFiles &files, bool rgbOrder);
    // The worker's textures when it made them for this rgbOrder, else made
    // now. Once: a later call prepares anew.
    SceneTextures take(const SceneTextureFiles &files, bool rgbOrder);
    ~SceneTexturePreparation(); // waits for the worker

private:
    std::thread worker;
    SceneTextures made;
    bool madeRgbOrder = false;
};

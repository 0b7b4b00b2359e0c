#pragma once

#include <cstdint>
#include <string>

class Renderer;

// One file, read and handed to the renderer: a texture for each face (one,
// or six of a cube map, -1 where the file stores none), and what the
// readouts say of it. problem says why it did not read (then no texture).
struct Picture {
    std::string path;
    std::string problem;
    int faces = 0;
    int width = 0, height = 0, levels = 0;
    std::string format; // the pixel format, and on a line of its own what the file stores when it differs
    std::int32_t textures[6] = {-1, -1, -1, -1, -1, -1};
};

// Reads `path` with its mip-map levels and cube faces into textures of
// `renderer`; on failure only `problem` is set.
Picture loadPicture(Renderer &renderer, const std::string &path);
void releasePicture(Renderer &renderer, Picture &picture);

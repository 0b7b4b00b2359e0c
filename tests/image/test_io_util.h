#pragma once

// Helpers of the image file tests: temporary folders, whole-file bytes,
// shell commands and test pictures.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "image/image.h"
#include "tests/temp_folder.h"

using Bytes = std::vector<unsigned char>;

inline bool fileExists(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

inline Bytes readBytes(const std::string &path) {
    Bytes bytes;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

inline bool writeBytes(const std::string &path, const Bytes &bytes) {
    // A fresh file each time: rewriting one in place makes ext4 flush it on
    // close, which slows the many-file tests to a crawl.
    std::remove(path.c_str());
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Exit status of a shell command; -1 when it did not exit normally (signal).
inline int runCommand(const std::string &command) {
    int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// runCommand with the command's stdout and stderr, through the file `log`,
// in `output`.
inline int runCapturing(const std::string &command, const std::string &log, std::string &output) {
    int status = runCommand(command + " >'" + log + "' 2>&1");
    Bytes text = readBytes(log);
    output.assign(text.begin(), text.end());
    return status;
}

inline bool haveCommand(const char *name) {
    return runCommand(std::string("command -v ") + name + " >/dev/null 2>&1") == 0;
}

inline std::vector<std::string> listFiles(const std::string &folder) {
    std::vector<std::string> names;
    if (DIR *dir = opendir(folder.c_str())) {
        while (dirent *entry = readdir(dir))
            if (entry->d_name[0] != '.') names.push_back(folder + "/" + entry->d_name);
        closedir(dir);
    }
    return names;
}

// Deterministic picture bytes: smooth ramps with noise in the lower half and
// flat blocks in the upper half, so that run-length coders meet both runs
// and literals.
inline Bytes makePattern(int width, int height, int channels, uint32_t seed = 1) {
    Bytes bytes(size_t(width) * size_t(height) * size_t(channels));
    uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            for (int c = 0; c < channels; c++) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                int v = y < height / 2 ? ((x / 4) * 40 + c * 70 + (y / 3) * 25)
                                       : (x * 7 + y * 5 + c * 60 + int(state % 23));
                bytes[(size_t(y) * size_t(width) + size_t(x)) * size_t(channels) + size_t(c)] =
                    uint8_t(v);
            }
    return bytes;
}

// Smooth picture bytes: a ramp per channel, in different directions, with no
// detail for a lossy coder to lose.
inline Bytes makeGradient(int width, int height, int channels) {
    Bytes bytes(size_t(width) * size_t(height) * size_t(channels));
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            for (int c = 0; c < channels; c++) {
                int v = c % 3 == 0 ? 20 + x * 5 : c % 3 == 1 ? 30 + y * 12 : 200 - x * 2 - y * 3;
                bytes[(size_t(y) * size_t(width) + size_t(x)) * size_t(channels) + size_t(c)] =
                    uint8_t(v);
            }
    return bytes;
}

// An owned image holding a copy of `bytes` as its base level.
inline void setImage(Image &image, int width, int height, int format, const Bytes &bytes) {
    unsigned char *buffer = imageAlloc(bytes.size());
    std::memcpy(buffer, bytes.data(), bytes.size());
    image.setPixels(buffer, width, height, format, true, false);
}

// Bytes of a base level of the given size and format.
inline size_t baseLevelSize(int width, int height, int format) {
    Image probe;
    probe.width = width;
    probe.height = height;
    probe.format = format;
    return probe.getMipMappedSize(0, 1, 0);
}

inline Bytes baseLevel(const Image &image) {
    size_t n = image.getMipMappedSize(0, 1, 0);
    return image.pixels ? Bytes(image.pixels, image.pixels + n) : Bytes();
}

inline Bytes swappedRB(Bytes bytes, int channels) {
    for (size_t i = 0; i + 2 < bytes.size(); i += size_t(channels))
        std::swap(bytes[i], bytes[i + 2]);
    return bytes;
}

inline int maxDifference(const Bytes &a, const Bytes &b) {
    if (a.size() != b.size()) return 1 << 20;
    int worst = 0;
    for (size_t i = 0; i < a.size(); i++) {
        int d = std::abs(int(a[i]) - int(b[i]));
        if (d > worst) worst = d;
    }
    return worst;
}

inline std::string imgconvPath(const char *name = "imgconv") {
    return std::string(SHADOWFOG_BINARY_DIR) + "/bin/" + name;
}

inline double meanDifference(const Bytes &a, const Bytes &b) {
    if (a.size() != b.size() || a.empty()) return 1e9;
    double sum = 0;
    for (size_t i = 0; i < a.size(); i++)
        sum += std::abs(int(a[i]) - int(b[i]));
    return sum / double(a.size());
}

// The image tests keep their files beside their sources (data/).
inline std::string imageDataDir() { return SHADOWFOG_IMAGE_TEST_DATA; }

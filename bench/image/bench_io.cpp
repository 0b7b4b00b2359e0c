// Loading 1024x1024 24-bit TGA, BMP and PCX files, in MB/s of pixels
// produced; stb_image decodes the same TGA and BMP files for comparison.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "image/image.h"

#ifdef SHADOWFOG_HAVE_STB
#include <stb/stb_image.h>
#endif

namespace {

constexpr int SIDE = 1024;
constexpr int64_t PIXEL_BYTES = int64_t(SIDE) * SIDE * 3;

// The three files, written once into a folder that goes away at exit.
struct BenchFiles {
    std::string dir;
    BenchFiles() {
        char name[] = "/tmp/sf_bench_io_XXXXXX";
        dir = mkdtemp(name) ? name : "/tmp";
        Image image;
        unsigned char *pixels = imageAlloc(size_t(PIXEL_BYTES));
        // Smooth ramps with a little noise: PCX gets short runs, as in photos.
        uint32_t state = 1;
        for (int64_t i = 0; i < PIXEL_BYTES; i++) {
            state = state * 1664525u + 1013904223u;
            int x = int((i / 3) % SIDE), y = int(i / 3 / SIDE);
            pixels[i] = uint8_t((x + y + int(i % 3) * 80) / 4 + ((state >> 28) & 3));
        }
        image.setPixels(pixels, SIDE, SIDE, FORMAT_RGB8, true, false);
        for (const char *ext : {".tga", ".bmp", ".pcx"})
            image.saveImage(path(ext).c_str(), true, 0);
    }
    ~BenchFiles() {
        for (const char *ext : {".tga", ".bmp", ".pcx"})
            std::remove(path(ext).c_str());
        rmdir(dir.c_str());
    }
    std::string path(const char *ext) const { return dir + "/bench" + ext; }
};

const BenchFiles &files() {
    static BenchFiles instance;
    return instance;
}

void loadOurs(benchmark::State &state, const char *ext) {
    std::string path = files().path(ext);
    for (auto _ : state) {
        Image image;
        if (!image.loadImage(path.c_str(), true, MIPMAPS_NONE)) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(image.pixels);
    }
    state.SetBytesProcessed(state.iterations() * PIXEL_BYTES);
}

void BM_LoadTGA(benchmark::State &state) {
    loadOurs(state, ".tga");
}
void BM_LoadBMP(benchmark::State &state) {
    loadOurs(state, ".bmp");
}
void BM_LoadPCX(benchmark::State &state) {
    loadOurs(state, ".pcx");
}
BENCHMARK(BM_LoadTGA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBMP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPCX)->Unit(benchmark::kMillisecond);

#ifdef SHADOWFOG_HAVE_STB
void loadStb(benchmark::State &state, const char *ext) {
    std::string path = files().path(ext);
    for (auto _ : state) {
        int w, h, n;
        unsigned char *pixels = stbi_load(path.c_str(), &w, &h, &n, 3);
        if (!pixels) {
            state.SkipWithError("stb_image failed");
            break;
        }
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
    state.SetBytesProcessed(state.iterations() * PIXEL_BYTES);
}

void BM_StbLoadTGA(benchmark::State &state) {
    loadStb(state, ".tga");
}
void BM_StbLoadBMP(benchmark::State &state) {
    loadStb(state, ".bmp");
}
BENCHMARK(BM_StbLoadTGA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StbLoadBMP)->Unit(benchmark::kMillisecond);
#endif

} // namespace

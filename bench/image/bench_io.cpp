// Loading 1024x1024 files, in MB/s of pixels produced: 24-bit TGA, BMP, PCX
// and DDS, 32-bit BMP, and 8-bit paletted BMP and PCX. stb_image decodes the
// same TGA and BMP files for comparison.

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

// One file of each kind: the writer's format and file type.
struct BenchFile {
    const char *name;
    int format;
};
const BenchFile FILES[] = {
    {"rgb.tga", FORMAT_RGB8}, {"rgb.bmp", FORMAT_RGB8},   {"rgb.pcx", FORMAT_RGB8},
    {"rgb.dds", FORMAT_RGB8}, {"rgba.bmp", FORMAT_RGBA8}, {"grey.bmp", FORMAT_I8},
    {"grey.pcx", FORMAT_I8},
};

int64_t pixelBytes(int format) {
    // What the reader produces: grey files read as RGB through their palette.
    return int64_t(SIDE) * SIDE * (format == FORMAT_RGBA8 ? 4 : 3);
}

// The files, written once into a folder that goes away at exit.
struct BenchFiles {
    std::string dir;
    BenchFiles() {
        char name[] = "/tmp/sf_bench_io_XXXXXX";
        dir = mkdtemp(name) ? name : "/tmp";
        for (const BenchFile &f : FILES) {
            int channels = f.format == FORMAT_RGBA8 ? 4 : f.format == FORMAT_RGB8 ? 3 : 1;
            size_t bytes = size_t(SIDE) * SIDE * size_t(channels);
            unsigned char *pixels = imageAlloc(bytes);
            // Smooth ramps with a little noise: PCX gets short runs, as in photos.
            uint32_t state = 1;
            for (size_t i = 0; i < bytes; i++) {
                state = state * 1664525u + 1013904223u;
                int x = int((i / size_t(channels)) % SIDE), y = int(i / size_t(channels) / SIDE);
                pixels[i] =
                    uint8_t((x + y + int(i % size_t(channels)) * 80) / 4 + ((state >> 28) & 3));
            }
            Image image;
            image.setPixels(pixels, SIDE, SIDE, f.format, true, false);
            image.saveImage(path(f.name).c_str(), true, 0);
        }
    }
    ~BenchFiles() {
        for (const BenchFile &f : FILES)
            std::remove(path(f.name).c_str());
        rmdir(dir.c_str());
    }
    std::string path(const char *name) const { return dir + "/" + name; }
};

const BenchFiles &files() {
    static BenchFiles instance;
    return instance;
}

void loadOurs(benchmark::State &state, const BenchFile &file) {
    std::string path = files().path(file.name);
    for (auto _ : state) {
        Image image;
        if (!image.loadImage(path.c_str(), true, MIPMAPS_NONE)) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(image.pixels);
    }
    state.SetBytesProcessed(state.iterations() * pixelBytes(file.format));
}

void BM_LoadTGA(benchmark::State &state) {
    loadOurs(state, FILES[0]);
}
void BM_LoadBMP(benchmark::State &state) {
    loadOurs(state, FILES[1]);
}
void BM_LoadPCX(benchmark::State &state) {
    loadOurs(state, FILES[2]);
}
void BM_LoadDDS(benchmark::State &state) {
    loadOurs(state, FILES[3]);
}
void BM_LoadBMP32(benchmark::State &state) {
    loadOurs(state, FILES[4]);
}
void BM_LoadBMP8(benchmark::State &state) {
    loadOurs(state, FILES[5]);
}
void BM_LoadPCX8(benchmark::State &state) {
    loadOurs(state, FILES[6]);
}
BENCHMARK(BM_LoadTGA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBMP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPCX)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDDS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBMP32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBMP8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPCX8)->Unit(benchmark::kMillisecond);

#ifdef SHADOWFOG_HAVE_STB
void loadStb(benchmark::State &state, const BenchFile &file) {
    std::string path = files().path(file.name);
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
    state.SetBytesProcessed(state.iterations() * pixelBytes(FORMAT_RGB8));
}

void BM_StbLoadTGA(benchmark::State &state) {
    loadStb(state, FILES[0]);
}
void BM_StbLoadBMP(benchmark::State &state) {
    loadStb(state, FILES[1]);
}
BENCHMARK(BM_StbLoadTGA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StbLoadBMP)->Unit(benchmark::kMillisecond);
#endif

} // namespace

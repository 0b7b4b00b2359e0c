// Processing kernels on 1024x1024 pictures, in MB/s of source pixels:
// createMipMaps (RGB8, whole chain; target under 4 ms), toNormalMap, bilinear
// resize from 1000x1000, and DXT1/DXT5 decompression (counted in decoded
// bytes, 3 and 4 per pixel).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "image/image.h"

namespace {

// Deterministic pseudo-random bytes so that runs are comparable.
void fillNoise(unsigned char *p, size_t n, uint32_t seed) {
    for (size_t i = 0; i < n; i++) {
        seed = seed * 1664525u + 1013904223u;
        p[i] = static_cast<unsigned char>(seed >> 24);
    }
}

// An owned image of the given size and format, filled with noise.
void makeImage(Image &img, int w, int h, int format, bool withMipMaps) {
    img.create(w, h, format, withMipMaps);
    img.nMipMaps = 1;
    fillNoise(img.pixels, img.getMipMappedSize(0, 1, 0), 12345u);
}

// A fresh owned copy of `src`'s base level, for kernels that replace it.
void copyBaseLevel(const Image &src, Image &img) {
    img.create(src.width, src.height, src.format, false);
    img.nMipMaps = 1;
    std::memcpy(img.pixels, src.pixels, src.getMipMappedSize(0, 1, 0));
}

void BM_CreateMipMapsRGB8(benchmark::State &state) {
    Image img;
    makeImage(img, 1024, 1024, FORMAT_RGB8, true);
    for (auto _ : state) {
        img.nMipMaps = 1; // rebuild the whole chain each time
        img.createMipMaps();
        benchmark::DoNotOptimize(img.pixels);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 1024 * 1024 * 3);
}
BENCHMARK(BM_CreateMipMapsRGB8)->Unit(benchmark::kMillisecond);

void BM_ToNormalMap(benchmark::State &state) {
    Image src;
    makeImage(src, 1024, 1024, FORMAT_I8, false);
    for (auto _ : state) {
        state.PauseTiming();
        Image img;
        copyBaseLevel(src, img);
        state.ResumeTiming();
        img.toNormalMap(true);
        benchmark::DoNotOptimize(img.pixels);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 1024 * 1024);
}
BENCHMARK(BM_ToNormalMap)->Unit(benchmark::kMillisecond);

void BM_ResizeBilinear(benchmark::State &state) {
    Image src;
    makeImage(src, 1000, 1000, FORMAT_RGB8, false);
    for (auto _ : state) {
        state.PauseTiming();
        Image img;
        copyBaseLevel(src, img);
        state.ResumeTiming();
        img.resize(1024, 1024, RESIZE_BILINEAR);
        benchmark::DoNotOptimize(img.pixels);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 1000 * 1000 * 3);
}
BENCHMARK(BM_ResizeBilinear)->Unit(benchmark::kMillisecond);

// Source pixels of a DXT image are counted as decoded bytes per pixel
// (3 for DXT1, 4 for DXT5) so the figures compare with the other kernels.
void benchDecompress(benchmark::State &state, int format) {
    Image src;
    makeImage(src, 1024, 1024, format, false);
    for (auto _ : state) {
        state.PauseTiming();
        Image img;
        copyBaseLevel(src, img);
        state.ResumeTiming();
        img.decompress();
        benchmark::DoNotOptimize(img.pixels);
    }
    int outBytes = format == FORMAT_DXT1 ? 3 : 4;
    state.SetBytesProcessed(int64_t(state.iterations()) * 1024 * 1024 * outBytes);
}

void BM_DecompressDXT1(benchmark::State &state) {
    benchDecompress(state, FORMAT_DXT1);
}
void BM_DecompressDXT5(benchmark::State &state) {
    benchDecompress(state, FORMAT_DXT5);
}
BENCHMARK(BM_DecompressDXT1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecompressDXT5)->Unit(benchmark::kMillisecond);

} // namespace

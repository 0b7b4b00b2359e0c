// libFuzzer target over the camera-path loader, through a real file as the
// console's demoplay and --play read it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "foundation/camera_path_file.h"

namespace {

const std::string &inputPath() {
    // Built once per process; the process id keeps fuzzers running side by side out of each
    // other's file.
    static const std::string path = [] {
        const char *dir = std::getenv("FUZZ_TMPDIR");
        return std::string(dir ? dir : "/tmp") + "/sf_fuzz_" + std::to_string(getpid()) + ".path";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string &path = inputPath();
    FILE *file = std::fopen(path.c_str(), "wb");
    // An input that cannot be written is skipped, not reported as a finding.
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    CameraPathRecord *records = nullptr;
    std::int32_t count = 0;
    const bool loaded = readCameraPath(path.c_str(), &records, &count);
    // Removed before the checks, because a trap ends the process and would leave the file behind.
    std::remove(path.c_str());
    // Whole records only, each the bytes it came from.
    if (loaded != (size >= CAMERA_PATH_RECORD_SIZE)) __builtin_trap();
    if (loaded) {
        // Two records and a few stray bytes must give a count of 2, the tail ignored.
        if (count < 1 || std::size_t(count) != size / CAMERA_PATH_RECORD_SIZE) __builtin_trap();
        for (std::int32_t i = 0; i < count; i++) {
            unsigned char bytes[CAMERA_PATH_RECORD_SIZE];
            encodeCameraPathRecord(records[i], bytes);
            if (std::memcmp(bytes, data + std::size_t(i) * CAMERA_PATH_RECORD_SIZE, sizeof bytes) != 0)
                __builtin_trap();
        }
    }
    // Still null if the loader stored nothing, which free accepts.
    std::free(records);
    return 0;
}

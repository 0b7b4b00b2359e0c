// flight_gen FILE: writes the built-in demo flight as a camera-path file.
#include <cstdio>

#include "tools/flight_gen/demo_flight.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: flight_gen FILE\n");
        return 2;
    }
    std::FILE *file = std::fopen(argv[1], "wb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    const std::vector<CameraPathRecord> poses = makeDemoFlight();
    const bool written = writeCameraPathRecords(file, poses.data(), poses.size());
    // fclose() stands first so that the file is closed even after a failed write. It also writes
    // out what is still buffered, so a full disk may show only here. A partial file is removed.
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "flight_gen: could not write %s\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}

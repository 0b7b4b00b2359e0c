#pragma once

// imgconv's command line (CLI11): the one list of its options and forms,
// which also makes --help, the manual page and the shell completion.

#include <string>

struct ImgconvRequest {
    enum Mode { CONVERT, INFO, RAW } mode = CONVERT;
    std::string in, out; // INFO reads `in` only
    int quality = 75;    // JPEG quality of CONVERT
};

// Exit statuses beyond 0.
constexpr int EXIT_STATUS_FAILED = 1; // a file could not be read, converted or written
constexpr int EXIT_STATUS_USAGE = 2;  // a bad command line

// Reads argv into request; -1 when the tool goes on to do it, else the exit
// status (--help, --version, --completion, a bad command line).
int parseCommandLine(int argc, char **argv, ImgconvRequest &request);

// The file types imgconv knows, by their extensions (with the dot).
bool isKnownExtension(const char *path);

#pragma once

// The camera-path file: a flight as a flat run of poses. The program records
// and plays these; the tools that make flights write them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// One pose of a camera path. In a file it is 20 bytes: five IEEE-754 floats,
// little end first, in this order. Roll is not kept.
struct CameraPathRecord {
    float x, y, z;
    float pitch, yaw;
};

constexpr std::size_t CAMERA_PATH_RECORD_SIZE = 20;

// A path file bigger than this is refused before anything is read: 64 MiB,
// some 3.3 million poses, far longer than any flight anyone records.
constexpr long long MAX_CAMERA_PATH_BYTES = 64ll * 1024 * 1024;

void encodeCameraPathRecord(const CameraPathRecord &record, unsigned char out[CAMERA_PATH_RECORD_SIZE]);
CameraPathRecord decodeCameraPathRecord(const unsigned char in[CAMERA_PATH_RECORD_SIZE]);

// Reads a whole path file: a regular file of at least one record and at most
// MAX_CAMERA_PATH_BYTES; bytes past the last whole record are ignored. On
// success *records (from malloc, the caller frees it) and *count are set;
// on failure *problem, when given, says why ("No such file or directory",
// "not a camera path: 19 bytes").
bool readCameraPath(const char *path, CameraPathRecord **records, std::int32_t *count,
                    std::string *problem = nullptr);

// Writes count records to file; false when any of them could not be written.
bool writeCameraPathRecords(std::FILE *file, const CameraPathRecord *records, std::size_t count);

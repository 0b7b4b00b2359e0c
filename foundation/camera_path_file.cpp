/*
 * Turns camera poses into fixed-size byte records and back, and moves whole runs of them between
 * memory and a file. The encoder and decoder must agree on field offsets, so a change to one needs
 * the same change in the other. Reading checks the file's size, loads the raw bytes in one go,
 * then decodes them into a second block that goes to the caller. Writing encodes one record at a
 * time to a stream the caller opened and must close.
 */
#include "foundation/camera_path_file.h"

#include <cstdlib>
#include <cstring>

#include "foundation/regular_file.h"

namespace {

// Shifting the bits, not copying memory, fixes the byte order whatever the host's: 1.0f is
// 0x3F800000 and goes out as 00 00 80 3F.
void putFloat(unsigned char *out, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    for (int i = 0; i < 4; i++)
        out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

float getFloat(const unsigned char *in) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; i++)
        bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

} // namespace

void encodeCameraPathRecord(const CameraPathRecord &record,
                            unsigned char out[CAMERA_PATH_RECORD_SIZE]) {
    putFloat(out + 0, record.x);
    putFloat(out + 4, record.y);
    putFloat(out + 8, record.z);
    putFloat(out + 12, record.pitch);
    putFloat(out + 16, record.yaw);
}

CameraPathRecord decodeCameraPathRecord(const unsigned char in[CAMERA_PATH_RECORD_SIZE]) {
    return CameraPathRecord{getFloat(in + 0), getFloat(in + 4), getFloat(in + 8),
                            getFloat(in + 12), getFloat(in + 16)};
}

bool readCameraPath(const char *path, CameraPathRecord **records, std::int32_t *count,
                    std::string *problem) {
    *records = nullptr;
    *count = 0;
    std::string ignored;
    std::string &why = problem ? *problem : ignored;
    // The size comes from the file system, never from the data, and only a
    // plain file has one worth trusting; a pipe or a device is refused
    // before anything waits on it.
    std::uint64_t size = 0;
    int error = 0;
    std::FILE *file = openRegularStreamForReading(path, &size, &error);
    if (!file) {
        why = fileErrorText(error);
        return false;
    }
    if (size < CAMERA_PATH_RECORD_SIZE || size > MAX_CAMERA_PATH_BYTES) {
        std::fclose(file);
        why = (size < CAMERA_PATH_RECORD_SIZE ? "not a camera path: " : "too big for a camera path: ") +
              std::to_string(size) + " bytes";
        return false;
    }
    // Rounds down to whole records: 50 bytes give n = 2 and a read of 40.
    const std::size_t n = static_cast<std::size_t>(size) / CAMERA_PATH_RECORD_SIZE;
    const std::size_t bytes = n * CAMERA_PATH_RECORD_SIZE;
    unsigned char *raw = static_cast<unsigned char *>(std::malloc(bytes));
    CameraPathRecord *out = static_cast<CameraPathRecord *>(std::malloc(n * sizeof(CameraPathRecord)));
    // A short read, as when the file shrank after its size was taken, fails the whole load.
    const bool read = raw && out && std::fread(raw, 1, bytes, file) == bytes;
    std::fclose(file);
    if (read) {
        for (std::size_t i = 0; i < n; i++)
            out[i] = decodeCameraPathRecord(raw + i * CAMERA_PATH_RECORD_SIZE);
    }
    std::free(raw);
    if (!read) {
        std::free(out);
        why = raw && out ? "could not be read" : "not enough memory";
        return false;
    }
    *records = out;
    *count = static_cast<std::int32_t>(n);
    return true;
}

// After the first failed write nothing more is written, though the loop runs on. A count of zero
// succeeds. Bytes may still sit in the stream's buffer, so the caller's flush or close can fail
// later.
bool writeCameraPathRecords(std::FILE *file, const CameraPathRecord *records, std::size_t count) {
    bool written = true;
    for (std::size_t i = 0; i < count; i++) {
        unsigned char bytes[CAMERA_PATH_RECORD_SIZE];
        encodeCameraPathRecord(records[i], bytes);
        written = written && std::fwrite(bytes, sizeof bytes, 1, file) == 1;
    }
    return written;
}

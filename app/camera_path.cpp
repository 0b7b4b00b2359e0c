#include "app/camera_path.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/demo_app.h"
#include "foundation/regular_file.h"
#include "platform/paths.h"

CameraPathRecord lastRecord = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

namespace {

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

bool cameraPoseChanged(const CameraPathRecord &current, const CameraPathRecord &last) {
    const Vector3 a(current.x, current.y, current.z);
    const Vector3 b(last.x, last.y, last.z);
    return a != b || !(current.pitch == last.pitch) || !(current.yaw == last.yaw);
}

bool writeChangedPose(std::FILE *file, const CameraPathRecord &current) {
    if (!cameraPoseChanged(current, lastRecord))
        return false;
    lastRecord = current;
    unsigned char bytes[CAMERA_PATH_RECORD_SIZE];
    encodeCameraPathRecord(lastRecord, bytes);
    if (file)
        std::fwrite(bytes, CAMERA_PATH_RECORD_SIZE, 1, file);
    return true;
}

bool readCameraPath(const char *path, CameraPathRecord **records, std::int32_t *count) {
    *records = nullptr;
    *count = 0;
    // The size comes from the file system, never from the data, and only a
    // plain file has one worth trusting; a pipe or a device is refused
    // before anything waits on it.
    std::uint64_t size = 0;
    int error = 0;
    std::FILE *file = openRegularStreamForReading(path, &size, &error);
    if (!file)
        return false;
    if (size < CAMERA_PATH_RECORD_SIZE || size > MAX_CAMERA_PATH_BYTES) {
        std::fclose(file);
        return false;
    }
    const std::size_t n = static_cast<std::size_t>(size) / CAMERA_PATH_RECORD_SIZE;
    const std::size_t bytes = n * CAMERA_PATH_RECORD_SIZE;
    unsigned char *raw = static_cast<unsigned char *>(std::malloc(bytes));
    CameraPathRecord *out = static_cast<CameraPathRecord *>(std::malloc(n * sizeof(CameraPathRecord)));
    const bool read = raw && out && std::fread(raw, 1, bytes, file) == bytes;
    std::fclose(file);
    if (read) {
        for (std::size_t i = 0; i < n; i++)
            out[i] = decodeCameraPathRecord(raw + i * CAMERA_PATH_RECORD_SIZE);
    }
    std::free(raw);
    if (!read) {
        std::free(out);
        return false;
    }
    *records = out;
    *count = static_cast<std::int32_t>(n);
    return true;
}

void writePlaybackLogLine(std::FILE *file, bool beginning, float frameTime) {
    // Straight into the stream: a frame of playback allocates nothing.
    if (beginning)
        std::fputs("[Beginning of demo]\r\n", file);
    std::fprintf(file, "%f\r\n", static_cast<double>(frameTime));
}

bool openDemoRecording(DemoApp &app, const char *path) {
    // demoFile is the one file member; while a path plays it is the
    // frame-time log, which must never receive poses.
    if (app.demoFile)
        return false;
    // Only into a regular file: a pipe without a reader would block the
    // open, and a device is no camera path.
    int error = 0;
    app.demoFile = openRegularStreamForWriting(path, &error);
    return app.demoFile != nullptr;
}

void writeDemoRecord(DemoApp &app) {
    if (!app.recording || !app.demoFile)
        return;
    writeChangedPose(app.demoFile,
                     CameraPathRecord{app.position.x, app.position.y, app.position.z, app.pitch, app.yaw});
}

void closeDemoRecording(DemoApp &app) {
    if (app.demoFile)
        std::fclose(app.demoFile);
    app.demoFile = nullptr;
    app.recording = false;
}

void releaseDemo(DemoApp &app) {
    std::free(app.demoRecords);
    app.demoRecords = nullptr;
    app.demoRecordCount = 0;
}

bool loadDemo(DemoApp &app, const char *path) {
    releaseDemo(app);
    return readCameraPath(path, &app.demoRecords, &app.demoRecordCount);
}

std::FILE *openPlaybackLog(const std::string &folder, const std::string &fallbackFolder,
                           std::string &logPath) {
    // Only into a regular file: a pipe named demo.log must not stop playback.
    int error = 0;
    if (!folder.empty()) {
        logPath = folder + "/demo.log";
        if (std::FILE *file = openRegularStreamForWriting(logPath.c_str(), &error))
            return file;
    }
    logPath = fallbackFolder + "/demo.log";
    if (!fallbackFolder.empty() && platform::makeFolders(fallbackFolder)) {
        if (std::FILE *file = openRegularStreamForWriting(logPath.c_str(), &error))
            return file;
    }
    logPath.clear();
    return nullptr;
}

void stopDemoPlayback(DemoApp &app) {
    if (app.playing && app.demoFile) {
        std::fclose(app.demoFile);
        app.demoFile = nullptr;
    }
    app.playing = false;
}

void playbackStep(DemoApp &app) {
    if (!app.demoRecords || app.demoRecordCount <= 0) {
        stopDemoPlayback(app);
        return;
    }
    if (app.playbackIndex < 0 || app.playbackIndex >= app.demoRecordCount)
        app.playbackIndex = 0;

    // A pose held (the scene paused) begins no pass again.
    if (app.demoFile)
        writePlaybackLogLine(app.demoFile, app.playbackIndex == 0 && !app.playbackHeld,
                             app.sceneStep);
    const CameraPathRecord &record = app.demoRecords[app.playbackIndex];
    app.position = Vector3(record.x, record.y, record.z);
    app.pitch = record.pitch;
    app.yaw = record.yaw;
    // The poses due this frame: one in real time, more or fewer at a fixed
    // step, none while paused.
    app.playbackCredit += app.playbackPoses;
    const double whole = std::floor(app.playbackCredit);
    app.playbackCredit -= whole;
    const std::int64_t next = app.playbackIndex + static_cast<std::int64_t>(whole);
    app.playbackHeld = whole < 1.0;
    app.playbackWrapped = next >= app.demoRecordCount;
    app.playbackIndex = static_cast<std::int32_t>(next % app.demoRecordCount);
}

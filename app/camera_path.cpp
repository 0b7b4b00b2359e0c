#include "app/camera_path.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/demo_app.h"
#include "foundation/regular_file.h"
#include "platform/paths.h"

bool cameraPoseChanged(const CameraPathRecord &current, const CameraPathRecord &last) {
    const Vector3 a(current.x, current.y, current.z);
    const Vector3 b(last.x, last.y, last.z);
    return a != b || !(current.pitch == last.pitch) || !(current.yaw == last.yaw);
}

bool writeChangedPose(std::FILE *file, const CameraPathRecord &current, RecordedPose &last) {
    if (last.written && !cameraPoseChanged(current, last.pose))
        return false;
    last = RecordedPose{current, true};
    unsigned char bytes[CAMERA_PATH_RECORD_SIZE];
    encodeCameraPathRecord(current, bytes);
    if (file)
        std::fwrite(bytes, CAMERA_PATH_RECORD_SIZE, 1, file);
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
    app.recordedPose = RecordedPose{};
    app.recordedPoses = 0;
    app.recordingStartTime = app.realTime;
    return app.demoFile != nullptr;
}

void writeDemoRecord(DemoApp &app) {
    if (!app.recording || !app.demoFile)
        return;
    if (writeChangedPose(app.demoFile,
                         CameraPathRecord{app.position.x, app.position.y, app.position.z, app.pitch,
                                          app.yaw},
                         app.recordedPose))
        app.recordedPoses++;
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
    app.demoLoadProblem.clear();
    return readCameraPath(path, &app.demoRecords, &app.demoRecordCount, &app.demoLoadProblem);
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

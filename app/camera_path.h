#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class DemoApp;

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

// The pose written last, kept for the whole run (all zero at start), so a new
// recording of a camera that has not moved adds nothing.
extern CameraPathRecord lastRecord;

void encodeCameraPathRecord(const CameraPathRecord &record, unsigned char out[CAMERA_PATH_RECORD_SIZE]);
CameraPathRecord decodeCameraPathRecord(const unsigned char in[CAMERA_PATH_RECORD_SIZE]);

// True when any field differs; a NaN always counts as a change.
bool cameraPoseChanged(const CameraPathRecord &current, const CameraPathRecord &last);

// Writes current to file if it differs from lastRecord (which then holds it).
// True when a record was due; a failed write is not reported.
bool writeChangedPose(std::FILE *file, const CameraPathRecord &current);

// Reads a whole path file: a regular file of at least one record and at most
// MAX_CAMERA_PATH_BYTES; bytes past the last whole record are ignored. On
// success *records (from malloc, the caller frees it) and *count are set.
bool readCameraPath(const char *path, CameraPathRecord **records, std::int32_t *count);

// Writes the frame-time log text of one played frame: the start-of-pass
// line first when beginning, then the frame time in seconds.
void writePlaybackLogLine(std::FILE *file, bool beginning, float frameTime);

// The DemoApp side: recording into demoFile, loading demoRecords, and the
// playback step that replaces free flight.
bool openDemoRecording(DemoApp &app, const char *path);
void writeDemoRecord(DemoApp &app);
void closeDemoRecording(DemoApp &app);
bool loadDemo(DemoApp &app, const char *path);
void playbackStep(DemoApp &app);
// Opens the frame-time log demo.log in folder, or, where that cannot be
// written (or folder is empty), in fallbackFolder (made when missing; none
// when empty).
// logPath gets the file opened; null and an empty logPath when neither can
// be written.
std::FILE *openPlaybackLog(const std::string &folder, const std::string &fallbackFolder,
                           std::string &logPath);
// Ends a playback: closes the frame-time log and clears playing. The loaded
// path stays until the next load or shutdown.
void stopDemoPlayback(DemoApp &app);
// Frees the loaded path.
void releaseDemo(DemoApp &app);

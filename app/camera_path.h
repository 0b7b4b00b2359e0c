#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/camera_path_file.h"

class DemoApp;

// What a recording wrote last: nothing yet at the start of each recording,
// so every recording begins with the pose the camera has, moved or not.
struct RecordedPose {
    CameraPathRecord pose;
    bool written;
};

// True when any field differs; a NaN always counts as a change.
bool cameraPoseChanged(const CameraPathRecord &current, const CameraPathRecord &last);

// Writes current to file if it is the recording's first pose or differs
// from the last one (last then holds it). True when a record was due; a
// failed write is not reported.
bool writeChangedPose(std::FILE *file, const CameraPathRecord &current, RecordedPose &last);

// Writes the frame-time log text of one played frame: the start-of-pass
// line first when beginning, then the frame time in seconds.
void writePlaybackLogLine(std::FILE *file, bool beginning, float frameTime);

// The DemoApp side: recording into demoFile, loading demoRecords (a failed
// load says why in demoLoadProblem), and the playback step that replaces
// free flight.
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

#pragma once

#include <cstdint>
#include <ctime>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class DemoApp;

// What made a run's result: the program, the driver, every window size
// drawn, the options that change the picture or its cost, the camera path,
// how much of the run was done, the scene's own values, where the
// preferences came from and the machine. A benchmark's summary, a capture's
// run.json and a video's metadata all carry it.

// The record's layout; a summary without one was written by an older version.
constexpr int RUN_RECORD_SCHEMA = 2;

struct WindowSize {
    std::int32_t width = 0, height = 0;
};

struct CameraPathIdentity {
    std::string file; // "built-in", the file's full path, or "none"
    std::uint64_t bytes = 0;
    std::int32_t poses = 0;
    std::string sha256; // lower-case hex; empty for "none"
};

struct RunRecord {
    std::string version;
    std::string renderer, glVendor, glVersion;
    std::vector<WindowSize> sizes; // in the order drawn, each change once
    std::int32_t fsaa = 0;
    bool vSync = false, anisotropic = false, keepAspectRatio = true;
    std::int32_t fixedFps = 0; // 0: real time
    double timeScale = 1.0;
    bool debugInfo = false, frameTimeGraph = false;
    CameraPathIdentity path;
    bool benchmark = false;
    std::int32_t warmup = 0, passes = 0; // a benchmark's
    std::int64_t framesCounted = 0, framesPlanned = 0; // planned 0: open
    bool complete = false;
    std::string techniqueJson = "{}"; // the scene's values, one JSON object
    std::string preferences;          // "defaults", or the settings file read
    std::vector<std::string> commandLine;
    std::string processor;
    unsigned threads = 0;
    std::string date; // UTC, ISO 8601
};

// What is known of the run once its first window is up and its playback
// started: everything but the sizes drawn and the counts.
RunRecord startRunRecord(const DemoApp &app);
// A frame drawn at width x height: kept when the size changed.
void noteDrawnSize(RunRecord &record, std::int32_t width, std::int32_t height);

// The record's fields added to a JSON object, and as lines of the text
// summary ("name  value", each ended by "\n").
void addRunRecord(nlohmann::ordered_json &out, const RunRecord &record);
std::string runRecordText(const RunRecord &record);

// The camera path at path, read whole: its bytes, poses and digest. builtIn
// names it "built-in"; an empty path is "none".
CameraPathIdentity identifyCameraPath(const std::string &path, bool builtIn);

// SHA-256 of bytes, in lower-case hex.
std::string sha256Hex(const std::string &bytes);
// "2027-01-03T23:47:43Z".
std::string isoDateUtc(std::time_t when);
// A float of the scene's as the record keeps it: seven significant digits,
// so 0.4f reads 0.4 and two runs of the same value agree.
double recordNumber(float value);

/*
 * Gathers what describes a run into a RunRecord and writes it out as JSON fields or as aligned
 * text lines. startRunRecord() fills the record from the app, the GL driver, the main window and
 * the processor; noteDrawnSize() then appends sizes as frames are drawn, and the frame counts keep
 * their defaults until a caller sets them. addRunRecord() and runRecordText() only read the
 * record, and the JSON carries a few fields that the text leaves out. The GL strings and viewport
 * are queried directly, so the context must be current on the calling thread.
 */
#include "app/run_record.h"

#include <cstdio>
#include <nettle/sha2.h>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/built_in_flight.h"
#include "app/cpu_clock.h"
#include "app/demo_app.h"
#include "app/program_identity.h"
#include "foundation/camera_path_file.h"
#include "foundation/regular_file.h"
#include "platform/frame_window.h"
#include "render/gl_types.h"
#include "ui/main_frame.h"

namespace {

// A camera path is at most this big (the reader's own limit).
constexpr std::size_t MAX_PATH_BYTES = 64u << 20;

// glGetString() returns null on an error, and a std::string must not be built from null, so that
// case becomes an empty string.
std::string glString(GLenum name) {
    const GLubyte *text = glGetString(name);
    return text ? reinterpret_cast<const char *>(text) : "";
}

std::string processorName() {
    if (cpuRecord.brand[0]) return cpuRecord.brand;
    if (cpuRecord.vendor[0]) return cpuRecord.vendor;
    return "unknown";
}

// The files' names as the user gave them, one word each: quoted where the
// shell would split them.
std::string shellWord(const std::string &word) {
    // An empty word also needs quoting: it comes out as '' and so remains an argument when the
    // line is pasted into a shell.
    if (!word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVW"
                                                "XYZ0123456789-_./=:,+@%") == std::string::npos)
        return word;
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so each quote closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

const char *onOff(bool on) { return on ? "on" : "off"; }

std::string sizesText(const std::vector<WindowSize> &sizes) {
    std::string text;
    for (const WindowSize &s : sizes)
        text += (text.empty() ? "" : ", ") + std::to_string(s.width) + " x " +
                std::to_string(s.height);
    return text.empty() ? "none" : text;
}

std::string line(const char *name, const std::string &value) {
    char head[32];
    // Pads the name to 13 columns plus a space, so values line up from column 15. A longer name
    // pushes its value out of line, and one past 30 characters is cut by the buffer.
    std::snprintf(head, sizeof head, "%-13s ", name);
    return head + value + "\n";
}

} // namespace

std::string sha256Hex(const std::string &bytes) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t *>(bytes.data()));
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof digest, digest);
    std::string hex;
    // Two hex digits and the terminating NUL; %02x keeps the leading zero (10 gives "0a"), so the
    // 32-byte digest always makes 64 characters.
    char pair[3];
    for (std::uint8_t byte : digest) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

std::string isoDateUtc(std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

double recordNumber(float value) {
    char text[32];
    // The detour through text drops the digits that widening exposes: 0.4f widens to
    // 0.4000000059604645, prints as "0.4" and is read back as the double nearest 0.4.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return std::strtod(text, nullptr);
}

CameraPathIdentity identifyCameraPath(const std::string &path, bool builtIn) {
    CameraPathIdentity id;
    if (path.empty()) {
        id.file = "none";
        return id;
    }
    id.file = builtIn ? "built-in" : path;
    std::string bytes;
    int error = 0;
    // When the file cannot be read, its name is still recorded, with zero bytes, zero poses and an
    // empty digest.
    if (!readRegularFile(path.c_str(), MAX_PATH_BYTES, &bytes, &error)) return id;
    id.bytes = bytes.size();
    // Integer division: a partial record at the file's end counts in bytes but not in poses.
    id.poses = static_cast<std::int32_t>(bytes.size() / CAMERA_PATH_RECORD_SIZE);
    id.sha256 = sha256Hex(bytes);
    return id;
}

RunRecord startRunRecord(const DemoApp &app) {
    const RunOptions &o = app.runOptions;
    RunRecord r;
    r.version = programIdentity().version;
    r.renderer = glString(GL_RENDERER);
    r.glVendor = glString(GL_VENDOR);
    r.glVersion = glString(GL_VERSION);
    // With no main window, or one that is not a MainFrame, the cast gives null and the three
    // options keep the record's defaults.
    if (const MainFrame *frame = dynamic_cast<const MainFrame *>(platform::mainWindow())) {
        r.fsaa = frame->fsaaLevel;
        r.vSync = frame->vSync;
        r.anisotropic = frame->anisotropic;
    }
    // The size the first frame will be drawn at, as the frames note theirs.
    if (app.glContext) {
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        // GL_VIEWPORT gives x, y, width and height, hence elements 2 and 3.
        noteDrawnSize(r, viewport[2], viewport[3]);
    }
    r.keepAspectRatio = app.keepAspectRatio;
    r.fixedFps = o.fixedFps;
    r.timeScale = recordNumber(app.sceneClock.scale);
    r.debugInfo = app.showDebugInfo;
    r.frameTimeGraph = app.showFrameTimeGraph;
    // The playback path counts only while playing; otherwise the empty path makes the record say
    // "none".
    if (app.playing)
        r.path = identifyCameraPath(app.playbackPath, app.playbackPath == builtInFlightPath());
    else
        r.path = identifyCameraPath("", false);
    r.benchmark = o.benchmark;
    r.warmup = o.warmup;
    r.passes = o.passes;
    nlohmann::ordered_json technique = nlohmann::ordered_json::object();
    app.DescribeTechnique(technique);
    // Kept as text, so the record's header needs no complete JSON type; addRunRecord() parses it
    // back.
    r.techniqueJson = technique.dump();
    r.preferences = o.settingsPath.empty() ? "defaults" : o.settingsPath;
    r.commandLine = o.commandLine;
    r.processor = processorName();
    // May be 0 where the library cannot tell the number of threads.
    r.threads = std::thread::hardware_concurrency();
    r.date = isoDateUtc(std::time(nullptr));
    return r;
}

void noteDrawnSize(RunRecord &record, std::int32_t width, std::int32_t height) {
    // Only the latest size is compared, so a return to an earlier one is kept: 800 x 600, 1024 x
    // 768, 800 x 600 makes three entries, while repeated frames of one size add nothing.
    if (!record.sizes.empty() && record.sizes.back().width == width &&
        record.sizes.back().height == height)
        return;
    record.sizes.push_back(WindowSize{width, height});
}

void addRunRecord(nlohmann::ordered_json &out, const RunRecord &r) {
    out["schema"] = RUN_RECORD_SCHEMA;
    out["version"] = r.version;
    out["renderer"] = r.renderer;
    out["gl_vendor"] = r.glVendor;
    out["gl_version"] = r.glVersion;
    nlohmann::ordered_json sizes = nlohmann::ordered_json::array();
    for (const WindowSize &s : r.sizes)
        sizes.push_back({s.width, s.height});
    out["window_sizes"] = sizes;
    out["fsaa"] = r.fsaa;
    out["vsync"] = r.vSync;
    out["anisotropic"] = r.anisotropic;
    out["keep_aspect_ratio"] = r.keepAspectRatio;
    out["fixed_fps"] = r.fixedFps;
    out["time_scale"] = r.timeScale;
    out["debug_info"] = r.debugInfo;
    out["frame_time_graph"] = r.frameTimeGraph;
    // A braced list of pairs that each start with a string becomes a JSON object; the two bare
    // numbers pushed for a window size become an array.
    out["camera_path"] = {{"file", r.path.file},
                          {"bytes", r.path.bytes},
                          {"poses", r.path.poses},
                          {"sha256", r.path.sha256}};
    if (r.benchmark) {
        out["warmup"] = r.warmup;
        out["passes"] = r.passes;
    }
    out["frames_counted"] = r.framesCounted;
    out["frames_planned"] = r.framesPlanned;
    out["complete"] = r.complete;
    // Parsed so that the values nest as an object instead of a quoted string. The false turns
    // exceptions off: malformed text gives a discarded value and does not throw.
    out["technique"] = nlohmann::ordered_json::parse(r.techniqueJson, nullptr, false);
    out["preferences"] = r.preferences;
    out["command_line"] = r.commandLine;
    out["processor"] = {{"name", r.processor}, {"threads", r.threads}};
    out["date"] = r.date;
}

std::string runRecordText(const RunRecord &r) {
    char options[160];
    std::snprintf(options, sizeof options, "fsaa %d, vsync %s, anisotropic %s, keep aspect %s",
                  static_cast<int>(r.fsaa), onOff(r.vSync), onOff(r.anisotropic),
                  onOff(r.keepAspectRatio));
    // A fixedFps of 60 with a scale of 0.5 reads "1/60 s, time scale 0.5"; 0 reads "real time" in
    // place of the fraction.
    std::string step = r.fixedFps > 0 ? "1/" + std::to_string(r.fixedFps) + " s" : "real time";
    char scale[32];
    std::snprintf(scale, sizeof scale, ", time scale %g", r.timeScale);
    std::string path = r.path.file;
    if (r.path.file != "none")
        path += ", " + std::to_string(r.path.bytes) + " bytes, " + std::to_string(r.path.poses) +
                " poses, sha256 " + r.path.sha256;
    // For example "120 of 300, incomplete", or "120 of open, complete" when no number of frames
    // was planned.
    std::string counted = std::to_string(r.framesCounted) + " of " +
                          (r.framesPlanned > 0 ? std::to_string(r.framesPlanned) : "open") +
                          (r.complete ? ", complete" : ", incomplete");
    if (r.benchmark)
        counted += ", warm-up " + std::to_string(r.warmup) + ", passes " + std::to_string(r.passes);
    std::string command;
    for (const std::string &word : r.commandLine)
        command += (command.empty() ? "" : " ") + shellWord(word);
    return line("sizes drawn", sizesText(r.sizes)) + line("gl vendor", r.glVendor) +
           line("gl version", r.glVersion) + line("options", options) +
           line("scene step", step + scale) + line("camera path", path) +
           line("counted", counted) + line("technique", r.techniqueJson) +
           line("preferences", r.preferences) + line("command line", command) +
           line("processor", r.processor + ", " + std::to_string(r.threads) + " threads") +
           line("date", r.date) + line("schema", std::to_string(RUN_RECORD_SCHEMA));
}

// Adds nothing, so the object passed in by startRunRecord() stays empty and is recorded as "{}".
void DemoApp::DescribeTechnique(nlohmann::ordered_json &) const {}

// libFuzzer target over the console's line interpreter: each line of the
// input runs through the interpreter of --exec on a scene without a window,
// so every command (the framework's and the scene's) meets hostile text. A
// command answers or refuses; it never crashes. Every file the lines name
// stays inside a folder of this process: inputs that could name another
// folder (a slash or a backslash anywhere) are skipped, the start folder and
// the settings' home point into the folder, and what a line saved there is
// removed after each input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <unistd.h>

#include "app/console_exec.h"
#include "app/camera_path.h"
#include "scene/shadowfog_scene.h"

namespace {

constexpr std::size_t MAX_LINES = 16;

// Removes everything below `path`, keeping `path` itself.
void emptyFolder(const std::string &path) {
    DIR *dir = opendir(path.c_str());
    if (!dir) return;
    while (dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string full = path + "/" + name;
        if (entry->d_type == DT_DIR) {
            emptyFolder(full);
            rmdir(full.c_str());
        } else {
            unlink(full.c_str());
        }
    }
    closedir(dir);
}

// The folder every relative name points into, and the settings' home.
const std::string &folder() {
    static const std::string path = [] {
        const char *base = std::getenv("FUZZ_TMPDIR");
        std::string name = std::string(base ? base : "/tmp") + "/sf_fuzz_console_XXXXXX";
        if (!mkdtemp(&name[0]) || chdir(name.c_str()) != 0) std::abort();
        for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME",
                                     "XDG_CACHE_HOME"})
            setenv(variable, name.c_str(), 1);
        return name;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    if (text.find_first_of("/\\") != std::string::npos) return 0;
    folder();
    {
        ShadowfogScene scene;
        std::size_t start = 0, lines = 0;
        while (start <= text.size() && lines++ < MAX_LINES) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const ConsoleLineResult result = runConsoleLineFor(scene, text.substr(start, end - start));
            if (result.failed && result.answer.empty()) __builtin_trap(); // a refusal says why
            start = end + 1;
        }
        // A recording or a playback the lines left open ends with the scene.
        if (scene.recording) scene.CloseDemoRecording();
        if (scene.playing) stopDemoPlayback(scene);
    }
    emptyFolder(folder());
    return 0;
}

// One run of the program against a settings file of many values: the two
// reads at start (the key bindings, then the window's values) and the two
// saves at close (6 window values, then 10 key bindings). Today's settings
// file, which parses once into an index and saves each save as one batch,
// beside the one before it, which looked names up in a list and parsed and
// replaced the whole file for every value written.
//
//   build/bench/bench_settings_file

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#ifdef SHADOWFOG_SETTINGS_BEFORE
#define platform platform_before
#include "settings_file_before.h"
#undef platform
#endif
#include "platform/settings_file.h"

namespace {

const char *const STARTUP[] = {"LeftKey",    "RightKey",  "UpKey",        "DownKey",
                               "ForwardsKey", "BackwardsKey", "ResetKey", "ScreenshotKey",
                               "ShowFpsKey", "ConsoleKey", "SoundVolume"};
const char *const WINDOW[] = {"FullScreen", "VSync",        "Anisotropic",  "FSAALevel",
                              "InvertMouse", "ColorMipMaps", "ShowDebugInfo", "Width",
                              "Height",     "RefreshRate",  "WindowedLeft", "WindowedRight",
                              "WindowedTop", "WindowedBottom", "MouseSpeed"};
const char *const CLOSE[] = {"WindowedLeft", "WindowedRight", "WindowedTop",
                             "WindowedBottom", "FullScreen",  "MouseSpeed"};

// A settings file of `count` values of its own beside the program's, in a
// folder removed at the end.
struct SettingsFolder {
    std::string folder, file;
    explicit SettingsFolder(long count) {
        char name[] = "/tmp/sf_bench_settings_XXXXXX";
        folder = mkdtemp(name) ? name : "/tmp";
        file = folder + "/settings";
        std::FILE *f = std::fopen(file.c_str(), "w");
        for (long i = 0; f && i < count; i++)
            std::fprintf(f, "dword \"Value%07ld\" %ld\n", i, i);
        if (f) std::fclose(f);
    }
    ~SettingsFolder() { std::system(("rm -rf '" + folder + "'").c_str()); }
};

void beginBatch(platform::SettingsKey &key) { key.beginBatch(); }
template <class Key> void beginBatch(Key &) {} // the old file had no batches

template <class Key> void readAll(const std::string &file, const char *const *names, int n) {
    Key key(file);
    if (!key.open()) return;
    std::uint32_t v = 0;
    for (int i = 0; i < n; i++)
        benchmark::DoNotOptimize(key.queryDword(names[i], &v));
    key.close();
}

template <class Key> void writeAll(const std::string &file, const char *const *names, int n) {
    Key key(file);
    if (!key.create()) return;
    beginBatch(key);
    for (int i = 0; i < n; i++)
        key.setDword(names[i], std::uint32_t(i));
    key.close();
}

template <class Key> void openAndClose(benchmark::State &state) {
    SettingsFolder settings(state.range(0));
    for (auto _ : state) {
        readAll<Key>(settings.file, STARTUP, 11);
        readAll<Key>(settings.file, WINDOW, 15);
        writeAll<Key>(settings.file, CLOSE, 6);
        writeAll<Key>(settings.file, STARTUP, 10);
    }
    state.counters["values"] = double(state.range(0));
}

} // namespace

#ifdef SHADOWFOG_SETTINGS_BEFORE
// Quadratic: 10,000 values already take seconds, so it stops there.
BENCHMARK_TEMPLATE(openAndClose, platform_before::SettingsKey)
    ->Name("before/open_and_close")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
#endif
BENCHMARK_TEMPLATE(openAndClose, platform::SettingsKey)
    ->Name("after/open_and_close")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

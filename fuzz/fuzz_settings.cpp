// libFuzzer target over the settings file's text: whatever the parser takes
// must save and read back as the same values, so a value that was read is
// never lost by the next save.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/settings_file.h"

using platform::SettingsValue;

namespace {

bool sameValues(const std::vector<SettingsValue> &a, const std::vector<SettingsValue> &b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); i++)
        if (a[i].name != b[i].name || a[i].type != b[i].type || a[i].data != b[i].data)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    const std::vector<SettingsValue> values = platform::parseSettings(text);
    for (const SettingsValue &v : values) {
        // A name is text without zero bytes; a value is a DWORD or a string.
        if (v.name.empty() || v.name.find('\0') != std::string::npos) __builtin_trap();
        if (v.type == platform::REG_DWORD ? v.data.size() != 4
                                          : v.type != platform::REG_SZ || v.data.empty())
            __builtin_trap();
    }
    const std::string saved = platform::formatSettings(values);
    const std::vector<SettingsValue> reread = platform::parseSettings(saved);
    if (!sameValues(values, reread) || platform::formatSettings(reread) != saved)
        __builtin_trap();
    return 0;
}

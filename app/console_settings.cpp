// Generic editing of the settings key by value name: set, rm/del and list.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "foundation/string.h"
#include "app/console.h"
#include "app/console_handlers.h"
#include "app/demo_app.h"
#include "app/key_bindings.h"
#include "app/settings_store.h"

namespace {

// A copy of one value as text, so the key can be closed before the rows are sorted and laid out.
struct ShownValue {
    std::string name;
    std::string shown;
};

// Gives the text that the list shows: strings in quotes, four-byte numbers as signed decimals, and
// nothing for other types or sizes, whose names are then listed alone.
std::string showValue(const platform::SettingsValue &value) {
    if (value.type == platform::REG_SZ) {
        // Stops at the first NUL, or at the end of the data when it holds none.
        const std::size_t n = std::find(value.data.begin(), value.data.end(), '\0') - value.data.begin();
        return "\"" + std::string(value.data.data(), n) + "\"";
    }
    if (value.type == platform::REG_DWORD && value.data.size() == 4) {
        std::uint32_t bits = 0;
        // The lowest byte comes first, whatever the machine's own order: 2C 01 00 00 gives 0x12C,
        // shown as 300.
        for (int i = 0; i < 4; i++)
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(value.data[i])) << (8 * i);
        String number;
        format(number, "%d", static_cast<int>(static_cast<std::int32_t>(bits)));
        return number.str;
    }
    return std::string();
}

} // namespace

// A leading quote makes the value a string, anything else a number. The string runs to the next
// quote, or to the end of the line if there is none; what follows the closing quote is ignored.
// Text that does not begin with a number is stored as 0.
bool consoleSetValue(platform::SettingsKey key, const char *name, const char *rest) {
    if (!key.create())
        return false;
    bool saved;
    if (rest[0] == '"') {
        const char *text = rest + 1;
        const char *close = std::strchr(text, '"');
        const std::string value(text, close ? static_cast<std::size_t>(close - text) : std::strlen(text));
        saved = key.setString(name, value.c_str());
    } else {
        // What atoi gives, without its undefined overflow: the low 32 bits.
        const long number = std::strtol(rest, nullptr, 10);
        // A negative number wraps to its 32-bit pattern: -1 is stored as 4294967295, which
        // showValue turns back into -1.
        saved = key.setDword(name, static_cast<std::uint32_t>(static_cast<unsigned long>(number)));
    }
    // close comes first so that it runs even when the value was not stored; both must succeed.
    return key.close() && saved;
}

bool consoleDeleteValue(platform::SettingsKey key, const char *name) {
    if (!key.open())
        return true; // no settings: nothing to delete
    unsigned size = 0;
    // Only asks whether the name exists: deleting one that is not there counts as success.
    const bool there = key.queryValue(name, nullptr, nullptr, &size);
    const bool deleted = !there || key.deleteValue(name);
    return key.close() && deleted;
}

void consoleListValues(platform::SettingsKey key, String &answer) {
    if (!key.open())
        return;
    unsigned count = 0, longestName = 0, longestData = 0;
    if (!key.queryInfo(&count, &longestName, &longestData)) {
        key.close();
        return;
    }
    std::vector<ShownValue> values;
    platform::SettingsValue value;
    for (int i = 0; key.enumValue(i, &value); i++)
        values.push_back(ShownValue{value.name, showValue(value)});
    key.close();

    // Stable, so names that differ only in case keep the order in which they were enumerated.
    std::stable_sort(values.begin(), values.end(), [](const ShownValue &a, const ShownValue &b) {
        return strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
    });
    std::size_t longest = 0;
    for (const ShownValue &v : values)
        longest = std::max(longest, v.name.size());
    for (const ShownValue &v : values) {
        answer.append(v.name.c_str());
        // Pads the names to one column past the longest: beside "speed", the name "a" gets 5 + 1 -
        // 1 = 5 spaces.
        answer.append(std::string(longest + 1 - v.name.size(), ' ').c_str());
        answer.append(v.shown.c_str());
        answer.append("\r\n");
    }
}

// Gathers names from four sources without removing repeats, as completeConsoleLine sorts them and
// drops equal ones. Only the first argument is a setting name.
std::vector<std::string> consoleSettingNames(ConsoleHost &host, std::size_t argument) {
    if (argument != 0) return {};
    std::vector<std::string> names(std::begin(settings::knownSettingNames),
                                   std::end(settings::knownSettingNames));
    for (int i = 0; i < keyBindingCount; i++)
        names.push_back(keyBindings[i].setting);
    for (const Parameter &row : host.application().parameterTable().rows)
        if (row.setting) names.push_back(row.setting);
    platform::SettingsKey key = host.settingsKey();
    // If the key cannot be opened, the names gathered so far are still offered.
    if (key.open()) {
        platform::SettingsValue value;
        for (int i = 0; key.enumValue(i, &value); i++)
            names.push_back(value.name);
        key.close();
    }
    return names;
}

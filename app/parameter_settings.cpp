/*
 * Moves parameter values between the table and the settings file. Numbers and colours are kept as
 * text, switches and choices as DWORDs, and stored() decides which rows take part in reading,
 * saving and name lookup alike. Reading checks a value against its row, passes it to
 * writeParameter and reports a bad one through tell(). Rows whose value had to be changed are
 * collected and written back after the reading key is closed. Saving writes the values in force as
 * one batch.
 */
#include "app/parameter_settings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "app/demo_app.h"
#include "app/parameter.h"
#include "app/settings_problems.h"
#include "platform/settings_file.h"

namespace {

// A row needs a name in the settings, its saved flag and a place for the value (value or set);
// buttons and text rows have no value to keep.
bool stored(const Parameter &row) {
    return row.setting && row.saved && (row.value || row.set) &&
           row.kind != ParameterKind::Button && row.kind != ParameterKind::Text;
}

bool asText(const Parameter &row) {
    return row.kind == ParameterKind::Number || row.kind == ParameterKind::Colour;
}

void tell(DemoApp &app, const std::string &problem) {
    const std::string line = settingsProblemLine("settings: " + problem);
    if (line.empty()) return;
    std::fprintf(stderr, "shadowfog: %s", line.c_str());
    app.debugText.append(line.c_str());
}

// The value as text: a string as it is, a number as its digits (a DWORD as
// the signed number it was written as).
bool readText(platform::SettingsKey &key, const char *name, std::string &text) {
    unsigned type = 0, size = 0;
    if (!key.queryValue(name, &type, nullptr, &size))
        if (size == 0) return false;
    std::string data(size, '\0');
    if (!key.queryValue(name, &type, data.data(), &size)) return false;
    if (type == platform::REG_DWORD && size == 4) {
        // 0xFFFFFFFF becomes "-1", so a number stored as a DWORD goes through the same parsing and
        // range check as one stored as text.
        std::uint32_t v = 0;
        std::memcpy(&v, data.data(), 4);
        text = std::to_string(static_cast<std::int32_t>(v));
        return true;
    }
    if (type != platform::REG_SZ) return false;
    // Copying from c_str() stops at the first zero byte, so a terminator counted in size does not
    // end up in the text.
    text.assign(data.c_str());
    return true;
}

// Exactly `count` numbers separated by blanks. Read as doubles, so that a
// number beyond a float's range ("1e39", even "1e999") is a number to clamp;
// "inf" and "nan" are none.
bool parseNumbers(const std::string &text, double *out, int count) {
    const char *p = text.c_str();
    for (int i = 0; i < count; ++i) {
        char *end = nullptr;
        errno = 0;
        const double v = std::strtod(p, &end);
        // strtod returns infinity for both "inf" and "1e999" but sets ERANGE only for the second,
        // which is why errno is cleared before each number. end == p means that no number was
        // found.
        if (end == p || std::isnan(v) || (std::isinf(v) && errno != ERANGE)) return false;
        // Within a float's range, the float the text names (no double rounding).
        const float f = std::strtof(p, nullptr);
        // With a minimum of 0.1f, the text "0.1" kept as a double would lie just below it and be
        // reported as out of range; as a float it is equal. "1e39" is infinite as a float, so its
        // double is kept for the clamping.
        out[i] = std::isinf(f) ? v : f;
        p = end;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    return *p == '\0';
}

std::string numbers(const float *v, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // The shortest text that reads back as the same float.
        char one[32];
        // 0.1f is written as "0.1"; a third does not read back from "0.333333" and is written as
        // "0.333333343".
        std::snprintf(one, sizeof one, "%g", static_cast<double>(v[i]));
        if (std::strtof(one, nullptr) != v[i])
            std::snprintf(one, sizeof one, "%.9g", static_cast<double>(v[i]));
        text += (i ? " " : "") + std::string(one);
    }
    return text;
}

void writeRow(platform::SettingsKey &key, const Parameter &row) {
    float v[3];
    readParameter(row, v);
    if (asText(row))
        key.setString(row.setting, numbers(v, row.kind == ParameterKind::Colour ? 3 : 1).c_str());
    else
        key.setDword(row.setting, static_cast<std::uint32_t>(v[0]));
}

// True when the stored value had to be clamped.
bool readNumbers(DemoApp &app, platform::SettingsKey &key, const Parameter &row) {
    std::string text;
    if (!readText(key, row.setting, text)) return false;
    const int count = row.kind == ParameterKind::Colour ? 3 : 1;
    const float lo = row.kind == ParameterKind::Colour ? 0.0f : row.min;
    const float hi = row.kind == ParameterKind::Colour ? 1.0f : row.max;
    double read[3];
    if (!parseNumbers(text, read, count)) {
        tell(app, std::string(row.setting) + " \"" + text + "\" is not " +
                      (count == 1 ? "a number" : "three numbers") + "; the default is used");
        return false;
    }
    bool clamped = false;
    float v[3] = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
        // Clamped as a double, before narrowing, so that 1e39 is brought into range first. In a
        // range of 0 to 10, "12" becomes 10 and counts as clamped.
        const double c = std::fmin(std::fmax(read[i], double(lo)), double(hi));
        clamped |= c != read[i];
        v[i] = static_cast<float>(c);
    }
    writeParameter(app, row, v);
    if (clamped) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", static_cast<double>(lo),
                      static_cast<double>(hi));
        tell(app, std::string(row.setting) + " " + text + " is out of range (" + range +
                      "); it is clamped");
    }
    return clamped;
}

bool readDword(DemoApp &app, platform::SettingsKey &key, const Parameter &row) {
    std::uint32_t stored = 0;
    if (!key.queryDword(row.setting, &stored)) return false;
    if (row.kind == ParameterKind::Switch) {
        const float v[3] = {stored != 0 ? 1.0f : 0.0f, 0, 0};
        writeParameter(app, row, v);
        return false;
    }
    // The comparison is unsigned: three choices admit 0 to 2, and a stored -1 arrives as
    // 4294967295 and is refused too.
    if (stored < static_cast<std::uint32_t>(row.choiceCount)) {
        const float v[3] = {static_cast<float>(stored), 0, 0};
        writeParameter(app, row, v);
        return false;
    }
    tell(app, std::string(row.setting) + " " + std::to_string(stored) +
                  " is not one of its choices; the default is used");
    writeParameter(app, row, row.defaults);
    return true;
}

} // namespace

bool isParameterSetting(DemoApp &app, const char *name) {
    for (const Parameter &row : app.parameterTable().rows)
        if (stored(row) && strcasecmp(row.setting, name) == 0) return true;
    return false;
}

void readParameterSettings(DemoApp &app, const char *only) {
    const ParameterTable &table = app.parameterTable();
    std::vector<const Parameter *> moved;
    platform::SettingsKey key;
    const bool open = key.open();
    for (const Parameter &row : table.rows) {
        if (!stored(row) || (only && strcasecmp(row.setting, only) != 0)) continue;
        // The default goes in before the file is looked at, so it also holds when the settings
        // cannot be opened or the value is refused.
        if (only) writeParameter(app, row, row.defaults);
        if (!open) continue;
        if (asText(row) ? readNumbers(app, key, row) : readDword(app, key, row))
            moved.push_back(&row);
    }
    if (open) key.close();
    if (moved.empty()) return;
    // Written back as it now is, so the problem is told once.
    platform::SettingsKey out;
    if (!out.create()) return;
    out.beginBatch();
    for (const Parameter *row : moved)
        writeRow(out, *row);
    out.close();
}

bool saveParameterSettings(DemoApp &app) {
    platform::SettingsKey key;
    if (!key.create()) return false;
    key.beginBatch();
    for (const Parameter &row : app.parameterTable().rows)
        if (stored(row)) writeRow(key, row);
    return key.close();
}

/*
 * Moves the technique's stored values between the settings file and the scene. A number is fetched
 * as text, parsed as a double, clamped and only then put into the scene, so one that is absent or
 * unreadable leaves the present value standing. Writing turns floats into text that reads back as
 * the same floats. When read, the freeze flag goes through SetFreezeLight instead of being set
 * directly. The names in isTechniqueSetting and those written by saveTechniqueSettings have to
 * stay the same set.
 */
#include "scene/technique_settings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "app/settings_problems.h"
#include "app/settings_store.h"
#include "platform/settings_file.h"
#include "scene/shadowfog_scene.h"

namespace {

// Goes to stderr and to the scene's debug text. No line end is added here, so settingsProblemLine
// has to supply it; an empty line from it means there is nothing to tell.
void tell(ShadowfogScene &scene, const std::string &problem) {
    const std::string line = settingsProblemLine("settings: " + problem);
    if (line.empty()) return;
    std::fprintf(stderr, "shadowfog: %s", line.c_str());
    scene.debugText.append(line.c_str());
}

// The value as text: a string as it is, a number as its digits.
bool readText(platform::SettingsKey &key, const char *name, std::string &text) {
    unsigned type = 0, size = 0;
    if (!key.queryValue(name, &type, nullptr, &size))
        if (size == 0) return false;
    std::string data(size, '\0');
    if (!key.queryValue(name, &type, data.data(), &size)) return false;
    // The four bytes are taken as a signed number: 0xFFFFFFFF becomes "-1", not "4294967295".
    if (type == platform::REG_DWORD && size == 4) {
        std::uint32_t v = 0;
        std::memcpy(&v, data.data(), 4);
        text = std::to_string(static_cast<std::int32_t>(v));
        return true;
    }
    if (type != platform::REG_SZ) return false;
    // c_str() ends the text at its first null, which drops a stored terminator.
    text.assign(data.c_str());
    return true;
}

// Up to `count` numbers separated by spaces; false unless exactly count.
// Read as doubles, so that a number beyond a float's range ("1e39", even
// "1e999") is a number to clamp; "inf" and "nan" are none.
bool parseNumbers(const std::string &text, double *out, int count) {
    // strtod skips leading blanks itself, so "0.5 0.2 1" needs no splitting; end equal to p means
    // that no number was there.
    const char *p = text.c_str();
    for (int i = 0; i < count; ++i) {
        char *end = nullptr;
        errno = 0;
        const double v = std::strtod(p, &end);
        if (end == p || std::isnan(v) || (std::isinf(v) && errno != ERANGE)) return false;
        // Within a float's range, the float the text names (no double rounding).
        const float f = std::strtof(p, nullptr);
        out[i] = std::isinf(f) ? v : f;
        p = end;
    }
    // Blanks may follow the last number, nothing else: with a count of 1, "1 2" is refused.
    while (*p == ' ' || *p == '\t')
        ++p;
    return *p == '\0';
}

// count may be 3 at most, the size of read. With a range of 0 to 1, "2 0.5 -1" gives 1, 0.5 and 0
// and a single message. The stored text itself is not corrected here.
void readNumbers(ShadowfogScene &scene, platform::SettingsKey &key, const char *name, float *v,
                 int count, float lo, float hi) {
    std::string text;
    if (!readText(key, name, text)) return;
    double read[3];
    if (!parseNumbers(text, read, count)) {
        tell(scene, std::string(name) + " \"" + text + "\" is not " +
                        (count == 1 ? "a number" : "three numbers") + "; the default is used");
        return;
    }
    bool clamped = false;
    for (int i = 0; i < count; ++i) {
        const double c = std::fmin(std::fmax(read[i], double(lo)), double(hi));
        clamped |= c != read[i];
        v[i] = static_cast<float>(c);
    }
    if (clamped) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", static_cast<double>(lo),
                      static_cast<double>(hi));
        tell(scene,
             std::string(name) + " " + text + " is out of range (" + range + "); it is clamped");
    }
}

// Any number but 0 is true; when the query fails, the flag keeps the value it came with.
void readFlag(platform::SettingsKey &key, const char *name, bool &flag) {
    std::uint32_t v = 0;
    if (key.queryDword(name, &v)) flag = v != 0;
}

std::string numbers(const float *v, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // The shortest text that reads back as the same float.
        char one[32];
        // %g gives six digits, enough for 0.1; where that does not read back as the same float,
        // nine digits are used, which are enough for any float.
        std::snprintf(one, sizeof one, "%g", static_cast<double>(v[i]));
        if (std::strtof(one, nullptr) != v[i])
            std::snprintf(one, sizeof one, "%.9g", static_cast<double>(v[i]));
        text += (i ? " " : "") + std::string(one);
    }
    return text;
}

} // namespace

bool isTechniqueSetting(const char *name) {
    for (const char *stored : {settings::TechniquePanel, settings::FogColor, settings::FogRange,
                               settings::LightRange, settings::FreezeLight, settings::TimeScale})
        if (strcasecmp(stored, name) == 0) return true;
    return false;
}

void readTechniqueSettings(ShadowfogScene &s, bool fromDefaults) {
    TechniqueSettings &t = s.technique;
    if (fromDefaults) {
        // A fresh TechniqueSettings supplies the defaults. Passes and view are not copied from it,
        // as they are not among the stored values.
        const TechniqueSettings d;
        std::memcpy(t.fogColour, d.fogColour, sizeof t.fogColour);
        t.fogRange = d.fogRange;
        t.lightRange = d.lightRange;
        s.SetFreezeLight(false);
        s.sceneClock.scale = 1.0f;
        s.panel.open = false;
    }
    platform::SettingsKey key;
    if (!key.open()) return;
    readFlag(key, settings::TechniquePanel, s.panel.open);
    readNumbers(s, key, settings::FogColor, t.fogColour, 3, 0.0f, 1.0f);
    readNumbers(s, key, settings::FogRange, &t.fogRange, 1, MIN_FOG_RANGE, MAX_FOG_RANGE);
    readNumbers(s, key, settings::LightRange, &t.lightRange, 1, MIN_LIGHT_RANGE, MAX_LIGHT_RANGE);
    // Starts from the present value, so that an absent FreezeLight changes nothing.
    bool freeze = t.freezeLight;
    readFlag(key, settings::FreezeLight, freeze);
    s.SetFreezeLight(freeze);
    readNumbers(s, key, settings::TimeScale, &s.sceneClock.scale, 1, MIN_TIME_SCALE,
                MAX_TIME_SCALE);
    key.close();
}

bool saveTechniqueSettings(const ShadowfogScene &s) {
    platform::SettingsKey key;
    if (!key.create()) return false;
    const TechniqueSettings &t = s.technique;
    // The batch has to begin before the first set; the answer for all of them is what close()
    // returns.
    key.beginBatch();
    key.setDword(settings::TechniquePanel, s.panel.open ? 1u : 0u);
    key.setString(settings::FogColor, numbers(t.fogColour, 3).c_str());
    key.setString(settings::FogRange, numbers(&t.fogRange, 1).c_str());
    key.setString(settings::LightRange, numbers(&t.lightRange, 1).c_str());
    key.setDword(settings::FreezeLight, t.freezeLight ? 1u : 0u);
    key.setString(settings::TimeScale, numbers(&s.sceneClock.scale, 1).c_str());
    return key.close();
}

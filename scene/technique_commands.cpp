/*
 * Implements the console commands that change the scene's technique and its clock.
 * techniqueConsoleCommands returns the table, in which each command's handler is an instance of
 * `row`; that passes the text after the command word to a run function and turns its result into
 * call.failed. The run functions split the text with `words`, check all of it and only then change
 * the scene, so a rejected argument alters nothing. Those that end in `saved` also write the
 * settings, while pass, view, pause and step do not.
 */
#include "scene/technique_commands.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <strings.h>
#include <vector>

#include "app/console.h"
#include "foundation/string.h"
#include "foundation/tokenizer.h"
#include "scene/shadowfog_scene.h"
#include "scene/technique_settings.h"

namespace {

// The terminating zero counts as a separator, so the last word is stored before the loop ends.
// Runs of blanks yield no empty words: " 1  0.4 " gives two. The text must not be null.
std::vector<std::string> words(const char *text) {
    std::vector<std::string> out;
    std::string word;
    for (const char *p = text;; ++p) {
        if (*p == '\0' || *p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
            if (!word.empty()) out.push_back(word);
            word.clear();
            if (*p == '\0') break;
        } else {
            word += *p;
        }
    }
    return out;
}

// strtof must consume the whole word, so "5x" and an empty word fail. isfinite is needed because a
// NaN would slip through both range comparisons. `out` is written only on success.
bool number(const std::string &word, float lo, float hi, float &out) {
    char *end = nullptr;
    const float v = std::strtof(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

// "on" or "off".
bool onOff(const std::string &word, bool &out) {
    // The comparison ignores case, and `out` keeps its value when the word is neither.
    if (strcasecmp(word.c_str(), "on") == 0)
        out = true;
    else if (strcasecmp(word.c_str(), "off") == 0)
        out = false;
    else
        return false;
    return true;
}

// The separator goes before each name but the first, giving "lighting, shadowdepth, darkening,
// halo" for the passes.
std::string nameList(const TechniqueName *table, int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? ", " : "") + std::string(table[i].word);
    return list;
}

// Each command answers in its text and returns false when the answer reports
// a problem.
bool refuse(String &answer, const std::string &text) {
    answer.assign(text.c_str());
    return false;
}

// The change is already in force when this is called. If writing fails it stays in force, but the
// command counts as failed and the answer says why.
bool saved(ShadowfogScene &s, String &answer, const std::string &text) {
    if (!saveTechniqueSettings(s)) return refuse(answer, text + " (not saved: the settings cannot be written)");
    answer.assign(text.c_str());
    return true;
}

// No word (the toggle), or "on" or "off"; false for anything else.
bool toggleOrSet(const char *args, bool current, bool &wanted) {
    const std::vector<std::string> w = words(args);
    // With no word the opposite of `current` stands; with one, onOff overwrites it. It is set even
    // when the function returns false, so callers must test the result before using it.
    wanted = !current;
    return w.empty() || (w.size() == 1 && onOff(w[0], wanted));
}

std::string shown(float v) {
    char text[32];
    // Six significant digits hide the float's rounding: 0.4f is about 0.400000006 as a double and
    // prints as 0.4.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

bool runPanel(ShadowfogScene &s, const char *args, String &answer) {
    bool open = false;
    if (!toggleOrSet(args, s.panel.open, open))
        return refuse(answer, "panel takes on, off or nothing: it shows or hides the technique panel");
    // ToggleScenePanel takes no target state, so it is called only when the state differs;
    // otherwise "panel on" would act on a panel already open.
    if (open != s.panel.open) s.ToggleScenePanel();
    return saved(s, answer, s.panel.open ? "Technique panel shown" : "Technique panel hidden");
}

bool runPass(ShadowfogScene &s, const char *args, String &answer) {
    const std::vector<std::string> w = words(args);
    // Any word count but two gives -1, and the test below then stops before it reads w[1], which
    // may not exist.
    const int pass = w.size() == 2 ? findTechniqueName(passNames, PASS_COUNT, w[0].c_str()) : -1;
    bool on = true;
    if (pass < 0 || !onOff(w[1], on))
        return refuse(answer,
                      "pass takes a pass (" + nameList(passNames, PASS_COUNT) + ") and on or off");
    s.technique.passes[pass] = on;
    answer.assign((std::string("Pass ") + passNames[pass].word + (on ? " on" : " off")).c_str());
    return true;
}

bool runView(ShadowfogScene &s, const char *args, String &answer) {
    const std::vector<std::string> w = words(args);
    // A negative index stands for both a wrong word count and an unknown name, so one answer
    // serves the two.
    const int view = w.size() == 1 ? findTechniqueName(viewNames, VIEW_COUNT, w[0].c_str()) : -1;
    if (view < 0) return refuse(answer, "view takes one of " + nameList(viewNames, VIEW_COUNT));
    s.technique.view = view;
    answer.assign((std::string("Showing ") + viewNames[view].label).c_str());
    return true;
}

bool runFog(ShadowfogScene &s, const char *args, String &answer) {
    const std::vector<std::string> w = words(args);
    // The numbers are gathered here first, so "fog 1 0.4 x" leaves the old colour whole instead of
    // changing two channels.
    float c[3];
    if (w.size() != 3 || !number(w[0], 0, 1, c[0]) || !number(w[1], 0, 1, c[1]) ||
        !number(w[2], 0, 1, c[2]))
        return refuse(answer, "fog takes three numbers from 0 to 1: fog R G B");
    for (int i = 0; i < 3; ++i)
        s.technique.fogColour[i] = c[i];
    return saved(s, answer,
                 "Fog colour (" + shown(c[0]) + ", " + shown(c[1]) + ", " + shown(c[2]) + ")");
}

// `value` refers to the setting itself and is written only after the bounds check, so "fogrange
// 50" is refused with the least being 100. Both lower bounds lie above zero, which the divisions
// in viewCoordinateScale and lightCoordinateScale rely on.
bool runRange(ShadowfogScene &s, const char *args, String &answer, const char *word, float &value,
              float lo, float hi, const char *what) {
    const std::vector<std::string> w = words(args);
    float v = 0;
    if (w.size() != 1 || !number(w[0], lo, hi, v))
        return refuse(answer, std::string(word) + " takes a distance from " + shown(lo) + " to " +
                                  shown(hi) + " units");
    value = v;
    return saved(s, answer, std::string(what) + " " + shown(v) + " units");
}

bool runFogRange(ShadowfogScene &s, const char *args, String &answer) {
    return runRange(s, args, answer, "fogrange", s.technique.fogRange, MIN_FOG_RANGE, MAX_FOG_RANGE,
                    "Fog full at");
}

bool runLightRange(ShadowfogScene &s, const char *args, String &answer) {
    return runRange(s, args, answer, "lightrange", s.technique.lightRange, MIN_LIGHT_RANGE,
                    MAX_LIGHT_RANGE, "Light reaches");
}

bool runFreezeLight(ShadowfogScene &s, const char *args, String &answer) {
    const std::vector<std::string> w = words(args);
    bool on = false;
    if (w.size() != 1 || !onOff(w[0], on)) return refuse(answer, "freezelight takes on or off");
    // Setting the flag directly would skip recording the time at which the light stops.
    s.SetFreezeLight(on);
    return saved(s, answer, on ? "Light frozen" : "Light moving");
}

bool runTimeScale(ShadowfogScene &s, const char *args, String &answer) {
    const std::vector<std::string> w = words(args);
    float v = 0;
    // The answer spells the limits out as text, so it must change along with MIN_TIME_SCALE and
    // MAX_TIME_SCALE.
    if (w.size() != 1 || !number(w[0], MIN_TIME_SCALE, MAX_TIME_SCALE, v))
        return refuse(answer, "timescale takes a number from 0 to 4");
    s.sceneClock.scale = v;
    return saved(s, answer, "Time runs at " + shown(v) + " times real time");
}

bool runPause(ShadowfogScene &s, const char *args, String &answer) {
    bool paused = false;
    if (!toggleOrSet(args, s.sceneClock.paused, paused))
        return refuse(answer, "pause takes on, off or nothing: it stops or restarts the scene's time");
    // Not written to the settings, unlike the time scale above.
    s.sceneClock.paused = paused;
    answer.assign(s.sceneClock.paused ? "Time paused" : "Time running");
    return true;
}

bool runStep(ShadowfogScene &s, const char *args, String &answer) {
    if (!words(args).empty())
        return refuse(answer, "step takes nothing: it pauses and moves the time one frame on");
    // Both flags are set, so the command also works on a running scene: it pauses it and asks for
    // one more frame.
    s.sceneClock.paused = true;
    s.sceneClock.stepPending = true;
    answer.assign("Time paused; one frame on");
    return true;
}

// The handler of a row: the scene, and the line after the command word.
template <bool (*run)(ShadowfogScene &, const char *, String &)> void row(ConsoleCall &call) {
    // Only the scene adds these rows.
    ShadowfogScene &scene = static_cast<ShadowfogScene &>(call.app);
    // tokens.end serves as the offset just past the command word. Without any text an empty string
    // is passed, because `words` reads its argument at once.
    const char *arguments = call.tokens.str ? call.tokens.str + call.tokens.end : "";
    call.failed = !run(scene, arguments, call.answer);
}

// Copies the words into strings, in the order of the enumeration.
std::vector<std::string> nameWords(const TechniqueName *table, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(table[i].word);
    return names;
}

// The first argument of pass and of view: their names (the rest is in the
// row's arguments).
std::vector<std::string> passWords(ConsoleHost &, std::size_t argument) {
    return argument == 0 ? nameWords(passNames, PASS_COUNT) : std::vector<std::string>();
}

std::vector<std::string> viewWords(ConsoleHost &, std::size_t argument) {
    return argument == 0 ? nameWords(viewNames, VIEW_COUNT) : std::vector<std::string>();
}

} // namespace

// The first entry has neither name nor handler and carries only a heading. A new command needs a
// run function with the signature `row` expects and an entry here. The help texts of pass and view
// list the names literally, so they must follow changes to passNames and viewNames.
std::vector<ConsoleCommand> techniqueConsoleCommands() {
    return {
        {nullptr, nullptr, "", "The technique:", nullptr},
        {"panel", nullptr, "[on|off]", "show or hide the technique panel", row<runPanel>},
        {"pass", nullptr, "NAME on|off", "switch lighting, shadowdepth, darkening or halo",
         row<runPass>, passWords},
        {"view", nullptr, "NAME", "show final, fogamount, shadowdepth, lighting or base",
         row<runView>, viewWords},
        {"fog", nullptr, "R G B", "set the fog's colour (0 to 1 each)", row<runFog>},
        {"fogrange", nullptr, "UNITS", "set where the fog is full", row<runFogRange>},
        {"lightrange", nullptr, "UNITS", "set how far the light reaches", row<runLightRange>},
        {"freezelight", nullptr, "on|off", "keep the light where it is", row<runFreezeLight>},
        {"timescale", nullptr, "X", "set the scene's speed (0 to 4)", row<runTimeScale>},
        {"pause", nullptr, "[on|off]", "pause or restart the scene's time", row<runPause>},
        {"step", nullptr, "", "move the paused scene one frame on", row<runStep>},
    };
}

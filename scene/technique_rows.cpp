// The technique's parameters, one row each: the panel, the console commands,
// the settings, Reset and the lists in --help and the README come from here.
#include "scene/shadowfog_scene.h"

namespace {

ShadowfogScene &sceneOf(DemoApp &app) {
    // Only the scene's own rows call back.
    return static_cast<ShadowfogScene &>(app);
}

Parameter onOff(const char *name, const char *label, const char *group, const char *help,
                bool *value, bool on) {
    Parameter p;
    p.name = name;
    p.label = label;
    p.group = group;
    p.help = help;
    p.kind = ParameterKind::Switch;
    p.defaults[0] = on ? 1.0f : 0.0f;
    p.value = value;
    return p;
}

Parameter distance(const char *name, const char *label, const char *help, const char *setting,
                   const char *command, const char *answer, float *value, float lo, float hi,
                   float fallback) {
    Parameter p;
    p.name = name;
    p.label = label;
    p.group = "Fog and light";
    p.help = help;
    p.kind = ParameterKind::Number;
    p.min = lo;
    p.max = hi;
    p.format = "%.0f units";
    p.defaults[0] = fallback;
    p.setting = setting;
    p.saved = true;
    p.command = command;
    p.arguments = "UNITS";
    p.usage = "a distance from %s to %s units";
    p.answer = answer;
    p.value = value;
    return p;
}

const char *const passHelp[PASS_COUNT] = {
    "the lighting pass: the room, lit and fogged",
    "the shadow volume's depth passes A and B",
    "the darkening pass: the shadow cut out of the fog",
    "the light's halo",
};
const char *const passOn[PASS_COUNT] = {"Pass lighting on", "Pass shadowdepth on",
                                        "Pass darkening on", "Pass halo on"};
const char *const passOff[PASS_COUNT] = {"Pass lighting off", "Pass shadowdepth off",
                                         "Pass darkening off", "Pass halo off"};

} // namespace

ParameterTable ShadowfogScene::Parameters() {
    TechniqueSettings &t = technique;
    ParameterTable table{"Technique", "The technique:", {}};
    std::vector<Parameter> &rows = table.rows;

    Parameter open = onOff("panel", "Technique panel", "", "show or hide the technique panel",
                           &panel.open, false);
    open.setting = "TechniquePanel";
    open.saved = true;
    open.command = "panel";
    open.toggles = true;
    open.usage = "it shows or hides the technique panel";
    open.answer = "Technique panel shown";
    open.answerOff = "Technique panel hidden";
    open.inPanel = false; // the panel's own open state
    rows.push_back(open);

    static const char *const passRowNames[PASS_COUNT] = {"pass_lighting", "pass_shadowdepth",
                                                         "pass_darkening", "pass_halo"};
    for (int i = 0; i < PASS_COUNT; ++i) {
        Parameter pass = onOff(passRowNames[i], passNames[i].label, "Passes", passHelp[i],
                               &t.passes[i], true);
        pass.command = "pass";
        pass.subword = passNames[i].word;
        pass.answer = passOn[i];
        pass.answerOff = passOff[i];
        rows.push_back(pass);
    }

    Parameter view;
    view.name = "view";
    view.label = "View";
    view.group = "Show";
    view.help = "show final, fogamount, shadowdepth, lighting or base";
    view.kind = ParameterKind::Choice;
    view.choices = viewNames;
    view.choiceCount = VIEW_COUNT;
    view.defaults[0] = VIEW_FINAL;
    view.command = "view";
    view.answer = "Showing %s";
    view.value = &t.view;
    rows.push_back(view);
    rows.push_back(onOff("volume_edges", "Volume edges", "Show", "draw the shadow volume's edges",
                         &t.showVolumeEdges, false));
    Parameter marker = onOff("light_marker", "Light marker", "Show", "mark where the light is",
                             &t.showLightMarker, false);
    marker.beside = true;
    rows.push_back(marker);

    Parameter fog;
    fog.name = "fog_colour";
    fog.label = "Fog colour";
    fog.group = "Fog and light";
    fog.help = "set the fog's colour (0 to 1 each)";
    fog.kind = ParameterKind::Colour;
    fog.defaults[0] = DEFAULT_FOG_RED;
    fog.defaults[1] = DEFAULT_FOG_GREEN;
    fog.defaults[2] = DEFAULT_FOG_BLUE;
    fog.setting = "FogColor";
    fog.saved = true;
    fog.command = "fog";
    fog.answer = "Fog colour (%s)";
    fog.value = t.fogColour;
    rows.push_back(fog);
    rows.push_back(distance("fog_range", "Fog full at", "set where the fog is full", "FogRange",
                            "fogrange", "Fog full at %s units", &t.fogRange, MIN_FOG_RANGE,
                            MAX_FOG_RANGE, DEFAULT_FOG_RANGE));
    rows.push_back(distance("light_range", "Light reaches", "set how far the light reaches",
                            "LightRange", "lightrange", "Light reaches %s units", &t.lightRange,
                            MIN_LIGHT_RANGE, MAX_LIGHT_RANGE, DEFAULT_LIGHT_RANGE));
    Parameter freeze = onOff("freeze_light", "Freeze light", "Fog and light",
                             "keep the light where it is", &t.freezeLight, false);
    freeze.setting = "FreezeLight";
    freeze.saved = true;
    freeze.command = "freezelight";
    freeze.answer = "Light frozen";
    freeze.answerOff = "Light moving";
    // Frozen where it is now.
    freeze.set = [](DemoApp &app, const float *v) { sceneOf(app).SetFreezeLight(v[0] != 0.0f); };
    rows.push_back(freeze);

    Parameter speed;
    speed.name = "speed";
    speed.label = "##speed";
    speed.group = "Time";
    speed.help = "set the scene's speed (0 to 4)";
    speed.kind = ParameterKind::Number;
    speed.min = MIN_TIME_SCALE;
    speed.max = MAX_TIME_SCALE;
    speed.format = "speed %.2f";
    speed.defaults[0] = 1.0f;
    speed.setting = "TimeScale";
    speed.saved = true;
    speed.command = "timescale";
    speed.answer = "Time runs at %s times real time";
    speed.value = &sceneClock.scale;
    rows.push_back(speed);
    Parameter pause = onOff("pause", "Pause", "Time", "pause or restart the scene's time",
                            &sceneClock.paused, false);
    pause.command = "pause";
    pause.toggles = true;
    pause.usage = "it stops or restarts the scene's time";
    pause.answer = "Time paused";
    pause.answerOff = "Time running";
    pause.beside = true;
    rows.push_back(pause);
    Parameter step;
    step.name = "step";
    step.label = "Step";
    step.group = "Time";
    step.help = "move the paused scene one frame on";
    step.kind = ParameterKind::Button;
    step.command = "step";
    step.usage = "it pauses and moves the time one frame on";
    step.answer = "Time paused; one frame on";
    step.beside = true;
    step.press = [](DemoApp &app) {
        app.sceneClock.paused = true;
        app.sceneClock.stepPending = true;
    };
    rows.push_back(step);

    Parameter readouts;
    readouts.name = "readouts";
    readouts.label = "##readouts";
    readouts.group = "Readouts";
    readouts.help = "the time, the light, the camera and whether it is in shadow";
    readouts.kind = ParameterKind::Text;
    readouts.text = panelReadouts;
    rows.push_back(readouts);
    return table;
}

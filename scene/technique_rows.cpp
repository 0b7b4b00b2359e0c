// The technique's parameters, one row each: the panel, the console commands,
// the settings, Reset and the lists in --help and the README come from here.
#include "scene/shadowfog_scene.h"

namespace {

// The cast is not checked at run time: calling a row back with another kind of DemoApp would be
// undefined behaviour.
ShadowfogScene &sceneOf(DemoApp &app) {
    // Only the scene's own rows call back.
    return static_cast<ShadowfogScene &>(app);
}

// Fog and light's distances: stored as text, in units at the console.
Parameter distance(const char *name, const char *label, const char *help, float *value, float lo,
                   float hi, float fallback) {
    // The two %s in usage are places for the limits. The format rounds what is shown, not the
    // value: 1234.6 reads as 1235 units.
    Parameter p = numberRow(name, label, "Fog and light", help, value, lo, hi, fallback);
    p.format = "%.0f units";
    p.arguments = "UNITS";
    p.usage = "a distance from %s to %s units";
    return p;
}

// Indexed by pass number, as are passOn, passOff, passNames and the technique's passes, so all
// must keep one order. An array with too few texts still compiles and leaves a null pointer at its
// end.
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

// Builds the table afresh on each call. The rows are given the addresses of this scene's own
// fields, so the table must not be used after the scene is gone. savedAs gives a row its settings
// name and atConsole its command: the fog colour has both, the view a command alone, the volume
// edges neither. A beside row is pushed straight after the row it stands next to.
ParameterTable ShadowfogScene::Parameters() {
    TechniqueSettings &t = technique;
    ParameterTable table{"Technique", "The technique:", {}};
    std::vector<Parameter> &rows = table.rows;

    Parameter open = switchRow("panel", "Technique panel", "", "show or hide the technique panel",
                               &panel.open)
                         .savedAs("TechniquePanel")
                         .atConsole("panel", "Technique panel shown", "Technique panel hidden");
    open.toggles = true;
    open.usage = "it shows or hides the technique panel";
    open.inPanel = false; // the panel's own open state
    rows.push_back(open);

    static const char *const passRowNames[PASS_COUNT] = {"pass_lighting", "pass_shadowdepth",
                                                         "pass_darkening", "pass_halo"};
    // The passes share the command word pass, and subword tells them apart: for i = 3 the word
    // comes from passNames[3] and the answer is "Pass halo on" or "Pass halo off".
    for (int i = 0; i < PASS_COUNT; ++i) {
        Parameter pass = switchRow(passRowNames[i], passNames[i].label, "Passes", passHelp[i],
                                   &t.passes[i], true)
                             .atConsole("pass", passOn[i], passOff[i]);
        pass.subword = passNames[i].word;
        rows.push_back(pass);
    }

    // The choices come from viewNames, but the names in the help are written out by hand, so a new
    // view has to be added in both.
    rows.push_back(choiceRow("view", "View", "Show",
                             "show final, fogamount, shadowdepth, lighting or base", &t.view,
                             viewNames, VIEW_COUNT, VIEW_FINAL)
                       .atConsole("view", "Showing %s"));
    rows.push_back(switchRow("volume_edges", "Volume edges", "Show",
                             "draw the shadow volume's edges", &t.showVolumeEdges));
    Parameter marker = switchRow("light_marker", "Light marker", "Show", "mark where the light is",
                                 &t.showLightMarker);
    marker.beside = true;
    rows.push_back(marker);

    // t.fogColour is passed as a pointer to its three floats, with the defaults in the same order:
    // red, green, blue.
    rows.push_back(colourRow("fog_colour", "Fog colour", "Fog and light",
                             "set the fog's colour (0 to 1 each)", t.fogColour, DEFAULT_FOG_RED,
                             DEFAULT_FOG_GREEN, DEFAULT_FOG_BLUE)
                       .savedAs("FogColor")
                       .atConsole("fog", "Fog colour (%s)"));
    rows.push_back(distance("fog_range", "Fog full at", "set where the fog is full", &t.fogRange,
                            MIN_FOG_RANGE, MAX_FOG_RANGE, DEFAULT_FOG_RANGE)
                       .savedAs("FogRange")
                       .atConsole("fogrange", "Fog full at %s units"));
    rows.push_back(distance("light_range", "Light reaches", "set how far the light reaches",
                            &t.lightRange, MIN_LIGHT_RANGE, MAX_LIGHT_RANGE, DEFAULT_LIGHT_RANGE)
                       .savedAs("LightRange")
                       .atConsole("lightrange", "Light reaches %s units"));
    // This row gets its own set function, so that a change goes through SetFreezeLight, as it does
    // when the settings are read. The switch's value arrives as a float, and anything but 0 is on.
    Parameter freeze = switchRow("freeze_light", "Freeze light", "Fog and light",
                                 "keep the light where it is", &t.freezeLight)
                           .savedAs("FreezeLight")
                           .atConsole("freezelight", "Light frozen", "Light moving");
    // Frozen where it is now.
    freeze.set = [](DemoApp &app, const float *v) { sceneOf(app).SetFreezeLight(v[0] != 0.0f); };
    rows.push_back(freeze);

    // The 0 to 4 in the help is plain text, not taken from MIN_TIME_SCALE and MAX_TIME_SCALE; a
    // change of the limits has to be made there too.
    Parameter speed = numberRow("speed", "##speed", "Time", "set the scene's speed (0 to 4)",
                                &sceneClock.scale, MIN_TIME_SCALE, MAX_TIME_SCALE, 1.0f)
                          .savedAs("TimeScale")
                          .atConsole("timescale", "Time runs at %s times real time");
    speed.format = "speed %.2f";
    rows.push_back(speed);
    // Has no savedAs: the speed is kept between runs, the pause is not.
    Parameter pause = switchRow("pause", "Pause", "Time", "pause or restart the scene's time",
                                &sceneClock.paused)
                          .atConsole("pause", "Time paused", "Time running");
    pause.toggles = true;
    pause.usage = "it stops or restarts the scene's time";
    pause.beside = true;
    rows.push_back(pause);
    Parameter step = buttonRow("step", "Step", "Time", "move the paused scene one frame on",
                               [](DemoApp &app) {
                                   // Both are set, so a step asked for while time is running also
                                   // stops it.
                                   app.sceneClock.paused = true;
                                   app.sceneClock.stepPending = true;
                               })
                         .atConsole("step", "Time paused; one frame on");
    step.usage = "it pauses and moves the time one frame on";
    step.beside = true;
    rows.push_back(step);

    // The text itself is written into panelReadouts by writeReadouts, while the panel is open.
    rows.push_back(textRow("readouts", "##readouts", "Readouts",
                           "the time, the light, the camera and whether it is in shadow",
                           panelReadouts));
    return table;
}

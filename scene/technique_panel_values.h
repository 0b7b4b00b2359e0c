#pragma once

class ShadowfogScene;

// Between the scene and the panel the UI pass draws: what the user changed
// in the last UI pass is taken into the scene (clamped, saved), then the
// panel is filled with the values in force and this frame's readouts. The
// per-pass GPU timers run while the panel is open.
void takeTechniquePanelEdits(ShadowfogScene &scene);
void fillTechniquePanel(ShadowfogScene &scene);
// Back to the scene's own values (passes, view, fog, light, time).
void resetTechnique(ShadowfogScene &scene);

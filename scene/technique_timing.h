#pragma once

class ShadowfogScene;

// What the technique panel shows beside its rows, each frame: the per-pass
// GPU times (the timers run while the panel is open, and for a benchmark
// with --pass-times, whose report gets them) and the readouts.
void updateTechniqueReadouts(ShadowfogScene &scene);

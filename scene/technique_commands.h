#pragma once

class ShadowfogScene;
class String;

// The technique's console commands, one row each: the word, its help line
// (the description from column 17, as the console's own), and what it does.
// A row answers in one line; a refusal says what is allowed and changes
// nothing.
struct TechniqueCommand {
    const char *word;
    const char *help;
    // False when the arguments are refused (answer says why).
    bool (*run)(ShadowfogScene &scene, const char *arguments, String &answer);
};

extern const TechniqueCommand techniqueCommands[];
extern const int techniqueCommandCount;

// Runs `line` when its first word is one of the rows. False when it is not
// (then nothing is answered); `refused` tells whether the row refused.
bool runTechniqueCommand(ShadowfogScene &scene, const char *line, String &answer, bool &refused);

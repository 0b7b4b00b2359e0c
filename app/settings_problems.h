#pragma once

#include <string>

class DemoApp;

// Problems of the settings file (one that cannot be read, changes that
// cannot be saved) are told once each, on stderr and in the app's debug
// text, so that lost changes are never lost silently.
void tellSettingsProblemsOf(DemoApp &app);
// Stops telling them to `app` (it is going away).
void stopTellingSettingsProblems(DemoApp &app);

// The line a settings problem adds to the debug text; empty when the same
// problem was told before.
std::string settingsProblemLine(const std::string &problem);

#pragma once

// The names the program goes by, which this layer is told and never chooses:
// the prefix of its lines on stderr, and the folders of its settings and of
// its state. Told before their first use; until then each is the
// executable's name. An empty or null name leaves the one before.

namespace platform {

void setProgramNames(const char *command, const char *settingsFolder, const char *stateFolder);
// May be read in a signal handler once it has been read outside one.
const char *programName();
const char *settingsFolderName();
const char *stateFolderName();

} // namespace platform

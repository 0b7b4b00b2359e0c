/*
 * Keeps three names in one static record that starts out as the executable's short name and is
 * overwritten name by name. The getters hand out pointers into that record, so a later set changes
 * the text behind a pointer already held.
 */
#include "platform/program_names.h"

#include <cerrno>
#include <cstdio>
#include <initializer_list>

namespace platform {

namespace {

// Fixed arrays, so a signal handler can read the command's name.
struct ProgramNames {
    char command[256], settingsFolder[256], stateFolder[256];
};

ProgramNames &names() {
    static ProgramNames told = [] {
        ProgramNames n{};
        for (char *name : {n.command, n.settingsFolder, n.stateFolder})
            std::snprintf(name, sizeof n.command, "%s", program_invocation_short_name);
        return n;
    }();
    return told;
}

// Taking the array by reference keeps its size: a longer name is cut to 255 bytes.
void keep(char (&kept)[256], const char *name) {
    if (name && *name) std::snprintf(kept, sizeof kept, "%s", name);
}

} // namespace

void setProgramNames(const char *command, const char *settingsFolder, const char *stateFolder) {
    keep(names().command, command);
    keep(names().settingsFolder, settingsFolder);
    keep(names().stateFolder, stateFolder);
}

const char *programName() {
    return names().command;
}
const char *settingsFolderName() {
    return names().settingsFolder;
}
const char *stateFolderName() {
    return names().stateFolder;
}

} // namespace platform

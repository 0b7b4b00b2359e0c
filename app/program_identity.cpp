/*
 * Keeps the program's one identity, with empty names filled in, and passes the names the platform
 * layer needs on to it. The identity is created on first use, so the getters work before
 * setProgramIdentity is called.
 */
#include "app/program_identity.h"

#include <cerrno>
#include <initializer_list>

#include "platform/gl_binding.h"
#include "platform/program_names.h"

namespace {

ProgramIdentity completed(ProgramIdentity identity) {
    // The command comes first because the other names fall back on it; version and aboutText may
    // stay empty.
    if (identity.command.empty()) identity.command = program_invocation_short_name;
    for (std::string *name :
         {&identity.title, &identity.displayName, &identity.appId, &identity.dataFolder,
          &identity.settingsFolder, &identity.stateFolder, &identity.iconName})
        if (name->empty()) *name = identity.command;
    return identity;
}

ProgramIdentity &current() {
    static ProgramIdentity identity = completed(ProgramIdentity{});
    return identity;
}

} // namespace

void setProgramIdentity(const ProgramIdentity &identity) {
    ProgramIdentity &now = current();
    now = completed(identity);
    platform::setProgramNames(now.command.c_str(), now.settingsFolder.c_str(),
                              now.stateFolder.c_str());
    platform::setApplicationId(now.appId.c_str());
}

const ProgramIdentity &programIdentity() {
    return current();
}

// The pointer refers to the stored string, so do not keep it across a call to setProgramIdentity.
const char *programName() {
    return current().command.c_str();
}

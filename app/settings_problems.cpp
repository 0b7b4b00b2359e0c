/*
 * Passes settings problems from the platform layer to stderr and one app's debug text, each
 * distinct message once per process.
 */
#include "app/settings_problems.h"

#include <cstdio>
#include <set>

#include "app/demo_app.h"
#include "app/program_identity.h"
#include "platform/settings_file.h"

namespace {

DemoApp *listener = nullptr;

void tell(const std::string &problem) {
    const std::string line = settingsProblemLine(problem);
    if (line.empty() || !listener) return;
    std::fprintf(stderr, "%s: %s\n", programName(), problem.c_str());
    listener->debugText.append(line.c_str());
}

} // namespace

std::string settingsProblemLine(const std::string &problem) {
    static std::set<std::string> told;
    // insert() reports false for a message already in the set, so asking for a line also marks it
    // as told.
    if (!told.insert(problem).second) return std::string();
    return problem + "\n";
}

void tellSettingsProblemsOf(DemoApp &app) {
    listener = &app;
    platform::setSettingsProblemHandler(tell);
}

void stopTellingSettingsProblems(DemoApp &app) {
    // An app replaced as listener must not unhook its successor.
    if (listener != &app) return;
    listener = nullptr;
    platform::setSettingsProblemHandler(nullptr);
}

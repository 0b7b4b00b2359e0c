// Up, Down and Tab in the console input: the history and completion.
#include <string>
#include <vector>

#include "app/console.h"
#include "app/console_command.h"
#include "app/console_completion.h"
#include "app/console_history.h"
#include "app/key_bindings.h"
#include "app/settings_store.h"
#include "platform/virtual_keys.h"

namespace {

// The names the settings hold now, and every name the program uses.
std::vector<std::string> settingNames(ConsoleHost &host) {
    std::vector<std::string> names(std::begin(settings::knownSettingNames),
                                   std::end(settings::knownSettingNames));
    for (int i = 0; i < keyBindingCount; i++)
        names.push_back(keyBindings[i].setting);
    platform::SettingsKey key = host.settingsKey();
    if (key.open()) {
        platform::SettingsValue value;
        for (int i = 0; key.enumValue(i, &value); i++)
            names.push_back(value.name);
        key.close();
    }
    return names;
}

void complete(ConsoleHost &host, std::string &lineAfterTab) {
    const std::string line = host.inputText();
    const ConsoleCompletion completion = completeConsoleLine(line, consoleCommandNames(host.application()), settingNames(host));
    // A second Tab on a line it could not take further lists the choices.
    if (line == lineAfterTab && completion.line == line && completion.candidates.size() > 1) {
        std::string list;
        for (const std::string &name : completion.candidates)
            list += (list.empty() ? "" : "  ") + name;
        appendConsoleLine(host, list.c_str());
    }
    if (completion.line != line) host.setInputText(completion.line.c_str());
    lineAfterTab = completion.line;
}

} // namespace

bool consoleInputKey(ConsoleHost &host, ConsoleHistory &history, std::string &lineAfterTab,
                     int virtualKey) {
    std::string shown;
    switch (virtualKey) {
    case platform::VK_UP:
        if (consoleHistoryBack(history, host.inputText(), shown)) host.setInputText(shown.c_str());
        return true;
    case platform::VK_DOWN:
        if (consoleHistoryForward(history, shown)) host.setInputText(shown.c_str());
        return true;
    case platform::VK_TAB:
        complete(host, lineAfterTab);
        return true;
    default:
        lineAfterTab.clear();
        return false;
    }
}

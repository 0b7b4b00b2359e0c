// Up, Down and Tab in the console input: the history and completion.
#include <string>
#include <vector>

#include "app/console.h"
#include "app/console_command.h"
#include "app/console_completion.h"
#include "app/console_history.h"
#include "platform/virtual_keys.h"

namespace {

// The words a command's row offers for its argument.
ConsoleArgumentChoices argumentWords(ConsoleHost &host, const std::vector<ConsoleCommand> &commands) {
    // Holds references to the host and the commands, so the returned function must not outlive
    // them. complete keeps both alive while it runs the completion.
    return [&host, &commands](const std::string &command, std::size_t argument) {
        const ConsoleCommand *row = findConsoleCommand(commands, command.c_str());
        return row ? consoleArgumentWords(host, *row, argument) : std::vector<std::string>();
    };
}

// lineAfterTab carries the result of one Tab to the next. If Tab turns "sh" into "show" and
// several names still fit, a second Tab finds the line equal to lineAfterTab with nothing to add,
// and prints the candidates.
void complete(ConsoleHost &host, std::string &lineAfterTab) {
    const std::string line = host.inputText();
    const std::vector<ConsoleCommand> commands = consoleCommands(host.application());
    const ConsoleCompletion completion = completeConsoleLine(
        line, consoleCommandNames(host.application()), argumentWords(host, commands));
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

// True means the key was dealt with, even when the history had no further line to show and the
// input stayed as it was.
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
        // Typing between two Tabs makes the next one a first Tab again. Up and Down do not clear
        // this; complete compares the text itself, so a line they changed does not match.
        lineAfterTab.clear();
        return false;
    }
}

/*
 * Keeps the framework's command rows and derives lookup, help text and completion words from the
 * joined table. consoleCommands puts the application's rows and those of its parameters after the
 * framework's. findConsoleCommand searches a list its caller holds, while the help and the name
 * list build a new one on each call. A command added as a row therefore reaches the interpreter,
 * the help and Tab together.
 */
#include "app/console_command.h"

#include <algorithm>
#include <iterator>
#include <strings.h>

#include "app/console_handlers.h"
#include "app/demo_app.h"
#include "app/parameter_console.h"

namespace {

// The framework's commands. The first nineteen lines of the help are the
// console's original text and stay as they are; commands added since follow.
const ConsoleCommand frameworkCommands[] = {
    {"clear", nullptr, "", "clear the output screen", runClear},
    {"help", nullptr, "", "display this text", runHelp},
    {"list", "ls", "", "list all variables", runList},
    {"set", nullptr, "a b", "set the variable a to the integer value b", runSet,
     consoleSettingNames},
    {"set", nullptr, "a \"b\"", "set the variable a to the string value b", nullptr},
    {"pos", nullptr, "", "shows position", runPos},
    {"setpos", nullptr, "a,b,c", "set position to (a,b,c)", runSetPos},
    {"angles", nullptr, "", "shows viewing angles", runAngles},
    {"setangles", nullptr, "a,b,c", "set viewing angles to (a,b,c)", runSetAngles},
    {"rm", "del", "a", "delete variable a", runDelete, consoleSettingNames},
    {"exit", nullptr, "", "close the console", runExit},
    {"quit", nullptr, "", "close the application", runQuit},
    {"cpu", nullptr, "", "show cpu info", runCpu},
    {"vendor", nullptr, "", "show graphic card vendor", runVendor},
    {"renderer", nullptr, "", "show renderer", runRenderer},
    {"version", nullptr, "", "show driver version", runVersion},
    {nullptr, nullptr, "", "OpenGL only:", nullptr},
    {"extensions", nullptr, "", "list supported OpenGL extensions", runExtensions},
    {nullptr, nullptr, "", "Camera paths and frame times:", nullptr},
    {"demorec", nullptr, "FILE", "record the camera path into FILE", runDemoRec},
    {"demoplay", nullptr, "[FILE]", "play FILE in a loop (default: the built-in flight)",
     runDemoPlay},
    {"demostop", nullptr, "", "stop recording or playing", runDemoStop},
    {"demostats", nullptr, "", "statistics of the last finished pass of a playback",
     runDemoStats},
    {"graph", nullptr, "[on|off]", "show or hide the frame-time graph", runGraph},
};

// The column where the help's descriptions start, counted from 0.
constexpr std::size_t HELP_COLUMN = 16;

} // namespace

// The order matters beyond the help: findConsoleCommand returns the first match, so a framework
// command wins over a later row with the same name or alias.
std::vector<ConsoleCommand> consoleCommands(const DemoApp &app) {
    std::vector<ConsoleCommand> commands(std::begin(frameworkCommands), std::end(frameworkCommands));
    for (const ConsoleCommand &command : app.ConsoleCommands())
        commands.push_back(command);
    for (const ConsoleCommand &command : parameterConsoleCommands(app))
        commands.push_back(command);
    return commands;
}

// The result points into commands and is valid only while that vector lives unchanged.
const ConsoleCommand *findConsoleCommand(const std::vector<ConsoleCommand> &commands,
                                         const char *word) {
    for (const ConsoleCommand &c : commands) {
        // A heading has no name to compare, and a row such as the second "set" has no handler to
        // run. Callers may therefore call run on the result without testing it.
        if (!c.name || !c.run)
            continue;
        if (strcasecmp(word, c.name) == 0 || (c.alias && strcasecmp(word, c.alias) == 0))
            return &c;
    }
    return nullptr;
}

std::string consoleCommandLabel(const ConsoleCommand &command) {
    std::string label = command.name ? command.name : "";
    if (command.alias)
        label = label + "/" + command.alias;
    if (command.arguments && command.arguments[0])
        label = label + " " + command.arguments;
    return label;
}

std::string consoleHelpText(const DemoApp &app) {
    std::string text;
    for (const ConsoleCommand &c : consoleCommands(app)) {
        if (!c.name) {
            text = text + "\r\n" + c.help + "\r\n";
            continue;
        }
        std::string label = consoleCommandLabel(c);
        // Pads "pos" to 16 characters so that its dash falls in the common column. A label of 16
        // or more gets a single space instead, so a 20-character label puts its dash at column 20
        // + 1, counted from 0.
        label.resize(std::max(HELP_COLUMN, label.size() + 1), ' ');
        text += label + "- " + c.help + "\r\n";
    }
    return text;
}

std::vector<std::string> consoleArgumentWords(ConsoleHost &host, const ConsoleCommand &command,
                                              std::size_t argument) {
    std::vector<std::string> words;
    if (command.words) words = command.words(host, argument);
    // When a row has both callbacks, the result of rowWords replaces that of words, even if it is
    // empty.
    if (command.rowWords) words = command.rowWords(host, command, argument);
    if (!words.empty() || !command.arguments) return words;
    // The argument's place in the row's text, "[on|off]" or "NAME on|off".
    std::string text = command.arguments;
    std::size_t start = text.find_first_not_of(' ');
    // Each round skips one word and the spaces after it. For argument 1 of "NAME on|off" start
    // moves from 0 to 5; when the words run out it becomes npos, which ends the loop.
    for (std::size_t i = 0; i < argument && start != std::string::npos; i++)
        start = text.find_first_not_of(' ', text.find(' ', start));
    if (start == std::string::npos) return words;
    std::string shown = text.substr(start, text.find(' ', start) - start);
    // Text without a bar, such as FILE, is a placeholder and not a word to offer.
    if (shown.find('|') == std::string::npos) return words;
    if (shown.front() == '[' && shown.back() == ']') shown = shown.substr(1, shown.size() - 2);
    // "on|off" yields "on" with at moving to 3, then "off" with bar held at the size, 6. That sets
    // at to 7 and ends the loop.
    for (std::size_t at = 0; at <= shown.size();) {
        const std::size_t bar = std::min(shown.find('|', at), shown.size());
        words.push_back(shown.substr(at, bar - at));
        at = bar + 1;
    }
    return words;
}

std::vector<std::string> consoleCommandNames(const DemoApp &app) {
    std::vector<std::string> names;
    for (const ConsoleCommand &c : consoleCommands(app)) {
        // Leaving out rows without a handler also keeps "set" from being offered twice, since its
        // second row is only help text.
        if (!c.name || !c.run)
            continue;
        names.push_back(c.name);
        if (c.alias)
            names.push_back(c.alias);
    }
    return names;
}

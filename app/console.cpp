#include "app/console.h"

#include "foundation/string.h"
#include "app/console_tokens.h"

const char consoleHelpText[] =
    "clear           - clear the output screen\r\n"
    "help            - display this text\r\n"
    "list/ls         - list all variables\r\n"
    "set a b         - set the variable a to the integer value b\r\n"
    "set a \"b\"       - set the variable a to the string value b\r\n"
    "pos             - shows position\r\n"
    "setpos a,b,c    - set position to (a,b,c)\r\n"
    "angles          - shows viewing angles\r\n"
    "setangles a,b,c - set viewing angles to (a,b,c)\r\n"
    "rm/del a        - delete variable a\r\n"
    "exit            - close the console\r\n"
    "quit            - close the application\r\n"
    "cpu             - show cpu info\r\n"
    "vendor          - show graphic card vendor\r\n"
    "renderer        - show renderer\r\n"
    "version         - show driver version\r\n"
    "\r\n"
    "OpenGL only:\r\n"
    "extensions      - list supported OpenGL extensions\r\n";

const char consoleInputTooLong[] = "Input too long";

namespace {

bool onlyWhiteSpace(const std::string &text) {
    for (char c : text) {
        if (!isWhiteSpace(c))
            return false;
    }
    return true;
}

// "set": a name, then the value from its first token to the end of the line.
void runSet(ConsoleHost &host, Tokenizer &tokens, String &answer) {
    char name[CONSOLE_TOKEN_SIZE];
    char rest[CONSOLE_TOKEN_SIZE];
    const ConsoleRead named = readConsoleToken(tokens, name);
    if (named == CONSOLE_READ_NONE)
        return;
    if (named == CONSOLE_READ_TOO_LONG) {
        answer.assign(consoleInputTooLong);
        return;
    }
    if (!tokens.next(nullptr, isAlphabetical))
        return;
    if (readConsoleRest(tokens, rest) == CONSOLE_READ_TOO_LONG) {
        answer.assign(consoleInputTooLong);
        return;
    }
    consoleSetValue(host.settingsKey(), name, rest);
}

void runDelete(ConsoleHost &host, Tokenizer &tokens, String &answer) {
    char name[CONSOLE_TOKEN_SIZE];
    switch (readConsoleToken(tokens, name)) {
    case CONSOLE_READ_NONE:
        return;
    case CONSOLE_READ_TOO_LONG:
        answer.assign(consoleInputTooLong);
        return;
    case CONSOLE_READ_OK:
        consoleDeleteValue(host.settingsKey(), name);
        return;
    }
}

} // namespace

void interpretConsoleLine(ConsoleHost &host, const char *line, String &log, String &answer) {
    Tokenizer tokens;
    char command[CONSOLE_TOKEN_SIZE];
    if (!tokens.setString(line)) {
        answer.assign(consoleInputTooLong);
        return;
    }
    const ConsoleRead read = readConsoleToken(tokens, command);
    if (read == CONSOLE_READ_NONE)
        return;
    if (read == CONSOLE_READ_TOO_LONG)
        answer.assign(consoleInputTooLong);
    else if (isCommand(command, "clear"))
        log.assign("");
    else if (isCommand(command, "help"))
        answer.assign(consoleHelpText);
    else if (isCommand(command, "set"))
        runSet(host, tokens, answer);
    else if (isCommand(command, "rm") || isCommand(command, "del"))
        runDelete(host, tokens, answer);
    else if (isCommand(command, "exit"))
        host.toggleConsole();
    else if (isCommand(command, "quit"))
        host.closeMainWindow();
    else if (isCommand(command, "cpu"))
        host.describeCpu(answer);
    else if (isCommand(command, "list") || isCommand(command, "ls"))
        consoleListValues(host.settingsKey(), answer);
    else if (!host.processCommand(line, answer))
        answer.assign("Invalid command. Type help for a list of valid commands.");
}

void runConsoleLine(ConsoleHost &host) {
    const std::string line = host.inputText();
    if (line.empty() || onlyWhiteSpace(line))
        return;
    host.setInputText("");
    String log(host.outputText().c_str());

    String answer;
    interpretConsoleLine(host, line.c_str(), log, answer);
    if (answer.length == 0)
        answer.assign("Command OK");
    answer.trimRight(" \r\n\t");

    log.append("\r\n> ");
    log.append(line.c_str());
    log.append("\r\n");
    log.append(answer);
    host.setOutputText(log.str);
    scrollConsoleToEnd(host);
}

void scrollConsoleToEnd(ConsoleHost &host) {
    host.scrollOutput(host.outputLineCount() - host.outputFirstVisibleLine() -
                      CONSOLE_VISIBLE_LINES);
}

void appendConsoleLine(ConsoleHost &host, const char *text) {
    std::string log = host.outputText();
    if (!log.empty())
        log += "\r\n";
    log += text;
    host.setOutputText(log.c_str());
    scrollConsoleToEnd(host);
}

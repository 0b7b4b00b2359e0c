/*
 * Carries a typed line from the console window to a command handler and brings the answer back to
 * the output. runConsoleLine hands the input to interpretConsoleLine, which splits off the command
 * word, finds its table row and runs the handler on a ConsoleCall. The handler works on copies of
 * the log and answer, and runConsoleLine writes them to the host once it has returned.
 */
#include "app/console.h"

#include "foundation/string.h"
#include "app/console_handlers.h"
#include "app/console_tokens.h"
#include "app/demo_app.h"

const char consoleInputTooLong[] = "Input too long";

namespace {

bool onlyWhiteSpace(const std::string &text) {
    for (char c : text) {
        if (!isWhiteSpace(c))
            return false;
    }
    return true;
}

} // namespace

// Empties only the working copy of the output. runConsoleLine appends the echo and the answer
// afterwards, so those two still show after a clear.
void runClear(ConsoleCall &call) { call.log.assign(""); }

void runHelp(ConsoleCall &call) { call.answer.assign(consoleHelpText(call.app).c_str()); }

void runList(ConsoleCall &call) { consoleListValues(call.host.settingsKey(), call.answer); }

void refuse(ConsoleCall &call, const char *answer) {
    call.answer.assign(answer);
    call.failed = true;
}

// Counts from the end of the last token read, so call it before the handler reads further tokens.
std::string consoleArgumentText(const ConsoleCall &call) {
    return call.tokens.str ? call.tokens.str + call.tokens.end : "";
}

namespace {

void refuseUnsaved(ConsoleCall &call, const char *name) {
    const std::string text = std::string("Cannot save ") + name + ": the settings cannot be written";
    refuse(call, text.c_str());
}

} // namespace

// "set": a name, then the value from its first token to the end of the line.
void runSet(ConsoleCall &call) {
    char name[CONSOLE_TOKEN_SIZE];
    char rest[CONSOLE_TOKEN_SIZE];
    const ConsoleRead named = readConsoleToken(call.tokens, name);
    if (named == CONSOLE_READ_NONE)
        return;
    if (named == CONSOLE_READ_TOO_LONG) {
        refuse(call, consoleInputTooLong);
        return;
    }
    // Steps onto the value's first token, where readConsoleRest begins; a line that ends after the
    // name changes nothing.
    if (!call.tokens.next(nullptr, isAlphabetical))
        return;
    if (readConsoleRest(call.tokens, rest) == CONSOLE_READ_TOO_LONG) {
        refuse(call, consoleInputTooLong);
        return;
    }
    if (!consoleSetValue(call.host.settingsKey(), name, rest))
        refuseUnsaved(call, name);
    call.app.SettingChanged(name);
}

void runDelete(ConsoleCall &call) {
    char name[CONSOLE_TOKEN_SIZE];
    switch (readConsoleToken(call.tokens, name)) {
    case CONSOLE_READ_NONE:
        return;
    case CONSOLE_READ_TOO_LONG:
        refuse(call, consoleInputTooLong);
        return;
    case CONSOLE_READ_OK:
        if (!consoleDeleteValue(call.host.settingsKey(), name))
            refuseUnsaved(call, name);
        call.app.SettingChanged(name);
        return;
    }
}

void runExit(ConsoleCall &call) { call.host.toggleConsole(); }

void runQuit(ConsoleCall &call) { call.host.closeMainWindow(); }

void runCpu(ConsoleCall &call) { call.host.describeCpu(call.answer); }

bool interpretConsoleLine(ConsoleHost &host, const char *line, String &log, String &answer) {
    Tokenizer tokens;
    char command[CONSOLE_TOKEN_SIZE];
    if (!tokens.setString(line)) {
        answer.assign(consoleInputTooLong);
        return false;
    }
    const ConsoleRead read = readConsoleToken(tokens, command);
    if (read == CONSOLE_READ_NONE)
        return true;
    if (read == CONSOLE_READ_TOO_LONG) {
        answer.assign(consoleInputTooLong);
        return false;
    }
    DemoApp &app = host.application();
    // found points into this vector, so the vector has to live until the handler has run.
    const std::vector<ConsoleCommand> commands = consoleCommands(app);
    const ConsoleCommand *found = findConsoleCommand(commands, command);
    if (!found) {
        answer.assign("Invalid command. Type help for a list of valid commands.");
        return false;
    }
    // The command buffer doubles as the call's token, which handlers may overwrite with later
    // tokens of the line.
    ConsoleCall call{host, app, tokens, command, log, answer};
    found->run(call);
    return !call.failed;
}

bool runConsoleLine(ConsoleHost &host) {
    const std::string line = host.inputText();
    // A blank line leaves both the input and the output as they are.
    if (line.empty() || onlyWhiteSpace(line))
        return true;
    host.setInputText("");
    String log(host.outputText().c_str());

    String answer;
    const bool ok = interpretConsoleLine(host, line.c_str(), log, answer);
    // Tested before the trimming, so only an answer the handler left empty becomes "Command OK".
    if (answer.length == 0)
        answer.assign("Command OK");
    answer.trimRight(" \r\n\t");

    log.append("\r\n> ");
    log.append(line.c_str());
    log.append("\r\n");
    log.append(answer);
    host.setOutputText(log.str);
    scrollConsoleToEnd(host);
    return ok;
}

void scrollConsoleToEnd(ConsoleHost &host) {
    // With 40 rows and row 10 at the top this scrolls 40 - 10 - 15 = 15 rows, which leaves the
    // last 15 in view. Output shorter than the view gives a negative count: 5 rows from the top
    // give -10.
    host.scrollOutput(host.outputRowCount() - host.outputFirstVisibleRow() - CONSOLE_VISIBLE_ROWS);
}

void appendConsoleLine(ConsoleHost &host, const char *text) {
    std::string log = host.outputText();
    if (!log.empty())
        log += "\r\n";
    log += text;
    host.setOutputText(log.c_str());
    scrollConsoleToEnd(host);
}

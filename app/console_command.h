#pragma once

#include <string>
#include <vector>

class ConsoleHost;
class DemoApp;
class String;
class Tokenizer;

// What a console command is given: the window it runs in, the application,
// the tokens of the line after the command word (token, a buffer of
// CONSOLE_TOKEN_SIZE, holds that word), the output's text ("clear" empties
// it) and the answer (left empty: "Command OK").
struct ConsoleCall {
    ConsoleHost &host;
    DemoApp &app;
    Tokenizer &tokens;
    char *token;
    String &log;
    String &answer;
};

// One row of the console's command table. From the rows come the
// interpreter, the help command, the console part of --help and Tab.
//   name       the command word, matched without regard to case; null: the
//              row is a heading of the help, after an empty line
//   alias      another word for the same command, or null
//   arguments  shown after the name in the help, or ""
//   help       what it does (a heading's text)
//   run        the handler; null: one more help line of the command above
struct ConsoleCommand {
    const char *name;
    const char *alias;
    const char *arguments;
    const char *help;
    void (*run)(ConsoleCall &call);
};

// Every command: the framework's, then the application's own
// (DemoApp::ConsoleCommands), in the order the help lists them.
std::vector<ConsoleCommand> consoleCommands(const DemoApp &app);

// The command that word names, or null.
const ConsoleCommand *findConsoleCommand(const std::vector<ConsoleCommand> &commands,
                                         const char *word);

// The help command's text: each row a line ending in "\r\n", the name and
// its arguments, then "- " and what it does from column 17.
std::string consoleHelpText(const DemoApp &app);

// The row's name with its alias and arguments, as the help shows it.
std::string consoleCommandLabel(const ConsoleCommand &command);

// Every word the interpreter takes, aliases included, for completion.
std::vector<std::string> consoleCommandNames(const DemoApp &app);

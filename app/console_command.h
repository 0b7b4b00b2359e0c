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
// it) and the answer (left empty: "Command OK"). failed: the answer reports
// a problem (set through refuse), which ends an --exec run.
struct ConsoleCall {
    ConsoleHost &host;
    DemoApp &app;
    Tokenizer &tokens;
    char *token;
    String &log;
    String &answer;
    bool failed = false;
};

// The answer of a command that could not do what its line asked.
void refuse(ConsoleCall &call, const char *answer);

// What follows the command word on the line, as written.
std::string consoleArgumentText(const ConsoleCall &call);

// One row of the console's command table. From the rows come the
// interpreter, the help command, the console part of --help and Tab.
//   name       the command word, matched without regard to case; null: the
//              row is a heading of the help, after an empty line
//   alias      another word for the same command, or null
//   arguments  shown after the name in the help, or ""
//   help       what it does (a heading's text)
//   run        the handler; null: one more help line of the command above
//   words      what Tab offers for argument n (0: the first), or null; when it
//              offers nothing, an argument written a|b|c in `arguments`
//              (brackets aside) offers its words
//   rowWords   the same for handlers that serve several rows (parameters):
//              given the row itself
struct ConsoleCommand {
    const char *name;
    const char *alias;
    const char *arguments;
    const char *help;
    void (*run)(ConsoleCall &call);
    std::vector<std::string> (*words)(ConsoleHost &host, std::size_t argument) = nullptr;
    std::vector<std::string> (*rowWords)(ConsoleHost &host, const ConsoleCommand &command,
                                         std::size_t argument) = nullptr;
};

// The words Tab offers for argument n of the command.
std::vector<std::string> consoleArgumentWords(ConsoleHost &host, const ConsoleCommand &command,
                                              std::size_t argument);

// Every command: the framework's, then the application's own
// (DemoApp::ConsoleCommands), then its parameters' (DemoApp::Parameters), in
// the order the help lists them.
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

#pragma once

#include <functional>
#include <string>
#include <vector>

// Tab completion in the console input: the command word, or one of its
// arguments from what its row offers (the setting name after set, rm and
// del; on or off; a pass's or a view's name).

struct ConsoleCompletion {
    std::string line;                    // the line completed as far as it is certain
    std::vector<std::string> candidates; // every name the word could become, sorted
};

// The words argument n (0: the first after the command word) of a command
// may be; none for a command that is not known.
using ConsoleArgumentChoices =
    std::function<std::vector<std::string>(const std::string &command, std::size_t argument)>;

// Completes the last word of line: the command word from commandNames, or an
// argument from argumentWords. One candidate completes the word and adds a
// space; several extend it to what they share. Comparison ignores case, as
// the interpreter's does.
ConsoleCompletion completeConsoleLine(const std::string &line,
                                      const std::vector<std::string> &commandNames,
                                      const ConsoleArgumentChoices &argumentWords);

#pragma once

#include <string>
#include <vector>

// Tab completion in the console input: the command word, or after set, rm
// and del the setting name.

struct ConsoleCompletion {
    std::string line;                    // the line completed as far as it is certain
    std::vector<std::string> candidates; // every name the word could become, sorted
};

// Completes the last word of line when it is the command word, or the name
// after set/rm/del, from commandNames or settingNames. One candidate completes
// the word and adds a space; several extend it to what they share.
// Comparison ignores case, as the interpreter's does.
ConsoleCompletion completeConsoleLine(const std::string &line,
                                      const std::vector<std::string> &commandNames,
                                      const std::vector<std::string> &settingNames);

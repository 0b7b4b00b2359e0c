#include "app/console_completion.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace {

bool startsWithNoCase(const std::string &name, const std::string &prefix) {
    return name.size() >= prefix.size() &&
           strncasecmp(name.c_str(), prefix.c_str(), prefix.size()) == 0;
}

std::size_t sharedLength(const std::vector<std::string> &names) {
    std::size_t n = names.front().size();
    for (const std::string &name : names) {
        std::size_t i = 0;
        while (i < n && i < name.size() &&
               std::tolower(static_cast<unsigned char>(name[i])) ==
                   std::tolower(static_cast<unsigned char>(names.front()[i])))
            i++;
        n = i;
    }
    return n;
}

bool isSettingCommand(const std::string &word) {
    for (const char *command : {"set", "rm", "del"}) {
        if (strcasecmp(word.c_str(), command) == 0) return true;
    }
    return false;
}

} // namespace

ConsoleCompletion completeConsoleLine(const std::string &line,
                                      const std::vector<std::string> &commandNames,
                                      const std::vector<std::string> &settingNames) {
    ConsoleCompletion result{line, {}};
    // The words so far: the command, and the word being typed.
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return result;
    const std::size_t commandEnd = std::min(line.find_first_of(" \t", start), line.size());
    const std::string command = line.substr(start, commandEnd - start);
    std::vector<std::string> names;
    std::string word;
    if (commandEnd == line.size()) {
        word = command;
        names = commandNames;
    } else {
        const std::size_t wordStart = line.find_first_not_of(" \t", commandEnd);
        const std::string rest = wordStart == std::string::npos ? "" : line.substr(wordStart);
        if (!isSettingCommand(command) || rest.find_first_of(" \t") != std::string::npos)
            return result;
        word = rest;
        names = settingNames;
    }
    for (const std::string &name : names) {
        if (startsWithNoCase(name, word) &&
            std::find(result.candidates.begin(), result.candidates.end(), name) ==
                result.candidates.end())
            result.candidates.push_back(name);
    }
    std::sort(result.candidates.begin(), result.candidates.end(),
              [](const std::string &a, const std::string &b) {
                  return strcasecmp(a.c_str(), b.c_str()) < 0;
              });
    if (result.candidates.empty()) return result;
    const std::string base = line.substr(0, line.size() - word.size());
    if (result.candidates.size() == 1) {
        result.line = base + result.candidates.front() + " ";
    } else {
        const std::size_t shared = sharedLength(result.candidates);
        // What the user typed stays as typed unless the names take it further.
        if (shared > word.size()) result.line = base + result.candidates.front().substr(0, shared);
    }
    return result;
}

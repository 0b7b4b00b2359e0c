/*
 * Finds the names that fit the word at the end of a console line and extends the line as far as
 * they agree. Splitting the line settles which word is being typed and whether it is the command
 * word or an argument; that picks the list of names, which is then filtered, sorted and measured.
 * No state is kept between calls, and a line that nothing fits comes back unchanged.
 */
#include "app/console_completion.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <strings.h>

#include "foundation/tokenizer.h"

namespace {

bool startsWithNoCase(const std::string &name, const std::string &prefix) {
    return name.size() >= prefix.size() &&
           strncasecmp(name.c_str(), prefix.c_str(), prefix.size()) == 0;
}

// Needs at least one name, as the first sets the starting length. Later names can only shorten it:
// "showfps" and "showFog" agree up to "showf", so the result is 5.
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

} // namespace

ConsoleCompletion completeConsoleLine(const std::string &line,
                                      const std::vector<std::string> &commandNames,
                                      const ConsoleArgumentChoices &argumentWords) {
    ConsoleCompletion result{line, {}};
    const std::vector<std::string> words = whiteSpaceWords(line);
    if (words.empty()) return result;
    // The word being typed: the last, or a new one after a blank.
    const bool newWord = line.find_last_of(" \t") == line.size() - 1;
    const std::string word = newWord ? std::string() : words.back();
    std::vector<std::string> names;
    // Arguments count from 0 after the command word: "set fo" gives 2 - 2 = 0, and "set " with its
    // new word gives 1 - 1 = 0.
    if (words.size() == 1 && !newWord)
        names = commandNames;
    else
        names = argumentWords(words.front(), words.size() - (newWord ? 1 : 2));
    for (const std::string &name : names) {
        // Only exact repeats are dropped; spellings that differ in case stay separate candidates.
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

#pragma once

// Shell completion (bash, zsh, fish) made from a program's own option list,
// the one that also makes its --help: every option name completes, a value
// named FILE (or [FILE], a value that may be left out) completes file
// names, DIR folder names, a value of the form a|b|c one of its words, and
// any other value (N, WxH) completes to nothing rather than to wrong
// guesses.

#include <string>
#include <vector>

// An option as a command-line parser such as CLI11 lists it.
struct CompletionOption {
    std::vector<std::string> shortNames, longNames; // without dashes: "h", "help"
    std::string valueName; // up to a ':', as --help shows it: "FILE"; empty for a flag
};

// The script for `program`, to be sourced by bash; `operandsAreFiles` when
// the words that are not options name files (imgconv's IN and OUT).
std::string bashCompletionScript(const std::string &program,
                                 const std::vector<CompletionOption> &options,
                                 bool operandsAreFiles);

// The same for zsh (a #compdef file for $fpath) and fish (a file for its
// completions folder).
std::string zshCompletionScript(const std::string &program,
                                const std::vector<CompletionOption> &options,
                                bool operandsAreFiles);
std::string fishCompletionScript(const std::string &program,
                                 const std::vector<CompletionOption> &options,
                                 bool operandsAreFiles);

// The shells there are scripts for, and the script for one of them (empty
// for another name).
extern const char *const completionShells[3];
std::string completionScript(const std::string &shell, const std::string &program,
                             const std::vector<CompletionOption> &options,
                             bool operandsAreFiles);

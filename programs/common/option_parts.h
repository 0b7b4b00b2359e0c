#pragma once

// What the programs' command lines share: the help's layout, the checks of
// numbers, words and window sizes that say in words what is wrong, the
// completion scripts and the settings of a run nobody watches.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

struct RunOptions;

// Options listed with their value's name only: what they exclude or need,
// and the allowed values, are said in the descriptions.
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option *option) const override;
};

// "WxH" within the window limits; empty, or the text that names what is wrong.
std::string parseSize(const std::string &text, std::int32_t &width, std::int32_t &height);

// The whole text as a number, no blank before or after it; inRange false
// when it is too large for a long long, or not finite.
bool readNumber(const std::string &text, long long &value, bool &inRange);
bool readNumber(const std::string &text, double &value, bool &inRange);
// A bound as the refusal shows it.
std::string shownNumber(double v);

// A number from lo to hi (a whole one for an integral T); what is wrong with
// another value, in words.
template <typename T> CLI::Validator numberIn(T lo, T hi) {
    return CLI::Validator(
        [lo, hi](std::string &text) {
            using Read = typename std::conditional<std::is_integral<T>::value, long long, double>::type;
            Read value{};
            bool inRange = true;
            if (!readNumber(text, value, inRange))
                return "'" + text + "' is not " +
                       (std::is_integral<T>::value ? "a whole number" : "a number");
            if (!inRange || value < static_cast<Read>(lo) || value > static_cast<Read>(hi))
                return "'" + text + "' is out of range: " + shownNumber(static_cast<double>(lo)) +
                       " to " + shownNumber(static_cast<double>(hi));
            return std::string();
        },
        "");
}

// --exec LINE, repeatable, into lines in order: one word each, so that
// what follows it is an operand or a fault, never another line.
CLI::Option *addExecOption(CLI::App &cli, std::vector<std::string> &lines,
                           const std::string &description);

// One of the words; another value is named with them.
CLI::Validator oneOf(std::vector<std::string> words);

// --completion SHELL: the script of the program that completes the options
// --help lists (and file names for its operands with operandFiles); 0, or 1
// when it could not be written.
int printCompletion(const CLI::App &cli, const std::string &shell, const char *program,
                    bool operandFiles);

// --settings FILE, or an unattended run's built-in defaults: kept in memory,
// read once, never written; false after a line on stderr.
bool useRunSettings(const RunOptions &options);

/*
 * Reads option values and says in words what is wrong with them, and builds the CLI11 pieces the
 * programs share. The checks used as validators answer with text: empty accepts the value,
 * anything else is the refusal shown to the user. numberIn in the header puts a range on top of
 * the readNumber pair, so reading and range stay separate faults. printCompletion and
 * useRunSettings act on options that are already parsed.
 */
#include "programs/common/option_parts.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/program_identity.h"
#include "app/run_options.h"
#include "app/working_directory.h"
#include "foundation/regular_file.h"
#include "foundation/shell_completion.h"
#include "platform/settings_file.h"

namespace {

// A side of "WxH": digits only; a number too large for any type counts as
// out of range, never as what is left of it.
bool parseSide(const std::string &digits, long long &side) {
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    // std::stoll throws on overflow, so ten digits or more are not converted at all: they become
    // one past the limit, which parseSize refuses as out of range.
    side = digits.size() > 9 ? MAX_WINDOW_SIDE + 1ll : std::stoll(digits);
    return true;
}

} // namespace

std::string HelpFormatter::make_option_opts(const CLI::Option *option) const {
    const std::string type = option->get_type_name();
    // CLI11 appends validator descriptions after a colon; the cut turns "N:TEXT" into " N" and
    // leaves a name without a colon whole.
    return type.empty() ? type : " " + type.substr(0, type.find(':'));
}

std::string parseSize(const std::string &text, std::int32_t &width, std::int32_t &height) {
    const std::size_t x = text.find_first_of("xX");
    long long w = 0, h = 0;
    // The split is at the first x, so "800x600x2" leaves "600x2" as the height, which fails the
    // digits check.
    if (x == std::string::npos || !parseSide(text.substr(0, x), w) ||
        !parseSide(text.substr(x + 1), h))
        return "expected WIDTHxHEIGHT, e.g. 800x600, not " + text;
    if (w < MIN_WINDOW_SIDE || h < MIN_WINDOW_SIDE || w > MAX_WINDOW_SIDE || h > MAX_WINDOW_SIDE)
        return text + " is out of range: each side " + std::to_string(MIN_WINDOW_SIDE) + " to " +
               std::to_string(MAX_WINDOW_SIDE);
    // Stored only once both sides have passed, so a refused text leaves the caller's size as it
    // was.
    width = static_cast<std::int32_t>(w);
    height = static_cast<std::int32_t>(h);
    return std::string();
}

bool readNumber(const std::string &text, long long &value, bool &inRange) {
    // strtoll would skip leading blanks by itself, so they are refused here.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char *end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    inRange = errno != ERANGE;
    // With no digits end stays at the start, so "abc" fails here just as "12ab" does.
    return *end == '\0';
}

bool readNumber(const std::string &text, double &value, bool &inRange) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char *end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // "1e999" and "inf" are numbers out of range, while "nan" is refused below as no number.
    inRange = std::isfinite(value);
    return end != text.c_str() && *end == '\0' && !std::isnan(value);
}

std::string shownNumber(double v) {
    char text[32];
    // Plain %g would show 1000000 as 1e+06.
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

CLI::Option *addExecOption(CLI::App &cli, std::vector<std::string> &lines,
                           const std::string &description) {
    return cli.add_option("--exec", lines, description)
        ->type_name("LINE")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

CLI::Validator oneOf(std::vector<std::string> words) {
    return CLI::Validator(
        [words](std::string &text) {
            std::string list;
            for (const std::string &word : words) {
                if (word == text) return std::string();
                list += (list.empty() ? "" : ", ") + word;
            }
            return "'" + text + "' is not one of " + list;
        },
        "");
}

int printCompletion(const CLI::App &cli, const std::string &shell, const char *program,
                    bool operandFiles) {
    std::vector<CompletionOption> list;
    for (const CLI::Option *o : cli.get_options())
        if (!o->get_group().empty() && !o->get_lnames().empty())
            list.push_back({o->get_snames(), o->get_lnames(), o->get_type_name()});
    std::fputs(completionScript(shell, program, list, operandFiles).c_str(), stdout);
    // Output is buffered, so a failed write may show only at the flush.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

bool useRunSettings(const RunOptions &options) {
    std::vector<platform::SettingsValue> values;
    if (!options.settingsPath.empty()) {
        int error = 0;
        if (!platform::readSettingsFile(options.settingsPath, values, &error)) {
            std::fprintf(stderr, "%s: --settings: cannot read %s: %s\n", programName(),
                         options.settingsPath.c_str(), fileErrorText(error).c_str());
            return false;
        }
    }
    // Read once, never written: the user's file stays as it was.
    if (options.settingsInMemory()) platform::keepSettingsInMemory(std::move(values));
    return true;
}

/*
 * Turns a list of command-line options into completion script text for bash, zsh or fish.
 * valueKind sorts each option by its value name, and the three generators share that result, so a
 * new kind of value has to be handled in each of them. The bash script carries its own helper
 * functions and case statement, while the zsh and fish ones declare the options to the shell's
 * completion system. completionScript picks a generator by shell name. Everything is built as
 * strings; nothing here runs a shell or writes a file.
 */
#include "foundation/shell_completion.h"

#include <algorithm>
#include <cctype>

namespace {

// OPTIONAL_FILE is kept apart from FILE because the word after such an option may just as well be
// the next option. NONE marks a flag, which takes no value.
enum class Value { NONE, WORD, FILE, OPTIONAL_FILE, FOLDER, CHOICE };

// Value names, as --help shows them, that complete to names on disk.
const struct {
    const char *valueName;
    Value kind;
} VALUE_KINDS[] = {
    {"FILE", Value::FILE},
    {"[FILE]", Value::OPTIONAL_FILE},
    {"DIR", Value::FOLDER},
};

// Only the text before a ':' counts, so "FILE:rest" is a FILE; with no ':' find gives npos and
// substr keeps the whole name. The table is matched exactly, so "FILES" falls through to WORD.
Value valueKind(const std::string &valueName) {
    const std::string name = valueName.substr(0, valueName.find(':'));
    if (name.empty()) return Value::NONE;
    for (const auto &row : VALUE_KINDS)
        if (name == row.valueName) return row.kind;
    return name.find('|') != std::string::npos ? Value::CHOICE : Value::WORD;
}

// Short names come before long ones, and this order carries into the generated bash patterns, the
// bash word list and the zsh specifications.
std::vector<std::string> dashedNames(const CompletionOption &option) {
    std::vector<std::string> names;
    for (const std::string &name : option.shortNames)
        names.push_back("-" + name);
    for (const std::string &name : option.longNames)
        names.push_back("--" + name);
    return names;
}

// Names joined by `separator`, of the options whose value is of `kind`.
std::string namesOf(const std::vector<CompletionOption> &options, Value kind,
                    const char *separator) {
    std::string text;
    for (const CompletionOption &option : options) {
        if (valueKind(option.valueName) != kind) continue;
        for (const std::string &name : dashedNames(option))
            text += (text.empty() ? "" : separator) + name;
    }
    return text;
}

std::string allNames(const std::vector<CompletionOption> &options) {
    std::string text;
    for (const CompletionOption &option : options)
        for (const std::string &name : dashedNames(option))
            text += (text.empty() ? "" : " ") + name;
    return text;
}

// A shell function name for the program: letters, digits and '_'.
std::string functionName(const std::string &program) {
    // "img-conv" becomes "_img_conv". The cast matters because isalnum is undefined for negative
    // char values.
    std::string name = "_";
    for (char c : program)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// "  a|b) body ;;" or nothing when no option is of that kind.
std::string caseArm(const std::string &patterns, const std::string &body) {
    // An arm without a pattern would be a bash syntax error, so an empty pattern list must yield
    // no arm at all.
    return patterns.empty() ? std::string() : "        " + patterns + ") " + body + " ;;\n";
}

// _prog_files and _prog_folders: file or folder names that begin with $1.
const struct {
    // valueCase and bashCompletionScript spell out the resulting names "_files" and "_folders"
    // themselves, so a changed suffix has to be changed there too.
    const char *suffix, *compgenFlag;
} NAME_HELPERS[] = {{"files", "-f"}, {"folders", "-d"}};

std::string nameHelpers(const std::string &f) {
    std::string s;
    for (const auto &helper : NAME_HELPERS) {
        s += f + "_" + helper.suffix + "() {\n";
        // Tells readline that the results are file names, so it quotes them and marks folders with
        // a slash. A failure of compopt is silenced, and completion goes on without that
        // treatment.
        s += "    compopt -o filenames 2>/dev/null\n";
        // mapfile stores one result per line, so a name with spaces stays a single entry.
        s += std::string("    mapfile -t COMPREPLY < <(compgen ") + helper.compgenFlag +
             " -- \"$1\")\n";
        s += "}\n";
    }
    return s;
}

// cur and prev: the word completed and the one before it.
const char WORDS[] = "    local cur=${COMP_WORDS[COMP_CWORD]} prev=\n"
                     "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
                     "    # bash splits --option=value at the '='\n"
                     "    if [[ $cur == = ]]; then\n"
                     "        cur=\n"
                     "    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
                     "        prev=${COMP_WORDS[COMP_CWORD - 2]}\n"
                     "    fi\n"
                     "    COMPREPLY=()\n";

// The words of a value named "a|b|c", joined by separator.
std::string choices(const CompletionOption &option, const char *separator) {
    const std::string name = option.valueName.substr(0, option.valueName.find(':'));
    std::string text;
    // For "a|bc" (size 4) the first pass takes "a" and moves to 2; the second finds no bar, so min
    // gives 4, takes "bc" and moves to 5, which ends the loop.
    for (std::size_t at = 0; at <= name.size();) {
        const std::size_t bar = std::min(name.find('|', at), name.size());
        text += (text.empty() ? "" : separator) + name.substr(at, bar - at);
        at = bar + 1;
    }
    return text;
}

std::string joined(const std::vector<std::string> &names, const char *separator) {
    std::string text;
    for (const std::string &name : names)
        text += (text.empty() ? "" : separator) + name;
    return text;
}

// What the word after an option that takes a value completes to.
std::string valueCase(const std::string &f, const std::vector<CompletionOption> &options) {
    // An option without a value gets no arm, so the word after it goes on to the operand and
    // option completion that follows the case.
    std::string s = "    case $prev in\n";
    for (const CompletionOption &option : options)
        if (valueKind(option.valueName) == Value::CHOICE)
            s += caseArm(joined(dashedNames(option), "|"),
                         "mapfile -t COMPREPLY < <(compgen -W '" + choices(option, " ") +
                             "' -- \"$cur\"); return");
    // Options of one kind share an arm, their names joined as "-o|--out". Choices could not be
    // shared above, since each such option has its own words.
    s += caseArm(namesOf(options, Value::FILE, "|"), f + "_files \"$cur\"; return");
    s += caseArm(namesOf(options, Value::FOLDER, "|"), f + "_folders \"$cur\"; return");
    // Returns with COMPREPLY still empty, so nothing is offered for a free-form value.
    s += caseArm(namesOf(options, Value::WORD, "|"), "return");
    // When the word starts with '-', this arm does not return, and the script goes on to offer
    // option names instead of files.
    s += caseArm(namesOf(options, Value::OPTIONAL_FILE, "|"),
                 "[[ $cur == -* ]] || { " + f + "_files \"$cur\"; return; }");
    return s + "    esac\n";
}

} // namespace

std::string bashCompletionScript(const std::string &program,
                                 const std::vector<CompletionOption> &options,
                                 bool operandsAreFiles) {
    const std::string f = functionName(program);
    std::string s = "# Bash completion of " + program + ": its options, and file names where a\n"
                    "# file goes. Made by `" + program +
                    " --completion bash` from the options of --help.\n";
    s += nameHelpers(f);
    s += f + "() {\n";
    // Sets cur and prev, which the later parts read. For --out=fi bash sees the words "--out", "="
    // and "fi": prev is then "=", so the word two back, "--out", is used. Right after the '=', cur
    // is cleared and prev already holds the option.
    s += WORDS;
    s += valueCase(f, options);
    // Comes after the value case, so an option's own value is settled first. An empty word also
    // counts as an operand here, so option names show only once a '-' is typed.
    if (operandsAreFiles)
        s += "    [[ $cur != -* ]] && { " + f + "_files \"$cur\"; return; }\n";
    s += "    mapfile -t COMPREPLY < <(compgen -W '" + allNames(options) + "' -- \"$cur\")\n";
    s += "}\n";
    // The function is registered under the program's real name; only the function's own name has
    // its characters replaced.
    s += "complete -F " + f + " " + program + "\n";
    return s;
}

namespace {

// The _arguments action of an option's value.
std::string zshAction(const CompletionOption &option) {
    // The ':' separates fields in an _arguments specification, so the name has to be cut before
    // the first one.
    const std::string name = option.valueName.substr(0, option.valueName.find(':'));
    switch (valueKind(option.valueName)) {
    case Value::NONE:
        return "";
    case Value::FILE:
        // The '=' lets the value follow either as the next word or after an equals sign, as in
        // --out=x.
        return "=:" + name + ":_files";
    case Value::OPTIONAL_FILE:
        // The doubled colon marks the value as optional.
        return "::FILE:_files";
    case Value::FOLDER:
        return "=:" + name + ":_files -/";
    case Value::CHOICE:
        return "=:" + name + ":(" + choices(option, " ") + ")";
    case Value::WORD:
        break;
    }
    // A single space as the action makes _arguments expect a value but offer no matches for it.
    return "=:" + name + ": ";
}

} // namespace

std::string zshCompletionScript(const std::string &program,
                                const std::vector<CompletionOption> &options,
                                bool operandsAreFiles) {
    // compinit looks for the #compdef tag on the first line of a file, so nothing may be written
    // before it.
    std::string s = "#compdef " + program + "\n";
    s += "# Zsh completion of " + program + ". Made by `" + program +
         " --completion zsh` from the options of --help.\n";
    // With -S, no options are completed after a "--" on the line.
    s += "_arguments -S";
    for (const CompletionOption &option : options)
        for (const std::string &name : dashedNames(option))
            // Every option may come again (the last value holds).
            s += " \\\n  '*" + name + zshAction(option) + "'";
    if (operandsAreFiles) s += " \\\n  '*:file:_files'";
    return s + "\n";
}

std::string fishCompletionScript(const std::string &program,
                                 const std::vector<CompletionOption> &options,
                                 bool operandsAreFiles) {
    std::string s = "# Fish completion of " + program + ". Made by `" + program +
                    " --completion fish` from the options of --help.\n";
    // Only the options complete, and files where a file goes.
    s += "complete -c " + program + (operandsAreFiles ? " -F\n" : " -f\n");
    // One complete command per option carries all its names, so fish treats them as the same
    // option. The -s switch takes one-character names.
    for (const CompletionOption &option : options) {
        std::string line = "complete -c " + program;
        for (const std::string &name : option.shortNames)
            line += " -s " + name;
        for (const std::string &name : option.longNames)
            line += " -l " + name;
        switch (valueKind(option.valueName)) {
        case Value::NONE:
            break;
        case Value::FILE:
            line += " -r -F";
            break;
        case Value::FOLDER:
            // The single quotes delay the command substitution until completion time, so the
            // folders listed are the current ones.
            line += " -x -a '(__fish_complete_directories)'";
            break;
        case Value::OPTIONAL_FILE:
            // Without -r, fish does not take the value as required, unlike for FILE above.
            line += " -F";
            break;
        case Value::CHOICE:
            line += " -x -a '" + choices(option, " ") + "'";
            break;
        case Value::WORD:
            // -x requires a value and rules out files; with no -a list nothing is suggested.
            line += " -x";
            break;
        }
        s += line + "\n";
    }
    return s;
}

// These names have to match the comparisons in completionScript, which gives an empty script for a
// name it does not know.
const char *const completionShells[3] = {"bash", "zsh", "fish"};

std::string completionScript(const std::string &shell, const std::string &program,
                             const std::vector<CompletionOption> &options,
                             bool operandsAreFiles) {
    if (shell == "bash") return bashCompletionScript(program, options, operandsAreFiles);
    if (shell == "zsh") return zshCompletionScript(program, options, operandsAreFiles);
    if (shell == "fish") return fishCompletionScript(program, options, operandsAreFiles);
    return std::string();
}

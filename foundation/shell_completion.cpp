#include "foundation/shell_completion.h"

#include <cctype>

namespace {

enum class Value { NONE, WORD, FILE, OPTIONAL_FILE };

Value valueKind(const std::string &valueName) {
    const std::string name = valueName.substr(0, valueName.find(':'));
    if (name.empty()) return Value::NONE;
    if (name == "FILE") return Value::FILE;
    if (name == "[FILE]") return Value::OPTIONAL_FILE;
    return Value::WORD;
}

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
    std::string name = "_";
    for (char c : program)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// "  a|b) body ;;" or nothing when no option is of that kind.
std::string caseArm(const std::string &patterns, const std::string &body) {
    return patterns.empty() ? std::string() : "        " + patterns + ") " + body + " ;;\n";
}

} // namespace

std::string bashCompletionScript(const std::string &program,
                                 const std::vector<CompletionOption> &options,
                                 bool operandsAreFiles) {
    const std::string f = functionName(program);
    std::string s;
    s += "# Bash completion of " + program + ": its options, and file names where a file\n";
    s += "# goes. Made by `" + program + " --completion bash` from the options of --help.\n";
    s += f + "_files() {\n";
    s += "    compopt -o filenames 2>/dev/null\n";
    s += "    mapfile -t COMPREPLY < <(compgen -f -- \"$1\")\n";
    s += "}\n";
    s += f + "() {\n";
    s += "    local cur=${COMP_WORDS[COMP_CWORD]} prev=\n";
    s += "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n";
    s += "    # bash splits --option=value at the '='\n";
    s += "    if [[ $cur == = ]]; then\n";
    s += "        cur=\n";
    s += "    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n";
    s += "        prev=${COMP_WORDS[COMP_CWORD - 2]}\n";
    s += "    fi\n";
    s += "    COMPREPLY=()\n";
    s += "    case $prev in\n";
    s += caseArm(namesOf(options, Value::FILE, "|"), f + "_files \"$cur\"; return");
    s += caseArm(namesOf(options, Value::WORD, "|"), "return");
    s += caseArm(namesOf(options, Value::OPTIONAL_FILE, "|"),
                 "[[ $cur == -* ]] || { " + f + "_files \"$cur\"; return; }");
    s += "    esac\n";
    if (operandsAreFiles) {
        s += "    if [[ $cur != -* ]]; then\n";
        s += "        " + f + "_files \"$cur\"\n";
        s += "        return\n";
        s += "    fi\n";
    }
    s += "    mapfile -t COMPREPLY < <(compgen -W '" + allNames(options) + "' -- \"$cur\")\n";
    s += "}\n";
    s += "complete -F " + f + " " + program + "\n";
    return s;
}

/*
 * Turns the rows of the parameter table into console commands and runs them. One handler serves
 * every command made here: it finds the rows again by the typed word, splits the arguments and
 * passes them to the runner for a shared command or for the row's kind. A runner checks the words
 * before it changes anything, writes the value through writeParameter, and then answers, which
 * also saves the settings if the row is a saved one. Bad input is refused with a text built from
 * the row.
 */
#include "app/parameter_console.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <strings.h>

#include "app/console.h"
#include "app/demo_app.h"
#include "app/parameter.h"
#include "app/parameter_settings.h"
#include "foundation/string.h"
#include "foundation/tokenizer.h"

namespace {

// Texts made from the rows live as long as the program: the command table
// holds plain pointers.
const char *kept(const std::string &text) {
    // A set does not move its elements when it grows, so pointers handed out earlier stay valid,
    // and equal texts share one entry.
    static std::set<std::string> texts;
    return texts.insert(text).first->c_str();
}

// The whole word must be a finite number within lo and hi, both included: "5dB" is refused. NaN
// needs the isfinite test, as it would pass both comparisons. On failure out is left alone.
bool number(const std::string &word, float lo, float hi, float &out) {
    char *end = nullptr;
    const float v = std::strtof(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Ignores case, and leaves out alone when the word is neither; runSwitch sets its value
// beforehand.
bool onOff(const std::string &word, float &out) {
    if (strcasecmp(word.c_str(), "on") == 0)
        out = 1.0f;
    else if (strcasecmp(word.c_str(), "off") == 0)
        out = 0.0f;
    else
        return false;
    return true;
}

// %g gives the short form, so 0.50 is shown as "0.5".
std::string shown(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// The format's %s filled with the value (a format without one as it is).
std::string filled(const char *format, const std::string &value) {
    const std::string f = format ? format : "";
    // A plain text search, not printf: just the first %s is replaced, and other percent signs stay
    // as they are.
    const std::size_t at = f.find("%s");
    return at == std::string::npos ? f : f.substr(0, at) + value + f.substr(at + 2);
}

std::string filled(const char *format, const std::string &a, const std::string &b) {
    // The first call uses up the first %s, so b lands in the second: "from %s to %s dB" with -20
    // and 20 gives "from -20 to 20 dB".
    return filled(filled(format, a).c_str(), b);
}

// A null matches nothing, not even another null, so rows without a command or sub-word are passed
// over.
bool sameWord(const char *a, const char *b) { return a && b && strcasecmp(a, b) == 0; }

// The rows of the command `word`, in the table's order.
std::vector<const Parameter *> rowsOf(const ParameterTable &table, const char *word) {
    std::vector<const Parameter *> rows;
    for (const Parameter &row : table.rows)
        if (sameWord(row.command, word)) rows.push_back(&row);
    return rows;
}

// The text in last goes before the final word: three words with " or " give "a, b or c". With a
// null last, commas are used throughout, and a single word has no separator.
std::string listed(const std::vector<std::string> &words, const char *last) {
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i)
        list += (i == 0 ? "" : i + 1 == words.size() && last ? last : ", ") + words[i];
    return list;
}

std::vector<std::string> subwords(const std::vector<const Parameter *> &rows) {
    std::vector<std::string> words;
    for (const Parameter *row : rows)
        words.push_back(row->subword);
    return words;
}

std::vector<std::string> choiceWords(const Parameter &row) {
    std::vector<std::string> words;
    for (int i = 0; i < row.choiceCount; ++i)
        words.push_back(row.choices[i].word);
    return words;
}

// A changed stored value is saved at once; the answer says when it cannot be.
void answer(ConsoleCall &call, const Parameter &row, const std::string &text) {
    // Runs after the value is set, so when saving fails the new value stays in force and the
    // refusal says both.
    if (row.setting && row.saved && !saveParameterSettings(call.app)) {
        refuse(call, (text + " (not saved: the settings cannot be written)").c_str());
        return;
    }
    call.answer.assign(text.c_str());
}

// The clamping result can be ignored, since the runners have already checked the value against the
// row.
void set(ConsoleCall &call, const Parameter &row, float v0, float v1 = 0, float v2 = 0) {
    const float v[3] = {v0, v1, v2};
    writeParameter(call.app, row, v);
}

// Handles lines such as "channel red off": the sub-word picks the row, the second word its state.
// Rows of one command should have different sub-words, as the last match is taken.
void runShared(ConsoleCall &call, const std::vector<const Parameter *> &rows,
               const std::vector<std::string> &w) {
    const Parameter *row = nullptr;
    float on = 0;
    if (w.size() == 2)
        for (const Parameter *r : rows)
            if (sameWord(r->subword, w[0].c_str())) row = r;
    const char *command = rows.front()->command;
    // A row is found only when there are two words, so w[1] exists by the time onOff reads it.
    if (!row || !onOff(w[1], on))
        return refuse(call, (std::string(command) + " takes a " + command + " (" +
                             listed(subwords(rows), nullptr) + ") and on or off")
                                .c_str());
    set(call, *row, on);
    answer(call, *row, on != 0 ? row->answer : row->answerOff);
}

void runSwitch(ConsoleCall &call, const Parameter &row, const std::vector<std::string> &w) {
    float now[3];
    readParameter(row, now);
    // Starts as the opposite of the present state, which is what a toggling row with no word uses;
    // a valid on or off overwrites it.
    float on = now[0] != 0 ? 0.0f : 1.0f;
    const bool ok = (row.toggles && w.empty()) || (w.size() == 1 && onOff(w[0], on));
    if (!ok)
        return refuse(call, (std::string(row.command) + " takes on" +
                             (row.toggles ? ", off or nothing: " + std::string(row.usage ? row.usage : "")
                                          : std::string(" or off")))
                                .c_str());
    set(call, row, on);
    // Read back because a setter may have settled on another state; the answer tells the one in
    // force.
    readParameter(row, now);
    answer(call, row, now[0] != 0 ? row.answer : row.answerOff);
}

void runChoice(ConsoleCall &call, const Parameter &row, const std::vector<std::string> &w) {
    int chosen = -1;
    // Any other number of words skips the loop and leaves chosen at -1, so it is refused like an
    // unknown word.
    for (int i = 0; w.size() == 1 && i < row.choiceCount; ++i)
        if (sameWord(row.choices[i].word, w[0].c_str())) chosen = i;
    if (chosen < 0)
        return refuse(call, (std::string(row.command) + " takes one of " +
                             listed(choiceWords(row), nullptr))
                                .c_str());
    set(call, row, static_cast<float>(chosen));
    answer(call, row, filled(row.answer, row.choices[chosen].label));
}

void runNumber(ConsoleCall &call, const Parameter &row, const std::vector<std::string> &w) {
    float v = 0;
    // A query changes nothing, so it sets the answer directly and does not go through the saving
    // in answer().
    if (w.empty() && row.answersWithoutWord) {
        float now[3];
        readParameter(row, now);
        call.answer.assign(filled(row.answer, shown(now[0])).c_str());
        return;
    }
    // A number out of range is refused here, not clamped as writeParameter would do: for 0 to 10,
    // typing 12 leaves the old value.
    if (w.size() != 1 || !number(w[0], row.min, row.max, v))
        return refuse(call, (std::string(row.command) + " takes " +
                             filled(row.usage ? row.usage : "a number from %s to %s",
                                    shown(row.min), shown(row.max)))
                                .c_str());
    set(call, row, v);
    answer(call, row, filled(row.answer, shown(v)));
}

void runColour(ConsoleCall &call, const Parameter &row, const std::vector<std::string> &w) {
    float c[3];
    // All three components are checked before the write, so a bad third number leaves the colour
    // untouched.
    if (w.size() != 3 || !number(w[0], 0, 1, c[0]) || !number(w[1], 0, 1, c[1]) ||
        !number(w[2], 0, 1, c[2]))
        return refuse(call, (std::string(row.command) + " takes three numbers from 0 to 1: " +
                             row.command + " R G B")
                                .c_str());
    set(call, row, c[0], c[1], c[2]);
    answer(call, row, filled(row.answer, shown(c[0]) + ", " + shown(c[1]) + ", " + shown(c[2])));
}

void runButton(ConsoleCall &call, const Parameter &row, const std::vector<std::string> &w) {
    if (!w.empty())
        return refuse(call, (std::string(row.command) + " takes nothing: " +
                             (row.usage ? row.usage : ""))
                                .c_str());
    // A button stores no value of its own, so the answer is set without saving.
    if (row.press) row.press(call.app);
    call.answer.assign(row.answer ? row.answer : "");
}

void runParameterCommand(ConsoleCall &call) {
    // The table is searched on each call because the command carries no pointer to its row;
    // call.token is the link back.
    const std::vector<const Parameter *> rows =
        rowsOf(call.app.parameterTable(), call.token);
    if (rows.empty()) return refuse(call, "Unknown command");
    const std::vector<std::string> w =
        whiteSpaceWords(consoleArgumentText(call));
    const Parameter &row = *rows.front();
    // Comes before the switch on kind, since the first row's sub-word marks the command as shared
    // by several rows.
    if (row.subword) return runShared(call, rows, w);
    switch (row.kind) {
    case ParameterKind::Switch: return runSwitch(call, row, w);
    case ParameterKind::Choice: return runChoice(call, row, w);
    case ParameterKind::Number: return runNumber(call, row, w);
    case ParameterKind::Colour: return runColour(call, row, w);
    case ParameterKind::Button: return runButton(call, row, w);
    case ParameterKind::Text: return;
    }
}

// Tab: a shared command's sub-words, a choice's words; on and off come from
// the arguments' text.
std::vector<std::string> rowWords(ConsoleHost &host, const ConsoleCommand &command,
                                  std::size_t argument) {
    const std::vector<const Parameter *> rows =
        rowsOf(host.application().parameterTable(), command.name);
    // Just the first argument is completed; numbers and colours offer no words.
    if (rows.empty() || argument != 0) return {};
    if (rows.front()->subword) return subwords(rows);
    if (rows.front()->kind == ParameterKind::Choice) return choiceWords(*rows.front());
    return {};
}

// The row's own text wins, then the shared form, then the one for its kind. Square brackets mark
// the word as optional for a switch that toggles.
const char *argumentsOf(const Parameter &row) {
    if (row.arguments) return row.arguments;
    if (row.subword) return "NAME on|off";
    switch (row.kind) {
    case ParameterKind::Switch: return row.toggles ? "[on|off]" : "on|off";
    case ParameterKind::Choice: return "NAME";
    case ParameterKind::Number: return "X";
    case ParameterKind::Colour: return "R G B";
    default: return "";
    }
}

} // namespace

std::vector<ConsoleCommand> parameterConsoleCommands(const DemoApp &app) {
    const ParameterTable &table = app.parameterTable();
    std::vector<ConsoleCommand> commands;
    // The heading is an entry with a null name and no handler, placed before the commands it
    // introduces.
    if (table.consoleHeading) commands.push_back({nullptr, nullptr, "", table.consoleHeading, nullptr});
    for (const Parameter &row : table.rows) {
        // Compares addresses, so a shared command is listed once, at its first row. This works
        // because table is a reference to the rows rowsOf searches, not a copy.
        if (!row.command || rowsOf(table, row.command).front() != &row) continue;
        const char *help = row.help;
        if (row.subword)
            help = kept("switch " + listed(subwords(rowsOf(table, row.command)), " or "));
        // Every entry has the same handler, which tells the commands apart by their word.
        ConsoleCommand c{row.command, nullptr, argumentsOf(row), help, runParameterCommand};
        c.rowWords = rowWords;
        commands.push_back(c);
    }
    return commands;
}

// Gives the line to type for one row, so rows sharing a command each get their own: "channel red
// on|off". A command without arguments has no trailing space, and a row not at the console gives
// an empty string.
std::string parameterConsoleForm(const Parameter &row) {
    if (!row.command) return "";
    std::string form = row.command;
    if (row.subword) return form + " " + row.subword + " on|off";
    const std::string arguments = argumentsOf(row);
    return arguments.empty() ? form : form + " " + arguments;
}

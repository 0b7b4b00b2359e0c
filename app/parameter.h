#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DemoApp;

// One row per parameter of a program: from its table alone come the panel's
// controls, the console command with its range check and answers, Tab
// completion of its values, loading and saving with clamping, --exec (as
// any console line), Reset and the lists of parameters in --help and the
// README. A program returns its table from DemoApp::Parameters(); the rows
// point into the program's own storage, so its frame code reads plain
// members.

enum class ParameterKind : std::uint8_t {
    Switch, // on or off; storage: bool
    Choice, // one of `choices`; storage: std::int32_t, the index
    Number, // min to max; storage: float
    Colour, // three numbers 0 to 1; storage: float[3]
    Button, // does `press`; no storage
    Text,   // lines shown as they are (`text`); no storage
};

struct ParameterChoice {
    const char *word;  // at the console and in Tab
    const char *label; // in the panel and in the answer
};

struct Parameter {
    // What it is. The name is unique within the table; help is the one line
    // of the console's help, --help and the README.
    const char *name = "";
    const char *label = "";  // in the panel; "##..." hides it
    const char *group = "";  // the panel's heading above it
    const char *help = "";
    ParameterKind kind = ParameterKind::Text;

    // A number's range, the panel's step (0: a slider) and the panel's
    // format of the value ("%.0f units"); a colour's range is 0 to 1.
    float min = 0.0f, max = 1.0f, step = 0.0f;
    const char *format = "%.3f";
    // A choice's words, in the order of their indices.
    const ParameterChoice *choices = nullptr;
    int choiceCount = 0;

    // The default (a switch 0 or 1, a choice its index, a number, a colour's
    // three), which Reset and a removed setting go back to.
    float defaults[3] = {0.0f, 0.0f, 0.0f};
    // The setting it is kept under (null: none) and whether the program
    // saves it; a switch or a choice is stored as a DWORD, a number or a
    // colour as text.
    const char *setting = nullptr;
    bool saved = false;

    // The console: the command word (null: not at the console). Rows that
    // share a command take a sub-word after it ("channel red off"; the
    // help line is the first row's, which is listed once).
    const char *command = nullptr;
    const char *subword = nullptr;
    // Shown after the command in the help ("DB"); null: from the kind.
    const char *arguments = nullptr;
    // The answer: a format of the value ("Gain %s dB"; a choice
    // gives its label, a colour "r, g, b"), a switch's answer when on and
    // answerOff when off, a button's text.
    const char *answer = nullptr;
    const char *answerOff = nullptr;
    // In a refusal: a switch or button "<command> takes ...: <usage>", a
    // number "<command> takes <usage>", with %s the range's ends
    // ("a gain from %s to %s dB"); null: "a number from %s to %s".
    const char *usage = nullptr;
    // A switch with no word turns to the other state ("panel"); a number with
    // no word answers the value in force.
    bool toggles = false;
    bool answersWithoutWord = false;

    // The panel: whether the row is drawn there, and whether it sits on the
    // line of the row above where the column has room for both.
    bool inPanel = true;
    bool beside = false;

    // How it reaches the value: the storage the kind names (null for a
    // button or text), or set, called instead of writing the storage with
    // the value already clamped; press for a button; text for a text row
    // (kept valid by the program, read each frame the panel is open).
    void *value = nullptr;
    void (*set)(DemoApp &app, const float *value) = nullptr;
    void (*press)(DemoApp &app) = nullptr;
    const char *text = nullptr;

    // Kept under that setting and saved.
    Parameter &savedAs(const char *settingName) {
        setting = settingName;
        saved = true;
        return *this;
    }
    // At the console as that command, answering so (a switch: answerWhenOff
    // when off).
    Parameter &atConsole(const char *word, const char *answerText,
                         const char *answerWhenOff = nullptr) {
        command = word;
        answer = answerText;
        answerOff = answerWhenOff;
        return *this;
    }
};

// A row of each kind with what every row has and its storage, typed; the
// rest is set on the row, or through savedAs and atConsole.
Parameter switchRow(const char *name, const char *label, const char *group, const char *help,
                    bool *value, bool on = false);
Parameter choiceRow(const char *name, const char *label, const char *group, const char *help,
                    std::int32_t *value, const ParameterChoice *choices, int count,
                    int fallback = 0);
Parameter numberRow(const char *name, const char *label, const char *group, const char *help,
                    float *value, float min, float max, float fallback);
Parameter colourRow(const char *name, const char *label, const char *group, const char *help,
                    float *value, float red, float green, float blue);
Parameter buttonRow(const char *name, const char *label, const char *group, const char *help,
                    void (*press)(DemoApp &app));
Parameter textRow(const char *name, const char *label, const char *group, const char *help,
                  const char *text);

// A program's table: the panel's title, the heading of its part of the
// console's help, and its rows in the panel's order.
struct ParameterTable {
    const char *title = "";
    const char *consoleHeading = nullptr;
    std::vector<Parameter> rows;
};

// The label as the lists show it: without a hidden part ("##..."), and the
// name (its underscores as spaces, capitalised) when nothing is left.
std::string parameterLabel(const Parameter &row);

// A number's range as the lists show it ("100 to 10000"); empty for the
// other kinds.
std::string parameterRange(const Parameter &row);
// The help with the range after it in brackets, unless it says it already.
std::string parameterDescription(const Parameter &row);

// The row of that name, or null.
const Parameter *findParameter(const ParameterTable &table, const char *name);

// The row's value as numbers (a switch 0 or 1, a choice its index).
void readParameter(const Parameter &row, float value[3]);
// Clamps the value into the row's range and sets it (through set where
// given); true when it had to be clamped.
bool writeParameter(DemoApp &app, const Parameter &row, const float value[3]);

// Every row back to its default.
void resetParameters(DemoApp &app);

#pragma once

#include <string>

#include "platform/settings_file.h"

class DemoApp;
class String;
struct ConsoleHistory;

// What the console needs from the window it lives in: its two text
// controls, the settings store, the window's actions and the application. The main frame gives the real ones; tests give their own.
class ConsoleHost {
public:
    virtual ~ConsoleHost() = default;

    virtual std::string inputText() = 0;
    virtual void setInputText(const char *text) = 0;
    virtual std::string outputText() = 0;
    virtual void setOutputText(const char *text) = 0;
    // The output's rows as it shows them (a line wider than the output takes
    // several), and scrolling by rows.
    virtual int outputRowCount() = 0;
    virtual int outputFirstVisibleRow() = 0;
    virtual void scrollOutput(int rows) = 0;

    // The settings key the console edits (not yet opened).
    virtual platform::SettingsKey settingsKey() { return platform::SettingsKey(); }

    // Shows or hides the console, as its menu command does.
    virtual void toggleConsole() = 0;
    // Asks the main window to close.
    virtual void closeMainWindow() = 0;
    // The processor description of the "cpu" command.
    virtual void describeCpu(String &answer) = 0;
    // The application whose commands run here (app/console_command.h).
    virtual DemoApp &application() = 0;
};

// Rows the output keeps in view after each command.
constexpr int CONSOLE_VISIBLE_ROWS = 15;
// Token buffers of the interpreter hold 255 characters and the terminator.
constexpr unsigned CONSOLE_TOKEN_SIZE = 256;

extern const char consoleInputTooLong[];

// Runs the input line, as Enter in the input does: echo and answer go to the
// output, and the output scrolls to its end. False when the answer reports
// a problem.
bool runConsoleLine(ConsoleHost &host);

// Up and Down walk through history, Tab completes (and on a second press
// lists the candidates in the output); lineAfterTab is the input as the
// last Tab left it. True when the key was one of these: the control itself
// must not act on it then.
bool consoleInputKey(ConsoleHost &host, ConsoleHistory &history, std::string &lineAfterTab,
                     int virtualKey);

// Adds a line of text at the end of the output, as an answer would be, and
// keeps the end in view.
void appendConsoleLine(ConsoleHost &host, const char *text);
void scrollConsoleToEnd(ConsoleHost &host);

// One command line through the command table of the host's application.
// log is the output's text ("clear" empties it); the answer is filled in
// as the output would show it before trimming (empty: "Command OK"). False
// when the answer reports a problem.
bool interpretConsoleLine(ConsoleHost &host, const char *line, String &log, String &answer);

// Settings editing of the console; false when the change could not be
// saved (a value that was not there is no fault of deleting it).
bool consoleSetValue(platform::SettingsKey key, const char *name, const char *rest);
bool consoleDeleteValue(platform::SettingsKey key, const char *name);
void consoleListValues(platform::SettingsKey key, String &answer);

#pragma once

#include <string>
#include <vector>

// The lines entered in the console, kept across runs, and the walk through
// them with Up and Down.
constexpr std::size_t CONSOLE_HISTORY_LIMIT = 500;
// Longer lines are not kept (the interpreter refuses them anyway).
constexpr std::size_t CONSOLE_HISTORY_LINE_LIMIT = 4096;

struct ConsoleHistory {
    std::vector<std::string> lines; // oldest first
    std::size_t position = 0;       // lines.size(): past the newest, at the line being typed
    std::string draft;              // the line being typed when the walk began
};

// Adds an entered line (right-trimmed; blank lines and a repeat of the
// newest are not kept), drops the oldest past the limit, and ends the walk.
void addConsoleHistoryLine(ConsoleHistory &history, const std::string &line);

// Up: the next older line, remembering current as the draft when the walk
// begins; false at the oldest. Down: the next newer, then the draft; false
// past the newest.
bool consoleHistoryBack(ConsoleHistory &history, const std::string &current, std::string &shown);
bool consoleHistoryForward(ConsoleHistory &history, std::string &shown);

// console_history in the program's state folder: $XDG_STATE_HOME/NAME (an
// absolute XDG_STATE_HOME only), else ~/.local/state/NAME, NAME being the
// program identity's; empty without a home.
std::string consoleHistoryPath();

// Reads the last CONSOLE_HISTORY_LIMIT lines of a regular file (anything
// else, or no file, gives an empty history).
ConsoleHistory loadConsoleHistory(const std::string &path);
// Writes the lines, creating the folders, through a temporary file that
// replaces the old one, so a failed write loses nothing already saved.
bool saveConsoleHistory(const ConsoleHistory &history, const std::string &path);

// The history of this run, loaded from consoleHistoryPath() on first use;
// recordConsoleLine adds a line and saves it (unless the run keeps its
// settings in memory: then the file is left as it was).
ConsoleHistory &sessionConsoleHistory();
void recordConsoleLine(const std::string &line);

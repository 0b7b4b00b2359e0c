#pragma once

#include <string>
#include <vector>

class DemoApp;

// Console lines run without a console window (--exec): each through the
// same interpreter, its answer kept. A line fails when no command knows it
// or its command refused its arguments.
struct ConsoleLineResult {
    std::string answer;
    bool failed;
};
ConsoleLineResult runConsoleLineFor(DemoApp &app, const std::string &line);

// Runs the lines in order; at the first that fails, prints its answer on
// stderr and returns false (the lines after it are not run).
bool runExecLines(DemoApp &app, const std::vector<std::string> &lines);

// Said by a command that refuses its arguments, during the line it runs.
void markConsoleLineFailed();

#pragma once

#include <cstdio>
#include <string>
#include <vector>

class DemoApp;

// Console lines run without a console window (--exec): each through the
// same interpreter, its answer kept. A line fails when its answer reports a
// problem (no command knows it, its command refused it or could not do it),
// or when it holds a line break.
struct ConsoleLineResult {
    std::string answer;
    bool failed;
};
ConsoleLineResult runConsoleLineFor(DemoApp &app, const std::string &line);

// Runs the lines in order, the answer of each on `answers`; at the first that
// fails, prints its answer on stderr and returns false (the lines after it
// are not run). What they change holds for this run only: it never reaches
// the settings file, and after a failure nothing else of the run does.
bool runExecLines(DemoApp &app, const std::vector<std::string> &lines, std::FILE *answers);

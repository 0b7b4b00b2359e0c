#pragma once

#include <string>
#include <vector>

#include "app/console_command.h"

class DemoApp;
struct Parameter;

// The console's rows of the application's parameters, after its own
// commands: the table's heading, then one command for each command word
// (rows that share one are listed once, with their sub-words). Each answers
// in one line; a refusal says what is allowed and changes nothing; a stored
// value is saved at once.
std::vector<ConsoleCommand> parameterConsoleCommands(const DemoApp &app);

// How the row is written at the console: "gain DB", "channel red
// on|off", "step"; empty for a row not at the console.
std::string parameterConsoleForm(const Parameter &row);

#pragma once

#include <vector>

#include "app/console_command.h"

class DemoApp;

// The console's rows of the application's parameters, after its own
// commands: the table's heading, then one command for each command word
// (rows that share one are listed once, with their sub-words). Each answers
// in one line; a refusal says what is allowed and changes nothing; a stored
// value is saved at once.
std::vector<ConsoleCommand> parameterConsoleCommands(DemoApp &app);

#pragma once

#include <vector>

#include "app/console_command.h"

// The technique's console commands, rows of the console's command table that
// the scene adds after the framework's (ShadowfogScene::ConsoleCommands). A
// row answers in one line; a refusal says what is allowed, changes nothing
// and marks the line as failed (--exec ends the run on it).
std::vector<ConsoleCommand> techniqueConsoleCommands();

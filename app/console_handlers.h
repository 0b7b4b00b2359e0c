#pragma once

#include "app/console_command.h"

// The framework's console commands, for the table in
// app/console_command_table.cpp.

// The console's own (app/console.cpp).
void runClear(ConsoleCall &call);
void runHelp(ConsoleCall &call);
void runList(ConsoleCall &call);
void runSet(ConsoleCall &call);
void runDelete(ConsoleCall &call);
void runExit(ConsoleCall &call);
void runQuit(ConsoleCall &call);
void runCpu(ConsoleCall &call);

// The driver's strings (app/demo_app_commands.cpp).
void runVendor(ConsoleCall &call);
void runRenderer(ConsoleCall &call);
void runVersion(ConsoleCall &call);
void runExtensions(ConsoleCall &call);

// The camera, camera paths and the frame-time graph (app/console_commands.cpp).
void runPos(ConsoleCall &call);
void runSetPos(ConsoleCall &call);
void runAngles(ConsoleCall &call);
void runSetAngles(ConsoleCall &call);
void runDemoRec(ConsoleCall &call);
void runDemoPlay(ConsoleCall &call);
void runDemoStop(ConsoleCall &call);
void runDemoStats(ConsoleCall &call);
void runGraph(ConsoleCall &call);

// What Tab offers after set, rm and del: the names the settings hold now and
// every name the program uses (app/console_settings.cpp).
std::vector<std::string> consoleSettingNames(ConsoleHost &host, std::size_t argument);

#pragma once

#include <string>

class DemoApp;

// The text of --help around the option list, complete enough for the manual
// page that help2man makes from it.
std::string programDescription();
// Keys (the defaults of app), console commands, files, environment and exit
// statuses.
std::string helpFooter(const DemoApp &app);

#pragma once

#include <string>

// Who the running program is: the names it goes by and the text it shows of
// itself. Its main() sets it before anything else (before InitInstance, and
// before the command line is read); the framework reads it wherever it would
// name the program, so nothing below the program names one.
struct ProgramIdentity {
    std::string command;        // the executable's name: the prefix of its messages on stderr
    std::string title;          // the main window's title
    std::string displayName;    // its name for people: the About box's first words
    std::string appId;          // the desktop entry's and AppStream id: X class, Wayland app id
    std::string version;        // --version, About, benchmark summaries, run records
    std::string dataFolder;     // installed data: PREFIX/share/dataFolder
    std::string settingsFolder; // $XDG_CONFIG_HOME/settingsFolder/settings
    std::string stateFolder;    // $XDG_STATE_HOME/stateFolder: console history, demo.log
    std::string aboutText;      // the About box below its first line
    std::string iconName;       // the window icon: icons/hicolor/128x128/apps/iconName.png
};

// Makes identity the program's and tells the platform layer the names it
// needs. An empty name, folder, title, app id or icon takes the command's;
// an empty command is the executable's.
void setProgramIdentity(const ProgramIdentity &identity);

// The identity set; until a program sets one, every name is the executable's.
const ProgramIdentity &programIdentity();

// programIdentity().command, for the prefix of a line on stderr.
const char *programName();

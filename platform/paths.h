#pragma once

// Process and file paths. Paths use '/'.

#include <string>

namespace platform {

// The longest path the program handles.
constexpr int PATH_LIMIT = 4096;

// Full path of the running executable (/proc/self/exe); empty when unknown.
std::string executablePath();

// The folder of a path: cut at its last '/'; a file in the root folder keeps
// "/"; a path without '/' gives ".".
std::string folderOfPath(const std::string &path);
// Why no file can be written at path: it is a folder, or its folder cannot
// be written into; empty when one can.
std::string newFileFault(const std::string &path);

bool setWorkingDirectory(const char *folder);
std::string workingDirectory();

// The user's home folder: $HOME when it is an absolute path, else the user's
// entry in the password database; empty when neither gives one.
std::string homeFolder();

// The user's desktop folder: the XDG desktop folder (user-dirs.dirs) when it
// exists, else ~/Desktop when it exists, else the home folder (empty when
// there is none).
std::string desktopFolder();
// The same choice for a given home and configuration folder (empty: home/.config).
std::string desktopFolderFor(const std::string &home, const std::string &configHome);

bool isFolder(const std::string &path);
// Creates every missing folder of path (like mkdir -p); true when it is a
// folder afterwards.
bool makeFolders(const std::string &folder);

// An XDG base folder: the variable's value when it is an absolute path, else
// fallback below the home folder (such as ".config"); empty without a home.
std::string xdgBaseFolder(const char *variable, const char *fallback);
// The folder for the program's state files ($XDG_STATE_HOME/NAME, else
// ~/.local/state/NAME, NAME being stateFolderName() of program_names.h); not
// created here. Empty when neither the variable nor a home folder gives one.
std::string stateFolder();

} // namespace platform

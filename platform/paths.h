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

bool setWorkingDirectory(const char *folder);
std::string workingDirectory();

// The user's desktop folder: the XDG desktop folder (user-dirs.dirs) when it
// exists, else ~/Desktop when it exists, else the home folder.
std::string desktopFolder();
// The same choice for a given home and configuration folder (empty: home/.config).
std::string desktopFolderFor(const std::string &home, const std::string &configHome);

} // namespace platform

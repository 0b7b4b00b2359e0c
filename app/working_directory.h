#pragma once

#include <string>

// The program's folders: the one it was started from (where the user's
// relative file names point), the executable's (its working directory) and
// the data folder beside it.

// Remembers the working directory as the start folder, then makes the
// executable's folder the working directory. False when the path is unknown
// or the folder cannot be entered; the working directory is then left as it
// was.
bool enterExecutableFolder();

// The folder the program was started from: the working directory before
// enterExecutableFolder changed it (the current one until then).
std::string startFolder();

// A file name the user typed or gave on the command line, as a full path:
// relative names are taken from the start folder; empty stays empty.
std::string userFilePath(const char *name);

// Where the data of a program in exeFolder may be: prefix/share/NAME when
// installed (NAME: the program identity's data folder), prefix/Textures in
// the build tree, prefix being the folder above exeFolder.
struct DataFolderCandidates {
    std::string installed, buildTree;
};
DataFolderCandidates dataFolderCandidates(const std::string &exeFolder);

// The first candidate that is a folder; empty when neither is.
std::string chooseDataFolder(const DataFolderCandidates &candidates);

// The running program's data folder, looked up once. When neither candidate
// exists a message naming both goes to stderr and the installed one is used,
// so a missing file is reported under the path where it belongs.
const std::string &dataFolder();

// Makes folder the data folder from now on (for a test that needs one of its
// own).
void useDataFolder(const std::string &folder);

// dataFolder() + "/" + name.
std::string dataPath(const char *name);

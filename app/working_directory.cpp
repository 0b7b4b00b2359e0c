/*
 * Turns file names into full paths against two folders, each kept in a string of this file where
 * empty means not yet known. The user's names join the start folder, which has to be remembered
 * before the working directory moves to the executable's. Data names join a folder searched for on
 * first use and then kept.
 */
#include "app/working_directory.h"

#include <cerrno>
#include <cstdio>

#include "app/program_identity.h"
#include "platform/paths.h"

namespace {

std::string rememberedStart;
std::string chosenData; // empty until looked up

} // namespace

bool enterExecutableFolder() {
    // A second call keeps the first start folder, as the working directory may have moved by then.
    if (rememberedStart.empty())
        rememberedStart = platform::workingDirectory();
    const std::string exe = platform::executablePath();
    if (exe.empty())
        return false;
    return platform::setWorkingDirectory(platform::folderOfPath(exe).c_str());
}

std::string startFolder() {
    return rememberedStart.empty() ? platform::workingDirectory() : rememberedStart;
}

std::string userFilePath(const char *name) {
    // Null gives an empty string too; an absolute name passes unchanged.
    if (!name || !name[0] || name[0] == '/')
        return name ? name : "";
    const std::string start = startFolder();
    // From "/", the name "a" gives "/a", not "//a".
    return start == "/" ? "/" + std::string(name) : start + "/" + name;
}

DataFolderCandidates dataFolderCandidates(const std::string &exeFolder) {
    std::string prefix = platform::folderOfPath(exeFolder);
    // Emptied so that the joined paths start with one slash.
    if (prefix == "/")
        prefix.clear();
    return DataFolderCandidates{prefix + "/share/" + programIdentity().dataFolder,
                                prefix + "/Textures"};
}

std::string chooseDataFolder(const DataFolderCandidates &candidates) {
    if (platform::isFolder(candidates.installed))
        return candidates.installed;
    if (platform::isFolder(candidates.buildTree))
        return candidates.buildTree;
    return std::string();
}

const std::string &dataFolder() {
    if (!chosenData.empty())
        return chosenData;
    const DataFolderCandidates candidates =
        dataFolderCandidates(platform::folderOfPath(platform::executablePath()));
    chosenData = chooseDataFolder(candidates);
    if (chosenData.empty()) {
        std::fprintf(stderr, "%s: no data folder: neither %s nor %s exists\n",
                     program_invocation_short_name, candidates.installed.c_str(),
                     candidates.buildTree.c_str());
        // Keeping the missing folder stops later calls from searching and printing again.
        chosenData = candidates.installed;
    }
    return chosenData;
}

// An empty folder makes the next dataFolder() search again; references it returned earlier see the
// change.
void useDataFolder(const std::string &folder) { chosenData = folder; }

std::string dataPath(const char *name) { return dataFolder() + "/" + name; }

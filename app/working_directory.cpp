#include "app/working_directory.h"

#include <string>

#include "platform/paths.h"

bool enterExecutableFolder() {
    const std::string exe = platform::executablePath();
    if (exe.empty())
        return false;
    return platform::setWorkingDirectory(platform::folderOfPath(exe).c_str());
}

#include "platform/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "foundation/regular_file.h"
#include "platform/last_error.h"
#include "platform/program_names.h"

namespace platform {

bool isFolder(const std::string &path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// The XDG_DESKTOP_DIR line of user-dirs.dirs: XDG_DESKTOP_DIR="$HOME/Desktop".
// Only a regular file is read: a pipe in its place must not stop the program.
std::string xdgDesktop(const std::string &home, const std::string &configHome) {
    std::string file = (configHome.empty() ? home + "/.config" : configHome) + "/user-dirs.dirs";
    std::string text;
    int error = 0;
    if (!readRegularFile(file.c_str(), 1 << 20, &text, &error)) return std::string();
    std::string result;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const char *p = line.c_str();
        while (*p == ' ' || *p == '\t')
            ++p;
        const char key[] = "XDG_DESKTOP_DIR=";
        if (std::strncmp(p, key, sizeof key - 1) != 0) continue;
        p += sizeof key - 1;
        if (*p != '"') continue;
        ++p;
        std::string value;
        while (*p && *p != '"') {
            if (*p == '\\' && p[1]) ++p;
            value += *p++;
        }
        if (*p != '"') continue;
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        else if (value.empty() || value[0] != '/')
            continue; // only absolute or $HOME-relative paths count
        result = value;
    }
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

} // namespace

std::string executablePath() {
    std::vector<char> buffer(PATH_LIMIT + 1);
    ssize_t n = readlink("/proc/self/exe", buffer.data(), PATH_LIMIT);
    if (n <= 0) {
        setLastError(static_cast<unsigned>(errno));
        return std::string();
    }
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

std::string folderOfPath(const std::string &path) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool setWorkingDirectory(const char *folder) {
    if (!folder || chdir(folder) != 0) {
        setLastError(folder ? static_cast<unsigned>(errno) : EINVAL);
        return false;
    }
    return true;
}

std::string workingDirectory() {
    std::vector<char> buffer(PATH_LIMIT + 1);
    if (!getcwd(buffer.data(), buffer.size())) return std::string();
    return buffer.data();
}

std::string desktopFolderFor(const std::string &home, const std::string &configHome) {
    std::string xdg = xdgDesktop(home, configHome);
    if (isFolder(xdg)) return xdg;
    std::string desktop = home + "/Desktop";
    if (isFolder(desktop)) return desktop;
    return home;
}

bool makeFolders(const std::string &folder) {
    if (folder.empty() || folder == "/" || folder == ".") return true;
    struct stat st {};
    if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    if (!makeFolders(folderOfPath(folder))) return false;
    return mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

std::string homeFolder() {
    const char *home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // As the XDG rules expect: the user's entry in the password database.
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd *found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return std::string();
}

std::string xdgBaseFolder(const char *variable, const char *fallback) {
    const char *value = std::getenv(variable);
    if (value && value[0] == '/') return value;
    const std::string home = homeFolder();
    return home.empty() ? home : home + "/" + fallback;
}

std::string stateFolder() {
    const std::string base = xdgBaseFolder("XDG_STATE_HOME", ".local/state");
    return base.empty() ? base : base + "/" + stateFolderName();
}

std::string desktopFolder() {
    const std::string home = homeFolder();
    if (home.empty()) return home;
    const char *config = std::getenv("XDG_CONFIG_HOME");
    return desktopFolderFor(home, config && config[0] == '/' ? config : "");
}

std::string newFileFault(const std::string &path) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return path + " is a folder";
    const std::string folder = folderOfPath(path);
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "cannot write into " + folder + ": " + std::strerror(errno);
    return std::string();
}

} // namespace platform

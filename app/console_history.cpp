#include "app/console_history.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths.h"

namespace {

// Files bigger than this are read from their end only.
constexpr off_t HISTORY_READ_LIMIT = 4 * 1024 * 1024;

std::string rightTrimmed(const std::string &line) {
    std::size_t end = line.find_last_not_of(" \t\r\n");
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

bool makeFolders(const std::string &path) {
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        const std::string folder = path.substr(0, at);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

} // namespace

void addConsoleHistoryLine(ConsoleHistory &h, const std::string &line) {
    const std::string kept = rightTrimmed(line);
    h.draft.clear();
    if (!kept.empty() && kept.size() <= CONSOLE_HISTORY_LINE_LIMIT &&
        kept.find('\n') == std::string::npos && (h.lines.empty() || h.lines.back() != kept))
        h.lines.push_back(kept);
    if (h.lines.size() > CONSOLE_HISTORY_LIMIT)
        h.lines.erase(h.lines.begin(), h.lines.end() - CONSOLE_HISTORY_LIMIT);
    h.position = h.lines.size();
}

bool consoleHistoryBack(ConsoleHistory &h, const std::string &current, std::string &shown) {
    if (h.position > h.lines.size()) h.position = h.lines.size();
    if (h.position == 0) return false;
    if (h.position == h.lines.size()) h.draft = current;
    shown = h.lines[--h.position];
    return true;
}

bool consoleHistoryForward(ConsoleHistory &h, std::string &shown) {
    if (h.position >= h.lines.size()) return false;
    h.position++;
    shown = h.position == h.lines.size() ? h.draft : h.lines[h.position];
    return true;
}

std::string consoleHistoryPath() {
    const std::string folder = platform::stateFolder();
    return folder.empty() ? folder : folder + "/console_history";
}

ConsoleHistory loadConsoleHistory(const std::string &path) {
    ConsoleHistory h;
    // Opened without waiting, so a pipe in the file's place cannot hang us.
    const int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    if (fd < 0) return h;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return h;
    }
    std::FILE *file = fdopen(fd, "rb");
    if (!file) {
        close(fd);
        return h;
    }
    // From the end of a big file; the line cut there is not one of ours.
    bool skipping =
        info.st_size > HISTORY_READ_LIMIT &&
        std::fseek(file, static_cast<long>(info.st_size - HISTORY_READ_LIMIT), SEEK_SET) == 0;
    std::deque<std::string> last;
    std::string line;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        if (skipping) {
            skipping = c != '\n';
            continue;
        }
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        last.push_back(line);
        if (last.size() > CONSOLE_HISTORY_LIMIT) last.pop_front();
        line.clear();
    }
    std::fclose(file);
    for (const std::string &kept : last)
        addConsoleHistoryLine(h, kept);
    return h;
}

bool saveConsoleHistory(const ConsoleHistory &h, const std::string &path) {
    if (path.empty() || !makeFolders(path)) return false;
    const std::string temporary = path + ".new";
    std::FILE *file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool ok = true;
    for (const std::string &line : h.lines)
        ok = ok && std::fputs(line.c_str(), file) >= 0 && std::fputc('\n', file) != EOF;
    ok = std::fflush(file) == 0 && ok && fsync(fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

ConsoleHistory &sessionConsoleHistory() {
    static ConsoleHistory history = loadConsoleHistory(consoleHistoryPath());
    return history;
}

void recordConsoleLine(const std::string &line) {
    ConsoleHistory &h = sessionConsoleHistory();
    addConsoleHistoryLine(h, line);
    saveConsoleHistory(h, consoleHistoryPath());
}

/*
 * Keeps the entered console lines in memory and in a file, and walks through them. A walk is the
 * position in the lines plus the draft: going back from the end stores the draft, going forward to
 * the end returns it, and adding a line resets both. Loading passes each line through the same add
 * step as typing does, so both obey the same rules. The session's history is one shared object
 * that recordConsoleLine changes and then saves.
 */
#include "app/console_history.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "foundation/file_replace.h"
#include "foundation/regular_file.h"
#include "platform/paths.h"
#include "platform/settings_file.h"

namespace {

// Files bigger than this are read from their end only.
constexpr std::uint64_t HISTORY_READ_LIMIT = 4 * 1024 * 1024;

std::string rightTrimmed(const std::string &line) {
    std::size_t end = line.find_last_not_of(" \t\r\n");
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

} // namespace

void addConsoleHistoryLine(ConsoleHistory &h, const std::string &line) {
    const std::string kept = rightTrimmed(line);
    // The walk ends even when the line itself is not kept.
    h.draft.clear();
    // The file holds one entry per line, so an entry with a newline inside would come back as two.
    if (!kept.empty() && kept.size() <= CONSOLE_HISTORY_LINE_LIMIT &&
        kept.find('\n') == std::string::npos && (h.lines.empty() || h.lines.back() != kept))
        h.lines.push_back(kept);
    if (h.lines.size() > CONSOLE_HISTORY_LIMIT)
        h.lines.erase(h.lines.begin(), h.lines.end() - CONSOLE_HISTORY_LIMIT);
    h.position = h.lines.size();
}

bool consoleHistoryBack(ConsoleHistory &h, const std::string &current, std::string &shown) {
    // The fields are open to callers, so a position past the end is pulled back before it is used
    // as an index.
    if (h.position > h.lines.size()) h.position = h.lines.size();
    if (h.position == 0) return false;
    // Only the step that leaves the typed line stores it; on later steps current is an older entry
    // and would overwrite the draft.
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
    // A pipe in the file's place cannot hang us, nor a device feed us.
    std::uint64_t size = 0;
    int error = 0;
    std::FILE *file = path.empty() ? nullptr : openRegularStreamForReading(path.c_str(), &size, &error);
    if (!file) return h;
    // From the end of a big file; the line cut there is not one of ours.
    bool skipping = size > HISTORY_READ_LIMIT &&
                    std::fseek(file, static_cast<long>(size - HISTORY_READ_LIMIT), SEEK_SET) == 0;
    std::deque<std::string> last;
    std::string line;
    // Only lines closed by a newline are taken, as saveConsoleHistory ends each one so; an
    // unfinished tail is dropped.
    for (int c; (c = std::fgetc(file)) != EOF;) {
        // A 5 MiB file is entered at 1 MiB, and all up to and including the first newline is
        // passed over. If the seek failed, skipping is false and reading starts at the top.
        if (skipping) {
            skipping = c != '\n';
            continue;
        }
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        last.push_back(line);
        // Dropping the oldest while reading bounds how many lines are held, however many short
        // ones the file has.
        if (last.size() > CONSOLE_HISTORY_LIMIT) last.pop_front();
        line.clear();
    }
    std::fclose(file);
    // Leaves the position past the newest line, ready for the first Up.
    for (const std::string &kept : last)
        addConsoleHistoryLine(h, kept);
    return h;
}

bool saveConsoleHistory(const ConsoleHistory &h, const std::string &path) {
    if (path.empty() || !platform::makeFolders(platform::folderOfPath(path))) return false;
    std::string text;
    for (const std::string &line : h.lines)
        text += line + '\n';
    int error = 0;
    return replaceFileWith(path.c_str(), text, &error);
}

ConsoleHistory &sessionConsoleHistory() {
    // Loaded once, on the first call; later calls return the same object, with the lines added
    // since.
    static ConsoleHistory history = loadConsoleHistory(consoleHistoryPath());
    return history;
}

void recordConsoleLine(const std::string &line) {
    ConsoleHistory &h = sessionConsoleHistory();
    addConsoleHistoryLine(h, line);
    // A run that keeps its settings in memory leaves the history as it was.
    if (!platform::settingsKeptInMemory()) saveConsoleHistory(h, consoleHistoryPath());
}

#include "platform/settings_file.h"

#include <algorithm>
#include <new>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/file_replace.h"
#include "foundation/regular_file.h"
#include "platform/last_error.h"
#include "platform/paths.h"
#include "platform/program_names.h"

namespace platform {

namespace {

const char *const lockFileName = ".settings.lock";

std::function<void(const std::string &)> &problemHandler() {
    static std::function<void(const std::string &)> handler;
    return handler;
}

void tell(const std::string &problem) {
    if (problemHandler()) problemHandler()(problem);
}

// DWORD data: four bytes, the lowest first.
void setDwordData(SettingsValue &value, std::uint32_t v) {
    value.type = REG_DWORD;
    value.data.assign(4, 0);
    for (int i = 0; i < 4; ++i)
        value.data[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t dwordOf(const void *data) {
    const unsigned char *b = static_cast<const unsigned char *>(data);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

void appendQuoted(std::string &out, const char *text, std::size_t length) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted string at *p; false when it is not one.
bool readQuoted(const char *&p, const char *end, std::string *out) {
    if (p >= end || *p != '"') return false;
    ++p;
    out->clear();
    while (p < end && *p != '"') {
        char c = *p++;
        // A zero byte is never written raw: a line holding one is garbled.
        if (c == '\0') return false;
        if (c != '\\') {
            *out += c;
            continue;
        }
        if (p >= end) return false;
        char e = *p++;
        switch (e) {
        case '"':
            *out += '"';
            break;
        case '\\':
            *out += '\\';
            break;
        case 'n':
            *out += '\n';
            break;
        case 'r':
            *out += '\r';
            break;
        case 't':
            *out += '\t';
            break;
        case 'x': {
            if (end - p < 2) return false;
            int hi = hexDigit(p[0]), lo = hexDigit(p[1]);
            if (hi < 0 || lo < 0) return false;
            char byte = static_cast<char>(hi * 16 + lo);
            if (byte == 0) return false; // a string value holds no zero byte
            *out += byte;
            p += 2;
            break;
        }
        default:
            return false;
        }
    }
    if (p >= end) return false;
    ++p;
    return true;
}

void skipSpaces(const char *&p, const char *end) {
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
}

bool parseLine(const char *p, const char *end, SettingsValue *value) {
    skipSpaces(p, end);
    const char *word = p;
    while (p < end && *p >= 'a' && *p <= 'z')
        ++p;
    std::string type(word, p);
    if (p >= end || (*p != ' ' && *p != '\t')) return false;
    skipSpaces(p, end);
    if (!readQuoted(p, end, &value->name) || value->name.empty()) return false;
    if (p >= end || (*p != ' ' && *p != '\t')) return false;
    skipSpaces(p, end);
    if (type == "dword") {
        bool negative = false;
        if (p < end && *p == '-') {
            negative = true;
            ++p;
        }
        unsigned long long number = 0;
        const char *first = p;
        while (p < end && *p >= '0' && *p <= '9' && number <= 0xFFFFFFFFull)
            number = number * 10 + unsigned(*p++ - '0');
        if (p == first || number > (negative ? 0x80000000ull : 0xFFFFFFFFull)) return false;
        setDwordData(*value, static_cast<std::uint32_t>(
                                 negative ? (0u - static_cast<std::uint32_t>(number)) : number));
    } else if (type == "sz") {
        std::string text;
        if (!readQuoted(p, end, &text)) return false;
        value->type = REG_SZ;
        value->data.assign(text.begin(), text.end());
        value->data.push_back('\0');
    } else {
        return false;
    }
    skipSpaces(p, end);
    if (p < end && *p == '\r') ++p;
    return p == end;
}

// One line (without its '\n') into the table; comments, blank and garbled
// lines add nothing.
void parseLineInto(const char *p, const char *lineEnd, SettingsTable &table) {
    skipSpaces(p, lineEnd);
    SettingsValue value;
    if (p < lineEnd && *p != '#' && parseLine(p, lineEnd, &value)) table.put(std::move(value));
}

// Reads the file into table a piece at a time, line by line, so memory grows
// with the values found and the longest line, never with the bytes or lines
// of the file. False with *error set (ENOENT: there is none yet).
bool readFileInto(const std::string &path, SettingsTable &table, int *error) {
    std::uint64_t size = 0;
    const int fd = openRegularFileForReading(path.c_str(), &size, error);
    bool ok = fd >= 0;
    if (ok && size > MAX_SETTINGS_FILE_BYTES) {
        *error = EFBIG;
        ok = false;
    }
    table = SettingsTable();
    std::string partial; // a line the last piece cut
    std::vector<char> piece(ok ? 65536 : 0);
    // To the end rather than to the size seen: the file may grow, but never
    // past the limit.
    for (std::uint64_t total = 0; ok;) {
        const ssize_t n = read(fd, piece.data(), piece.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) break;
        if (n < 0 || (total += std::uint64_t(n)) > MAX_SETTINGS_FILE_BYTES) {
            *error = n < 0 ? errno : EFBIG;
            ok = false;
            break;
        }
        const char *p = piece.data(), *end = p + n;
        while (const char *lineEnd = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)))) {
            if (partial.empty()) {
                parseLineInto(p, lineEnd, table);
            } else {
                partial.append(p, lineEnd);
                parseLineInto(partial.data(), partial.data() + partial.size(), table);
                partial.clear();
            }
            p = lineEnd + 1;
        }
        partial.append(p, end);
    }
    if (ok) parseLineInto(partial.data(), partial.data() + partial.size(), table);
    if (fd >= 0) close(fd);
    if (ok) return true;
    table = SettingsTable();
    setLastError(unsigned(*error), fileErrorText(*error).c_str());
    return false;
}

// Replaces the file with text through a FileReplacement: readers see either
// the old file or the new one, never a part.
bool replaceFile(const std::string &path, const std::string &text, std::string *why) {
    int error = 0;
    if (replaceFileWith(path.c_str(), text, &error)) return true;
    *why = fileErrorText(error);
    setLastError(EIO, why->c_str());
    return false;
}

// An exclusive lock over read-modify-write, held on a file of its own that is
// never replaced (a lock on the settings file would go with its old inode).
// In a folder where that file cannot be made, the settings file itself is
// locked: it is then written in place, so it keeps its inode.
class FolderLock {
public:
    explicit FolderLock(const std::string &settingsPath) {
        const std::string name = folderOfPath(settingsPath) + "/" + lockFileName;
        fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
        onLockFile = fd >= 0;
        if (fd < 0) {
            error = errno;
            fd = ::open(settingsPath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        }
        if (fd >= 0 && !take()) {
            close(fd);
            fd = -1;
        }
    }
    ~FolderLock() {
        if (fd >= 0) close(fd); // closing releases the lock
    }
    bool locked() const { return fd >= 0; }
    int failure() const { return error; }
    // Marks the lock file with the moment the lock was taken, and gives it;
    // false when the lock is not on the lock file (the folder is closed).
    bool stamp(struct timespec *when) {
        struct stat info {};
        if (!onLockFile || futimens(fd, nullptr) != 0 || fstat(fd, &info) != 0) return false;
        *when = info.st_mtim;
        return true;
    }

private:
    // Another program saves for a moment only: one that holds the lock far
    // longer hangs, and is not waited for past a bound.
    bool take() {
        const struct timespec pause {0, 5 * 1000 * 1000};
        for (int tries = 0; tries < LOCK_WAIT_MS / 5; tries++) {
            if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
            if (errno != EWOULDBLOCK && errno != EINTR) break;
            nanosleep(&pause, nullptr);
        }
        error = errno == EINTR ? EWOULDBLOCK : errno;
        return false;
    }

    static constexpr int LOCK_WAIT_MS = 5000;
    int fd = -1;
    int error = 0;
    bool onLockFile = false;
};

// No file yet (and no folder, or a file where a folder would be).
bool isAbsence(int error) {
    return error == ENOENT || error == ENOTDIR;
}

// Saves that lost changes, for the run's exit status.
unsigned changesLost = 0;

void tellLost(const std::string &path, const std::string &why) {
    changesLost++;
    tell("cannot save settings to " + path + ": " + why + "; changes are lost");
}

// Without a home folder there is nowhere to keep settings: they live in
// memory for this run, shared by every key of the process.
SettingsTable &runOnlyValues() {
    static SettingsTable values;
    return values;
}

// Changes of this run laid over the file's values (holdSettingsChanges), in
// the order they were made, and whether the store keeps to memory.
struct RunChanges {
    bool inMemory = false;
    bool holding = false;
    std::vector<SettingsKey::Change> held;
};

RunChanges &runChanges() {
    static RunChanges changes;
    return changes;
}

bool sameChange(const SettingsKey::Change &a, const SettingsKey::Change &b) {
    return a.remove == b.remove && (a.remove || (a.value.type == b.value.type &&
                                                 a.value.data == b.value.data));
}

bool applyChanges(const std::vector<SettingsKey::Change> &changes, SettingsTable &table);

void tellNoHome() {
    if (runChanges().inMemory) return; // kept there by choice
    tell("no home folder (HOME is not set and the password database has none): "
         "settings are kept for this run only");
}

} // namespace

std::string settingsFilePath() {
    const std::string base = xdgBaseFolder("XDG_CONFIG_HOME", ".config");
    return base.empty() ? base : base + "/" + settingsFolderName() + "/settings";
}

std::string formatSettings(const std::vector<SettingsValue> &values) {
    std::string out = std::string("# ") + settingsFolderName() +
                      " settings: one value a line, type \"name\" value\n";
    for (const SettingsValue &v : values) {
        if (v.type == REG_DWORD && v.data.size() == 4) {
            out += "dword ";
            appendQuoted(out, v.name.c_str(), v.name.size());
            out += ' ';
            out += std::to_string(dwordOf(v.data.data()));
            out += '\n';
        } else if (v.type == REG_SZ) {
            // The text is the data up to its first zero byte.
            const std::size_t length = static_cast<std::size_t>(
                std::find(v.data.begin(), v.data.end(), '\0') - v.data.begin());
            out += "sz ";
            appendQuoted(out, v.name.c_str(), v.name.size());
            out += ' ';
            appendQuoted(out, v.data.data(), length);
            out += '\n';
        }
    }
    return out;
}

namespace {

// The table grows with the values found, never with the lines or bytes of
// the file: a file of blank lines costs no more than an empty one.
void parseInto(const std::string &text, SettingsTable &table) {
    table = SettingsTable();
    const char *p = text.data();
    const char *end = p + text.size();
    while (p < end) {
        const char *lineEnd =
            static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (!lineEnd) lineEnd = end;
        parseLineInto(p, lineEnd, table);
        p = lineEnd + (lineEnd < end ? 1 : 0);
    }
}

} // namespace

std::vector<SettingsValue> parseSettings(const std::string &text) {
    SettingsTable table;
    parseInto(text, table);
    return std::move(table.values);
}

namespace {

// FNV-1a over the name with ASCII letters folded, then mixed so that the low
// bits (the slot) depend on every byte.
std::uint64_t foldedHash(const char *name) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(name); *p; ++p) {
        unsigned char c = (*p >= 'A' && *p <= 'Z') ? static_cast<unsigned char>(*p - 'A' + 'a') : *p;
        h = (h ^ c) * 0x100000001b3ull;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

} // namespace

void SettingsTable::rebuildIndex(std::size_t slotCount) {
    std::size_t n = 16;
    while (n < slotCount)
        n <<= 1;
    slots.assign(n, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::size_t at = hashes[i] & (n - 1);
        while (slots[at])
            at = (at + 1) & (n - 1);
        slots[at] = static_cast<std::uint32_t>(i + 1);
    }
}

void SettingsTable::reserve(std::size_t count) {
    values.reserve(count);
    hashes.reserve(count);
    if (slots.size() < 2 * count) rebuildIndex(2 * count);
}

// The slot holding name, or the free slot where it would go.
std::size_t SettingsTable::slotOf(const char *name, std::uint64_t hash) const {
    const std::size_t mask = slots.size() - 1;
    std::size_t at = hash & mask;
    while (slots[at]) {
        const std::size_t i = slots[at] - 1;
        if (hashes[i] == hash && strcasecmp(values[i].name.c_str(), name) == 0) break;
        at = (at + 1) & mask;
    }
    return at;
}

SettingsValue *SettingsTable::find(const char *name) {
    if (slots.empty()) return nullptr;
    const std::uint32_t slot = slots[slotOf(name, foldedHash(name))];
    return slot ? &values[slot - 1] : nullptr;
}

void SettingsTable::put(SettingsValue value) {
    if (2 * (values.size() + 1) > slots.size()) rebuildIndex(4 * (values.size() + 1));
    const std::uint64_t hash = foldedHash(value.name.c_str());
    const std::size_t at = slotOf(value.name.c_str(), hash);
    if (slots[at]) {
        SettingsValue &existing = values[slots[at] - 1];
        existing.type = value.type;
        existing.data = std::move(value.data);
        return;
    }
    slots[at] = static_cast<std::uint32_t>(values.size() + 1);
    hashes.push_back(hash);
    values.push_back(std::move(value));
}

bool SettingsTable::erase(const char *name) {
    SettingsValue *v = find(name);
    if (!v) return false;
    const auto at = v - values.data();
    values.erase(values.begin() + at);
    hashes.erase(hashes.begin() + at);
    rebuildIndex(slots.size());
    return true;
}

void setSettingsProblemHandler(std::function<void(const std::string &problem)> handler) {
    problemHandler() = std::move(handler);
}

unsigned settingsChangesLost() {
    return changesLost;
}

SettingsKey::SettingsKey() : path(settingsFilePath()) {}

SettingsKey::SettingsKey(const std::string &filePath) : path(filePath) {}

SettingsKey::~SettingsKey() {
    if (batching) commitBatch();
}

bool SettingsKey::reload(bool tellProblems, int *failure) {
    if (path.empty() || runChanges().inMemory) {
        tellNoHome();
        table = runOnlyValues();
        return true;
    }
    int error = 0;
    bool read = false;
    try {
        read = readFileInto(path, table, &error);
    } catch (const std::bad_alloc &) {
        // A file that needs more memory than there is: a problem like any.
        table = SettingsTable();
        error = ENOMEM;
        setLastError(ENOMEM);
    }
    // No file yet: while the run holds its changes, none is made for them.
    const std::vector<Change> &held = runChanges().held;
    if (read || (isAbsence(error) && (runChanges().holding || !held.empty()))) {
        applyChanges(held, table);
        return true;
    }
    if (failure) *failure = error;
    if (tellProblems && !isAbsence(error))
        tell("cannot read settings from " + path + ": " + fileErrorText(error) +
             "; the defaults stand");
    return false;
}

bool SettingsKey::open() {
    opened = reload();
    return opened;
}

bool SettingsKey::create() {
    int readError = 0;
    if (reload(false, &readError)) {
        opened = true;
        return true;
    }
    opened = false;
    std::string folder = folderOfPath(path);
    if (!makeFolders(folder)) {
        int error = errno ? errno : EACCES;
        setLastError(static_cast<unsigned>(error));
        tellLost(path, fileErrorText(error));
        return false;
    }
    FolderLock lock(path);
    if (!lock.locked()) {
        setLastError(static_cast<unsigned>(lock.failure()));
        tellLost(path, fileErrorText(lock.failure()));
        return false;
    }
    // Another program may have made it since the look above: read it again
    // under the lock, so its file is taken, never refused as unreadable.
    if (reload(false, &readError)) {
        opened = true;
        return true;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        // There, but not readable as settings (a pipe, a device, too large):
        // it is the user's, and is never replaced.
        int error = readError && !isAbsence(readError) ? readError
                    : !S_ISREG(info.st_mode)             ? FILE_NOT_REGULAR
                                                         : EACCES;
        tellLost(path, fileErrorText(error));
        return false;
    }
    std::string why;
    if (!replaceFile(path, formatSettings({}), &why)) {
        tellLost(path, why);
        return false;
    }
    opened = reload();
    return opened;
}

bool SettingsKey::close() {
    bool saved = !batching || commitBatch();
    opened = false;
    table = SettingsTable();
    return saved;
}

void SettingsKey::beginBatch() {
    batching = true;
}

bool SettingsKey::commitBatch() {
    batching = false;
    std::vector<Change> changes;
    changes.swap(held);
    return changes.empty() || writeChanges(changes);
}

void SettingsKey::removeStaleTemporaries() {
    struct stat info {};
    if (path.empty() || runChanges().inMemory) return;
    if (stat(folderOfPath(path).c_str(), &info) != 0) return;
    FolderLock lock(path);
    struct timespec taken {};
    // Under the lock no writer is half way: every temporary older than it
    // was left by one that died.
    if (lock.stamp(&taken)) removeStaleReplacements(path.c_str(), taken);
}

bool SettingsKey::queryValue(const char *name, unsigned *type, void *data, unsigned *size) {
    if (!opened || !name || !size) return false;
    const SettingsValue *v = table.find(name);
    if (!v) return false;
    unsigned capacity = *size;
    *size = static_cast<unsigned>(v->data.size());
    if (type) *type = v->type;
    if (!data) return true;
    if (capacity < v->data.size()) {
        setLastError(ENOBUFS, "More data is available.");
        return false;
    }
    std::memcpy(data, v->data.data(), v->data.size());
    return true;
}

bool SettingsKey::queryDword(const char *name, std::uint32_t *value) {
    unsigned char buffer[4];
    unsigned size = sizeof buffer;
    unsigned type = REG_NONE;
    // A three-letter text ("off") is four bytes too, but no number.
    if (!queryValue(name, &type, buffer, &size) || size != 4 || type != REG_DWORD) return false;
    *value = dwordOf(buffer);
    return true;
}

namespace {

// Applies changes to table; false when none changed anything.
bool applyChanges(const std::vector<SettingsKey::Change> &changes, SettingsTable &table) {
    bool changed = false;
    for (const SettingsKey::Change &c : changes) {
        if (!c.remove) {
            table.put(c.value);
            changed = true;
        } else if (table.erase(c.value.name.c_str())) {
            changed = true;
        }
    }
    return changed;
}

} // namespace

bool SettingsKey::writeChanges(const std::vector<Change> &changes) {
    try {
        if (path.empty() || runChanges().inMemory) return writeRunOnly(changes);
        return runChanges().holding ? holdChanges(changes) : writeFileChanges(changes);
    } catch (const std::bad_alloc &) {
        setLastError(ENOMEM);
        tellLost(path.empty() ? std::string("memory") : path, fileErrorText(ENOMEM));
        return false;
    }
}

bool SettingsKey::writeRunOnly(const std::vector<Change> &changes) {
    tellNoHome();
    const bool changed = applyChanges(changes, runOnlyValues());
    table = runOnlyValues();
    if (!changed) setLastError(ENOENT);
    return changed;
}

bool SettingsKey::holdChanges(const std::vector<Change> &changes) {
    std::vector<Change> &held = runChanges().held;
    held.insert(held.end(), changes.begin(), changes.end());
    applyChanges(changes, table);
    return true;
}

bool SettingsKey::writeFileChanges(const std::vector<Change> &all) {
    // What the run holds, written back unchanged, is not the user's.
    std::vector<Change> &held = runChanges().held;
    std::vector<Change> changes;
    for (const Change &c : all) {
        const auto same = [&c](const Change &h) {
            return strcasecmp(h.value.name.c_str(), c.value.name.c_str()) == 0;
        };
        const auto last = std::find_if(held.rbegin(), held.rend(), same);
        if (last == held.rend()) {
            changes.push_back(c);
        } else if (!sameChange(*last, c)) {
            held.erase(std::remove_if(held.begin(), held.end(), same), held.end());
            changes.push_back(c);
        }
    }
    if (changes.empty()) return true;
    // A key opened while the run held its changes made no folder for them.
    if (!makeFolders(folderOfPath(path))) {
        const int error = errno ? errno : EACCES;
        setLastError(static_cast<unsigned>(error));
        tellLost(path, fileErrorText(error));
        return false;
    }
    FolderLock lock(path);
    if (!lock.locked()) {
        setLastError(static_cast<unsigned>(lock.failure()));
        tellLost(path, fileErrorText(lock.failure()));
        return false;
    }
    // Start from what is on disk now, so values others wrote meanwhile stay.
    SettingsTable current;
    int error = 0;
    if (!readFileInto(path, current, &error) && !isAbsence(error)) {
        tellLost(path, fileErrorText(error));
        return false;
    }
    if (!applyChanges(changes, current)) {
        table = std::move(current);
        applyChanges(held, table);
        setLastError(ENOENT);
        return false;
    }
    std::string why;
    if (!replaceFile(path, formatSettings(current.values), &why)) {
        tellLost(path, why);
        return false;
    }
    table = std::move(current);
    applyChanges(held, table);
    return true;
}

void keepSettingsInMemory(std::vector<SettingsValue> values) {
    SettingsTable &memory = runOnlyValues();
    memory = SettingsTable();
    memory.reserve(values.size());
    for (SettingsValue &v : values)
        memory.put(std::move(v));
    runChanges().inMemory = true;
}

bool settingsKeptInMemory() {
    return runChanges().inMemory;
}

void holdSettingsChanges(bool hold) {
    runChanges().holding = hold;
}

bool readSettingsFile(const std::string &path, std::vector<SettingsValue> &values, int *error) {
    SettingsTable table;
    if (!readFileInto(path, table, error)) return false;
    values = std::move(table.values);
    return true;
}

bool SettingsKey::change(Change c) {
    if (!opened || c.value.name.empty()) return false;
    if (!batching) return writeChanges({c});
    if (c.remove) {
        if (!table.erase(c.value.name.c_str())) {
            setLastError(ENOENT);
            return false;
        }
    } else {
        table.put(c.value);
    }
    held.push_back(std::move(c));
    return true;
}

bool SettingsKey::setDword(const char *name, std::uint32_t value) {
    Change c{SettingsValue{name ? name : "", REG_DWORD, {}}, false};
    setDwordData(c.value, value);
    return change(std::move(c));
}

bool SettingsKey::setString(const char *name, const char *text) {
    Change c{SettingsValue{name ? name : "", REG_SZ, {}}, false};
    const char *t = text ? text : "";
    c.value.data.assign(t, t + std::strlen(t) + 1);
    return change(std::move(c));
}

bool SettingsKey::deleteValue(const char *name) {
    return change(Change{SettingsValue{name ? name : "", REG_NONE, {}}, true});
}

bool SettingsKey::enumValue(int index, SettingsValue *out) {
    if (!opened || index < 0 || static_cast<std::size_t>(index) >= table.values.size())
        return false;
    *out = table.values[static_cast<std::size_t>(index)];
    return true;
}

bool SettingsKey::queryInfo(unsigned *valueCount, unsigned *maxNameLength,
                            unsigned *maxDataLength) {
    if (!opened) return false;
    unsigned names = 0, data = 0;
    for (const SettingsValue &v : table.values) {
        if (v.name.size() > names) names = static_cast<unsigned>(v.name.size());
        if (v.data.size() > data) data = static_cast<unsigned>(v.data.size());
    }
    if (valueCount) *valueCount = static_cast<unsigned>(table.values.size());
    if (maxNameLength) *maxNameLength = names;
    if (maxDataLength) *maxDataLength = data;
    return true;
}

} // namespace platform

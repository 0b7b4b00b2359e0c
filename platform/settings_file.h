#pragma once

// The program's settings key kept as a text file,
// $XDG_CONFIG_HOME/NAME/settings, NAME being settingsFolderName() of paths.h
// (~/.config/NAME/settings when the variable is unset; without any home
// folder the values are kept in memory for the run, and that is told once),
// one typed value a line:
//     dword "LeftKey" 37
//     sz "Name" "text"
// Names are case-insensitive. Every write (or batch of writes) re-reads the
// file and replaces it atomically through a temporary file in the same
// folder, under a lock, so values written by others are kept and a crash or
// a full disk never leaves a half-written file. A garbled line is skipped
// when reading. Only a regular file of at most MAX_SETTINGS_FILE_BYTES is
// read, and anything else in its place is never replaced.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum : unsigned { REG_NONE = 0, REG_SZ = 1, REG_BINARY = 3, REG_DWORD = 4 };

struct SettingsValue {
    std::string name;
    unsigned type;          // REG_DWORD or REG_SZ
    std::vector<char> data; // DWORD: 4 bytes, little end first; SZ: the text and its terminating 0
};

constexpr std::size_t MAX_SETTINGS_FILE_BYTES = std::size_t(64) << 20;

// The values of a key in the file's order, with an index by name (open
// addressing over positions, so a large file costs few cache misses).
struct SettingsTable {
    std::vector<SettingsValue> values;

    void reserve(std::size_t count);
    SettingsValue *find(const char *name);
    // A name already there keeps its place and first spelling; a new one
    // goes at the end.
    void put(SettingsValue value);
    bool erase(const char *name);

private:
    void rebuildIndex(std::size_t slotCount);
    std::size_t slotOf(const char *name, std::uint64_t hash) const;

    std::vector<std::uint64_t> hashes; // of each value's folded name
    std::vector<std::uint32_t> slots;  // position + 1, 0 when free; a power of two long
};

// Told, in one line, about every settings file that cannot be read (other
// than a missing one) and every change that cannot be saved. The caller
// decides how to show it; null stops the telling.
void setSettingsProblemHandler(std::function<void(const std::string &problem)> handler);

// A run that must not touch what the user saved: from now on every key reads
// `values` (none: the built-in defaults stand) instead of the file, and every
// change stays in memory until the process ends. The file is not read nor
// written again.
void keepSettingsInMemory(std::vector<SettingsValue> values);
bool settingsKeptInMemory();
// While held, changes are this run's only: laid over the file's values in
// memory, never written. A later change that writes back what is held is
// not written either (it is the run's value, not the user's); one that
// differs is saved and ends the hold of that name.
void holdSettingsChanges(bool hold);

// Reads a settings file whole, as the store does; false with *error set.
bool readSettingsFile(const std::string &path, std::vector<SettingsValue> &values, int *error);

// How many saves in this process lost changes (a run that lost any ends
// with status 1).
unsigned settingsChangesLost();

class SettingsKey {
public:
    // The key at the standard place.
    SettingsKey();
    // The key kept in filePath (tests).
    explicit SettingsKey(const std::string &filePath);
    ~SettingsKey(); // saves a batch still held
    SettingsKey(const SettingsKey &) = default;
    SettingsKey &operator=(const SettingsKey &) = default;

    // Opens an existing key; false when the file or its folder cannot be
    // read (no key yet).
    bool open();
    // Opens the key, creating the folder and an empty file when needed;
    // false when that fails.
    bool create();
    // Writes a pending batch, then closes; false when the batch was lost.
    bool close();
    bool isOpen() const { return opened; }

    // Holds the writes and deletions that follow until commitBatch() (or
    // close()), which saves them together: one read and one replacement of
    // the file for the lot. Meanwhile reads see the held values.
    void beginBatch();
    bool commitBatch();

    // Removes the temporary files a writer killed while saving left beside
    // the file (those older than this lock on the folder); for start-up.
    void removeStaleTemporaries();

    // Reads a value. On entry *size is the capacity of data (data may be null
    // to ask for the size only); on return *size is the value's length and
    // *type (when not null) its type. False when the value is absent or does
    // not fit (then *size says how much is needed and nothing is copied).
    bool queryValue(const char *name, unsigned *type, void *data, unsigned *size);
    // Reads a DWORD value (4 bytes of type REG_DWORD).
    bool queryDword(const char *name, std::uint32_t *value);

    bool setDword(const char *name, std::uint32_t value);
    bool setString(const char *name, const char *text);
    bool deleteValue(const char *name);

    // Value number index in the file's order; false past the last one.
    bool enumValue(int index, SettingsValue *out);
    // Number of values and the longest name and data lengths.
    bool queryInfo(unsigned *valueCount, unsigned *maxNameLength, unsigned *maxDataLength);

    const std::string &filePath() const { return path; }

    struct Change {
        SettingsValue value; // the value, or the name of one to delete
        bool remove;
    };

private:
    // False when the file cannot be read, with *failure (when given) the error.
    bool reload(bool tellProblems = true, int *failure = nullptr);
    bool change(Change change);
    bool writeChanges(const std::vector<Change> &changes);
    bool writeFileChanges(const std::vector<Change> &changes);
    bool writeRunOnly(const std::vector<Change> &changes);
    bool holdChanges(const std::vector<Change> &changes);

    std::string path;
    bool opened = false;
    bool batching = false;
    SettingsTable table;
    std::vector<Change> held;
};

// The file of the standard key; empty when there is no home folder.
std::string settingsFilePath();

// Text form of a value list and its parse (garbled lines skipped).
std::string formatSettings(const std::vector<SettingsValue> &values);
std::vector<SettingsValue> parseSettings(const std::string &text);

} // namespace platform

#include "platform/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/last_error.h"
#include "platform/paths.h"

namespace platform {

namespace {

const char *const lockFileName = ".settings.lock";

bool sameName(const std::string &a, const char *b) {
    return strcasecmp(a.c_str(), b) == 0;
}

SettingsValue *findValue(std::vector<SettingsValue> &values, const char *name) {
    for (SettingsValue &v : values) {
        if (sameName(v.name, name)) return &v;
    }
    return nullptr;
}

// A value of a name already there takes the place of the old one, whose
// spelling of the name stays; a new name goes at the end.
void putValue(std::vector<SettingsValue> &values, SettingsValue value) {
    if (SettingsValue *existing = findValue(values, value.name.c_str())) {
        existing->type = value.type;
        existing->data = std::move(value.data);
    } else {
        values.push_back(std::move(value));
    }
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

bool readFile(const std::string &path, std::string *text) {
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) {
        setLastError(static_cast<unsigned>(errno));
        return false;
    }
    text->clear();
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text->append(buffer, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) setLastError(EIO);
    return ok;
}

// Writes text to a temporary file beside path and renames it over path, so
// readers see either the old file or the new one, never a part.
bool replaceFile(const std::string &path, const std::string &text) {
    std::string temp = folderOfPath(path) + "/.settings.XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        setLastError(static_cast<unsigned>(errno));
        return false;
    }
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    if (ok && fsync(fd) != 0) ok = false;
    fchmod(fd, 0644);
    if (close(fd) != 0) ok = false;
    if (ok && rename(name.data(), path.c_str()) != 0) ok = false;
    if (!ok) {
        setLastError(static_cast<unsigned>(errno ? errno : EIO));
        unlink(name.data());
    }
    return ok;
}

// An exclusive lock over read-modify-write, held on a file of its own that is
// never replaced (a lock on the settings file would go with its old inode).
class FolderLock {
public:
    explicit FolderLock(const std::string &folder) {
        fd = ::open((folder + "/" + lockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) {
            while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~FolderLock() {
        if (fd >= 0) close(fd); // closing releases the lock
    }
    bool locked() const { return fd >= 0; }

private:
    int fd = -1;
};

} // namespace

std::string settingsFilePath() { return xdgBaseFolder("XDG_CONFIG_HOME", ".config") + "/Ravlo/settings"; }

std::string formatSettings(const std::vector<SettingsValue> &values) {
    std::string out = "# Ravlo settings: one value a line, type \"name\" value\n";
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

std::vector<SettingsValue> parseSettings(const std::string &text) {
    std::vector<SettingsValue> values;
    const char *p = text.data();
    const char *end = p + text.size();
    while (p < end) {
        const char *lineEnd =
            static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (!lineEnd) lineEnd = end;
        const char *q = p;
        skipSpaces(q, lineEnd);
        SettingsValue value;
        if (q < lineEnd && *q != '#' && parseLine(q, lineEnd, &value))
            putValue(values, std::move(value));
        p = lineEnd + (lineEnd < end ? 1 : 0);
    }
    return values;
}

SettingsKey::SettingsKey() : path(settingsFilePath()) {}

SettingsKey::SettingsKey(const std::string &filePath) : path(filePath) {}

bool SettingsKey::reload() {
    std::string text;
    if (!readFile(path, &text)) return false;
    values = parseSettings(text);
    return true;
}

bool SettingsKey::open() {
    opened = reload();
    return opened;
}

bool SettingsKey::create() {
    if (reload()) {
        opened = true;
        return true;
    }
    std::string folder = folderOfPath(path);
    if (!makeFolders(folder)) {
        setLastError(static_cast<unsigned>(errno ? errno : EACCES));
        opened = false;
        return false;
    }
    FolderLock lock(folder);
    if (access(path.c_str(), F_OK) != 0) {
        if (!lock.locked() || !replaceFile(path, formatSettings({}))) {
            opened = false;
            return false;
        }
    }
    opened = reload();
    return opened;
}

void SettingsKey::close() {
    opened = false;
    values.clear();
}

bool SettingsKey::queryValue(const char *name, unsigned *type, void *data, unsigned *size) {
    if (!opened || !name || !size) return false;
    const SettingsValue *v = findValue(values, name);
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
    if (!queryValue(name, nullptr, buffer, &size) || size != 4) return false;
    *value = dwordOf(buffer);
    return true;
}

bool SettingsKey::writeChange(const char *name, const SettingsValue *value) {
    if (!opened || !name || !name[0]) return false;
    std::string folder = folderOfPath(path);
    FolderLock lock(folder);
    if (!lock.locked()) {
        setLastError(static_cast<unsigned>(errno ? errno : EACCES));
        return false;
    }
    // Start from what is on disk now, so values others wrote meanwhile stay.
    std::string text;
    std::vector<SettingsValue> current;
    if (readFile(path, &text))
        current = parseSettings(text);
    else if (errno != ENOENT)
        return false;
    if (value) {
        putValue(current, *value);
    } else if (SettingsValue *gone = findValue(current, name)) {
        current.erase(current.begin() + (gone - current.data()));
    } else {
        values = current;
        setLastError(ENOENT);
        return false;
    }
    if (!replaceFile(path, formatSettings(current))) return false;
    values = current;
    return true;
}

bool SettingsKey::setDword(const char *name, std::uint32_t value) {
    SettingsValue v;
    v.name = name ? name : "";
    setDwordData(v, value);
    return writeChange(name, &v);
}

bool SettingsKey::setString(const char *name, const char *text) {
    SettingsValue v;
    v.name = name ? name : "";
    v.type = REG_SZ;
    const char *t = text ? text : "";
    v.data.assign(t, t + std::strlen(t) + 1);
    return writeChange(name, &v);
}

bool SettingsKey::deleteValue(const char *name) {
    return writeChange(name, nullptr);
}

bool SettingsKey::enumValue(int index, SettingsValue *out) {
    if (!opened || index < 0 || static_cast<std::size_t>(index) >= values.size()) return false;
    *out = values[static_cast<std::size_t>(index)];
    return true;
}

bool SettingsKey::queryInfo(unsigned *valueCount, unsigned *maxNameLength,
                            unsigned *maxDataLength) {
    if (!opened) return false;
    unsigned names = 0, data = 0;
    for (const SettingsValue &v : values) {
        if (v.name.size() > names) names = static_cast<unsigned>(v.name.size());
        if (v.data.size() > data) data = static_cast<unsigned>(v.data.size());
    }
    if (valueCount) *valueCount = static_cast<unsigned>(values.size());
    if (maxNameLength) *maxNameLength = names;
    if (maxDataLength) *maxDataLength = data;
    return true;
}

} // namespace platform

#include "foundation/file_replace.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/regular_file.h"

namespace {

const char NAME_LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
const int NAME_LETTER_COUNT = sizeof NAME_LETTERS - 1;
const int SUFFIX_LENGTH = 6;
// Between the target's name and the suffix: what tells the program's own
// temporaries from a user's ".notes.txt.backup", the only names ever swept.
const char MARKER[] = ".sf-tmp.";
const size_t MARKER_LENGTH = sizeof MARKER - 1;

std::string folderOf(const std::string &path) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string &path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links to the file they lead to, which need not exist.
bool resolveLinks(std::string &path, int *error) {
    for (int depth = 0; depth < 40; depth++) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::vector<char> link(size_t(info.st_size > 0 ? info.st_size : 255) + 2);
        ssize_t n = readlink(path.c_str(), link.data(), link.size() - 1);
        if (n < 0) {
            *error = errno;
            return false;
        }
        std::string to(link.data(), size_t(n));
        path = to[0] == '/' ? to : folderOf(path) + "/" + to;
    }
    *error = ELOOP;
    return false;
}

// Six characters that differ between processes, calls and tries.
std::string uniqueSuffix() {
    static std::atomic<unsigned long> counter{0};
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long v = (static_cast<unsigned long long>(getpid()) << 32) ^
                           static_cast<unsigned long long>(now.tv_nsec) ^
                           (counter++ * 0x9E3779B97F4A7C15ull);
    std::string s;
    for (int i = 0; i < SUFFIX_LENGTH; i++, v /= NAME_LETTER_COUNT)
        s += NAME_LETTERS[v % NAME_LETTER_COUNT];
    return s;
}

bool writeAll(int fd, const char *bytes, size_t count) {
    while (count > 0) {
        ssize_t n = write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        count -= size_t(n);
    }
    return true;
}

// A writer holds its temporary locked until it is renamed or removed; one
// that is not locked and no longer new was left by a writer that died. The
// age covers the moment between a writer's open and its lock; where the file
// system has no locks, only age tells, and then a long one.
const int UNLOCKED_STALE_SECONDS = 10;
const int UNLOCKABLE_STALE_SECONDS = 3600;

// The target's name as its temporaries carry it: cut, at a character
// boundary, so that "." + stem + MARKER + suffix fits the folder's name limit.
std::string stemOf(const std::string &folder, const std::string &name) {
    long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    if (limit <= 0) limit = 255;
    const size_t overhead = 1 + MARKER_LENGTH + SUFFIX_LENGTH;
    const size_t room = size_t(limit) > overhead + 1 ? size_t(limit) - overhead : 1;
    if (name.size() <= room) return name;
    size_t cut = room;
    while (cut > 1 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        cut--;
    return name.substr(0, cut);
}

std::string temporaryName(const std::string &folder, const std::string &stem) {
    return folder + "/." + stem + MARKER + uniqueSuffix();
}

} // namespace

bool stemOfTemporary(const char *entry, std::string *stem) {
    const size_t length = std::strlen(entry), tail = MARKER_LENGTH + SUFFIX_LENGTH;
    if (length < tail + 2 || entry[0] != '.' ||
        std::strncmp(entry + length - tail, MARKER, MARKER_LENGTH) != 0)
        return false;
    for (const char *c = entry + length - SUFFIX_LENGTH; *c; c++)
        if (!std::strchr(NAME_LETTERS, *c)) return false;
    stem->assign(entry + 1, length - tail - 1);
    return true;
}

namespace {

bool lastChangedAfter(const struct stat &info, const struct timespec &moment) {
    return info.st_mtim.tv_sec > moment.tv_sec ||
           (info.st_mtim.tv_sec == moment.tv_sec && info.st_mtim.tv_nsec > moment.tv_nsec);
}

// Removes the temporary `file` when no writer holds it and it is old enough.
bool removeIfAbandoned(const std::string &file, time_t now) {
    int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat held {}, named {};
    bool removed = false;
    const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    const bool unlockable = !free && errno != EWOULDBLOCK;
    const time_t age = free ? UNLOCKED_STALE_SECONDS : UNLOCKABLE_STALE_SECONDS;
    // Still the same file under that name, not one renamed into place.
    if ((free || unlockable) && fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        held.st_mtim.tv_sec + age <= now && lstat(file.c_str(), &named) == 0 &&
        named.st_ino == held.st_ino && named.st_dev == held.st_dev)
        removed = unlink(file.c_str()) == 0;
    close(fd);
    return removed;
}

} // namespace

FileReplacement::~FileReplacement() {
    abandon();
}

bool FileReplacement::fail(int error) {
    failure = error;
    return false;
}

bool FileReplacement::begin(const char *path) {
    abandon();
    failure = 0;
    resolved = path ? path : "";
    if (resolved.empty()) return fail(ENOENT);
    if (!resolveLinks(resolved, &failure)) return false;
    struct stat old {};
    existed = stat(resolved.c_str(), &old) == 0;
    if (!existed && errno != ENOENT) return fail(errno);
    if (existed && S_ISDIR(old.st_mode)) return fail(EISDIR);
    if (existed && !S_ISREG(old.st_mode)) return fail(FILE_NOT_REGULAR);
    if (existed && access(resolved.c_str(), W_OK) != 0) return fail(errno);

    const std::string folder = folderOf(resolved), stem = stemOf(folder, nameOf(resolved));
    removeStaleReplacementsIn(folder.c_str(), [&stem](const std::string &s) { return s == stem; });
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string name = temporaryName(folder, stem);
        // O_EXCL: never write through someone else's file. A new file gets
        // 0666 less the umask; a replacement starts private and takes the old
        // file's mode once written.
        fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existed ? 0600 : 0666);
        if (fd >= 0) {
            temporary = name;
            flock(fd, LOCK_EX | LOCK_NB); // ours while we write it
            if (!existed || takeOwnerOf(old)) return true;
            // A new file cannot have the old one's owner and group: the old
            // one is written where it is, and keeps them.
            abandon();
            return beginInPlace();
        }
        if (errno == EEXIST) continue;
        if ((errno == EACCES || errno == EPERM) && existed) return beginInPlace();
        return fail(errno);
    }
    return fail(EEXIST);
}

// Gives the new file the old one's owner and group; false when the user may
// not.
bool FileReplacement::takeOwnerOf(const struct stat &old) {
    struct stat now {};
    if (fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
    return fchown(fd, old.st_uid, old.st_gid) == 0;
}

// The folder refuses new files but the file itself is writable: write it
// where it is, keeping its old bytes to put back if the save fails.
bool FileReplacement::beginInPlace() {
    fd = open(resolved.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    oldBytesKnown = fd >= 0;
    if (fd < 0) fd = open(resolved.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        int error = fd < 0 ? errno : FILE_NOT_REGULAR;
        if (fd >= 0) close(fd);
        fd = -1;
        return fail(error);
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    modeInPlace = info.st_mode & 07777;
    if (oldBytesKnown) {
        oldBytes.resize(size_t(info.st_size));
        oldBytesKnown = pread(fd, oldBytes.data(), oldBytes.size(), 0) == info.st_size;
    }
    return true;
}

void FileReplacement::restoreInPlace() {
    if (!oldBytesKnown) return;
    if (lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, oldBytes.data(), oldBytes.size()))
        (void)!ftruncate(fd, off_t(oldBytes.size()));
    keepModeInPlace();
}

// Writing clears the set-id bits of a file; its owner may set them again
// (for anyone else the kernel's clearing stands).
void FileReplacement::keepModeInPlace() {
    if (modeInPlace & (S_ISUID | S_ISGID)) (void)fchmod(fd, modeInPlace);
}

bool FileReplacement::finish() {
    if (fd < 0) return fail(EBADF);
    bool ok = true;
    if (inPlace()) {
        off_t end = lseek(fd, 0, SEEK_CUR);
        ok = end >= 0 && ftruncate(fd, end) == 0;
        if (ok) keepModeInPlace();
        ok = ok && fsync(fd) == 0;
    } else {
        struct stat old {};
        // The owner was given at the start; the mode goes after it, as
        // changing the owner clears the set-id bits.
        if (existed && stat(resolved.c_str(), &old) == 0) fchmod(fd, old.st_mode & 07777);
        ok = fsync(fd) == 0;
    }
    int error = errno;
    if (!ok && inPlace()) restoreInPlace();
    // Renamed while still open, so the lock holds until the name is gone.
    if (ok && !temporary.empty()) {
        ok = rename(temporary.c_str(), resolved.c_str()) == 0;
        error = errno;
        if (ok) temporary.clear();
    }
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    fd = -1;
    if (!ok) {
        if (!temporary.empty()) unlink(temporary.c_str());
        failure = error ? error : EIO;
    }
    temporary.clear();
    oldBytes.clear();
    return ok;
}

void FileReplacement::abandon() {
    if (fd >= 0) {
        if (inPlace()) restoreInPlace();
        close(fd);
        fd = -1;
    }
    if (!temporary.empty()) unlink(temporary.c_str());
    temporary.clear();
    oldBytes.clear();
}

bool replaceFileWith(const char *path, const std::string &bytes, int *error) {
    FileReplacement replacement;
    if (!replacement.begin(path)) {
        *error = replacement.error();
        return false;
    }
    const char *p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = write(replacement.descriptor(), p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *error = n < 0 ? errno : EIO;
            replacement.abandon();
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    if (replacement.finish()) return true;
    *error = replacement.error();
    return false;
}

int removeStaleReplacements(const char *path, const struct timespec &before) {
    std::string target = path;
    int error = 0;
    if (!resolveLinks(target, &error)) return 0;
    const std::string folder = folderOf(target), stem = stemOf(folder, nameOf(target));
    DIR *dir = opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    std::string entryStem;
    while (const dirent *entry = readdir(dir)) {
        if (!stemOfTemporary(entry->d_name, &entryStem) || entryStem != stem) continue;
        std::string file = folder + "/" + entry->d_name;
        struct stat info {};
        if (lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // Not after: a clock tick may hold both the write and the moment.
        if (!lastChangedAfter(info, before) && unlink(file.c_str()) == 0) removed++;
    }
    closedir(dir);
    return removed;
}

int removeStaleReplacementsIn(const char *folder,
                              const std::function<bool(const std::string &stem)> &isOurs) {
    DIR *dir = opendir(folder);
    if (!dir) return 0;
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    int removed = 0;
    std::string stem;
    while (const dirent *entry = readdir(dir)) {
        if (stemOfTemporary(entry->d_name, &stem) && isOurs(stem) &&
            removeIfAbandoned(std::string(folder) + "/" + entry->d_name, now.tv_sec))
            removed++;
    }
    closedir(dir);
    return removed;
}

std::string unusedTemporaryPath(const char *path) {
    const std::string target = path;
    const std::string folder = folderOf(target), stem = stemOf(folder, nameOf(target));
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string name = temporaryName(folder, stem);
        struct stat info {};
        if (lstat(name.c_str(), &info) != 0 && errno == ENOENT) return name;
    }
    return std::string();
}

int createTemporaryFor(const char *path, mode_t mode, std::string *name) {
    const std::string target = path;
    const std::string folder = folderOf(target), stem = stemOf(folder, nameOf(target));
    removeStaleReplacementsIn(folder.c_str(), [&stem](const std::string &s) { return s == stem; });
    for (int attempt = 0; attempt < 100; attempt++) {
        *name = temporaryName(folder, stem);
        const int fd = open(name->c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST) break;
    }
    const int error = errno;
    name->clear();
    errno = error;
    return -1;
}

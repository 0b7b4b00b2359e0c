#pragma once

// Saving over a file the way a careful editor does. The new bytes go to a
// fresh file beside the target, which takes the target's place only once
// everything was written, so a failed save never destroys what was there.
// Beyond that:
// - a target that exists but is not writable by the user is refused, as
//   opening it for writing would be, and so is anything but a regular file;
// - the new file gets the old one's mode, owner and group; where the user may
//   not give it that owner and group, the old file is written in place and
//   keeps them;
// - a symbolic link stays a link: the file it leads to is replaced;
// - in a folder the user cannot write, a writable target is written in
//   place, and its old bytes are put back when the save fails.
// Errors are errno values or FILE_NOT_REGULAR (see regular_file.h).

#include <sys/stat.h>
#include <time.h>
#include <functional>
#include <string>
#include <vector>

class FileReplacement {
public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;
    ~FileReplacement(); // abandons an unfinished replacement

    // Starts replacing path; false (see error()) when it may not be replaced.
    bool begin(const char *path);
    // Where the new bytes go, from offset 0; -1 when not begun.
    int descriptor() const { return fd; }
    // Puts the written bytes in the target's place; false on any error,
    // which leaves the old file as it was.
    bool finish();
    // Drops what was written and leaves the old file as it was.
    void abandon();

    int error() const { return failure; }
    // The file replaced, symbolic links resolved.
    const std::string &target() const { return resolved; }
    bool inPlace() const { return temporary.empty() && fd >= 0; }

private:
    bool fail(int error);
    bool takeOwnerOf(const struct stat &old);
    bool beginInPlace();
    void keepModeInPlace();
    void restoreInPlace();

    int fd = -1;
    int failure = 0;
    std::string resolved;
    std::string temporary;
    bool existed = false;
    std::vector<char> oldBytes; // written in place: what to put back
    bool oldBytesKnown = false;
    mode_t modeInPlace = 0; // of the file written in place, as it was
};

// Replaces path with bytes through a FileReplacement; false with *error set.
bool replaceFileWith(const char *path, const std::string &bytes, int *error);

// The name of a replacement's temporary file is "." + the target's name +
// ".sf-tmp." + six letters or digits, in the target's folder; a target's name
// too long for that is cut so that the temporary's name fits the file
// system's limit. The marker is what no user picks: only names that carry
// it are ever swept, never a user's ".out.png.backup" (nor a temporary of
// an older version, named without it). The writer holds its temporary
// locked (flock) until it is in place.
//
// The target name (as cut) of a temporary's file name `entry` ("." + stem +
// ".sf-tmp." + suffix, without folders); false when it is not one.
bool stemOfTemporary(const char *entry, std::string *stem);

// Removes the temporaries of `path` last changed no later than `before`
// (left by a program killed while saving, for a caller that knows no writer
// is busy); returns how many went.
int removeStaleReplacements(const char *path, const struct timespec &before);
// Removes, in folder, the temporaries whose target name (as cut) isOurs
// accepts, that no writer holds and that are no longer new (ten seconds;
// an hour where the file system has no locks); returns how many went.
// Every begin() does this for its own target.
int removeStaleReplacementsIn(const char *folder,
                              const std::function<bool(const std::string &stem)> &isOurs);
// A name of path's temporaries that nothing has now, for a writer that puts
// its file in place itself; empty when none was found.
std::string unusedTemporaryPath(const char *path);
// Makes a new, empty temporary of path with `mode` (less the umask), locked
// as a writer's while the descriptor is open, after sweeping path's
// abandoned ones: for a writer whose bytes come from elsewhere (another
// process) and that puts the file in place itself. -1 with errno when it
// cannot; *name gets its path.
int createTemporaryFor(const char *path, mode_t mode, std::string *name);

// Regular files only, and saving over files as a careful editor does, tried
// with real pipes, devices, links and permissions as an ordinary user.

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/file_replace.h"
#include "foundation/regular_file.h"
#include "tests/foundation/as_nobody.h"
#include "tests/temp_folder.h"

namespace {

// Puts the failing stage before the reason, so a case can demand "begin: Permission denied" and
// not merely some failure.
std::string describe(const char *what, int error) {
    return std::string(what) + ": " + fileErrorText(error);
}

// Replaces path with text; "" or the reason it failed.
std::string replaceWith(const std::string &path, const std::string &text) {
    // The order is begin, write to the descriptor, finish. Returning early after a short write
    // destroys r unfinished, which counts as abandoning the save.
    FileReplacement r;
    if (!r.begin(path.c_str())) return describe("begin", r.error());
    if (write(r.descriptor(), text.data(), text.size()) != ssize_t(text.size()))
        return "write failed";
    if (!r.finish()) return describe("finish", r.error());
    return "";
}

// Uses lstat, so a link reports itself and not its target. The result includes the file type bits,
// which is why callers mask it before comparing permissions; 0 means the file could not be
// examined.
mode_t modeOf(const std::string &path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

// Two equal results around a save mean the same file was written to; a rename over it would bring
// in another inode.
ino_t inodeOf(const std::string &path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The cases run in a forked child, where a failed EXPECT would mark only the child's copy of the
// test state. Failures therefore travel as text, and joining several results with + stays empty
// only if all of them held.
std::string expect(bool condition, const std::string &what) {
    return condition ? "" : what;
}

std::string octal(unsigned mode) {
    char text[16];
    std::snprintf(text, sizeof text, "0%o", mode);
    return text;
}

TEST(RegularFile, AnythingElseIsRefusedAtOnce) {
    TempFolder dir;
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    // These devices never reach an end of file, so they have to be refused by type and not by
    // reading them to the end.
    ASSERT_EQ(symlink("/dev/zero", dir.file("zero").c_str()), 0);
    ASSERT_EQ(symlink("/dev/urandom", dir.file("random").c_str()), 0);
    ASSERT_TRUE(writeWholeFile(dir.file("plain"), "12345"));
    struct Case {
        const char *name;
        int error; // 0: read
    };
    const Case cases[] = {
        {"pipe", FILE_NOT_REGULAR}, {"zero", FILE_NOT_REGULAR}, {"random", FILE_NOT_REGULAR},
        {".", EISDIR},              {"missing", ENOENT},        {"plain", 0},
    };
    alarm(10); // a pipe that blocks fails the test instead of hanging it
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        int error = 0;
        EXPECT_EQ(readRegularFile(dir.file(c.name).c_str(), 100, &bytes, &error), c.error == 0);
        EXPECT_EQ(error, c.error);
        if (c.error == 0) {
            EXPECT_EQ(bytes, "12345");
        }
    }
    // A pipe given for writing: refused whether or not someone reads it.
    int error = 0;
    // With no reader, a non-blocking open for writing fails in the system itself with ENXIO.
    EXPECT_LT(openRegularFileForWriting(dir.file("pipe").c_str(), &error), 0);
    EXPECT_EQ(error, ENXIO);
    // Once a reader exists the system would allow the open, so the refusal below must come from
    // the check of the file type. O_NONBLOCK lets this open return although nobody writes.
    int reader = open(dir.file("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_LT(openRegularFileForWriting(dir.file("pipe").c_str(), &error), 0);
    EXPECT_EQ(error, FILE_NOT_REGULAR);
    close(reader);
    EXPECT_LT(openRegularFileForWriting(dir.file("zero").c_str(), &error), 0);
    // Cancels the timer, whose signal would otherwise end the whole test process during some later
    // test.
    alarm(0);
}

TEST(RegularFile, ReadsStopAtTheLimitAndWritesStartAfresh) {
    TempFolder dir;
    // One byte over the first limit and exactly at the second: 101 against 100 fails with EFBIG,
    // 101 against 101 is read, so the limit is inclusive.
    ASSERT_TRUE(writeWholeFile(dir.file("f"), std::string(101, 'x')));
    std::string bytes;
    int error = 0;
    EXPECT_FALSE(readRegularFile(dir.file("f").c_str(), 100, &bytes, &error));
    EXPECT_EQ(error, EFBIG);
    EXPECT_TRUE(readRegularFile(dir.file("f").c_str(), 101, &bytes, &error));
    // The file still holds 101 bytes, so reading back just "ab" proves that opening for writing
    // empties it.
    int fd = openRegularFileForWriting(dir.file("f").c_str(), &error);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(write(fd, "ab", 2), 2);
    close(fd);
    EXPECT_EQ(readWholeFile(dir.file("f")), "ab");
}

// Each case as nobody in a folder of nobody's.
TEST(FileReplacement, SavesOverFilesAsAnOrdinaryUser) {
    struct Case {
        const char *name;
        std::function<std::string(const NobodysFolder &)> run;
    };
    const Case cases[] = {
        {"write-protected file is refused and kept",
         [](const NobodysFolder &d) {
             std::string f = d.file("f");
             writeWholeFile(f, "old");
             chmod(f.c_str(), 0444);
             // The folder is writable, so a rename over the file would succeed whatever the file's
             // mode. The refusal has to come from looking at the file's own permission, and
             // already in begin.
             std::string r = replaceWith(f, "new");
             return r == "begin: Permission denied" ? expect(readWholeFile(f) == "old", "changed")
                                                    : "got '" + r + "'";
         }},
        {"private file stays private",
         [](const NobodysFolder &d) {
             std::string f = d.file("f");
             writeWholeFile(f, "old");
             chmod(f.c_str(), 0600);
             std::string r = replaceWith(f, "new");
             if (!r.empty()) return r;
             return expect((modeOf(f) & 07777) == 0600, "mode " + std::to_string(modeOf(f) & 0777)) +
                    expect(readWholeFile(f) == "new", "not replaced");
         }},
        {"a new file gets 0666 less the umask",
         [](const NobodysFolder &d) {
             // 0666 without the bits of 027 is 0640. The mask changes in the child process only,
             // so later cases keep the usual one.
             umask(027);
             std::string r = replaceWith(d.file("f"), "new");
             return r + expect((modeOf(d.file("f")) & 0777) == 0640, "mode");
         }},
        {"set-id and sticky bits stay, whether the file is renamed over or written in place",
         [](const NobodysFolder &d) {
             std::string f = d.file("f"), r;
             // Set-group, set-user, both together, and sticky. Linux clears set-id bits when an
             // ordinary user writes to a file, so a save in place must restore them after the
             // bytes are written.
             for (mode_t mode : {02755, 04755, 06750, 01644}) {
                 for (bool inPlace : {false, true}) {
                     writeWholeFile(f, "old");
                     chmod(f.c_str(), mode);
                     // Without write permission on the folder no temporary can be created beside
                     // the file, which leaves writing in place as the only way.
                     if (inPlace) chmod(d.path.c_str(), 0555);
                     const std::string saved = replaceWith(f, "new");
                     // Restored before the next round, which needs a writable folder to take the
                     // rename route.
                     chmod(d.path.c_str(), 0755);
                     const std::string at = octal(mode) + (inPlace ? " in place" : "");
                     r += saved +
                          expect((modeOf(f) & 07777) == mode,
                                 at + ": mode " + octal(modeOf(f) & 07777) + "; ") +
                          expect(readWholeFile(f) == "new", at + ": not replaced; ");
                 }
             }
             return r;
         }},
        {"a link stays a link to the new bytes",
         [](const NobodysFolder &d) {
             mkdir(d.file("real").c_str(), 0755);
             writeWholeFile(d.file("real/f"), "old");
             chmod(d.file("real/f").c_str(), 0640);
             // The target is relative to the link's folder. Resolving it against the current
             // folder would miss the file.
             symlink("real/f", d.file("link").c_str());
             std::string r = replaceWith(d.file("link"), "new");
             return r + expect(S_ISLNK(modeOf(d.file("link"))), "link replaced") +
                    expect(readWholeFile(d.file("real/f")) == "new", "target not replaced") +
                    expect((modeOf(d.file("real/f")) & 0777) == 0640, "target mode");
         }},
        {"an unwritable folder gets the file written in place",
         [](const NobodysFolder &d) {
             std::string f = d.file("f");
             // Longer than the new text on purpose: without truncation the file would read
             // "newonger old text".
             writeWholeFile(f, "a longer old text");
             ino_t before = inodeOf(f);
             chmod(d.path.c_str(), 0555);
             std::string r = replaceWith(f, "new");
             std::string kept = readWholeFile(f);
             // There is no existing file to write into and no permission to create one, so this
             // save must fail at begin.
             std::string made = replaceWith(d.file("g"), "new");
             chmod(d.path.c_str(), 0755);
             return r + expect(kept == "new", "'" + kept + "'") +
                    expect(inodeOf(f) == before, "inode changed") +
                    expect(made == "begin: Permission denied", "new file: " + made);
         }},
        {"a failed save in place puts the old bytes back",
         [](const NobodysFolder &d) {
             std::string f = d.file("f");
             writeWholeFile(f, "old bytes");
             chmod(d.path.c_str(), 0555);
             // The default action of this signal is to end the process. Ignored, it lets a write
             // beyond the limit come back as a short count or an error.
             signal(SIGXFSZ, SIG_IGN);
             struct rlimit limit = {4096, 4096};
             setrlimit(RLIMIT_FSIZE, &limit);
             FileReplacement r;
             if (!r.begin(f.c_str()) || !r.inPlace()) return std::string("not in place");
             // Twice the 4096-byte limit, so the write stops halfway, when the old bytes are
             // already overwritten. Putting back the 9 old bytes stays under the limit.
             std::string big(8192, 'x');
             bool wrote = write(r.descriptor(), big.data(), big.size()) == ssize_t(big.size());
             // Called explicitly because the file is read back below while r is still alive.
             r.abandon();
             chmod(d.path.c_str(), 0755);
             return expect(!wrote, "the limit did not apply") +
                    expect(readWholeFile(f) == "old bytes", "old bytes lost");
         }},
        {"abandoning leaves the old file and no temporary",
         [](const NobodysFolder &d) {
             std::string f = d.file("f");
             writeWholeFile(f, "old");
             {
                 // The inner scope ends without finish, so the destructor has cleaned up before
                 // the checks look at the folder.
                 FileReplacement r;
                 if (!r.begin(f.c_str())) return std::string("begin");
                 (void)!write(r.descriptor(), "new", 3);
             }
             return expect(readWholeFile(f) == "old", "changed") +
                    expect(std::system(("test $(ls -A '" + d.path + "' | wc -l) = 1").c_str()) == 0,
                           "a temporary was left");
         }},
        {"a pipe or a device is never replaced",
         [](const NobodysFolder &d) {
             mkfifo(d.file("pipe").c_str(), 0600);
             // Anyone may write to /dev/null, so permissions alone would not stop this save.
             symlink("/dev/null", d.file("null").c_str());
             return expect(replaceWith(d.file("pipe"), "x") == "begin: not a regular file", "pipe") +
                    expect(replaceWith(d.file("null"), "x") == "begin: not a regular file", "null") +
                    expect(S_ISFIFO(modeOf(d.file("pipe"))), "pipe gone");
         }},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh folder, made and removed by the parent. The child leaves through
        // _exit, which runs no destructors, and as nobody it could not give folders away.
        NobodysFolder folder;
        ASSERT_FALSE(folder.path.empty());
        EXPECT_EQ(runAsNobody([&] { return c.run(folder); }), "") << c.name;
    }
}

TEST(FileReplacement, KeepsTheOwnerWherePermitted) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    NobodysFolder folder;
    std::string f = folder.file("f");
    ASSERT_TRUE(writeWholeFile(f, "old"));
    ASSERT_EQ(chown(f.c_str(), NOBODY_UID, NOBODY_GID), 0);
    // Root is saving here, so a newly created file would belong to root unless the old owner were
    // put back.
    EXPECT_EQ(replaceWith(f, "new"), "");
    struct stat info {};
    ASSERT_EQ(stat(f.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, NOBODY_UID);
    EXPECT_EQ(info.st_gid, NOBODY_GID);
}

TEST(FileReplacement, StaleTemporariesGoAndFreshOnesStay) {
    TempFolder dir;
    const std::string stale = dir.file(".settings.sf-tmp.Ab3xYz"),
                      fresh = dir.file(".settings.sf-tmp.Qw9eRt"), other = dir.file(".settings.lock"),
                      file = dir.file("settings");
    // A user's look-alikes, and a leftover of the form without the marker
    // (which may be a user's too): old, yet kept.
    const std::string users[] = {dir.file(".settings.old123"), dir.file(".settings.Ab3xYz"),
                                 dir.file(".settings.backup")};
    struct timespec lock {};
    // This moment is the dividing line: files last changed before it may be swept, later ones may
    // not.
    clock_gettime(CLOCK_REALTIME, &lock);
    struct timespec times[2] = {{lock.tv_sec - 60, 0}, {lock.tv_sec - 60, 0}};
    // Everything is made a minute old first, and only the fresh temporary is then moved a minute
    // ahead. The remaining survivors must therefore be spared for their names, not their age.
    for (const std::string &f : {stale, fresh, other, file, users[0], users[1], users[2]}) {
        ASSERT_TRUE(writeWholeFile(f, "x"));
        ASSERT_EQ(utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
    }
    times[0].tv_sec = times[1].tv_sec = lock.tv_sec + 60;
    ASSERT_EQ(utimensat(AT_FDCWD, fresh.c_str(), times, 0), 0);
    EXPECT_EQ(removeStaleReplacements(file.c_str(), lock), 1);
    EXPECT_EQ(access(stale.c_str(), F_OK), -1);
    for (const std::string &f : {fresh, other, file, users[0], users[1], users[2]})
        EXPECT_EQ(access(f.c_str(), F_OK), 0) << f;
}

TEST(FileReplacement, KeepsAGroupTheUserMayNotGive) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    NobodysFolder folder;
    const std::string f = folder.file("f");
    ASSERT_TRUE(writeWholeFile(f, "old"));
    // Nobody owns the file but is not in group 0, and so could not give a newly made file to that
    // group. Keeping the group rules out a plain rename.
    ASSERT_EQ(chown(f.c_str(), NOBODY_UID, 0), 0);
    ASSERT_EQ(chmod(f.c_str(), 0640), 0);
    EXPECT_EQ(runAsNobody([&] { return replaceWith(f, "new"); }), "");
    struct stat info {};
    ASSERT_EQ(stat(f.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, NOBODY_UID);
    EXPECT_EQ(info.st_gid, 0u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(readWholeFile(f), "new");
}

TEST(FileReplacement, NamesAtTheFileSystemsLimitCanBeSaved) {
    TempFolder dir;
    // 255 bytes is ext4's and tmpfs's limit; "é" is two bytes, so the cut
    // of the last name falls inside a character.
    const std::string names[] = {std::string(254, 'a'), std::string(255, 'b'),
                                 std::string(1, 'c') + [] {
                                     std::string e;
                                     for (int i = 0; i < 127; i++) e += "\xc3\xa9";
                                     return e;
                                 }()};
    for (const std::string &name : names) {
        SCOPED_TRACE(name.size());
        const std::string f = dir.file(name);
        // The first save creates the file and the second replaces it, so both routes meet the long
        // name.
        EXPECT_EQ(replaceWith(f, "one"), "");
        EXPECT_EQ(replaceWith(f, "two"), "");
        EXPECT_EQ(readWholeFile(f), "two");
    }
    EXPECT_EQ(std::system(("test $(ls -A '" + dir.path + "' | wc -l) = 3").c_str()), 0)
        << "a temporary was left";
}

TEST(FileReplacement, EverySaveSweepsItsTargetsAbandonedTemporaries) {
    TempFolder dir;
    const std::string f = dir.file("out.png");
    // `held` means the test keeps an exclusive lock on the file during the save; `stays` is
    // whether the file should still exist afterwards.
    struct Entry {
        std::string name;
        int ageSeconds;
        bool held, stays;
    };
    const Entry entries[] = {
        {".out.png.sf-tmp.Ab3xYz", 60, false, false}, // a writer killed a minute ago
        {".out.png.sf-tmp.Fr35h0", 0, false, true},   // a writer that just opened it
        {".out.png.sf-tmp.Bu5yW0", 60, true, true},   // a slow writer, still at it
        {".other.png.sf-tmp.Ab3xYz", 60, false, true}, // another file's
        {".out.png.sf-tmp.toolong", 60, false, true},  // not one of ours
        // A user's look-alikes, and the form older versions left: not ours.
        {".out.png.Backup", 60, false, true},
        {".out.png.backup", 60, false, true},
        {".out.png.Ab3xYz", 60, false, true},
        {".out.png.sf-tmp", 60, false, true},
        {"out.png.sf-tmp.Ab3xYz", 60, false, true},
    };
    std::vector<int> holders;
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    for (const Entry &e : entries) {
        const std::string path = dir.file(e.name);
        ASSERT_TRUE(writeWholeFile(path, "partial"));
        struct timespec times[2] = {{now.tv_sec - e.ageSeconds, 0}, {now.tv_sec - e.ageSeconds, 0}};
        // Set after the writing, which would itself reset the modification time to now.
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        if (e.held) {
            // The descriptor stays open until the checks are done, because closing it drops the
            // lock. A flock belongs to the open file, so it also holds off another open of the
            // same file within this process.
            holders.push_back(open(path.c_str(), O_RDONLY));
            ASSERT_EQ(flock(holders.back(), LOCK_EX), 0);
        }
    }
    // The sweep is not called directly: an ordinary save has to do it.
    EXPECT_EQ(replaceWith(f, "picture"), "");
    for (const Entry &e : entries)
        EXPECT_EQ(access(dir.file(e.name).c_str(), F_OK) == 0, e.stays) << e.name;
    for (int fd : holders)
        close(fd);
    EXPECT_EQ(readWholeFile(f), "picture");
}

} // namespace

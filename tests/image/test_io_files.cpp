// What the readers and writers do with the files a real system gives them:
// pipes and devices where an image should be, and saving over protected,
// private, linked files and files in closed folders as an ordinary user.

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "image/image_io.h"
#include "tests/foundation/as_nobody.h"
#include "tests/image/test_io_util.h"

namespace {

const char *const EXTENSIONS[] = {".dds", ".tga", ".bmp", ".pcx", ".png", ".jpg"};

// A picture every writer takes (the DDS writer too).
void makePicture(Image &image, unsigned char seed) {
    setImage(image, 8, 8, FORMAT_RGB8, makePattern(8, 8, 3, seed));
}

TEST(ImageFiles, EveryReaderRefusesPipesDevicesAndFolders) {
    TempFolder dir;
    alarm(20); // a reader that blocks on a pipe fails instead of hanging
    for (const char *ext : EXTENSIONS) {
        const std::string pipe = dir.file(std::string("pipe") + ext);
        const std::string zero = dir.file(std::string("zero") + ext);
        const std::string folder = dir.file(std::string("folder") + ext);
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        for (const std::string &path : {pipe, zero, folder}) {
            Image image;
            clearImageFileError();
            EXPECT_FALSE(image.loadImage(path.c_str(), true, MIPMAPS_NONE)) << path;
            EXPECT_NE(imageFileError(), 0) << path;
        }
    }
    alarm(0);
}

TEST(ImageFiles, PcxPaletteMarkerIsNotChecked) {
    TempFolder dir;
    Image grey;
    setImage(grey, 5, 3, FORMAT_I8, makePattern(5, 3, 1));
    const std::string path = dir.file("grey.pcx");
    ASSERT_TRUE(grey.saveImage(path.c_str(), true, 0));
    Image expected;
    ASSERT_TRUE(expected.loadImage(path.c_str(), true, MIPMAPS_NONE));
    Bytes file = readBytes(path);
    for (unsigned char marker : {0, 11, 255}) {
        file[file.size() - 769] = marker;
        ASSERT_TRUE(writeBytes(path, file));
        Image image;
        ASSERT_TRUE(image.loadImage(path.c_str(), true, MIPMAPS_NONE)) << int(marker);
        EXPECT_EQ(baseLevel(image), baseLevel(expected));
    }
    // Too short to hold a palette after the header: still refused.
    file.resize(128 + 700);
    ASSERT_TRUE(writeBytes(path, file));
    Image image;
    EXPECT_FALSE(image.loadImage(path.c_str(), true, MIPMAPS_NONE));
    // The stored file from another tool, marker 0.
    const std::string stored =
        std::string(SHADOWFOG_IMAGE_TEST_DATA) + "/hostile/pcx-8bit-no-palette-marker.pcx";
    EXPECT_TRUE(image.loadImage(stored.c_str(), true, MIPMAPS_NONE));
}

std::string saved(const std::string &path, unsigned char seed) {
    Image image;
    makePicture(image, seed);
    return image.saveImage(path.c_str(), true, 90) ? "" : "save of " + path + " failed; ";
}

std::string check(bool condition, const std::string &what) {
    return condition ? "" : what + "; ";
}

mode_t modeOf(const std::string &path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

// Every writer, as nobody: the cases of saving over a file that the old
// writers got wrong.
TEST(ImageFiles, SavingOverFilesAsAnOrdinaryUser) {
    for (const char *ext : EXTENSIONS) {
        NobodysFolder folder;
        ASSERT_FALSE(folder.path.empty());
        const std::string result = runAsNobody([&] {
            const auto file = [&](const char *name) { return folder.file(name + std::string(ext)); };
            std::string r = saved(file("protected"), 1) + saved(file("private"), 1) +
                            saved(file("target"), 1) + saved(file("closed"), 1);
            const Bytes protectedBefore = readBytes(file("protected"));
            chmod(file("protected").c_str(), 0444);
            r += check(!saved(file("protected"), 2).empty(), "a protected file was saved over");
            r += check(readBytes(file("protected")) == protectedBefore, "protected file changed");

            chmod(file("private").c_str(), 0600);
            r += saved(file("private"), 2);
            r += check((modeOf(file("private")) & 0777) == 0600, "private file lost its mode");

            symlink(file("target").c_str(), file("link").c_str());
            const Bytes targetBefore = readBytes(file("target"));
            r += saved(file("link"), 2);
            r += check(S_ISLNK(modeOf(file("link"))), "the link became a file");
            r += check(readBytes(file("target")) != targetBefore, "the link's file is unchanged");

            const Bytes closedBefore = readBytes(file("closed"));
            chmod(folder.path.c_str(), 0555);
            r += saved(file("closed"), 2);
            chmod(folder.path.c_str(), 0755);
            r += check(readBytes(file("closed")) != closedBefore, "file in a closed folder unchanged");
            Image back;
            r += check(back.loadImage(file("closed").c_str(), true, MIPMAPS_NONE),
                       "file written in place does not load");
            return r;
        });
        EXPECT_EQ(result, "") << ext;
    }
}

// A file-size limit (ulimit -f) makes the write fail with its reason; the
// old file stays and no temporary file is left.
TEST(ImageFiles, FileSizeLimitFailsTheSaveAndKeepsTheOldFile) {
    for (const char *ext : EXTENSIONS) {
        TempFolder dir;
        const std::string path = dir.file(std::string("big") + ext);
        ASSERT_TRUE(writeBytes(path, Bytes{'o', 'l', 'd'}));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit = {1024, 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            Image image;
            setImage(image, 128, 128, FORMAT_RGB8, makePattern(128, 128, 3));
            clearImageFileError();
            bool failedAsFile = !image.saveImage(path.c_str(), true, 90) && imageFileError() == EFBIG;
            _exit(failedAsFile ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ext;
        EXPECT_EQ(readBytes(path), (Bytes{'o', 'l', 'd'})) << ext;
        size_t entries = 0; // hidden ones too
        if (DIR *folder = opendir(dir.path.c_str())) {
            while (dirent *entry = readdir(folder))
                entries += std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0;
            closedir(folder);
        }
        EXPECT_EQ(entries, 1u) << ext << ": a temporary file was left behind";
    }
}

// A good file whose pixels do not fit in the memory left: every reader says
// ENOMEM, not that the file is bad (which is what 0 would mean).
TEST(ImageFiles, EveryReaderTellsMemoryThatRanOutFromABadFile) {
    TempFolder dir;
    // 8192 x 8192 of one grey: 64 MB of pixels (192 as colour), small files.
    const int side = 8192;
    for (const char *ext : EXTENSIONS) {
        Image picture; // the DDS writer takes no grey
        const bool dds = std::string(ext) == ".dds";
        setImage(picture, side, side, dds ? FORMAT_RGB8 : FORMAT_I8,
                 Bytes(size_t(side) * side * (dds ? 3 : 1), 7));
        ASSERT_TRUE(picture.saveImage(dir.file(std::string("big") + ext).c_str(), true, 90)) << ext;
    }
    for (const char *ext : EXTENSIONS) {
        SCOPED_TRACE(ext);
        const std::string path = dir.file(std::string("big") + ext);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // What the process has now and a little more: not the pixels.
            long pages = 0;
            if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
                std::fclose(statm);
            }
            const rlim_t room = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (16u << 20);
            struct rlimit limit = {room, room};
            if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
            Image image;
            clearImageFileError();
            const bool loaded = image.loadImage(path.c_str(), true, MIPMAPS_NONE);
            _exit(loaded ? 2 : imageFileError() == ENOMEM ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "the reader crashed: " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not told as memory, 2: loaded after all, 3: no limit";
    }
}

} // namespace

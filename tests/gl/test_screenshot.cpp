// Screenshots: free-name search on a real folder, and the saved PNG against
// the pixels drawn into a real context.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "image/image.h"
#include "image/pixel_format.h"
#include "render/gl_types.h"
#include "render/screenshot.h"
#include "tests/gl/gl_test_context.h"
#include "tests/temp_folder.h"

namespace {

// Width 641: its rows are 1923 bytes, not a multiple of 4.
constexpr int W = 641, H = 37;

// The context is made on the first call and never deleted, so no destructor tears it down while
// the process exits. The ScreenshotName tests do not call this; the tests that draw check ok() and
// make the context current first.
GLTestContext &context() {
    static GLTestContext *made = new GLTestContext(W, H); // kept for the process
    return *made;
}

// A temporary folder that screenshots are saved into.
class ScreenshotFolder : public TempFolder {
public:
    // Builds the name the search is expected to give: two digits with a leading zero, so 3 gives
    // /ScreenShot03.png. The slash is part of the name, which makes it 17 characters long.
    std::string file(int n) const {
        char name[32];
        std::snprintf(name, sizeof name, "/ScreenShot%02d.png", n);
        return path + name;
    }
    // Leaves an empty file, enough to take a number. A failed open is not reported here; it shows
    // up later as a number that is still free.
    void touch(int n) const {
        if (std::FILE *f = std::fopen(file(n).c_str(), "wb"))
            std::fclose(f);
    }
};

// access follows links, so a link that leads nowhere counts as absent here, although the name
// search must treat it as taken.
bool exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

// A pattern that tells every row and column apart: red from x, green from
// the row counted from the bottom, blue from the high bits of x.
unsigned char patternAt(int x, int glRow, int channel) {
    // Red repeats every 256 columns, so blue carries x >> 8: columns 0, 256 and 512 all have red 0
    // but blue 7, 107 and 207. Green reaches 36 * 6 = 216 in the top row and never wraps within a
    // byte.
    switch (channel) {
    case 0:
        return static_cast<unsigned char>(x & 255);
    case 1:
        return static_cast<unsigned char>(glRow * 6);
    default:
        return static_cast<unsigned char>((x >> 8) * 100 + 7);
    }
}

void drawPattern() {
    // Row 0 of this array is the bottom row of the window, the order glDrawPixels takes.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(W) * H * 3);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            for (int c = 0; c < 3; c++)
                pixels[(static_cast<std::size_t>(y) * W + x) * 3 + c] = patternAt(x, y, c);
    // One unit becomes one pixel with the origin at the lower left, so the image covers the window
    // exactly.
    glViewport(0, 0, W, H);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, W, 0, H, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The rows are packed without gaps. With the initial alignment of 4, GL would step 1924 bytes
    // for each row of 1923, skewing the picture and reading past the end of the array.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The raster position goes through the current matrices, so it has to be set after them.
    glRasterPos2i(0, 0);
    glDrawPixels(W, H, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glFinish();
}

} // namespace

TEST(ScreenshotName, TakesTheFirstFreeNumber) {
    ScreenshotFolder folder;
    ASSERT_FALSE(folder.path.empty());
    folder.touch(0);
    folder.touch(2);
    char path[4096];
    ASSERT_TRUE(findFreeScreenshotPath(folder.path.c_str(), path, sizeof path));
    EXPECT_EQ(std::string(path), folder.file(1));
    // With 1 filled in and 2 already taken, the search has to step over both and reach 3.
    folder.touch(1);
    ASSERT_TRUE(findFreeScreenshotPath(folder.path.c_str(), path, sizeof path));
    EXPECT_EQ(std::string(path), folder.file(3));
}

// A named pipe or a link that leads nowhere takes its number too; looking
// at a pipe never waits on it.
TEST(ScreenshotName, PipesAndDanglingLinksAreTaken) {
    ScreenshotFolder folder;
    ASSERT_FALSE(folder.path.empty());
    ASSERT_EQ(mkfifo(folder.file(0).c_str(), 0600), 0);
    ASSERT_EQ(symlink("/nonexistent", folder.file(1).c_str()), 0);
    char path[4096];
    // Opening a pipe that has no writer would block for good. The alarm then ends the process
    // after ten seconds instead of letting the run hang.
    alarm(10);
    ASSERT_TRUE(findFreeScreenshotPath(folder.path.c_str(), path, sizeof path));
    alarm(0);
    EXPECT_EQ(std::string(path), folder.file(2));
}

TEST(ScreenshotName, NothingWhenAllHundredExistOrThePathDoesNotFit) {
    ScreenshotFolder folder;
    for (int n = 0; n < 100; n++)
        folder.touch(n);
    char path[4096];
    EXPECT_FALSE(findFreeScreenshotPath(folder.path.c_str(), path, sizeof path));
    // With no free name there is nothing to save, so the call fails; this test sets up no context
    // for it.
    EXPECT_FALSE(takeScreenshot(folder.path.c_str(), W, H));

    // The 17 characters of the name and the terminator need 18 bytes. A folder of 4079 characters
    // would need 4097 bytes and is refused; one of 4078 fills the 4096 exactly, leaving a path of
    // 4095 characters.
    const std::string longFolder(4096 - 17, 'd');
    EXPECT_FALSE(findFreeScreenshotPath(longFolder.c_str(), path, sizeof path));
    const std::string fits(4096 - 18, 'd');
    EXPECT_TRUE(findFreeScreenshotPath(fits.c_str(), path, sizeof path));
    EXPECT_EQ(std::string(path).size(), 4095u);
}

TEST(Screenshot, SavesTheReadBufferTopRowFirstWithoutGapsOrSkew) {
    ASSERT_TRUE(context().ok());
    ASSERT_TRUE(context().makeCurrent());
    drawPattern();
    ScreenshotFolder folder;
    ASSERT_TRUE(takeScreenshot(folder.path.c_str(), W, H));
    ASSERT_TRUE(exists(folder.file(0)));

    Image saved;
    ASSERT_TRUE(saved.loadPNG(folder.file(0).c_str(), true, false));
    ASSERT_EQ(saved.width, W);
    ASSERT_EQ(saved.height, H);
    ASSERT_EQ(saved.format, FORMAT_RGB8);
    int wrong = 0;
    // The file starts with the top row and GL counts from the bottom, so file row 0 is compared
    // with pattern row 36. The counter goes up on every mismatch, but only the first five are
    // printed.
    for (int row = 0; row < H; row++)
        for (int x = 0; x < W; x++)
            for (int c = 0; c < 3; c++) {
                const unsigned char got = saved.pixels[(static_cast<std::size_t>(row) * W + x) * 3 + c];
                if (got != patternAt(x, H - 1 - row, c) && wrong++ < 5)
                    ADD_FAILURE() << "row " << row << " x " << x << " channel " << c << ": "
                                  << int(got);
            }
    EXPECT_EQ(wrong, 0);
    // 4 is GL's initial pack alignment. Nothing in these tests changes it on the shared context,
    // so another value here comes from the screenshot code.
    GLint alignment = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4); // left as it was
}

TEST(Screenshot, PendingRequestsAreTakenTogetherAtTheFrameEnd) {
    ASSERT_TRUE(context().ok());
    ASSERT_TRUE(context().makeCurrent());
    drawPattern();
    ScreenshotFolder folder;
    requestScreenshot();
    requestScreenshot();
    EXPECT_EQ(pendingScreenshots(), 2);
    // A request only raises the count; the file appears when the pending ones are taken.
    EXPECT_FALSE(exists(folder.file(0)));
    EXPECT_EQ(takePendingScreenshots(folder.path.c_str(), W, H), 2);
    EXPECT_EQ(pendingScreenshots(), 0);
    EXPECT_TRUE(exists(folder.file(0)));
    EXPECT_TRUE(exists(folder.file(1)));
    EXPECT_FALSE(exists(folder.file(2)));
}

TEST(Screenshot, AFolderThatCannotBeWrittenLeavesNothing) {
    ASSERT_TRUE(context().ok());
    ASSERT_TRUE(context().makeCurrent());
    ScreenshotFolder folder;
    // Only the last folder of this path is absent, so the check below also shows that saving does
    // not create it.
    const std::string missing = folder.path + "/not-there";
    EXPECT_FALSE(takeScreenshot(missing.c_str(), W, H));
    EXPECT_FALSE(exists(missing));
    EXPECT_FALSE(saveScreenshot(folder.file(0).c_str(), 0, H));
    EXPECT_FALSE(exists(folder.file(0)));
}

// The note F9 shows: the file saved, or why none was, for each way it goes.
TEST(Screenshot, TheNoteNamesTheFileOrWhyThereIsNone) {
    ASSERT_TRUE(context().ok());
    ASSERT_TRUE(context().makeCurrent());
    drawPattern();
    // One folder with room and one with all hundred names used up; the third case is a path inside
    // the first that does not exist.
    ScreenshotFolder free, full;
    for (int n = 0; n < 100; n++)
        full.touch(n);
    const std::string missing = free.path + "/not-there";
    const struct {
        std::string folder;
        ScreenshotOutcome outcome;
        std::string note;
    } cases[] = {
        {free.path, ScreenshotOutcome::SAVED, "Screenshot saved: " + free.file(0)},
        {full.path, ScreenshotOutcome::ALL_NAMES_TAKEN,
         "No screenshot: ScreenShot00 to 99.png all exist in " + full.path},
        {missing, ScreenshotOutcome::FOLDER_NOT_WRITABLE, "No screenshot: cannot write into " + missing},
    };
    for (const auto &c : cases) {
        requestScreenshot();
        // Larger than the 4096 byte path buffers, to leave room for the words around the path.
        char note[4200] = "";
        EXPECT_EQ(takePendingScreenshots(c.folder.c_str(), W, H, note, sizeof note),
                  c.outcome == ScreenshotOutcome::SAVED ? 1 : 0);
        EXPECT_EQ(std::string(note), c.note);
        char path[4096];
        // This call needs no request and returns the outcome itself, so both ways of taking a
        // screenshot are held to the same case.
        EXPECT_TRUE(takeScreenshotTo(c.folder.c_str(), W, H, path, sizeof path) == c.outcome)
            << c.note; // a second one: ScreenShot01 where there is room
    }
    EXPECT_TRUE(exists(free.file(1)));
    EXPECT_FALSE(exists(missing));
}

// What screenshots killed half way left behind goes with the next one; a
// hidden file of the user's that only looks alike stays.
TEST(Screenshot, AbandonedTemporariesGoWithTheNextScreenshot) {
    ASSERT_TRUE(context().ok());
    ASSERT_TRUE(context().makeCurrent());
    drawPattern();
    ScreenshotFolder folder;
    // The second name is a temporary made from a temporary: the leading dot and the .sf-tmp suffix
    // are each there twice.
    const std::string left[] = {".ScreenShot03.png.sf-tmp.Ab3xYz",
                                "..ScreenShot00.png.sf-tmp.Ab3xYz.sf-tmp.Qw9eRt"};
    // A user's look-alikes and the names older versions left, as old.
    const std::string kept[] = {".ScreenShot03.png.notes",  ".Holiday.png.sf-tmp.Ab3xYz",
                                ".ScreenShot00.png.backup", ".ScreenShot00.png.Ab3xYz",
                                "..ScreenShot00.png.Ab3xYz.Qw9eRt"};
    // Access and modification times far in the past. The kept files get them too, so they must
    // survive because of their names and not because they are recent.
    struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    for (const std::string &name : left) {
        ASSERT_TRUE(writeWholeFile(folder.path + "/" + name, "partial"));
        ASSERT_EQ(utimensat(AT_FDCWD, (folder.path + "/" + name).c_str(), old, 0), 0);
    }
    for (const std::string &name : kept) {
        ASSERT_TRUE(writeWholeFile(folder.path + "/" + name, "mine"));
        ASSERT_EQ(utimensat(AT_FDCWD, (folder.path + "/" + name).c_str(), old, 0), 0);
    }
    ASSERT_TRUE(takeScreenshot(folder.path.c_str(), W, H));
    for (const std::string &name : left)
        EXPECT_FALSE(exists(folder.path + "/" + name)) << name;
    for (const std::string &name : kept)
        EXPECT_TRUE(exists(folder.path + "/" + name)) << name;
    // Hidden names that contain ScreenShot00.png do not take the number: the new file still gets
    // 00.
    EXPECT_TRUE(exists(folder.file(0)));
}

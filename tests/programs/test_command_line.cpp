// The command line read into RunOptions: what a repeated option, "--" and
// an unattended run make of it, and faults said in words.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/demo_app.h"
#include "programs/shadowfog/command_line.h"

namespace {

// What one parse left behind. The status is -1 when the line was accepted and EXIT_STATUS_USAGE
// when it was faulty; err holds what was written to stderr meanwhile.
struct Parsed {
    int status;
    RunOptions options;
    std::string err;
};

// Parses the words as main() does, with stderr caught.
Parsed parse(std::vector<std::string> words) {
    // The program name goes in before pointers are taken, because inserting can move the strings
    // and leave earlier pointers dangling.
    words.insert(words.begin(), "shadowfog");
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(w.data());
    // As in main(), a null follows the last argument and is not part of the count passed on.
    argv.push_back(nullptr);
    DemoApp app;
    Parsed p{0, RunOptions(), ""};
    // Text already buffered must reach the real stderr first, or it would land in the temporary
    // file and count as the parser's.
    std::fflush(stderr);
    std::FILE *caught = std::tmpfile();
    // The redirect works on the descriptor, so the original is duplicated here to be put back
    // afterwards.
    const int saved = dup(fileno(stderr));
    dup2(fileno(caught), fileno(stderr));
    p.status = parseCommandLine(static_cast<int>(words.size()), argv.data(), app, p.options);
    // Flushed while stderr still points at the file; after the switch back, buffered messages
    // would escape the capture.
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    close(saved);
    // The duplicated descriptor shares its file position with this stream, so after the writes it
    // stands at the end.
    std::rewind(caught);
    for (int c; (c = std::fgetc(caught)) != EOF;)
        p.err += static_cast<char>(c);
    std::fclose(caught);
    return p;
}

TEST(CommandLine, ARepeatedOptionTakesItsLastValue) {
    Parsed p = parse({"--size", "640x480", "--size", "800x600", "--fixed-fps", "30", "--fixed-fps",
                      "60", "--fsaa", "4", "--fsaa", "0", "--exec", "fog 0 0 1", "--exec", "panel on"});
    ASSERT_EQ(p.status, -1) << p.err;
    EXPECT_EQ(p.options.width, 800);
    EXPECT_EQ(p.options.height, 600);
    EXPECT_EQ(p.options.fixedFps, 60);
    EXPECT_EQ(p.options.fsaaLevel, 0);
    // Unlike the other options, a repeated --exec adds a line and keeps the order given.
    EXPECT_EQ(p.options.execLines, (std::vector<std::string>{"fog 0 0 1", "panel on"})); // all kept
    EXPECT_EQ(parse({"--fullscreen", "--fullscreen"}).status, -1);
    EXPECT_EQ(parse({"--size=640x480", "--"}).options.width, 640); // -- ends the options
}

TEST(CommandLine, UnattendedRunsStartFromTheBuiltInWindow) {
    // A width and height of 0 mean that the command line fixed no size. Unattended runs get
    // 800x600 instead, unless --size or --fullscreen was given: "--frames 5" gives 800x600, and
    // with --fullscreen added it stays 0x0.
    struct Case {
        std::vector<std::string> words;
        bool unattended, inMemory;
        int width, height;
    } cases[] = {
        {{}, false, false, 0, 0},
        {{"--exec", "renderer"}, false, false, 0, 0}, // interactive: the saved window
        {{"--size", "320x240"}, false, false, 320, 240},
        {{"--settings", "mine"}, false, true, 0, 0},
        {{"--frames", "5"}, true, true, 800, 600},
        {{"--frames", "5", "--size", "320x240"}, true, true, 320, 240},
        {{"--frames", "5", "--fullscreen"}, true, true, 0, 0},
        {{"--benchmark"}, true, true, 800, 600},
        {{"--fixed-fps", "30", "--capture", "/tmp/frames"}, true, true, 800, 600},
    };
    for (const Case &c : cases) {
        const Parsed p = parse(c.words);
        ASSERT_EQ(p.status, -1) << p.err;
        EXPECT_EQ(p.options.unattended(), c.unattended) << c.words.size();
        EXPECT_EQ(p.options.settingsInMemory(), c.inMemory) << c.words.size();
        EXPECT_EQ(p.options.width, c.width) << c.words.size();
        EXPECT_EQ(p.options.height, c.height) << c.words.size();
    }
    const Parsed relative = parse({"--settings", "mine"});
    EXPECT_EQ(relative.options.settingsPath.front(), '/'); // from the start folder
}

TEST(CommandLine, APathRateNeedsAFixedStep) {
    // The rate defaults to 100 without a fixed step; only setting it explicitly requires
    // --fixed-fps.
    EXPECT_EQ(parse({}).options.pathRate, 100);
    EXPECT_EQ(parse({"--fixed-fps", "30", "--path-rate", "217"}).options.pathRate, 217);
}

TEST(CommandLine, FaultsAreSaidInWords) {
    struct Case {
        std::vector<std::string> words;
        const char *said;
    } cases[] = {
        {{"--benchmark", "--baseline", "b.json", "--tolerance", "abc"},
         "--tolerance: 'abc' is not a number"},
        {{"--fixed-fps", "0"}, "--fixed-fps: '0' is out of range: 1 to 1000"},
        {{"--fixed-fps", "99999999999999999999"}, "--fixed-fps: '99999999999999999999' is out of range"},
        {{"--frames", "1.5"}, "--frames: '1.5' is not a whole number"},
        {{"--frames", " 5"}, "--frames: ' 5' is not a whole number"},
        {{"--start-time", "nan"}, "--start-time: 'nan' is not a number"},
        {{"--start-time", "1e999"}, "--start-time: '1e999' is out of range: 0 to 1000000"},
        {{"--fsaa", "3"}, "--fsaa: '3' is not one of 0, 2, 4, 6"},
        {{"--completion", "ksh"}, "--completion: 'ksh' is not one of bash, zsh, fish"},
        {{"--help=foo"}, "--help takes no value, not --help=foo"},
        {{"--version=1"}, "--version takes no value, not --version=1"},
        {{"--fullscreen=1"}, "--fullscreen takes no value, not --fullscreen=1"},
        {{"--", "x"}, "'x' after --: shadowfog takes options only"},
        {{"--size"}, "--size needs a value"},
        {{"--path-rate", "50"}, "--path-rate requires --fixed-fps"},
        {{"--fixed-fps", "30", "--path-rate", "0"}, "--path-rate: '0' is out of range: 1 to 100000"},
    };
    for (const Case &c : cases) {
        const Parsed p = parse(c.words);
        EXPECT_EQ(p.status, EXIT_STATUS_USAGE) << c.said;
        // The expected text may be just the start of the message: the row with twenty nines leaves
        // out the range that follows.
        EXPECT_NE(p.err.find(std::string("shadowfog: ") + c.said), std::string::npos)
            << "said: " << p.err;
        // The first newline must also be the last character. For an empty err both sides equal
        // npos, so it is the check above that catches silence.
        EXPECT_EQ(p.err.find('\n'), p.err.size() - 1) << "not one line: " << p.err;
    }
}

} // namespace

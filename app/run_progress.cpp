/*
 * Shows how far a run has come, on a terminal's stderr line and in the window title.
 * startRunProgress decides which of the two are used and starts the clock, showRunProgress redraws
 * at limited intervals, and endRunProgress draws the last count and switches both off. The state
 * between calls is in the caller's RunProgress, so start has to come first: until then the other
 * two return at once.
 */
#include "app/run_progress.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/frame_window.h"
#include "platform/messages.h"

namespace {

constexpr std::uint64_t SHOW_EVERY_NS = 250000000; // a quarter of a second

void show(RunProgress &p, std::int64_t done, std::uint64_t now) {
    const std::string text =
        progressText(done, p.total, static_cast<double>(now - p.startNs) / 1e9);
    p.shownNs = now;
    if (p.toTerminal) {
        // Over the line before, cleared to its end: by the terminal's own
        // sequence where it takes one, else by spaces over what was longer.
        if (p.escapes) {
            std::fprintf(stderr, "\r%s\033[K", text.c_str());
        } else {
            // The line before stays visible where the new one is shorter: after 40 characters, a
            // text of 37 needs 3 spaces.
            const std::size_t over = p.shownLength > text.size() ? p.shownLength - text.size() : 0;
            std::fprintf(stderr, "\r%s%s", text.c_str(), std::string(over, ' ').c_str());
        }
        p.shownLength = text.size();
        std::fflush(stderr);
        p.shownLine = true;
    }
    if (p.toTitle && platform::mainWindow())
        platform::mainWindow()->setTitle(("Render - " + text).c_str());
}

} // namespace

bool terminalTakesEscapes(const char *term, const char *noColor) {
    return term && *term && std::strcmp(term, "dumb") != 0 && !noColor;
}

std::string progressText(std::int64_t done, std::int64_t total, double seconds) {
    // Before any time has passed the rate is 0, which also makes the time left 0 instead of
    // dividing by zero.
    const double fps = seconds > 0.0 ? static_cast<double>(done) / seconds : 0.0;
    char text[128];
    if (total <= 0) {
        std::snprintf(text, sizeof text, "frame %lld, %.1f fps", static_cast<long long>(done), fps);
        return text;
    }
    const std::int64_t left = total > done ? total - done : 0;
    // Rounded to the nearest second: 300 of 1500 frames in 10 s is 30 fps, so the 1200 left take
    // 40 s, shown as "0:40 left".
    const long long secondsLeft = fps > 0.0 ? static_cast<long long>(left / fps + 0.5) : 0;
    std::snprintf(text, sizeof text, "frame %lld of %lld (%d %%), %.1f fps, %lld:%02lld left",
                  static_cast<long long>(done), static_cast<long long>(total),
                  static_cast<int>(100 * done / total), fps, secondsLeft / 60, secondsLeft % 60);
    return text;
}

void startRunProgress(RunProgress &p, std::int64_t total, bool toTitle) {
    p.total = total;
    p.toTerminal = isatty(STDERR_FILENO) == 1;
    p.escapes = p.toTerminal && terminalTakesEscapes(std::getenv("TERM"), std::getenv("NO_COLOR"));
    p.toTitle = toTitle;
    // shownNs starts at the present too, so the first line waits a full interval and has some
    // frames to judge the rate by.
    p.startNs = p.shownNs = platform::performanceCounter();
}

void showRunProgress(RunProgress &p, std::int64_t done) {
    if (!p.toTerminal && !p.toTitle) return;
    const std::uint64_t now = platform::performanceCounter();
    if (now - p.shownNs >= SHOW_EVERY_NS) show(p, done, now);
}

void endRunProgress(RunProgress &p, std::int64_t done) {
    if (!p.toTerminal && !p.toTitle) return;
    show(p, done, platform::performanceCounter());
    // The progress line has no newline of its own; without this one, the next message would start
    // on the same line.
    if (p.shownLine) std::fputs("\n", stderr);
    p.toTerminal = p.toTitle = p.shownLine = false;
}

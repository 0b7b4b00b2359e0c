#include "app/console_exec.h"

#include <cstdio>

#include "app/console.h"
#include "app/cpu_clock.h"
#include "app/demo_app.h"
#include "app/program_identity.h"
#include "foundation/string.h"
#include "platform/frame_window.h"
#include "platform/messages.h"
#include "platform/settings_file.h"

namespace {

// The console's interpreter with a log of its own instead of the window's
// controls.
class ExecConsole : public ConsoleHost {
public:
    ExecConsole(DemoApp &app, const std::string &text) : original(text), app(app), line(text) {}

    std::string inputText() override { return line; }
    void setInputText(const char *text) override { line = text; }
    std::string outputText() override { return log; }
    void setOutputText(const char *text) override { log = text; }
    int outputRowCount() override { return 0; }
    int outputFirstVisibleRow() override { return 0; }
    void scrollOutput(int) override {}
    void toggleConsole() override {}
    void closeMainWindow() override {
        if (platform::mainWindow()) platform::mainWindow()->postMessage(platform::WM_CLOSE);
    }
    void describeCpu(String &answer) override {
        DescribeCpu(cpuRecord, MeasureCpuFrequency(), answer);
    }
    DemoApp &application() override { return app; }

    // The answer: what follows the echoed line.
    std::string answer() const {
        const std::string echo = "\r\n> " + original + "\r\n";
        const std::string::size_type at = log.find(echo);
        return at == std::string::npos ? log : log.substr(at + echo.size());
    }

    const std::string original;

private:
    DemoApp &app;
    std::string line;
    std::string log;
};

} // namespace

ConsoleLineResult runConsoleLineFor(DemoApp &app, const std::string &line) {
    // The console's input is one line: a break would cut it, or hide a second.
    if (line.find_first_of("\r\n") != std::string::npos)
        return ConsoleLineResult{"a console line holds no line break", true};
    ExecConsole host(app, line);
    const bool ok = runConsoleLine(host);
    return ConsoleLineResult{host.answer(), !ok};
}

namespace {

// The answer with the console's line ends as the terminal's.
std::string plainLines(const std::string &answer) {
    std::string text;
    for (char c : answer)
        if (c != '\r') text += c;
    return text;
}

bool runLines(DemoApp &app, const std::vector<std::string> &lines, std::FILE *answers) {
    for (const std::string &line : lines) {
        const ConsoleLineResult r = runConsoleLineFor(app, line);
        if (r.failed) {
            std::fprintf(stderr, "%s: --exec \"%s\": %s\n", programName(), line.c_str(),
                         plainLines(r.answer).c_str());
            return false;
        }
        std::fprintf(answers, "%s\n", plainLines(r.answer).c_str());
    }
    std::fflush(answers);
    return true;
}

} // namespace

bool runExecLines(DemoApp &app, const std::vector<std::string> &lines, std::FILE *answers) {
    platform::holdSettingsChanges(true);
    const bool ok = runLines(app, lines, answers);
    // A run that ends here, before any frame, was the command line's alone:
    // what it would save at its close stays unsaved too.
    if (ok) platform::holdSettingsChanges(false);
    return ok;
}

// The console of the main frame: its key filter, and the frame as the host
// the console's interpreter runs in.
#include "app/cpu_clock.h"
#include "app/demo_app.h"
#include "platform/virtual_keys.h"
#include "app/console.h"
#include "app/console_history.h"
#include "ui/main_frame.h"

using namespace platform;

namespace {

// Passes the interpreter's requests on to the frame and its two console controls. It holds only a
// reference and is made on the stack for one call, so it must not outlive the frame.
class MainFrameConsole : public ConsoleHost {
public:
    explicit MainFrameConsole(MainFrame &frame) : frame(frame) {}

    std::string inputText() override { return frame.consoleInput.getText(); }
    void setInputText(const char *text) override {
        frame.consoleInput.setText(text);
        // The caret position comes from the control's new length, so the text has to be set first.
        frame.consoleInput.caret = frame.consoleInput.getTextLength(); // typing goes on at the end
        frame.LayoutConsole();
    }
    std::string outputText() override { return frame.consoleOutput.getText(); }
    void setOutputText(const char *text) override { frame.consoleOutput.setText(text); }
    int outputRowCount() override { return frame.consoleOutput.getRowCount(); }
    int outputFirstVisibleRow() override { return frame.consoleOutput.getFirstVisibleRow(); }
    void scrollOutput(int rows) override { frame.consoleOutput.rowScroll(rows); }

    void toggleConsole() override { frame.ToggleConsole(); }
    void closeMainWindow() override { frame.postMessage(WM_CLOSE); }
    void describeCpu(String &answer) override {
        DescribeCpu(cpuRecord, MeasureCpuFrequency(), answer);
    }
    DemoApp &application() override { return *frame.app; }

private:
    MainFrame &frame;
};

} // namespace

void showInConsole(const char *text) {
    MainFrame *frame = dynamic_cast<MainFrame *>(mainWindow());
    // Text is dropped when there is no main frame or its output control isn't created; a hidden
    // console still takes it.
    if (!frame || !frame->consoleOutput.isCreated())
        return;
    MainFrameConsole host(*frame);
    appendConsoleLine(host, text);
}

void MainFrame::OnConsoleNotify(const MessageFilter &filter, LRESULT *result) {
    // The key still reaches the control, unless history or completion took it.
    *result = 0;
    if (filter.msg != WM_KEYDOWN)
        return;
    // Static, so what consoleInputKey leaves in it for one key is still there at the next.
    static std::string lineAfterTab;
    MainFrameConsole host(*this);
    // Escape is tested before the control id, so it works from the output control too.
    if (filter.wParam == static_cast<WPARAM>(VK_ESCAPE)) {
        ToggleConsole();
    } else if (filter.controlId != CONSOLE_INPUT_ID) {
        return;
    } else if (filter.wParam == static_cast<WPARAM>(VK_RETURN)) {
        // Recorded before running, while the input line still holds what was typed.
        recordConsoleLine(host.inputText());
        runConsoleLine(host);
    } else if (consoleInputKey(host, sessionConsoleHistory(), lineAfterTab,
                               static_cast<int>(filter.wParam))) {
        *result = 1;
    }
}

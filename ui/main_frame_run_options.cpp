// The command line's choices for this run, laid over the settings the main
// frame has read. Nothing here is written back.
#include <algorithm>

#include "app/demo_app.h"
#include "ui/main_frame.h"

using namespace platform;

void MainFrame::ApplyRunOptions() {
    const RunOptions &run = app->runOptions;
    if (run.fsaaLevel >= 0) fsaaLevel = run.fsaaLevel;
    if (run.vSync >= 0) vSync = run.vSync != 0;
    if (run.width <= 0) return;
    // Full screen: the display mode. Windowed: the client area, so the
    // window is taller by its menu strip; centred, as a new window is.
    width = run.width;
    height = run.height;
    if (fullscreen) return;
    const int outerHeight = run.height + windowMenuStripHeight();
    const int left = std::max(0, (screenWidth() - run.width) / 2);
    const int top = std::max(0, (screenHeight() - outerHeight) / 2);
    windowRect = Rect{left, top, left + run.width, top + outerHeight};
}

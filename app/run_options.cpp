/*
 * Turns the run's display option into a window create mode; without one, the caller's own choice
 * passes through.
 */
#include "app/run_options.h"

#include "app/demo_app.h"

std::int32_t createModeForRun(const RunOptions &run, std::int32_t otherwise) {
    switch (run.display) {
    case RunOptions::DISPLAY_FULLSCREEN:
        return CREATE_FULLSCREEN;
    case RunOptions::DISPLAY_WINDOWED:
        return CREATE_WINDOWED;
    default:
        return otherwise;
    }
}

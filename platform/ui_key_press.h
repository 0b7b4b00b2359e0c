#pragma once

// A key press handed to the UI, with the modifiers held when it was made.

namespace platform {

struct UiKeyPress {
    unsigned virtualKey;
    bool shift, control, alt;
};

} // namespace platform

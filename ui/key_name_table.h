#pragma once

#include <cstdint>

// One key the program offers for binding, with the name the controls dialog
// shows for it.
struct KeyName {
    std::int32_t code; // virtual-key code
    const char *name;
};

constexpr int KEY_NAME_COUNT = 82;

// The bindable keys, in the order every combo box of the controls dialog
// lists them. Escape is missing on purpose: it always releases the mouse or
// closes the program.
extern const KeyName KeyNameTable[KEY_NAME_COUNT];

// Position of a virtual-key code in KeyNameTable, or -1 when it is not there.
int findKeyName(std::int32_t code);

#include "app/key_bindings.h"

#include "app/demo_app.h"

#define SHADOWFOG_BINDING_ROW(member, setting, key, label, help, lx, ly, lw, bx, by, lh)          \
    {&DemoApp::member, setting, key, label, help, {lx, ly, lw, bx, by, lh}},

const KeyBinding keyBindings[] = {SHADOWFOG_KEY_BINDINGS(SHADOWFOG_BINDING_ROW)};
const int keyBindingCount = sizeof keyBindings / sizeof keyBindings[0];

#undef SHADOWFOG_BINDING_ROW

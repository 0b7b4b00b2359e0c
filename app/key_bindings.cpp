/*
 * Expands the header's key table into an array of rows, each pointing at its DemoApp member, and
 * gives their label and help texts, with the panel's name standing in where a row has null.
 */
#include "app/key_bindings.h"

#include <cctype>

#include "app/demo_app.h"
#include "app/program_identity.h"

#define SHADOWFOG_BINDING_ROW(member, setting, key, label, help, lx, ly, lw, bx, by, lh)          \
    {&DemoApp::member, setting, key, label, help, {lx, ly, lw, bx, by, lh}},

const KeyBinding keyBindings[] = {SHADOWFOG_KEY_BINDINGS(SHADOWFOG_BINDING_ROW)};
const int keyBindingCount = sizeof keyBindings / sizeof keyBindings[0];

#undef SHADOWFOG_BINDING_ROW

std::string keyBindingLabel(const KeyBinding &binding) {
    return binding.label ? binding.label : programIdentity().panelName;
}

std::string keyBindingHelp(const KeyBinding &binding) {
    if (binding.help) return binding.help;
    std::string name = programIdentity().panelName;
    // tolower takes unsigned char values or EOF, hence the cast before it.
    for (char &c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "show or hide the " + name;
}

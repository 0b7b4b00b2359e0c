// Console questions about the driver, answered from the OpenGL strings.
#include "app/demo_app.h"

#include "foundation/string.h"
#include "app/console_handlers.h"
#include "app/parameter_panel.h"
#include "app/parameter_settings.h"

namespace {

void answerGLString(ConsoleCall &call, GLenum name) {
    const GLubyte *text = glGetString(name);
    // glGetString returns null when it fails, for example with no context current; the answer then
    // stays as it was.
    if (text)
        call.answer.append(reinterpret_cast<const char *>(text));
}

} // namespace

void runVendor(ConsoleCall &call) { answerGLString(call, GL_VENDOR); }
void runRenderer(ConsoleCall &call) { answerGLString(call, GL_RENDERER); }
void runVersion(ConsoleCall &call) { answerGLString(call, GL_VERSION); }

void runExtensions(ConsoleCall &call) {
    answerGLString(call, GL_EXTENSIONS);
    // The driver gives the names as one space-separated string; line breaks in place of the spaces
    // list them one below another. The replacement works on the whole answer, not just the part
    // added here.
    call.answer.replace(" ", "\r\n");
}

std::vector<ConsoleCommand> DemoApp::ConsoleCommands() const { return {}; }
std::vector<ProgramKeyBinding> DemoApp::ProgramKeyBindings() { return {}; }

ParameterTable DemoApp::Parameters() { return {}; }

const ParameterTable &DemoApp::parameterTable() const {
    if (!parametersAsked) {
        // Set before the call, so that a Parameters() that itself comes back here gets the still
        // empty table instead of recursing without end.
        parametersAsked = true;
        // The rows point into the application, which they change.
        parameters = const_cast<DemoApp *>(this)->Parameters();
    }
    return parameters;
}

void DemoApp::SettingChanged(const char *name) {
    // A name that belongs to no parameter is ignored.
    if (isParameterSetting(*this, name)) readParameterSettings(*this, name);
}
void DemoApp::ToggleScenePanel() {
    if (hasParameterPanel(*this)) panel.open = !panel.open;
}
bool DemoApp::ScenePanelOpen() const { return panel.open; }
int DemoApp::ScenePanelWidth(int clientWidth) const {
    return panel.open ? platform::rowPanelWidth(clientWidth) : 0;
}

// Console questions about the driver, answered from the OpenGL strings.
#include "app/demo_app.h"

#include "foundation/string.h"
#include "app/console_handlers.h"

namespace {

void answerGLString(ConsoleCall &call, GLenum name) {
    const GLubyte *text = glGetString(name);
    if (text)
        call.answer.append(reinterpret_cast<const char *>(text));
}

} // namespace

void runVendor(ConsoleCall &call) { answerGLString(call, GL_VENDOR); }
void runRenderer(ConsoleCall &call) { answerGLString(call, GL_RENDERER); }
void runVersion(ConsoleCall &call) { answerGLString(call, GL_VERSION); }

void runExtensions(ConsoleCall &call) {
    answerGLString(call, GL_EXTENSIONS);
    call.answer.replace(" ", "\r\n");
}

std::vector<ConsoleCommand> DemoApp::ConsoleCommands() const { return {}; }
std::vector<ProgramKeyBinding> DemoApp::ProgramKeyBindings() { return {}; }

void DemoApp::SettingChanged(const char *) {}
void DemoApp::ToggleScenePanel() {}
bool DemoApp::ScenePanelOpen() const { return false; }
int DemoApp::ScenePanelWidth(int) const { return 0; }

// Console questions about the driver, answered from the OpenGL strings.
#include "app/demo_app.h"

#include <strings.h>

#include "foundation/tokenizer.h"
#include "app/console.h"

namespace {

void appendGLString(String &answer, GLenum name) {
    const GLubyte *text = glGetString(name);
    if (text)
        answer.append(reinterpret_cast<const char *>(text));
}

} // namespace

bool DemoApp::ProcessCommand(const char *line, String &answer) {
    Tokenizer tokens;
    char word[256];
    if (!tokens.setString(line) || !tokens.next(word, sizeof word))
        return false;
    if (strcasecmp(word, "extensions") == 0) {
        appendGLString(answer, GL_EXTENSIONS);
        answer.replace(" ", "\r\n");
        return true;
    }
    if (strcasecmp(word, "vendor") == 0) {
        appendGLString(answer, GL_VENDOR);
        return true;
    }
    if (strcasecmp(word, "renderer") == 0) {
        appendGLString(answer, GL_RENDERER);
        return true;
    }
    if (strcasecmp(word, "version") == 0) {
        appendGLString(answer, GL_VERSION);
        return true;
    }
    return processCameraCommand(*this, line, answer);
}

// The application shell with one addition: every OnKey call is appended to
// the file named on the command line ("<virtual-key code> <1 pressed|0>"),
// so end-to-end tests can see what the window routes to the hooks.
#include <cstdio>

#include "app/demo_app.h"
#include "app/program_identity.h"
#include "platform/gl_binding.h"

namespace {

class KeyLogApp : public DemoApp {
public:
    std::FILE *log = nullptr;

    void OnKey(std::int32_t key, bool pressed) override {
        if (log) {
            std::fprintf(log, "%d %d\n", key, pressed ? 1 : 0);
            std::fflush(log);
        }
        DemoApp::OnKey(key, pressed);
    }
};

KeyLogApp theApp;

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: shell_key_logger LOGFILE\n");
        return 2;
    }
    // Titled as shadowfog's window, which the scripts look for.
    ProgramIdentity identity;
    identity.title = "Render";
    setProgramIdentity(identity);
    theApp.log = std::fopen(argv[1], "w");
    if (!theApp.log || !platform::startWindowSystem() || !theApp.InitInstance())
        return 1;
    const int status = theApp.Run();
    std::fclose(theApp.log);
    return status;
}

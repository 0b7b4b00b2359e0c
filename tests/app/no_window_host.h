#pragma once

#include <string>

#include "app/console.h"
#include "app/demo_app.h"
#include "foundation/string.h"

// A console host that only answers for the application: Tab's words for a
// row's arguments ask no more of it.
class NoWindowHost : public ConsoleHost {
public:
    explicit NoWindowHost(DemoApp &app) : app(app) {}
    std::string inputText() override { return std::string(); }
    void setInputText(const char *) override {}
    std::string outputText() override { return std::string(); }
    void setOutputText(const char *) override {}
    int outputRowCount() override { return 0; }
    int outputFirstVisibleRow() override { return 0; }
    void scrollOutput(int) override {}
    void toggleConsole() override {}
    void closeMainWindow() override {}
    void describeCpu(String &) override {}
    DemoApp &application() override { return app; }
    DemoApp &app;
};

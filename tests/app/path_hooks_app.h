#pragma once

#include <cstdio>

#include "app/demo_app.h"
#include "app/camera_path.h"

// The application with this library's camera-path hooks; closes whatever
// file a test leaves open.
class PathHooksApp : public DemoApp {
public:
    bool OpenDemoRecording(const char *path) override { return openDemoRecording(*this, path); }
    void WriteDemoRecord() override { writeDemoRecord(*this); }
    void CloseDemoRecording() override { closeDemoRecording(*this); }
    bool LoadDemo(const char *path) override { return loadDemo(*this, path); }
    ~PathHooksApp() override {
        if (demoFile)
            std::fclose(demoFile);
    }
};

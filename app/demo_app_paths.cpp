// The framework's own camera-path hooks: nothing to record or play.
#include "app/demo_app.h"

bool DemoApp::OpenDemoRecording(const char *) { return false; }
void DemoApp::WriteDemoRecord() {}
void DemoApp::CloseDemoRecording() {}
bool DemoApp::LoadDemo(const char *) { return false; }

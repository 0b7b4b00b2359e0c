// The framework's camera-path hooks: recording poses and loading a path.
#include "app/demo_app.h"
#include "app/camera_path.h"

bool DemoApp::OpenDemoRecording(const char *fileName) { return openDemoRecording(*this, fileName); }
void DemoApp::WriteDemoRecord() { writeDemoRecord(*this); }
void DemoApp::CloseDemoRecording() { closeDemoRecording(*this); }
bool DemoApp::LoadDemo(const char *fileName) { return loadDemo(*this, fileName); }

// The framework's camera-path hooks: recording poses and loading a path. A
// relative name is the user's, from the folder the program was started in.
#include "app/demo_app.h"
#include "app/camera_path.h"
#include "app/working_directory.h"

bool DemoApp::OpenDemoRecording(const char *fileName) { return openDemoRecording(*this, userFilePath(fileName).c_str()); }
void DemoApp::WriteDemoRecord() { writeDemoRecord(*this); }
void DemoApp::CloseDemoRecording() { closeDemoRecording(*this); }
bool DemoApp::LoadDemo(const char *fileName) { return loadDemo(*this, userFilePath(fileName).c_str()); }

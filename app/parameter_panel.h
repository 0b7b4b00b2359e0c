#pragma once

class DemoApp;

// Between the application's rows and the panel the UI pass draws
// (DemoApp::panel): what the user changed in the last UI pass is taken into
// the rows (clamped; stored ones saved once the editing stops, Reset saved
// at once), then the panel is filled with the values in force. An opened or
// closed panel moves the View menu's check mark and the console beside it.
void takeParameterPanelEdits(DemoApp &app);
void fillParameterPanel(DemoApp &app);
// Whether any row is drawn in the panel.
bool hasParameterPanel(DemoApp &app);

#pragma once

class DemoApp;

// The stored rows of the application's parameters in its settings. A value
// out of its row's range is clamped and written back clamped, so it is told
// once; one that cannot be read keeps the default and is told on stderr,
// as other settings problems are.
// With `only`, just the row of that setting name (case ignored) is read,
// from its default when it is not stored (after the console removed it).
void readParameterSettings(DemoApp &app, const char *only = nullptr);
// Whether a row is stored under that name (case ignored).
bool isParameterSetting(DemoApp &app, const char *name);
// Writes every stored row, in one replacement of the settings file; false
// when they could not be saved.
bool saveParameterSettings(DemoApp &app);

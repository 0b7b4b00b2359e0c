#pragma once

// Names of every value the program keeps in its settings store. Readers and
// writers take the names from here only.
namespace settings {

// The key bindings' names are in their table, app/key_bindings.h.

constexpr const char FullScreen[] = "FullScreen";
constexpr const char VSync[] = "VSync";
constexpr const char Anisotropic[] = "Anisotropic";
constexpr const char FSAALevel[] = "FSAALevel";
constexpr const char InvertMouse[] = "InvertMouse";
constexpr const char ColorMipMaps[] = "ColorMipMaps";
constexpr const char ShowDebugInfo[] = "ShowDebugInfo";
constexpr const char ShowFrameTimeGraph[] = "ShowFrameTimeGraph";
constexpr const char Width[] = "Width";
constexpr const char Height[] = "Height";
constexpr const char RefreshRate[] = "RefreshRate";
constexpr const char WindowedLeft[] = "WindowedLeft";
constexpr const char WindowedTop[] = "WindowedTop";
constexpr const char WindowedRight[] = "WindowedRight";
constexpr const char WindowedBottom[] = "WindowedBottom";
constexpr const char MouseSpeed[] = "MouseSpeed";

// The projection's shape. (A program's parameters name theirs in their
// rows, app/parameter.h.)
constexpr const char KeepAspectRatio[] = "KeepAspectRatio";

// Per-resolution refresh rate, formatted with the width and height.
constexpr const char RefreshRateForResolution[] = "RefreshRate_%dx%d";

// Every name above but the per-resolution pattern, for the console's
// completion (which adds the key bindings' and the parameters' names).
constexpr const char *const knownSettingNames[] = {
    FullScreen,    VSync,        Anisotropic,   FSAALevel,      InvertMouse,
    ColorMipMaps,  ShowDebugInfo, ShowFrameTimeGraph, Width,    Height,
    RefreshRate,   WindowedLeft, WindowedTop,   WindowedRight,  WindowedBottom,
    MouseSpeed,    KeepAspectRatio,
};

} // namespace settings

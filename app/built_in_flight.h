#pragma once

#include <string>

// The camera path that ships with the program: made at build time by
// flight_gen into the data folder, beside the scene's textures.
constexpr const char BUILT_IN_FLIGHT_FILE[] = "demo.path";

// Its full path, found from the executable as the textures are
// ("../Textures/" beside bin/).
std::string builtInFlightPath();

#pragma once

#include <string>

// The camera path that ships with the program: made at build time by
// flight_gen into the data folder, beside the scene's textures.
constexpr const char BUILT_IN_FLIGHT_FILE[] = "demo.path";

// Its full path, in the data folder with the textures.
std::string builtInFlightPath();

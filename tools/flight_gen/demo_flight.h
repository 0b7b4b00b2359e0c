#pragma once

#include <vector>

#include "foundation/camera_path_file.h"

// The built-in demo flight: a smooth closed loop through the room at 100
// poses per second. It flies through the fog, dives under the slab into its
// shadow volume, and climbs out turning towards the halo over the slab.
constexpr int DEMO_FLIGHT_POSES_PER_SECOND = 100;
constexpr float DEMO_FLIGHT_SECONDS = 25.0f;

std::vector<CameraPathRecord> makeDemoFlight();

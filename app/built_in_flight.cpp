/*
 * Resolves the name of the built-in flight file through dataPath.
 */
#include "app/built_in_flight.h"

#include "app/working_directory.h"

std::string builtInFlightPath() { return dataPath(BUILT_IN_FLIGHT_FILE); }

#include "app/built_in_flight.h"

#include "platform/paths.h"

std::string builtInFlightPath() {
    return platform::folderOfPath(platform::executablePath()) + "/../Textures/" +
           BUILT_IN_FLIGHT_FILE;
}

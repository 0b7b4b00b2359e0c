#pragma once

#include "app/program_identity.h"

// Who shadowfog is: its names, folders and About text, as they have always
// been (stored settings and state are found where earlier versions left them).
ProgramIdentity shadowfogIdentity();

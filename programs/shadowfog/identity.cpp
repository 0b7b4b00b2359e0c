/*
 * Fills in the names, folders and texts that main hands to setProgramIdentity before anything else
 * needs them.
 */
#include "programs/shadowfog/identity.h"

#include "app/version.h"

ProgramIdentity shadowfogIdentity() {
    ProgramIdentity id;
    id.command = "shadowfog";
    id.title = "Render";
    id.displayName = "Shadowfog";
    id.appId = SHADOWFOG_APP_ID;
    id.version = SHADOWFOG_VERSION;
    id.dataFolder = "shadowfog";
    // The settings key's name of old.
    id.settingsFolder = "Ravlo";
    // The help text spells this folder out for console_history and demo.log, so a change here
    // needs one there.
    id.stateFolder = "shadowfog";
    id.aboutText = "A real-time OpenGL demo: per-pixel lighting, light-coloured fog and\n"
                   "a shadow volume drawn without a stencil buffer.\n\n"
                   "Written by the Shadowfog developers.\n"
                   "Questions and reports: the project's issue tracker.";
    id.iconName = "shadowfog";
    return id;
}

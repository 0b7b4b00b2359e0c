#pragma once

// Makes the executable's folder the working directory, so that relative data
// paths ("../Textures/...", "demo.log") resolve against it. False when the
// path is unknown or the folder cannot be entered; the working directory is
// then left as it was.
bool enterExecutableFolder();

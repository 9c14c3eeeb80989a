#pragma once

#include <QString>

namespace morvalin {

// The message shown when no OpenGL context of the default surface format can be had on this
// display.
QString openGlMissingMessage();

// Tries to create and use an OpenGL context of the default surface format on the running
// application's display. Call it before any window exists: without OpenGL the 3D view could
// not be drawn, and the toolkit would crash on its first paint.
bool openGlAvailable();

// When OpenGL is missing: says so on stderr and in a message box, and returns false.
bool requireOpenGl();

}  // namespace morvalin

#pragma once

#include <functional>

#include "view3d/scene.h"

namespace morvalin {

// Issues the OpenGL calls of a picture in order on the current context; Swap calls `swap`,
// which may be empty when the caller presents the picture itself.
void replayFrame(const GlFrame& frame, const std::function<void()>& swap);

}  // namespace morvalin

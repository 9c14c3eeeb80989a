#pragma once

#include <functional>

#include "view3d/scene.h"

namespace morvalin {

// Issues the OpenGL calls of a picture in order on the current context; Swap calls `swap`,
// which may be empty when the caller presents the picture itself.
void replayFrame(const GlFrame& frame, const std::function<void()>& swap);

// Sets the fixed projection and state on the current context: exactly one frustum over an
// identity projection, model-view as the matrix mode with an identity matrix, depth test and
// line smoothing on.
void setupProjection();

// Draws the picture into the framebuffer bound on the current context, over its whole
// width × height pixels: projection, viewport, then the picture's calls.
void drawFrame(const GlFrame& frame, int width, int height);

}  // namespace morvalin

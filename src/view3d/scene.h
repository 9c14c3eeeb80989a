#pragma once

#include <GL/gl.h>

#include <vector>

#include "data/table.h"

namespace morvalin {

// One OpenGL call of a 3D picture. The picture is computed as a list of these, so tests can
// check it exactly without a context; the surface replays the list.
struct GlCommand {
  enum class Op {
    ClearColor,    // f[0..3]
    Clear,         // e[0] mask
    LoadIdentity,  //
    Translate,     // f[0..2]
    Rotate,        // f[0] angle, f[1..3] axis
    Begin,         // e[0] mode
    End,           //
    Color3,        // f[0..2]
    Color4,        // f[0..3]
    Vertex,        // f[0..2]
    Enable,        // e[0]
    Disable,       // e[0]
    BlendFunc,     // e[0], e[1]
    DepthMask,     // e[0]
    Swap,          // present the picture
  };
  Op op;
  float f[4] = {0, 0, 0, 0};
  GLenum e[2] = {0, 0};
};
using GlFrame = std::vector<GlCommand>;

struct RgbF {
  float r, g, b;
};

// The colour ramp over the zenith angle (radians): red at 0, green at 45 degrees, blue at 90.
RgbF zenithColor(double theta);

// Applies the pointer motion since the anchor (half a degree per pixel) to the tilt and turn
// and moves the anchor to the latest position.
void applyDragUpdate(double& rotX, double& rotY, int& dragStartX, int& dragStartY, int dragX,
                     int dragY);

struct SceneInput {
  const Table* data = nullptr;
  int horzStep = 30, vertStep = 10, horzLast = 11, vertLast = 9;
  double maximum = -1;  // TableMaximum of the used part
  double viewZ = -12, rotX = 20, rotY = 5;
  int cutDirection = 0;
  bool showCutPlane = false;
};

// The grey picture of a table that cannot be drawn.
GlFrame NoDataFrame();

// The whole picture of a drawable table (maximum > 0), ending with Swap.
GlFrame buildScene(const SceneInput& in);

}  // namespace morvalin

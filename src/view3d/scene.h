#pragma once

#include <GL/gl.h>

#include <vector>

#include "data/measurement_document.h"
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
  friend bool operator==(const GlCommand&, const GlCommand&) = default;
  float f[4] = {0, 0, 0, 0};
  GLenum e[2] = {0, 0};
};
using GlFrame = std::vector<GlCommand>;

struct RgbF {
  float r, g, b;
};

// The colour ramp over the zenith angle (radians): red at 0, green at 45 degrees, blue at 90.
RgbF zenithColor(double theta);

struct SceneInput {
  const Table* data = nullptr;
  int horzStep = 30, vertStep = 10, horzLast = 11, vertLast = 9;
  double maximum = -1;  // tableMaximum of the used part
  Viewpoint view;
  int cutDirection = 0;
};

// What the 3D picture of the document is drawn from.
SceneInput sceneInput(const MeasurementDocument& document);

// The grey picture of a table that cannot be drawn.
GlFrame noDataFrame();

// The whole picture of a drawable table (maximum > 0), ending with Swap.
GlFrame buildScene(const SceneInput& in);

// The 3D picture of the document: its surface when the table is drawable, else the grey frame.
GlFrame graphFrame(const MeasurementDocument& document);

}  // namespace morvalin

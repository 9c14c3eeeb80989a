#pragma once

#include <GL/gl.h>

#include <array>
#include <string>
#include <vector>

#include "data/measurement_table.h"
#include "data/picture_view.h"
#include "data/table.h"
#include "view3d/surface.h"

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
    // Writes `text` in black, upright and unscaled, at the window position of the point f[0..2]
    // over whatever is drawn there; f[3] is the share of its width left of that point (0 starts
    // it there, 1 ends it there), and it is centred vertically on the point. Nothing is written
    // when the point is clipped, nor for a label outside the overlay that would touch what an
    // overlay before it in the frame has drawn.
    Label,
    // Two-dimensional drawing over the picture until EndOverlay: no depth test, x counts pixels
    // from the right edge of the viewport (so a visible x is negative), y runs from 0 at the top
    // to 1 at the bottom. The 3D matrices and the enabled state come back with EndOverlay.
    BeginOverlay,
    EndOverlay,
    // Lines f[0] pixels wide from here on.
    LineWidth,
    // Labels written in f[0] points from here on.
    LabelPoints,
    // The part f[0] (left) to f[1] (right), f[2] (bottom) to f[3] (top) of the near plane
    // fills the picture, instead of the square of kFrustumHalfWidth around its centre.
    Frustum,
  };
  Op op;
  friend bool operator==(const GlCommand&, const GlCommand&) = default;
  float f[4] = {0, 0, 0, 0};
  GLenum e[2] = {0, 0};
  std::string text{};  // Label only
};
using GlFrame = std::vector<GlCommand>;

struct RgbF {
  float r, g, b;
};

// The colour ramp over the zenith angle (radians): red at 0, green at 45 degrees, blue at 90.
RgbF zenithColor(double theta);

// The same ramp over a share of the maximum: red at 1, green at 0.5, blue at 0 (held within).
RgbF valueColor(double share);

// What the 3D picture of the table is drawn from, seen as the view says.
SceneInput sceneInput(const MeasurementTable& table, const PictureView& view);

// The grey picture of a table that cannot be drawn.
GlFrame noDataFrame();

// The whole picture of a drawable table (maximum > 0), ending with Swap.
GlFrame buildScene(const SceneInput& in);

// The 3D picture of the table: its surface when the table is drawable, else the grey frame.
GlFrame graphFrame(const MeasurementTable& table, const PictureView& view);

// The input made for a picture of width × height pixels printed `printedWidthMm` wide: lines
// and labels sized for the paper (see printedStrokes), the direction labels close to the
// surface, and the surface framed to its content.
SceneInput printedScene(SceneInput in, int width, int height,
                        double printedWidthMm = kPrintedPictureWidthMm);

// graphFrame for such a picture.
GlFrame printedGraphFrame(const MeasurementTable& table, const PictureView& view, int width,
                          int height, double printedWidthMm = kPrintedPictureWidthMm);

}  // namespace morvalin

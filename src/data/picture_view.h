#pragma once

#include <QObject>

#include <cstdint>

#include "ground/picture_constants.h"

namespace morvalin {

// How the 3D graph is looked at.
struct Viewpoint {
  double tilt = 20.0;      // degrees about the horizontal axis, 0 … 90
  double turn = 5.0;       // degrees about the vertical axis
  double cameraZ = -12.0;  // distance of the camera along the view axis
  bool showCutPlane = false;
  friend bool operator==(const Viewpoint&, const Viewpoint&) = default;
};

// Marks the pictures may carry besides what they always show; all off by default, and then the
// pictures are exactly the plain ones.
struct PictureMarks {
  bool cutScale = false;         // the cut: value rings, angle spokes, the two halves named
  bool graphDirections = false;  // the 3D graph: 0°, 90°, 180°, 270° written at the rim
  bool colourByValue = false;    // the 3D graph coloured by value (with a colour bar), not by angle
  friend bool operator==(const PictureMarks&, const PictureMarks&) = default;
};

// Everything the pictures show besides the table: how the graph is looked at, which vertical cut
// is drawn and the marks. Not part of the table: changing it is not an edit, has no undo step
// and leaves the table unsaved or saved as it was.
struct PictureView {
  Viewpoint viewpoint;
  int cutDirection = 0;  // degrees
  PictureMarks marks;
  friend bool operator==(const PictureView&, const PictureView&) = default;
};

// The camera stays strictly between these distances.
constexpr double kNearestCamera = -5.0, kFarthestCamera = -16.0;

// The view after a drag of (dx, dy) pixels: half a degree a pixel, tilt held within 0 … 90,
// turn in whole degrees below 360.
Viewpoint turnedBy(Viewpoint view, std::int64_t dx, std::int64_t dy);
// The view after a wheel turn: the camera moves by delta / kWheelDeltaPerCameraUnit while it stays
// between the two limits; a turn that would take it out leaves it where it is.
Viewpoint zoomedBy(Viewpoint view, int wheelDelta);

// The picture view the window shows, with a signal for every change, so that whatever draws it
// redraws exactly when it changed.
class PictureViewState : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  const PictureView& value() const { return view_; }
  const Viewpoint& viewpoint() const { return view_.viewpoint; }
  int cutDirection() const { return view_.cutDirection; }
  const PictureMarks& marks() const { return view_.marks; }

  void turnBy(std::int64_t dx, std::int64_t dy);
  void zoom(int wheelDelta);
  void setShowCutPlane(bool shown);
  void setCutDirection(int degrees);
  void setMarks(const PictureMarks& marks);
  // The view the graph starts with (the cut plane, the cut direction and the marks stay).
  void resetViewpoint();

 signals:
  void changed();

 private:
  void set(const PictureView& view);
  PictureView view_;
};

}  // namespace morvalin

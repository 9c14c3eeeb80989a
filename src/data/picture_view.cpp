#include "data/picture_view.h"

#include <cmath>

namespace morvalin {

Viewpoint turnedBy(Viewpoint view, std::int64_t dx, std::int64_t dy) {
  view.tilt += static_cast<double>(dy) / 2.0;
  view.turn += static_cast<double>(dx) / 2.0;
  if (view.tilt < 0) view.tilt = 0;
  if (view.tilt > 90) view.tilt = 90;

  // Whole degrees, halves to the even neighbour, independent of the FPU rounding mode.
  double whole = std::floor(view.turn);
  const double fraction = view.turn - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  // fmod of a whole number is exact and keeps the dividend's sign, like % on integers; the
  // result is never negative zero.
  double turned = std::fmod(whole, 360.0);
  if (turned == 0) turned = 0;
  view.turn = turned;
  return view;
}

Viewpoint zoomedBy(Viewpoint view, int wheelDelta) {
  const double z = wheelDelta / kWheelDeltaPerCameraUnit + view.cameraZ;
  if (kFarthestCamera < z && z < kNearestCamera) view.cameraZ = z;
  return view;
}

void PictureViewState::set(const PictureView& view) {
  if (view == view_) return;
  view_ = view;
  emit changed();
}

void PictureViewState::turnBy(std::int64_t dx, std::int64_t dy) {
  PictureView view = view_;
  view.viewpoint = turnedBy(view.viewpoint, dx, dy);
  set(view);
}

void PictureViewState::zoom(int wheelDelta) {
  PictureView view = view_;
  view.viewpoint = zoomedBy(view.viewpoint, wheelDelta);
  set(view);
}

void PictureViewState::setShowCutPlane(bool shown) {
  PictureView view = view_;
  view.viewpoint.showCutPlane = shown;
  set(view);
}

void PictureViewState::setCutDirection(int degrees) {
  PictureView view = view_;
  view.cutDirection = degrees;
  set(view);
}

void PictureViewState::setMarks(const PictureMarks& marks) {
  PictureView view = view_;
  view.marks = marks;
  set(view);
}

void PictureViewState::resetViewpoint() {
  PictureView view = view_;
  view.viewpoint = Viewpoint{};
  view.viewpoint.showCutPlane = view_.viewpoint.showCutPlane;
  set(view);
}

}  // namespace morvalin

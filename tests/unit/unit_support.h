#pragma once

// What several unit tests share: readable failure output for the core's value types, and a
// document with every shown cell typed.

#include <functional>
#include <ostream>
#include <string>

#include "cut/cut_diagram.h"
#include "data/measurement_document.h"
#include "data/picture_view.h"
#include "data/validation.h"
#include "ground/canvas.h"
#include "view3d/scene.h"

namespace morvalin {

// GoogleTest finds these by argument-dependent lookup, so they live in the types' namespace;
// without them a failed comparison prints raw bytes. A test file that compares any of these
// types includes this file, so that each type prints the same way in every test file.

inline const char* opName(GlCommand::Op op) {
  using Op = GlCommand::Op;
  switch (op) {
    case Op::ClearColor:
      return "ClearColor";
    case Op::Clear:
      return "Clear";
    case Op::LoadIdentity:
      return "LoadIdentity";
    case Op::Translate:
      return "Translate";
    case Op::Rotate:
      return "Rotate";
    case Op::Begin:
      return "Begin";
    case Op::End:
      return "End";
    case Op::Color3:
      return "Color3";
    case Op::Color4:
      return "Color4";
    case Op::Vertex:
      return "Vertex";
    case Op::Enable:
      return "Enable";
    case Op::Disable:
      return "Disable";
    case Op::BlendFunc:
      return "BlendFunc";
    case Op::DepthMask:
      return "DepthMask";
    case Op::Swap:
      return "Swap";
    case Op::Label:
      return "Label";
    case Op::BeginOverlay:
      return "BeginOverlay";
    case Op::EndOverlay:
      return "EndOverlay";
    case Op::LineWidth:
      return "LineWidth";
    case Op::LabelPoints:
      return "LabelPoints";
    case Op::Frustum:
      return "Frustum";
  }
  return "?";
}

inline void PrintTo(const GlCommand& c, std::ostream* out) {
  *out << opName(c.op) << " f{" << c.f[0] << ", " << c.f[1] << ", " << c.f[2] << ", " << c.f[3]
       << "} e{0x" << std::hex << c.e[0] << ", 0x" << c.e[1] << std::dec << "}";
  if (!c.text.empty()) *out << " \"" << c.text << "\"";
}

// Not a printer for Rgb itself: tests that do not include this file compare colours too, and
// one type must print alike in every test file.
inline void printColour(const Rgb& c, std::ostream* out) {
  *out << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

inline void PrintTo(const CanvasOp& op, std::ostream* out) {
  using K = CanvasOp::Kind;
  switch (op.kind) {
    case K::PenColor:
      *out << "PenColor ";
      printColour(op.color, out);
      break;
    case K::PenWidth:
      *out << "PenWidth " << op.x1;
      break;
    case K::BrushColor:
      *out << "BrushColor ";
      printColour(op.color, out);
      break;
    case K::Font:
      *out << "Font \"" << op.text << "\" " << op.fontSize << "pt";
      break;
    case K::Rectangle:
      *out << "Rectangle " << op.x1 << "," << op.y1 << " - " << op.x2 << "," << op.y2;
      break;
    case K::MoveTo:
      *out << "MoveTo " << op.x1 << "," << op.y1;
      break;
    case K::LineTo:
      *out << "LineTo " << op.x1 << "," << op.y1;
      break;
    case K::TextOut:
      *out << "TextOut " << op.x1 << "," << op.y1 << " \"" << op.text << "\"";
      break;
  }
}

inline void PrintTo(const CellIndex& c, std::ostream* out) {
  *out << "{direction " << c.direction << ", angle " << c.angle << "}";
}

inline void PrintTo(const Viewpoint& v, std::ostream* out) {
  *out << "{tilt " << v.tilt << ", turn " << v.turn << ", camera z " << v.cameraZ
       << (v.showCutPlane ? ", cut plane shown}" : "}");
}

inline void PrintTo(const Validation& v, std::ostream* out) {
  *out << "{\"" << v.status << "\", directions " << (v.directionsEnabled ? "enabled" : "disabled");
  if (v.cell) {
    *out << ", cell ";
    PrintTo(*v.cell, out);
  }
  *out << "}";
}

// The 3D picture's input for a whole table of `data` at the given steps.
inline SceneInput sceneInputOf(const Table& data, int horzStep, int vertStep, double maximum,
                               Viewpoint view = {}) {
  SceneInput in;
  in.data = &data;
  in.horzStep = horzStep;
  in.vertStep = vertStep;
  in.horzLast = 360 / horzStep - 1;
  in.vertLast = 90 / vertStep;
  in.maximum = maximum;
  in.view = view;
  return in;
}

// Canvas calls as the canvas records them, for comparing whole sequences.
inline CanvasOp canvasOp(CanvasOp::Kind kind, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0) {
  CanvasOp op{};
  op.kind = kind;
  op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
  return op;
}
inline CanvasOp penColorOp(Rgb c) {
  CanvasOp op = canvasOp(CanvasOp::Kind::PenColor);
  op.color = c;
  return op;
}
inline CanvasOp brushColorOp(Rgb c) {
  CanvasOp op = canvasOp(CanvasOp::Kind::BrushColor);
  op.color = c;
  return op;
}
inline CanvasOp rectangleOp(int x1, int y1, int x2, int y2) {
  return canvasOp(CanvasOp::Kind::Rectangle, x1, y1, x2, y2);
}
inline CanvasOp moveToOp(int x, int y) {
  return canvasOp(CanvasOp::Kind::MoveTo, x, y);
}
inline CanvasOp lineToOp(int x, int y) {
  return canvasOp(CanvasOp::Kind::LineTo, x, y);
}
inline CanvasOp fontOp(const std::string& name, int sizeInPoints) {
  CanvasOp op = canvasOp(CanvasOp::Kind::Font);
  op.text = name;
  op.fontSize = sizeInPoints;
  return op;
}
inline CanvasOp textOutOp(int x, int y, const std::string& text) {
  CanvasOp op = canvasOp(CanvasOp::Kind::TextOut, x, y);
  op.text = text;
  return op;
}

// Types textOf(cell) into every cell the document's steps show, in reading order.
inline void typeShownCells(MeasurementDocument& document,
                           const std::function<std::string(CellIndex)>& textOf) {
  for (int angle = 0; angle <= document.lastAngleIndex(); ++angle)
    for (int direction = 0; direction <= document.lastDirectionIndex(); ++direction)
      document.setText({direction, angle}, textOf({direction, angle}));
}

inline void typeShownCells(MeasurementDocument& document, const std::string& text) {
  typeShownCells(document, [&text](CellIndex) { return text; });
}

}  // namespace morvalin

namespace morvalin {

// A document with the picture view the window shows beside it, for tests that draw: the pictures
// are functions of both.
class ViewedDocument : public MeasurementDocument {
 public:
  PictureViewState pictureView;

  // New steps start the cut over, as the window has it.
  ViewedDocument() {
    QObject::connect(this, &MeasurementDocument::stepsChanged, &pictureView,
                     [this] { pictureView.setCutDirection(0); });
  }

  const Viewpoint& view() const { return pictureView.viewpoint(); }
  int cutDirection() const { return pictureView.cutDirection(); }
  const PictureMarks& marks() const { return pictureView.marks(); }
  const PictureView& viewValue() const { return pictureView.value(); }
  void setCutDirection(int degrees) { pictureView.setCutDirection(degrees); }
  void setMarks(const PictureMarks& marks) { pictureView.setMarks(marks); }
  void turnBy(std::int64_t dx, std::int64_t dy) { pictureView.turnBy(dx, dy); }
  void zoom(int wheelDelta) { pictureView.zoom(wheelDelta); }
  void setShowCutPlane(bool shown) { pictureView.setShowCutPlane(shown); }
  void resetView() { pictureView.resetViewpoint(); }
};

inline SceneInput sceneInput(const ViewedDocument& d) {
  return sceneInput(d.table(), d.viewValue());
}
inline GlFrame graphFrame(const ViewedDocument& d) {
  return graphFrame(d.table(), d.viewValue());
}
inline CutInput cutInput(const ViewedDocument& d) {
  return cutInput(d.table(), d.viewValue());
}

}  // namespace morvalin

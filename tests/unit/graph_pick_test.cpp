#include "view3d/graph_pick.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "unit/unit_support.h"

namespace morvalin {
namespace {

// A found point as words, so that a failed comparison says what was found.
std::string described(const std::optional<MeasuredPoint>& p) {
  if (!p) return "nothing";
  char value[32];
  const auto end = std::to_chars(value, value + sizeof value, p->value).ptr;
  std::string text = "direction ";
  text += std::to_string(p->direction);
  text += ", angle ";
  text += std::to_string(p->angle);
  text += ", value ";
  text.append(value, end);
  return text;
}

constexpr int kWidth = 400, kHeight = 400;

struct Pixel {
  double x, y, depth;
};

// Where the picture puts a point, worked out from the calls the frame makes rather than from the
// program: glTranslate(0, -0.5, cameraZ) · glRotate(tilt, x) · glRotate(turn, y), then
// glFrustum(±0.1, ±0.1, 0.3, 25) over the viewport; y counted down from the top.
Pixel windowOf(const Viewpoint& view, double x, double y, double z) {
  const double rad = std::numbers::pi / 180;
  const double ay = view.turn * rad, ax = view.tilt * rad;
  const double x1 = x * std::cos(ay) + z * std::sin(ay);
  const double z1 = -x * std::sin(ay) + z * std::cos(ay);
  const double y2 = y * std::cos(ax) - z1 * std::sin(ax);
  const double z2 = y * std::sin(ax) + z1 * std::cos(ax);
  const double ex = x1, ey = y2 - 0.5, ez = z2 + view.cameraZ;
  const double nx = 3 * ex / -ez, ny = 3 * ey / -ez;
  return {(nx + 1) / 2 * kWidth, (1 - ny) / 2 * kHeight, -ez};
}

// A measured point on the surface drawn from `data` with maximum `maximum`.
Pixel windowOfPoint(const SceneInput& in, int direction, int angle) {
  const double rad = std::numbers::pi / 180;
  const double value = (*in.data)[static_cast<std::size_t>(direction / in.horzStep)]
                                 [static_cast<std::size_t>(angle / in.vertStep)];
  const double r = 3 * value / in.maximum;
  const double theta = angle * rad, phi = direction * rad;
  return windowOf(in.view, r * std::sin(theta) * std::cos(phi), r * std::cos(theta),
                  r * std::sin(theta) * std::sin(phi));
}

std::string pickAt(const SceneInput& in, double x, double y, int radius) {
  return described(graphPointNear(in, kWidth, kHeight, static_cast<int>(std::floor(x)),
                                  static_cast<int>(std::floor(y)), radius));
}

Table filled(double value) {
  Table t;
  for (auto& column : t) column.fill(value);
  return t;
}

// A gently uneven dome: every vertex on the side facing the viewer stays in sight.
Table gentleDome() {
  Table t;
  for (int h = 0; h < kMaxDirections; ++h)
    for (int v = 0; v < kMaxAngles; ++v) t[h][v] = 20 - 0.5 * (h % 3) - 0.25 * v;
  t[0][0] = 21;
  return t;
}

TEST(GraphPickTest, FindsAVertexBackWhereThePictureShowsIt) {
  const Table data = gentleDome();
  struct Case {
    Viewpoint view;
    int facingDirection;  // turned towards the viewer
  };
  const Case cases[] = {
      {{20, 5, -12, false}, 90},
      {{55, 185, -9, false}, 270},
      {{0, 270, -15, true}, 0},
      {{80, 95, -12, false}, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tilt " << c.view.tilt << ", turn " << c.view.turn);
    const SceneInput in = sceneInputOf(data, 30, 10, 21, c.view);
    const struct {
      int direction, angle;
    } points[] = {{0, 0},
                  {c.facingDirection, 30},
                  {c.facingDirection, 60},
                  {(c.facingDirection + 30) % 360, 50}};
    for (const auto& p : points) {
      SCOPED_TRACE(testing::Message() << "direction " << p.direction << ", angle " << p.angle);
      const Pixel at = windowOfPoint(in, p.direction, p.angle);
      const double value = p.angle == 0 ? data[0][0]
                                        : data[static_cast<std::size_t>(p.direction / 30)]
                                              [static_cast<std::size_t>(p.angle / 10)];
      EXPECT_EQ(pickAt(in, at.x, at.y, 4), described(MeasuredPoint{p.direction, p.angle, value}));
    }
    // The zenith as projectToWindow places it.
    const Pixel apex = windowOfPoint(in, 0, 0);
    const std::optional<WindowPoint> projected =
        projectToWindow(in, kWidth, kHeight, surfaceMesh(in).vertices[0].at);
    ASSERT_TRUE(projected);
    EXPECT_NEAR(projected->x, apex.x, 1e-3);
    EXPECT_NEAR(projected->y, apex.y, 1e-3);
    EXPECT_NEAR(projected->depth, apex.depth, 1e-4);
  }
}

TEST(GraphPickTest, NothingAwayFromTheVertices) {
  const Table data = filled(5);
  const SceneInput in = sceneInputOf(data, 90, 30, 5);
  // A corner of the picture, far from the dome.
  EXPECT_FALSE(graphPointNear(in, kWidth, kHeight, 2, 2, 20));
  // On the dome, halfway between the zenith and the first ring facing the viewer.
  const Pixel apex = windowOfPoint(in, 0, 0), ring = windowOfPoint(in, 90, 30);
  const double gap = std::hypot(apex.x - ring.x, apex.y - ring.y);
  ASSERT_GT(gap, 20);
  const int radius = static_cast<int>(gap / 4);
  EXPECT_EQ(pickAt(in, (apex.x + ring.x) / 2, (apex.y + ring.y) / 2, radius), "nothing");
  // The same pointer with room enough reaches one of them.
  EXPECT_NE(pickAt(in, (apex.x + ring.x) / 2, (apex.y + ring.y) / 2, radius * 3), "nothing");
}

TEST(GraphPickTest, NothingForAPictureThatCannotShowPoints) {
  const Table data = filled(5);
  const SceneInput good = sceneInputOf(data, 90, 30, 5);
  const Pixel apex = windowOfPoint(good, 0, 0);
  const int x = static_cast<int>(apex.x), y = static_cast<int>(apex.y);
  ASSERT_TRUE(graphPointNear(good, kWidth, kHeight, x, y, 5));

  SceneInput noData = good;
  noData.data = nullptr;
  SceneInput noMaximum = good;
  noMaximum.maximum = -1;
  SceneInput tooManyAngles = good;
  tooManyAngles.vertLast = kMaxAngles;
  for (const SceneInput& in : {noData, noMaximum, tooManyAngles})
    EXPECT_FALSE(graphPointNear(in, kWidth, kHeight, x, y, 5));
  EXPECT_FALSE(graphPointNear(good, 0, kHeight, x, y, 5));
  EXPECT_FALSE(graphPointNear(good, kWidth, -3, x, y, 5));
  EXPECT_FALSE(graphPointNear(good, kWidth, kHeight, x, y, -1));
}

// Looked at from the side, a dome of radius 3: the far side's vertices lie behind the near side.
class GraphPickFromTheSide : public testing::Test {
 protected:
  Table data = filled(5);
  SceneInput in = sceneInputOf(data, 90, 30, 5, {0, 0, -12, false});
};

TEST_F(GraphPickFromTheSide, AVertexBehindTheSurfaceLosesToOneInFront) {
  const Pixel behind = windowOfPoint(in, 270, 60), front = windowOfPoint(in, 90, 60);
  ASSERT_GT(behind.depth, front.depth);
  const double gap = std::hypot(behind.x - front.x, behind.y - front.y);
  ASSERT_GT(gap, 10);
  // Right on the hidden vertex, with the visible one within reach: the visible one.
  EXPECT_EQ(pickAt(in, behind.x, behind.y, static_cast<int>(gap) + 3),
            described(MeasuredPoint{90, 60, 5}));
  // With only the hidden vertex within reach: nothing, as nothing is seen there.
  EXPECT_EQ(pickAt(in, behind.x, behind.y, static_cast<int>(gap / 2)), "nothing");
}

TEST_F(GraphPickFromTheSide, OfEquallyNearVerticesTheNearerViewerWins) {
  const Pixel upper = windowOfPoint(in, 90, 30), lower = windowOfPoint(in, 90, 60);
  ASSERT_LT(lower.depth, upper.depth);
  const double midX = (upper.x + lower.x) / 2, midY = (upper.y + lower.y) / 2;
  const int radius = static_cast<int>(std::abs(upper.y - lower.y));
  EXPECT_EQ(pickAt(in, midX, midY, radius), described(MeasuredPoint{90, 60, 5}));
  // Clearly nearer the upper one on the screen, the upper one.
  EXPECT_EQ(pickAt(in, midX, midY - 3, radius), described(MeasuredPoint{90, 30, 5}));
}

}  // namespace
}  // namespace morvalin

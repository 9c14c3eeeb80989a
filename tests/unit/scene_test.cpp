/*
 * Tests how buildScene and graphFrame turn a table and a view into a GlFrame, the list of
 * OpenGL-like commands one picture is drawn with. The helpers split a frame into its Begin/End
 * blocks and pair each vertex with the colour set right before it, so that shape, vertex order and
 * colour can be checked apart from the surrounding state commands. The tests cover several areas:
 * how a frame opens and closes, and the grey picture for input that cannot be drawn. They also
 * cover primitive counts per step, the hemisphere's geometry and its wrap at 360 degrees, both
 * colour ramps, and the translucent cut plane. The last areas are the marks (direction labels,
 * colouring by value, the colour bar) and how a document's frame follows each change.
 */
#include "view3d/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "failure_message.h"
#include "io/measurement_file.h"
#include "unit/unit_support.h"

namespace morvalin {
namespace {

using Op = GlCommand::Op;

// One Begin/End block of a frame, with the colour set just before each vertex (if any).
struct Block {
  // The first enum argument of the Begin command that opened the block.
  GLenum mode = 0;
  // Every Vertex command between this Begin and its End, in frame order.
  std::vector<GlCommand> vertices;
  // Parallel to vertices: entry i is the last Color3 or Color4 seen since the previous vertex (or
  // since Begin), or empty when the vertex relies on the colour already current in GL.
  std::vector<std::optional<GlCommand>> colours;
};

// Commands outside a Begin/End pair are not recorded. A colour set before Begin therefore shows as
// an empty colour on the block's vertices, which the wire frame test relies on. State commands
// inside a block are skipped as well.
std::vector<Block> blocksOf(const GlFrame& frame) {
  std::vector<Block> blocks;
  bool open = false;
  std::optional<GlCommand> pending;
  for (const GlCommand& c : frame) {
    if (c.op == Op::Begin) {
      // Colours start empty for each block, so a colour left after the previous block's last
      // vertex does not leak in.
      blocks.push_back({c.e[0], {}, {}});
      open = true;
      pending.reset();
    } else if (c.op == Op::End) {
      open = false;
    } else if (open && (c.op == Op::Color3 || c.op == Op::Color4)) {
      // A second colour before the same vertex replaces the first; only the last one counts, as in
      // GL.
      pending = c;
    } else if (open && c.op == Op::Vertex) {
      blocks.back().vertices.push_back(c);
      blocks.back().colours.push_back(pending);
      // Cleared after each vertex, so only a vertex that sets its own colour gets one. Two
      // vertices sharing one colour command show as one colour and one empty entry.
      pending.reset();
    }
  }
  return blocks;
}

// The pointers point into `blocks` and stay valid only while that vector lives unchanged.
std::vector<const Block*> ofMode(const std::vector<Block>& blocks, GLenum mode) {
  std::vector<const Block*> out;
  for (const Block& b : blocks) {
    if (b.mode == mode) out.push_back(&b);
  }
  return out;
}

std::size_t count(const GlFrame& frame, Op op) {
  std::size_t n = 0;
  for (const GlCommand& c : frame) n += c.op == op ? 1 : 0;
  return n;
}

// Only the first f.size() floats and e.size() enums are compared; with both empty, only the op is
// checked. Floats allow 1e-6.
void expectCommand(const GlCommand& got, Op op, std::vector<float> f, std::vector<GLenum> e = {}) {
  EXPECT_EQ(got.op, op);
  for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(got.f[i], f[i], 1e-6) << "f[" << i << "]";
  for (std::size_t i = 0; i < e.size(); ++i) EXPECT_EQ(got.e[i], e[i]) << "e[" << i << "]";
}

// A looser 1e-5 than expectCommand, because positions come out of sines and cosines scaled by 3.
void expectPoint(const GlCommand& v, float x, float y, float z) {
  EXPECT_EQ(v.op, Op::Vertex);
  EXPECT_NEAR(v.f[0], x, 1e-5);
  EXPECT_NEAR(v.f[1], y, 1e-5);
  EXPECT_NEAR(v.f[2], z, 1e-5);
}

// Sets every entry of every column, including the directions and angles that the chosen steps
// never read.
Table filled(double value) {
  Table t;
  for (auto& column : t) column.fill(value);
  return t;
}

constexpr GLenum kColourAndDepth = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;

// Checks the frame's fixed opening. It clears to white, then moves the camera by (0, -0.5,
// cameraZ), with the -0.5 not depending on the data. It then tilts about x and turns about y, in
// that order. The frame ends with its only Swap.
TEST(SceneTest, FramesStartAndEndAsDrawn) {
  const Table data = filled(2);
  SceneInput in = sceneInputOf(data, 90, 30, 2);
  in.view.cameraZ = -12;
  in.view.tilt = 20;
  in.view.turn = -35;
  const GlFrame f = buildScene(in);
  ASSERT_GE(f.size(), 7u);
  expectCommand(f[0], Op::ClearColor, {1, 1, 1, 1});
  expectCommand(f[1], Op::Clear, {}, {kColourAndDepth});
  expectCommand(f[2], Op::LoadIdentity, {});
  expectCommand(f[3], Op::Translate, {0, -0.5f, -12});
  expectCommand(f[4], Op::Rotate, {20, 1, 0, 0});
  expectCommand(f[5], Op::Rotate, {-35, 0, 1, 0});
  EXPECT_EQ(f.back().op, Op::Swap);
  EXPECT_EQ(count(f, Op::Swap), 1u);

  // The grey picture is three commands. Frames compare whole commands, so the Clear's second enum
  // must be 0 here.
  EXPECT_EQ(noDataFrame(), (GlFrame{{Op::ClearColor, {0.5f, 0.5f, 0.5f, 1}},
                                    {Op::Clear, {}, {kColourAndDepth, 0}},
                                    {Op::Swap}}));
}

// Each input fails one way: no data, a negative maximum, or a last direction or angle index equal
// to its limit. horzLast and vertLast are indices, so their limit is one past the largest allowed.
TEST(SceneTest, UndrawableInputGivesTheGreyPicture) {
  const Table data = filled(2);
  SceneInput noData = sceneInputOf(data, 30, 10, 2);
  noData.data = nullptr;
  SceneInput noMaximum = sceneInputOf(data, 30, 10, -1);
  SceneInput tooManyDirections = sceneInputOf(data, 30, 10, 2);
  // Equal to kMaxDirections, one more than the largest index allowed.
  tooManyDirections.horzLast = kMaxDirections;
  SceneInput tooManyAngles = sceneInputOf(data, 30, 10, 2);
  tooManyAngles.vertLast = kMaxAngles;
  for (const SceneInput& in : {noData, noMaximum, tooManyDirections, tooManyAngles})
    EXPECT_EQ(buildScene(in), noDataFrame());
}

// As the cases show, the fan has one triangle per direction, and the band block has one quad per
// direction and per ring step below the first. There is one three-vertex strip per triangle and
// per quad. For 30/10: 360/30 = 12 directions, 90/10 = 9 rings, so 8 × 12 = 96 quads and 12 + 96 =
// 108 strips.
TEST(SceneTest, PrimitiveCountsFollowTheSteps) {
  struct Case {
    int horzStep, vertStep;
    std::size_t triangles, quads, strips;
  };
  const Case cases[] = {
      {90, 30, 4, 2 * 4, 4 + 8},
      {30, 10, 12, 8 * 12, 12 + 96},
      {45, 15, 8, 5 * 8, 8 + 40},
  };
  const Table data = filled(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.horzStep << "/" << c.vertStep);
    const GlFrame f = buildScene(sceneInputOf(data, c.horzStep, c.vertStep, 5));
    const auto blocks = blocksOf(f);
    const auto fans = ofMode(blocks, GL_TRIANGLES);
    const auto bands = ofMode(blocks, GL_QUADS);
    const auto strips = ofMode(blocks, GL_LINE_STRIP);
    ASSERT_EQ(fans.size(), 1u);
    EXPECT_EQ(fans[0]->vertices.size(), 3 * c.triangles);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0]->vertices.size(), 4 * c.quads);
    EXPECT_EQ(strips.size(), c.strips);
    for (const Block* s : strips) EXPECT_EQ(s->vertices.size(), 3u);
    // One fan, one block for every band, and the strips: nothing else is drawn with Begin/End.
    EXPECT_EQ(blocks.size(), 2 + c.strips);
    // Without the cut plane no blending and no translucent colour appear at all.
    EXPECT_EQ(count(f, Op::Color4) + count(f, Op::Enable) + count(f, Op::BlendFunc), 0u);
  }
}

// Every entry equals the maximum, so every vertex lies at distance 3 from the centre, and none
// lies below the horizon plane y = 0.
TEST(SceneTest, EqualEntriesGiveAHemisphereOfRadius3) {
  const Table data = filled(7);
  const GlFrame f = buildScene(sceneInputOf(data, 30, 10, 7));
  for (const GlCommand& c : f) {
    if (c.op != Op::Vertex) continue;
    EXPECT_NEAR(std::hypot(c.f[0], c.f[1], c.f[2]), 3.0, 1e-5);
    EXPECT_GE(c.f[1], -1e-6);
  }
  const auto blocks = blocksOf(f);
  // The fan's first vertex is the apex, straight up at height 3.
  expectPoint(ofMode(blocks, GL_TRIANGLES)[0]->vertices[0], 0, 3, 0);
  // The last band's vertices 2 and 3 lie on the horizon ring.
  const auto& quads = ofMode(blocks, GL_QUADS)[0]->vertices;
  // The last 12 quads, one per 30 degree direction, make up the band that ends on the horizon.
  for (std::size_t q = quads.size() - 4 * 12; q < quads.size(); q += 4) {
    EXPECT_NEAR(quads[q + 1].f[1], 0, 1e-6);
    EXPECT_NEAR(quads[q + 2].f[1], 0, 1e-6);
  }
}

// With value 1 of maximum 1 the radius is 3. At 30 degrees from the zenith the height is 3 cos 30
// = 3√3/2 and the horizontal reach is 3 sin 30 = 1.5.
TEST(SceneTest, PointsLieAlongTheirDirections) {
  // 0 degrees along +x, 90 along +z, the zenith along +y.
  const Table data = filled(1);
  const auto blocks = blocksOf(buildScene(sceneInputOf(data, 90, 30, 1)));
  const auto& fan = ofMode(blocks, GL_TRIANGLES)[0]->vertices;
  const float up = 3 * std::sqrt(3.0f) / 2;
  expectPoint(fan[1], 1.5f, up, 0);   // p(0, 1)
  expectPoint(fan[2], 0, up, 1.5f);   // p(1, 1)
  // Triangle t is apex, p(t, 1), p(t + 1, 1), so index 5 is triangle 1's last vertex, direction 2
  // at 180 degrees.
  expectPoint(fan[5], -1.5f, up, 0);  // p(2, 1)
}

// Only entry [0][0] sets the apex. Raising direction 3's zenith entry leaves the frame as it was.
// Raising [0][0] from 4 to 6 moves just the apex vertices, from 3 × 4/8 = 1.5 to 3 × 6/8 = 2.25.
TEST(SceneTest, ApexUsesTheZenithEntryOfDirectionZero) {
  Table data = filled(4);
  data[2][3] = 8;  // the maximum lies elsewhere
  const GlFrame base = buildScene(sceneInputOf(data, 90, 30, 8));

  Table otherZenith = data;
  otherZenith[3][0] = 6;
  EXPECT_EQ(buildScene(sceneInputOf(otherZenith, 90, 30, 8)), base);

  Table ownZenith = data;
  ownZenith[0][0] = 6;
  const GlFrame moved = buildScene(sceneInputOf(ownZenith, 90, 30, 8));
  ASSERT_EQ(moved.size(), base.size());
  std::size_t movedVertices = 0;
  for (std::size_t i = 0; i < base.size(); ++i) {
    // Vertices whose height did not change are skipped, so only the moved apexes are counted and
    // checked.
    if (moved[i].op != Op::Vertex || moved[i].f[1] == base[i].f[1]) continue;
    ++movedVertices;
    expectPoint(moved[i], 0, 3 * 6.0f / 8, 0);
  }
  EXPECT_EQ(movedVertices, 4u + 4u);  // one apex per fan triangle and per first-ring strip
}

// With steps of 90 the directions are 0 to 3, and direction 4 (360 degrees) is filled with 9 to
// show it is never read. Entry 1 at 30 degrees gives radius 3 × 1/2 = 1.5, so x = 1.5 sin 30 =
// 0.75 and y = 1.5 cos 30 = up/2.
TEST(SceneTest, LastDirectionClosesOnDirectionZeroAt360Degrees) {
  Table data = filled(2);
  data[0][1] = 1;
  data[0][2] = 1.5;
  for (int v = 0; v < kMaxAngles; ++v) data[4][v] = 9;  // unused, must never be read
  const auto blocks = blocksOf(buildScene(sceneInputOf(data, 90, 30, 2)));
  const float up = 3 * std::sqrt(3.0f) / 2;

  const auto& fan = ofMode(blocks, GL_TRIANGLES)[0]->vertices;
  expectPoint(fan[1], 0.75f, up / 2, 0);   // p(0, 1), entry 1
  // Index 11 is triangle 3's last vertex, which closes the fan on direction 0.
  expectPoint(fan[11], 0.75f, up / 2, 0);  // next(3) at 360 degrees

  // First band, last direction: vertices 3 and 4 are direction 0's rings 2 and 1.
  const auto& quads = ofMode(blocks, GL_QUADS)[0]->vertices;
  // Quad 3 of the first band spans direction 3 and direction 0. Its index 14 is direction 0 at 60
  // degrees, where the entry 1.5 gives radius 2.25: x = 2.25 sin 60, y = 2.25 cos 60.
  expectPoint(quads[14], 3 * 1.5f / 2 * std::sqrt(3.0f) / 2, 3 * 1.5f / 2 * 0.5f, 0);
  expectPoint(quads[15], 0.75f, up / 2, 0);
}

// The zenith colour runs linearly from red at 0 through green at π/4 to blue at π/2.
TEST(SceneTest, ColourRamp) {
  struct Case {
    double theta;
    RgbF expected;
  };
  const double pi = std::numbers::pi;
  const Case cases[] = {
      {0, {1, 0, 0}},      {pi / 8, {0.5f, 0.5f, 0}},
      {pi / 4, {0, 1, 0}}, {3 * pi / 8, {0, 0.5f, 0.5f}},
      {pi / 2, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theta);
    const RgbF got = zenithColor(c.theta);
    EXPECT_NEAR(got.r, c.expected.r, 1e-6);
    EXPECT_NEAR(got.g, c.expected.g, 1e-6);
    EXPECT_NEAR(got.b, c.expected.b, 1e-6);
  }
}

// The colour goes by ring angle: the apex is red. Ring 1 (π/6) lies 2/3 of the way from red to
// green, giving (1/3, 2/3, 0). Ring 2 (π/3) lies 1/3 of the way from green to blue, giving (0,
// 2/3, 1/3).
TEST(SceneTest, VertexColoursFollowTheRing) {
  const Table data = filled(3);
  const GlFrame f = buildScene(sceneInputOf(data, 90, 30, 3));
  const auto blocks = blocksOf(f);
  const std::vector<float> red{1, 0, 0}, ring1{1.0f / 3, 2.0f / 3, 0}, ring2{0, 2.0f / 3, 1.0f / 3};

  const Block& fan = *ofMode(blocks, GL_TRIANGLES)[0];
  for (std::size_t t = 0; t < 4; ++t) {
    SCOPED_TRACE(testing::Message() << "triangle " << t);
    ASSERT_TRUE(fan.colours[3 * t] && fan.colours[3 * t + 1]);
    expectCommand(*fan.colours[3 * t], Op::Color3, red);
    expectCommand(*fan.colours[3 * t + 1], Op::Color3, ring1);
    // A triangle's third vertex is on the same ring as its second, so it sets no colour and keeps
    // ring 1's.
    EXPECT_FALSE(fan.colours[3 * t + 2]);
  }

  const Block& band = *ofMode(blocks, GL_QUADS)[0];
  ASSERT_TRUE(band.colours[0] && band.colours[1] && band.colours[3]);
  expectCommand(*band.colours[0], Op::Color3, ring1);
  expectCommand(*band.colours[1], Op::Color3, ring2);
  // Quad vertex 2 is on ring 2 like vertex 1 before it, so it reuses that colour; vertex 3 goes
  // back to ring 1.
  EXPECT_FALSE(band.colours[2]);
  expectCommand(*band.colours[3], Op::Color3, ring1);

  // The wire frame is black and sets no colour of its own per strip.
  for (const Block* s : ofMode(blocks, GL_LINE_STRIP)) {
    for (const auto& colour : s->colours) EXPECT_FALSE(colour);
  }
  std::size_t firstStrip = 0;
  while (!(f[firstStrip].op == Op::Begin && f[firstStrip].e[0] == GL_LINE_STRIP)) ++firstStrip;
  // The one black colour is set outside every block, right before the first strip, and the strips
  // inherit it.
  expectCommand(f[firstStrip - 1], Op::Color3, {0, 0, 0});
}

// The plane stands along the cut direction, 3.5 from the centre on each side and from y = -1 to 4.
// It is drawn last, before Swap, with blending on and depth writes off, and both are switched back
// afterwards. Twelve commands are added in all.
TEST(SceneTest, CutPlaneIsTranslucentAndRestoresState) {
  struct Case {
    int direction;
    float cornerX, cornerZ;  // corner 2; corner 1 is its mirror image
  };
  const Case cases[] = {
      {0, 3.5f, 0}, {90, 0, 3.5f}, {45, 3.5f / std::sqrt(2.0f), 3.5f / std::sqrt(2.0f)}};
  const Table data = filled(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    SceneInput in = sceneInputOf(data, 90, 30, 2);
    in.cutDirection = c.direction;
    const std::size_t withoutPlane = buildScene(in).size();
    in.view.showCutPlane = true;
    const GlFrame f = buildScene(in);
    ASSERT_EQ(f.size(), withoutPlane + 12);

    // The plane's commands start where the frame without it had its Swap.
    const GlCommand* t = &f[withoutPlane - 1];
    expectCommand(t[0], Op::Enable, {}, {GL_BLEND});
    expectCommand(t[1], Op::BlendFunc, {}, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    expectCommand(t[2], Op::DepthMask, {}, {GL_FALSE});
    expectCommand(t[3], Op::Color4, {0, 0, 0, 0.5f});
    expectCommand(t[4], Op::Begin, {}, {GL_QUADS});
    expectPoint(t[5], -c.cornerX, -1, -c.cornerZ);
    expectPoint(t[6], c.cornerX, -1, c.cornerZ);
    expectPoint(t[7], c.cornerX, 4, c.cornerZ);
    expectPoint(t[8], -c.cornerX, 4, -c.cornerZ);
    EXPECT_EQ(t[9].op, Op::End);
    expectCommand(t[10], Op::DepthMask, {}, {GL_TRUE});
    expectCommand(t[11], Op::Disable, {}, {GL_BLEND});
    EXPECT_EQ(t[12].op, Op::Swap);
  }
}

// --- Marks: direction labels, colour by value, the colour bar ---------------------------------

// The frame without its closing Swap.
GlFrame withoutSwap(GlFrame f) {
  // Fails the test, without stopping it, if the frame does not end in Swap, then drops that last
  // command.
  EXPECT_EQ(f.back().op, Op::Swap);
  f.pop_back();
  return f;
}

// A table whose used entries (steps 90/30) differ, with its maximum and a zero among them.
Table unevenTable() {
  // Only directions 0 to 3 and angles 0 to 3 are used at steps 90/30. (7h + 3v) mod 10 gives, for
  // example, 0 at h = 1, v = 1 (7 + 3 = 10). [0][0] is then set to 4 so the apex is not zero, and
  // [2][1] to 12, the largest.
  Table t = filled(0);
  for (int h = 0; h < 4; ++h)
    for (int v = 0; v < 4; ++v) t[h][v] = (h * 7 + v * 3) % 10;
  t[0][0] = 4;
  t[2][1] = 12;  // the maximum
  return t;
}

// The cut scale mark alone, with the cut plane shown, changes no command of the 3D picture.
TEST(SceneTest, MarksThatConcernTheCutOnlyLeaveTheGraphAsDrawn) {
  const Table data = unevenTable();
  SceneInput in = sceneInputOf(data, 90, 30, 12);
  in.view.showCutPlane = true;
  const GlFrame plain = buildScene(in);
  in.marks.cutScale = true;
  EXPECT_EQ(buildScene(in), plain);
}

// The labels a frame writes, in order.
std::vector<GlCommand> labelsOf(const GlFrame& frame) {
  // In frame order, so callers can compare them with an expected sequence.
  std::vector<GlCommand> labels;
  for (const GlCommand& c : frame)
    if (c.op == Op::Label) labels.push_back(c);
  return labels;
}

// The four labels sit on the horizon (y = 0) at kDirectionLabelRadius, between the last picture
// command and Swap. The plain frame's commands come first, unchanged. Their fourth value is 0.5,
// where the colour bar's labels carry 1.
TEST(SceneTest, DirectionLabelsAreWrittenOnTheHorizonAfterThePicture) {
  const Table data = unevenTable();
  for (const bool cutPlane : {false, true}) {
    SCOPED_TRACE(cutPlane ? "with the cut plane" : "without the cut plane");
    // From above, nothing hides the horizon beyond the surface.
    SceneInput in = sceneInputOf(data, 90, 30, 12);
    in.view.tilt = 90;
    in.view.showCutPlane = cutPlane;
    const GlFrame plain = buildScene(in);
    in.marks.graphDirections = true;
    const GlFrame marked = buildScene(in);

    // The picture itself is untouched: the labels come after everything else.
    ASSERT_EQ(marked.size(), plain.size() + 4);
    // The marked frame's first plain.size() - 1 commands must equal the plain frame without its
    // Swap.
    const GlFrame before(marked.begin(), marked.begin() + static_cast<long>(plain.size()) - 1);
    EXPECT_EQ(before, withoutSwap(plain));
    EXPECT_EQ(marked.back().op, Op::Swap);

    const float r = kDirectionLabelRadius;
    const struct {
      float x, z;
      const char* text;
    } expected[] = {
        {r, 0, "0\u00B0"}, {0, r, "90\u00B0"}, {-r, 0, "180\u00B0"}, {0, -r, "270\u00B0"}};
    for (std::size_t i = 0; i < 4; ++i) {
      const GlCommand& label = marked[plain.size() - 1 + i];
      SCOPED_TRACE(expected[i].text);
      expectCommand(label, Op::Label, {expected[i].x, 0, expected[i].z, 0.5f});
      EXPECT_EQ(label.text, expected[i].text);
    }
  }
  // Outside the largest radius the surface can reach, inside the cut plane's edge.
  EXPECT_GT(kDirectionLabelRadius, 3.0f);
  EXPECT_LT(kDirectionLabelRadius, 3.5f);
}

// A luminaire's C-planes run counter-clockwise seen from above: an imported file that is not
// symmetric puts its C90 lobe away from the viewer (−z), where C90 is, and the label "90°" with
// it; a typed table keeps 90° towards the viewer. Horizon values of the sample: C0 10, C90 20,
// C180 30, C270 40.
TEST(SceneTest, DirectionsRunTheWayTheTableSays) {
  // A real file, read the way a user imports it, which comes in with the counter-clockwise sense.
  const Result<ImportedTable> read =
      readMeasurementFile(std::string(MORVALIN_TEST_DATA) + "/photometric/symmetry-0.ldt");
  ASSERT_TRUE(read) << failureMessage(read);
  for (const DirectionSense sense : {DirectionSense::CounterClockwise, DirectionSense::Clockwise}) {
    const bool counterClockwise = sense == DirectionSense::CounterClockwise;
    SCOPED_TRACE(counterClockwise ? "counter-clockwise, as imported" : "clockwise, as typed");
    TableContent content = read->table;
    EXPECT_EQ(content.sense, DirectionSense::CounterClockwise);
    content.sense = sense;
    const MeasurementTable table(content);
    PictureView view;
    view.marks.graphDirections = true;
    view.viewpoint.tilt = 90;  // from above, no label hidden
    const SceneInput in = sceneInput(table, view);
    // Counter-clockwise puts direction 90 at negative z, clockwise at positive z; direction 270
    // always lies opposite.
    const float away = counterClockwise ? -1.0f : 1.0f;  // the sign of z at 90°
    for (const SurfaceMesh::Vertex& vertex : surfaceMesh(in).vertices) {
      // Only horizon vertices (angle 90) are checked, where direction 90 and 270 lie furthest off
      // the x axis.
      if (vertex.measured.angle != 90) continue;
      if (vertex.measured.direction == 90) {
        EXPECT_EQ(std::signbit(vertex.at.z), away < 0);
      } else if (vertex.measured.direction == 270) {
        EXPECT_EQ(std::signbit(vertex.at.z), away > 0);
      }
    }
    const GlFrame frame = buildScene(in);
    const auto label = std::find_if(frame.begin(), frame.end(), [](const GlCommand& c) {
      return c.op == Op::Label && c.text == "90\u00B0";
    });
    ASSERT_NE(label, frame.end());
    EXPECT_EQ(std::signbit(label->f[2]), away < 0);
  }
}

// In every case exactly one label is dropped. Direction 270 + t lies behind the dome: turn 5 hides
// 275, nearest to 270. Turn 95 hides 365, i.e. 5, nearest to 0. Turn -85 hides 185, nearest to
// 180. Turn 178 hides 448, i.e. 88, nearest to 90.
TEST(SceneTest, DirectionLabelTheSurfaceHidesIsLeftOut) {
  // A dome of radius 3 seen from 20 degrees above the horizon, turned by t: direction 90 + t
  // faces the viewer and 270 + t lies behind the dome.
  const Table data = filled(5);
  struct Case {
    double turn;
    const char* hidden;
  };
  const Case cases[] = {{5, "270\u00B0"}, {95, "0\u00B0"}, {-85, "180\u00B0"}, {178, "90\u00B0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turn);
    SceneInput in = sceneInputOf(data, 30, 10, 5);
    in.view.turn = c.turn;
    in.marks.graphDirections = true;
    const std::vector<GlCommand> labels = labelsOf(buildScene(in));
    ASSERT_EQ(labels.size(), 3u);
    for (const GlCommand& label : labels) EXPECT_NE(label.text, c.hidden);
  }
  // A flat surface hides nothing, seen from the same height.
  Table flat = filled(0.5);
  // With maximum 5 every other vertex has radius 3 × 0.5/5 = 0.3, too low to cover any label.
  flat[0][0] = 5;  // the maximum on the zenith: the rest stays low
  SceneInput in = sceneInputOf(flat, 30, 10, 5);
  in.marks.graphDirections = true;
  EXPECT_EQ(labelsOf(buildScene(in)).size(), 4u);
}

// The value ramp runs from blue at share 0 through green at 0.5 to red at 1. Shares outside 0 to 1
// take the nearer end, and NaN gives blue.
TEST(SceneTest, ValueRamp) {
  struct Case {
    double share;
    RgbF expected;
  };
  const Case cases[] = {
      {1, {1, 0, 0}}, {0.75, {0.5f, 0.5f, 0}}, {0.5, {0, 1, 0}},  {0.25, {0, 0.5f, 0.5f}},
      {0, {0, 0, 1}}, {1.5, {1, 0, 0}},        {-0.5, {0, 0, 1}}, {std::nan(""), {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share);
    const RgbF got = valueColor(c.share);
    EXPECT_NEAR(got.r, c.expected.r, 1e-6);
    EXPECT_NEAR(got.g, c.expected.g, 1e-6);
    EXPECT_NEAR(got.b, c.expected.b, 1e-6);
  }
}

// Colouring by value keeps every block's mode and vertices. It keeps the strips' colours too, and
// gives each surface vertex a Color3 of its own from its share, which is its distance from the
// centre divided by 3. The colour bar adds two blocks after all of the plain ones, so indices
// below plainBlocks.size() still match.
TEST(SceneTest, ColouredByValueEveryVertexTakesItsOwnValue) {
  const Table data = unevenTable();
  SceneInput in = sceneInputOf(data, 90, 30, 12);
  const auto plainBlocks = blocksOf(buildScene(in));
  in.marks.colourByValue = true;
  const auto blocks = blocksOf(buildScene(in));

  // Same shape, same wire frame; only the surface's colours differ. The colour bar's two
  // blocks follow.
  ASSERT_EQ(blocks.size(), plainBlocks.size() + 2);
  bool sawRed = false, sawBlue = false;
  for (std::size_t b = 0; b < plainBlocks.size(); ++b) {
    SCOPED_TRACE(testing::Message() << "block " << b);
    ASSERT_EQ(blocks[b].mode, plainBlocks[b].mode);
    EXPECT_EQ(blocks[b].vertices, plainBlocks[b].vertices);
    if (blocks[b].mode == GL_LINE_STRIP) {
      EXPECT_EQ(blocks[b].colours, plainBlocks[b].colours);
      continue;
    }
    for (std::size_t i = 0; i < blocks[b].vertices.size(); ++i) {
      // A vertex's distance from the centre is 3 × value / maximum.
      const GlCommand& v = blocks[b].vertices[i];
      const float share = std::hypot(v.f[0], v.f[1], v.f[2]) / 3;
      const RgbF want = valueColor(share);
      ASSERT_TRUE(blocks[b].colours[i]) << "vertex " << i;
      expectCommand(*blocks[b].colours[i], Op::Color3, {want.r, want.g, want.b});
      const float* got = blocks[b].colours[i]->f;
      // The maximum's share may come out a little under 1 through the float geometry, hence the
      // tolerance.
      if (share > 1 - 1e-6f) {
        sawRed = true;
        expectCommand(*blocks[b].colours[i], Op::Color3, {1, 0, 0});
      }
      // A zero value puts the vertex exactly at the origin, so its share is exactly 0 and its
      // colour is compared exactly.
      if (share == 0) {
        sawBlue = true;
        EXPECT_EQ((std::vector<float>{got[0], got[1], got[2]}), (std::vector<float>{0, 0, 1}));
      }
    }
  }
  EXPECT_TRUE(sawRed) << "the maximum is red";
  EXPECT_TRUE(sawBlue) << "a zero is blue";

  // The zenith takes direction 0's entry, the neighbour of the last direction direction 0's.
  const Block& fan = *ofMode(blocks, GL_TRIANGLES)[0];
  // The apex takes [0][0] = 4, a share of 4/12.
  const RgbF apex = valueColor(4.0 / 12);
  expectCommand(*fan.colours[0], Op::Color3, {apex.r, apex.g, apex.b});
  // Index 11 closes the fan on direction 0 at ring 1: entry (0 + 3) mod 10 = 3, a share of 3/12.
  const RgbF wrapped = valueColor(data[0][1] / 12);
  expectCommand(*fan.colours[11], Op::Color3, {wrapped.r, wrapped.g, wrapped.b});
}

// The bar lies between the single BeginOverlay and an EndOverlay right before Swap, after the
// whole surface. Its quads and outline are followed by labels for round values. Each label sits at
// the height its value has on the ramp.
TEST(SceneTest, ColourBarShowsTheRampWithItsValuesAtTheRightEdge) {
  const Table data = filled(7);
  SceneInput in = sceneInputOf(data, 90, 30, 7);
  const GlFrame plain = buildScene(in);
  in.marks.colourByValue = true;
  const GlFrame f = buildScene(in);

  std::size_t begin = 0;
  while (begin < f.size() && f[begin].op != Op::BeginOverlay) ++begin;
  ASSERT_LT(begin, f.size());
  EXPECT_EQ(count(f, Op::BeginOverlay), 1u);
  EXPECT_EQ(count(f, Op::EndOverlay), 1u);
  ASSERT_EQ(f[f.size() - 2].op, Op::EndOverlay) << "the bar comes after the surface";
  EXPECT_EQ(blocksOf(GlFrame(f.begin(), f.begin() + static_cast<long>(begin))).size(),
            blocksOf(plain).size())
      << "the whole surface is drawn first";
  // From BeginOverlay up to, but without, the closing Swap.
  const GlFrame bar(f.begin() + static_cast<long>(begin), f.end() - 1);

  // In the overlay: x left of the right edge (negative), y from the top (0) to the bottom (1).
  const auto blocks = blocksOf(bar);
  ASSERT_EQ(blocks.size(), 2u);
  ASSERT_EQ(blocks[0].mode, GLenum{GL_QUADS});
  float top = 1, bottom = 0, left = 0, right = -1e9f;
  for (const GlCommand& v : blocks[0].vertices) {
    top = std::min(top, v.f[1]);
    bottom = std::max(bottom, v.f[1]);
    left = std::min(left, v.f[0]);
    right = std::max(right, v.f[0]);
  }
  EXPECT_LT(right, 0);
  EXPECT_GT(left, -60) << "a narrow bar close to the edge";
  EXPECT_GT(top, 0);
  EXPECT_LT(bottom, 1);
  EXPECT_GE(bottom - top, 0.4f - 1e-6f);

  // The colour of every corner follows its height: red at the top, blue at the bottom.
  std::optional<GlCommand> colour;
  // Here a corner may reuse the colour current from an earlier corner, so the last colour seen is
  // carried along rather than taken from the vertex alone.
  for (std::size_t i = 0; i < blocks[0].vertices.size(); ++i) {
    if (blocks[0].colours[i]) colour = blocks[0].colours[i];
    ASSERT_TRUE(colour);
    const float y = blocks[0].vertices[i].f[1];
    // A corner at the top gets share 1 (red), one at the bottom share 0 (blue), and linearly
    // between.
    const RgbF want = valueColor((bottom - y) / (bottom - top));
    expectCommand(*colour, Op::Color3, {want.r, want.g, want.b});
  }
  // A black outline around the same rectangle.
  EXPECT_EQ(blocks[1].mode, GLenum{GL_LINE_LOOP});
  EXPECT_EQ(blocks[1].vertices.size(), 4u);

  // Round values where they lie on the ramp, ending left of the bar; for 7: 0, 2, 4 and 6.
  std::vector<const GlCommand*> labels;
  for (const GlCommand& c : bar)
    if (c.op == Op::Label) labels.push_back(&c);
  ASSERT_EQ(labels.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const float value = 2.0f * static_cast<float>(i);
    SCOPED_TRACE(value);
    EXPECT_EQ(labels[i]->text, std::to_string(2 * i));
    // For maximum 7 the value 2 sits 2/7 of the bar's height above its bottom.
    EXPECT_NEAR(labels[i]->f[1], bottom - value / 7 * (bottom - top), 1e-6);
    EXPECT_LT(labels[i]->f[0], left);
    EXPECT_EQ(labels[i]->f[3], 1.0f) << "ends at its point";
  }
}

// The bar's values are round numbers with a decimal comma, as the cut's rings are, and the
// largest carries the unit when the table has one.
TEST(SceneTest, ColourBarWritesRoundValuesAndTheUnit) {
  // The step between values is a round number, and a decimal comma replaces the point. For 0.3 the
  // step is 0.1. For 4.82425 it is 1, up to 4. For 1234567 it is 250000, up to 1000000, and that
  // last value carries the unit.
  const struct {
    double maximum;
    const char* unit;
    std::vector<std::string> texts;
  } cases[] = {
      {0.3, "", {"0", "0,1", "0,2", "0,3"}},
      {4.82425, "cd/klm", {"0", "1", "2", "3", "4 cd/klm"}},
      {1234567, "cd", {"0", "250000", "500000", "750000", "1000000 cd"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maximum);
    // Half the maximum everywhere, and one entry at the maximum so the table's maximum matches the
    // one passed in.
    Table data = filled(c.maximum / 2);
    data[0][1] = c.maximum;
    SceneInput in = sceneInputOf(data, 90, 30, c.maximum);
    in.marks.colourByValue = true;
    in.unit = c.unit;
    std::vector<std::string> texts;
    bool inBar = false;
    for (const GlCommand& command : buildScene(in)) {
      if (command.op == Op::BeginOverlay) inBar = true;
      if (command.op == Op::EndOverlay) inBar = false;
      if (inBar && command.op == Op::Label) texts.push_back(command.text);
    }
    EXPECT_EQ(texts, c.texts);
  }
}

// With both marks, the coloured frame comes first without its Swap, then the four direction
// labels, then Swap.
TEST(SceneTest, DirectionLabelsFollowTheColourBar) {
  const Table data = unevenTable();
  SceneInput in = sceneInputOf(data, 90, 30, 12);
  in.view.tilt = 90;  // all four direction labels in sight
  in.marks.colourByValue = true;
  const GlFrame coloured = buildScene(in);
  in.marks.graphDirections = true;
  const GlFrame both = buildScene(in);
  // The bar comes first, so that a label that would cover it gives way; the labels are written
  // in 3D space again, after the overlay has given the matrices back.
  ASSERT_EQ(both.size(), coloured.size() + 4);
  EXPECT_EQ(GlFrame(both.begin(), both.begin() + static_cast<long>(coloured.size()) - 1),
            withoutSwap(coloured));
  for (std::size_t i = coloured.size() - 1; i < both.size() - 1; ++i)
    EXPECT_EQ(both[i].op, Op::Label);
}

// --- The document's picture ------------------------------------------------------------------

// Steps 90/30 with every shown cell typed, looked at from somewhere else than the start.
void makeDrawable(ViewedDocument& document) {
  // Gives every shown cell a number text built from its direction and angle, so the values differ.
  // It then moves the cut direction, turn and zoom away from their starting values, so a frame
  // that ignores any of them would differ.
  document.setSteps(90, 30);
  typeShownCells(document, [](CellIndex c) { return std::to_string(1 + c.direction + c.angle); });
  document.setCutDirection(90);
  document.turnBy(31, -9);
  document.zoom(-300);
}

// A new document has nothing drawable. Each case breaks one cell of a drawable document, and each
// such case gives the grey picture.
TEST(SceneTest, GraphFrameIsGreyUntilTheTableIsDrawable) {
  const struct {
    const char* name;
    CellIndex cell;
    const char* text;
  } undrawable[] = {{"a missing value", {3, 3}, ""},
                    {"a negative value", {0, 0}, "-1"},
                    {"not a number", {2, 1}, "x"}};
  EXPECT_EQ(graphFrame(ViewedDocument()), noDataFrame());
  for (const auto& c : undrawable) {
    SCOPED_TRACE(c.name);
    ViewedDocument document;
    makeDrawable(document);
    document.setText(c.cell, c.text);
    EXPECT_EQ(graphFrame(document), noDataFrame());
  }
}

// The changes apply one after another to the same document, so each frame is compared with the one
// the change before left. Each change must alter the frame, and graphFrame must agree with
// buildScene over sceneInput of the document.
TEST(SceneTest, GraphFrameOfADrawableTableFollowsEveryChange) {
  ViewedDocument document;
  makeDrawable(document);
  GlFrame previous = graphFrame(document);
  EXPECT_NE(previous, noDataFrame());

  const struct {
    const char* name;
    std::function<void(ViewedDocument&)> change;
  } changes[] = {
      {"drag", [](ViewedDocument& d) { d.turnBy(-40, 12); }},
      {"wheel", [](ViewedDocument& d) { d.zoom(360); }},
      {"cut plane shown", [](ViewedDocument& d) { d.setShowCutPlane(true); }},
      {"cut direction", [](ViewedDocument& d) { d.setCutDirection(0); }},
      {"a value",
       [](ViewedDocument& d) {
         // A decimal comma, as the table's cells are typed.
         d.setText({1, 2}, "6,5");
       }},
      {"directions written",
       [](ViewedDocument& d) {
         d.setMarks({false, true, false});
       }},
      {"coloured by value",
       [](ViewedDocument& d) {
         // Keeps the mark set by the change before and adds the third, so this frame differs from
         // the previous one by the colouring alone.
         d.setMarks({false, true, true});
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    c.change(document);
    const GlFrame now = graphFrame(document);
    EXPECT_NE(now, previous);
    EXPECT_EQ(now, buildScene(sceneInput(document)));
    previous = now;
  }
}

}  // namespace
}  // namespace morvalin

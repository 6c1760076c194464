/*
 * Tests boxes, faces and the base shape on small figures whose results can be worked out by hand.
 * Helpers build unit cubes, turn them about their own centre and compare either within 1e-12 or
 * bit for bit; the stricter comparison is used where an operation must leave a box untouched. Much
 * of the weight lies on boxes with zero edges, such as flats, segments and points, which must
 * still intersect, absorb and measure without producing NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "VekQoBox.h"
#include "VekQoFace.h"

namespace {
// Defined before the other constants of this file, since kFlat and kPoint are built from them
// during the same static initialization.
const VekMathVector X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1), Zero;

// x, y, z give the lowest corner, not the centre: Cube(1, 0, 0) shares a face with Cube().
VekQoBox Cube(double x = 0, double y = 0, double z = 0, double side = 1) {
  return VekQoBox(VekMathPoint(x, y, z), X * side, Y * side, Z * side);
}

// The rotation by `degrees` about Z through the origin, then the translation t.
VekMathTransformation TurnZ(double degrees, const VekMathVector& t = Zero) {
  const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
  // The first three triples are the images of X, Y and Z, the last is the translation. At 90
  // degrees the first is (0, 1, 0), so X turns onto Y.
  const double coef[12] = {c, s, 0, -s, c, 0, 0, 0, 1, t.GetX(), t.GetY(), t.GetZ()};
  VekMathTransformation r;
  r.SetCoef(coef);
  return r;
}

VekMathTransformation TurnX(double degrees) {
  const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
  // Y turns towards Z, as the second triple (0, c, s) shows.
  const double coef[12] = {1, 0, 0, 0, c, s, 0, -s, c, 0, 0, 0};
  VekMathTransformation r;
  r.SetCoef(coef);
  return r;
}

VekMathTransformation TurnY(double degrees) {
  const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
  // Z turns towards X, so the sine is negative in the image of X: at 90 degrees X goes to -Z.
  const double coef[12] = {c, 0, -s, 0, 1, 0, s, 0, c, 0, 0, 0};
  VekMathTransformation r;
  r.SetCoef(coef);
  return r;
}

// The box turned about its own centre and then moved by t.
VekQoBox Turned(VekQoBox box, const VekMathTransformation& turn, const VekMathVector& t = Zero) {
  // Must be read before the first Apply, which moves the centre. The last step subtracts it again,
  // so t is a shift in world directions made after the turn.
  const VekMathVector toOrigin = VekMathPoint() - box.Center();
  box.Apply(VekMathTransformation(toOrigin));
  box.Apply(turn);
  box.Apply(VekMathTransformation(t - toOrigin));
  return box;
}

// The margin is absolute, which suits the small coordinates used here. Results that went through a
// rotation or a normalization are compared this way rather than with the exact or relative tests.
void ExpectNear(const VekMathPoint& a, const VekMathPoint& b) {
  EXPECT_NEAR(a.GetX(), b.GetX(), 1e-12);
  EXPECT_NEAR(a.GetY(), b.GetY(), 1e-12);
  EXPECT_NEAR(a.GetZ(), b.GetZ(), 1e-12);
}

void ExpectNear(const VekMathVector& a, const VekMathVector& b) {
  ExpectNear(VekMathPoint() + a, VekMathPoint() + b);
}

// Stricter than operator==: one rounded last digit, or 0.0 against -0.0, makes the boxes differ.
// It shows that a box was not recomputed at all.
bool SameBits(const VekQoBox& a, const VekQoBox& b) {
  double x[12], y[12];
  const VekQoBox* boxes[2] = {&a, &b};
  double* out[2] = {x, y};
  for (int k = 0; k < 2; ++k) {
    boxes[k]->Corner().GetCoord(out[k]);
    boxes[k]->U().GetCoord(out[k] + 3);
    boxes[k]->V().GetCoord(out[k] + 6);
    boxes[k]->W().GetCoord(out[k] + 9);
  }
  return std::memcmp(x, y, sizeof x) == 0;
}

const VekQoBox kFlat(VekMathPoint(0, 0, 0), X, Y, Zero);  // an image quad
const VekQoBox kPoint(VekMathPoint(0.5, 0.5, 0.5), Zero, Zero, Zero);
}  // namespace

// The number passed with the centre is half the side: centre (1, 2, 3) and 1.0 give corner (0, 1,
// 2) and edges of 2. The bounding radius is then half the diagonal, sqrt(1 + 1 + 1). One zero edge
// is enough to make a box empty, however large the other two are.
TEST(VekQoBox, CentreConstructorAndEmptiness) {
  VekQoBox cube(VekMathPoint(1, 2, 3), 1.0);
  ExpectNear(cube.Corner(), VekMathPoint(0, 1, 2));
  EXPECT_EQ(cube.U(), X * 2);
  EXPECT_EQ(cube.W(), Z * 2);
  ExpectNear(cube.Center(), VekMathPoint(1, 2, 3));
  EXPECT_DOUBLE_EQ(cube.BoundingSphereRadius(), std::sqrt(3.0));
  EXPECT_EQ(cube.IsEmpty(), 0);
  EXPECT_EQ(VekQoBox().IsEmpty(), 1);
  EXPECT_EQ(VekQoBox(VekMathPoint(), X * 100, Y * 100, Zero).IsEmpty(), 1);
  EXPECT_EQ(VekQoFace(VekMathPoint(), X, Zero).IsEmpty(), 1);
}

TEST(VekQoBox, FacesOfTheUnitCube) {
  struct Row {
    VekMathPoint corner;
    VekMathVector u, v, normal;
  };
  const VekMathPoint o(0, 0, 0), s(1, 1, 1);
  // Pins the order and winding of the faces: three start at corner o, three at the opposite corner
  // s. The normal follows from u x v, so the last row, -Y x -X, gives -Z.
  const Row rows[] = {
      {o, Y, Z, X}, {o, Z, X, Y}, {o, X, Y, Z}, {s, -Y, -Z, X}, {s, -Z, -X, Y}, {s, -Y, -X, -Z},
  };
  const VekListValVekQoFace faces = Cube().Faces();
  ASSERT_EQ(faces.Size(), 6);
  for (int i = 0; i < 6; ++i) {
    // The list counts from 1, the array from 0.
    const VekQoFace& f = faces[i + 1];
    EXPECT_EQ(f.Corner(), rows[i].corner) << "face " << i + 1;
    EXPECT_EQ(f.U(), rows[i].u) << "face " << i + 1;
    EXPECT_EQ(f.V(), rows[i].v) << "face " << i + 1;
    EXPECT_EQ(f.Normal(), rows[i].normal) << "face " << i + 1;
  }
}

// Get must add its 8 corners behind what the list already holds, hence 9 entries. They run round
// the w = 0 side first, then round the opposite side in the same order.
TEST(VekQoBox, CornersAreAppended) {
  VekListVal<VekMathPoint> list;
  list.Append(VekMathPoint(9, 9, 9));
  Cube().Get(list);
  ASSERT_EQ(list.Size(), 9);
  EXPECT_EQ(list[1], VekMathPoint(9, 9, 9));
  const VekMathPoint expected[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                   {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  // Offset 2 skips the entry put in beforehand and allows for the list counting from 1.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(list[i + 2], expected[i]) << i;
}

// Boxes that merely touch count as overlapping, whether they share a face, an edge or a corner.
// Each row names its situation, and the name is printed when the row fails.
TEST(VekQoBox, Overlap) {
  struct Case {
    const char* what;
    VekQoBox a, b;
    bool overlap;
  };
  const VekQoBox flatUp(VekMathPoint(0, 0, 0.5), X, Y, Zero);
  const VekQoBox flatAside(VekMathPoint(0.5, 0.5, 0), X, Y, Zero);
  const VekQoBox flatFar(VekMathPoint(2, 0, 0), X, Y, Zero);
  // Stands upright at y = 0.5 and spans z from -0.5 to 0.5, so it cuts through the plane of kFlat.
  const VekQoBox flatStanding(VekMathPoint(0.5, 0.5, -0.5), X, Zero, Z);
  const VekQoBox edgeAlongX = Turned(Cube(), TurnX(45)), edgeAlongZ = Turned(Cube(), TurnZ(45));
  // Turned by 45 degrees, a unit cube reaches sqrt(2)/2 from its centre along y. Two such cubes
  // therefore touch at a shift of sqrt(2), and 0.01 more or less parts them or pushes them
  // together.
  const VekMathVector edgeGap(0, M_SQRT2 + 0.01, 0), edgeInto(0, M_SQRT2 - 0.01, 0);
  // The right factor acts first: about Y, then about X. The shifts below are turned by it too, so
  // that the pair moves as one rigid body.
  const VekMathTransformation turnYX = TurnX(30) * TurnY(20);
  // The shifts lie close to the limit on both sides. Turned about z and moved by 1.2, the near
  // corner is at 1.7 - 0.707 = 0.993, inside the cube; with 1.22 it is at 1.013, outside. Turned
  // about x, the boxes part along the yz diagonal when the shift exceeds 0.707 + 0.5 = 1.207: 0.8
  // in y and z gives 1.131, while 0.9 gives 1.273.
  const Case cases[] = {
      {"shared face", Cube(), Cube(1, 0, 0), true},
      {"shared edge", Cube(), Cube(1, 1, 0), true},
      {"shared corner", Cube(), Cube(1, 1, 1), true},
      {"gap along x", Cube(), Cube(1.000001, 0, 0), false},
      {"gap along z", Cube(), Cube(0, 0, -1.5), false},
      {"one inside the other", Cube(0, 0, 0, 3), Cube(1, 1, 1), true},
      {"turned 45 about z, corner reaching in", Cube(), Turned(Cube(), TurnZ(45), VekMathVector(1.2, 0, 0)), true},
      {"turned 45 about z, corner short of it", Cube(), Turned(Cube(), TurnZ(45), VekMathVector(1.22, 0, 0)), false},
      {"turned 45 about x, over the edge", Cube(), Turned(Cube(), TurnX(45), VekMathVector(0, 0.8, 0.8)), true},
      {"turned 45 about x, beyond the edge", Cube(), Turned(Cube(), TurnX(45), VekMathVector(0, 0.9, 0.9)), false},
      // Parallel turned boxes side by side: the edge-by-edge axes have no direction.
      {"turned alike, overlapping", Turned(Cube(), TurnZ(30)),
       Turned(Cube(), TurnZ(30), TurnZ(30) * VekMathVector(0.999, 0.5, 0)), true},
      {"turned alike, apart", Turned(Cube(), TurnZ(30)),
       Turned(Cube(), TurnZ(30), TurnZ(30) * VekMathVector(1.001, 0, 0)), false},
      // An edge along X on top of a box turned about X, under an edge along Z of a
      // box turned about Z: every face axis sees them overlap, only X x Z parts them.
      {"crossed edges, apart", edgeAlongX, Turned(Cube(), TurnZ(45), edgeGap), false},
      {"crossed edges, one into the other", edgeAlongX, Turned(Cube(), TurnZ(45), edgeInto), true},
      // The same pair turned about Y, then about X: the parting axis is no world axis.
      {"crossed edges turned, apart", Turned(edgeAlongX, turnYX), Turned(edgeAlongZ, turnYX, turnYX * edgeGap),
       false},
      {"crossed edges turned, one into the other", Turned(edgeAlongX, turnYX),
       Turned(edgeAlongZ, turnYX, turnYX * edgeInto), true},
      {"flat in flat, same plane", kFlat, flatAside, true},
      {"flat and flat, same plane, apart", kFlat, flatFar, false},
      {"parallel flats apart along the normal", kFlat, flatUp, false},
      {"flat crossing flat", kFlat, flatStanding, true},
      {"flat through a solid", kFlat, Cube(0.2, 0.2, -0.5), true},
      {"flat under a solid", kFlat, Cube(0.2, 0.2, 0.1), false},
      {"solid on a flat", Cube(0.2, 0.2, 0.0), kFlat, true},
      {"point in a solid", kPoint, Cube(), true},
      {"solid around a point", Cube(), kPoint, true},
      {"point beside a solid", VekQoBox(VekMathPoint(2, 2, 2), Zero, Zero, Zero), Cube(), false},
      {"point on a flat", VekQoBox(VekMathPoint(0.5, 0.5, 0), Zero, Zero, Zero), kFlat, true},
      {"point over a flat", kPoint, kFlat, false},
      {"point on itself", kPoint, kPoint, true},
      {"two points", kPoint, VekQoBox(VekMathPoint(0.5, 0.5, 0.6), Zero, Zero, Zero), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.a.Intersect(c.b), c.overlap ? 1 : 0) << c.what;
}

TEST(VekQoBox, LineTest) {
  const VekQoBox cube = Cube();
  // Values that no hit here would give, so that the checks below notice if a miss writes to its
  // outputs. The frame starts as an arbitrary turn for the same reason.
  const VekMathPoint untouched(7, 7, 7);
  VekMathPoint hit = untouched;
  VekMathTransformation frame = TurnZ(10);
  const VekMathTransformation before = frame;
  EXPECT_EQ(cube.Intersect(VekMathPoint(0.5, 0.5, 0.5), X, hit, frame), 0);  // from inside
  // A zero direction defines no line and must be reported as a miss.
  EXPECT_EQ(cube.Intersect(VekMathPoint(-1, 0.5, 0.5), Zero, hit, frame), 0);
  EXPECT_EQ(cube.Intersect(VekMathPoint(-1, 3, 0.5), X, hit, frame), 0);  // beside
  EXPECT_EQ(hit, untouched);
  EXPECT_EQ(frame, before);

  ASSERT_EQ(cube.Intersect(VekMathPoint(-1, 0.25, 0.5), X, hit, frame), 1);
  ExpectNear(hit, VekMathPoint(0, 0.25, 0.5));  // face 1, the nearer crossing
  // The frame has its origin at the hit and carries X, Y and Z onto U, V and the normal of the
  // face crossed, here Y, Z and X for the first face.
  ExpectNear(frame * VekMathPoint(), hit);
  ExpectNear(frame * X, Y);
  ExpectNear(frame * Y, Z);
  ExpectNear(frame * Z, X);
  // A box behind the origin is hit as well, at its crossing nearest to the origin.
  ASSERT_EQ(cube.Intersect(VekMathPoint(3, 0.25, 0.5), X, hit, frame), 1);
  // From x = 3 the crossings are 2 and 3 away, at x = 1 and x = 0; the nearer one is taken
  // although the direction points away from it.
  ExpectNear(hit, VekMathPoint(1, 0.25, 0.5));
  // Degenerate boxes: the flat quad is crossed, the point has no face to cross.
  ASSERT_EQ(kFlat.Intersect(VekMathPoint(0.5, 0.5, 2), -Z, hit, frame), 1);
  ExpectNear(hit, VekMathPoint(0.5, 0.5, 0));
  EXPECT_EQ(VekQoBox(VekMathPoint(5, 5, 5), Zero, Zero, Zero).Intersect(VekMathPoint(0, 0, 0), X, hit, frame), 0);
}

TEST(VekQoFace, LineTestCountsCrossingsBehindTheOrigin) {
  const VekQoFace face(VekMathPoint(0, 0, 0), X, Y);
  VekMathPoint hit;
  VekMathVector normal;
  // The line starts at z = -2 and runs downwards, so the face lies behind its origin and is still
  // hit.
  ASSERT_EQ(face.Intersect(VekMathPoint(0.5, 0.5, -2), -Z, hit, normal), 1);
  ExpectNear(hit, VekMathPoint(0.5, 0.5, 0));
  EXPECT_EQ(normal, Z);
  EXPECT_EQ(face.Intersect(VekMathPoint(1.5, 0.5, 1), Z, hit, normal), 0);  // outside the rectangle
  EXPECT_EQ(face.Intersect(VekMathPoint(0.5, 0.5, 1), X, hit, normal), 0);  // parallel
  // The line passes through an end of this segment, but a face with a zero edge has no area to
  // cross and gives 0.
  EXPECT_EQ(VekQoFace(VekMathPoint(), X, Zero).Intersect(VekMathPoint(0, 0, 1), Z, hit, normal), 0);
}

TEST(VekQoBox, AbsorbPoints) {
  VekQoBox box = Turned(Cube(0, 0, 0, 2), TurnZ(30));
  const VekQoBox before = box;
  // The centre lies within the current bounds, so no edge may be recomputed. The box is turned by
  // 30 degrees because recomputing would then be likely to show in the last digits.
  EXPECT_EQ(box.Absorb(box.Center()), S_OK);
  EXPECT_TRUE(SameBits(box, before));  // inside: bit for bit unchanged

  VekQoBox cube = Cube();
  // The local x is -2, so the corner moves back by 2 and U grows from 1 to 3. V and W take no part
  // in this.
  EXPECT_EQ(cube.Absorb(VekMathPoint(-2, 0.5, 0.5)), S_OK);
  ExpectNear(cube.Corner(), VekMathPoint(-2, 0, 0));
  ExpectNear(cube.U(), X * 3);
  EXPECT_EQ(cube.V(), Y);
  EXPECT_EQ(cube.W(), Z);

  // A flat box grows across its flat side, along its completed normal.
  VekQoBox flat = kFlat;
  // W is zero and its direction is completed as X x Y = Z. The point at z = -1 lowers the corner
  // by 1 and gives W a length of 1.
  EXPECT_EQ(flat.Absorb(VekMathPoint(0.5, 0.5, -1)), S_OK);
  ExpectNear(flat.Corner(), VekMathPoint(0, 0, -1));
  ExpectNear(flat.W(), Z);
  EXPECT_EQ(flat.U(), X);

  // The all-zero box grows in the world's directions.
  VekQoBox point = kPoint;
  EXPECT_EQ(point.Absorb(VekMathPoint(1.5, 0.5, 0.5)), S_OK);
  ExpectNear(point.U(), X);
  // The point has become a segment of length 1; two edges are still zero, so it remains empty.
  EXPECT_EQ(point.IsEmpty(), 1);
}

TEST(VekQoBox, AbsorbBoxes) {
  // An empty box becomes an exact copy, flat or not.
  VekQoBox none;
  const VekQoBox turned = Turned(Cube(), TurnZ(30));
  // The bits must match because the box is taken over whole, not rebuilt from its corners.
  EXPECT_EQ(none.Absorb(turned), S_OK);
  EXPECT_TRUE(SameBits(none, turned));
  // A union of flat children keeps them all (an image quad, then a text plate beside it).
  VekQoBox unionBox;
  unionBox.Absorb(kFlat);
  // This plate spans x from 2 to 3 and y from 0 to 0.5. The union therefore reaches U = 3 and
  // keeps V = 1. Since both are empty by IsEmpty, that test alone cannot decide when a box is
  // replaced, or the first one would be lost.
  unionBox.Absorb(VekQoBox(VekMathPoint(2, 0, 0), X, Y * 0.5, Zero));
  ExpectNear(unionBox.Corner(), VekMathPoint(0, 0, 0));
  ExpectNear(unionBox.U(), X * 3);
  ExpectNear(unionBox.V(), Y);
  EXPECT_EQ(unionBox.W().Norm(), 0.0);
  // Parallel flats at different heights make a solid.
  VekQoBox stacked = kFlat;
  // The second flat lies 0.5 higher, and that height becomes the length of W.
  stacked.Absorb(VekQoBox(VekMathPoint(0, 0, 0.5), X, Y, Zero));
  ExpectNear(stacked.W(), Z * 0.5);
  // From the all-zero box: its point is absorbed.
  VekQoBox cube = Cube();
  // Although this box has no extent, its position counts: x = 2 stretches U from 1 to 2.
  cube.Absorb(VekQoBox(VekMathPoint(2, 0.5, 0.5), Zero, Zero, Zero));
  ExpectNear(cube.U(), X * 2);
  // An equal box changes nothing.
  VekQoBox same = turned;
  same.Absorb(turned);
  EXPECT_TRUE(SameBits(same, turned));
}

TEST(VekQoBox, DistanceAndContainmentOfDegenerateBoxes) {
  const VekQoBox cube = Cube();
  // Borders belong to the box, so a corner and a point on a side are both contained.
  EXPECT_EQ(cube.IsContaining(VekMathPoint(1, 1, 1)), 1);
  EXPECT_EQ(cube.IsContaining(VekMathPoint(0.5, 0, 0.5)), 1);
  EXPECT_EQ(cube.Distance(VekMathPoint(0.5, 0.5, 0.5)), 0.0);
  // The point exceeds the cube by 1 along each axis, hence sqrt(3).
  EXPECT_DOUBLE_EQ(cube.Distance(VekMathPoint(2, 2, 2)), std::sqrt(3.0));
  // The all-zero box is its point.
  EXPECT_EQ(kPoint.IsContaining(VekMathPoint(0.5, 0.5, 0.5)), 1);
  EXPECT_EQ(kPoint.IsContaining(VekMathPoint(0.5, 0.5, 0.6)), 0);
  // The offsets from the point are 0, 3 and 4, which gives 5.
  EXPECT_DOUBLE_EQ(kPoint.Distance(VekMathPoint(0.5, 3.5, 4.5)), 5.0);
  // A flat box: on its plane or at the height above it.
  EXPECT_EQ(kFlat.IsContaining(VekMathPoint(0.5, 0.5, 0)), 1);
  // Containment in a flat is exact: even 1e-9 above the plane is outside.
  EXPECT_EQ(kFlat.IsContaining(VekMathPoint(0.5, 0.5, 1e-9)), 0);
  EXPECT_DOUBLE_EQ(kFlat.Distance(VekMathPoint(0.5, 0.5, -2)), 2.0);
  const VekQoFace face(VekMathPoint(0, 0, 0), X, Y);
  EXPECT_EQ(face.IsContaining(VekMathPoint(0.5, 0.5, 1e-9)), 0);
  // 1 beyond the edge in x and 1 above the plane give sqrt(2).
  EXPECT_DOUBLE_EQ(face.Distance(VekMathPoint(2, 0.5, 1)), std::sqrt(2.0));
}

// No operation yields NaN on a degenerate box.
TEST(VekQoBox, DegenerateBoxesStayFinite) {
  // Covers a default box, a point, a flat, a segment and, last, two parallel edges X and 2X. In
  // the last one the cross product of the edges vanishes, so a missing normal cannot be had from
  // it.
  const VekQoBox boxes[] = {VekQoBox(), kPoint, kFlat, VekQoBox(VekMathPoint(1, 2, 3), X * 2, Zero, Zero),
                            VekQoBox(VekMathPoint(), X, X * 2, Zero)};
  auto finite = [](const VekMathPoint& p) {
    return std::isfinite(p.GetX()) && std::isfinite(p.GetY()) && std::isfinite(p.GetZ());
  };
  for (const VekQoBox& b : boxes) {
    EXPECT_TRUE(std::isfinite(b.Distance(VekMathPoint(4, 5, 6))));
    VekQoBox grown = b;
    grown.Absorb(VekMathPoint(-1, -1, -1));
    grown.Absorb(Cube(3, 3, 3));
    EXPECT_TRUE(finite(grown.Corner()) && finite(VekMathPoint() + grown.U()) && finite(VekMathPoint() + grown.V()) &&
                finite(VekMathPoint() + grown.W()));
    VekQoBox placed = b;
    placed.SetPosition(TurnZ(30, VekMathVector(1, 1, 1)));
    EXPECT_TRUE(finite(placed.Center()));
    VekQoBox set = b;
    set.Set(-1, -1, -1, 2, 2, 2);
    EXPECT_TRUE(finite(set.Corner()) && finite(VekMathPoint() + set.W()));
    // The answer differs between the boxes and is not checked here; the call is only made to run
    // on each of them.
    b.Intersect(Cube());
    VekMathPoint hit;
    VekMathTransformation frame;
    // hit is looked at only after a reported hit, since a miss leaves it as it was.
    if (b.Intersect(VekMathPoint(-5, 0.1, 0.2), X, hit, frame)) {
      EXPECT_TRUE(finite(hit));
    }
  }
}

TEST(VekQoBox, ScaleSetAndPosition) {
  VekQoBox box = Turned(Cube(1, 2, 3, 2), TurnZ(20));
  const VekMathPoint centre = box.Center();
  VekQoBox scaled = box;
  // Doubling about the centre has to move the corner as well, so both the centre and an edge are
  // checked.
  scaled.ScaleFromCenter(2, 2, 2);
  ExpectNear(scaled.Center(), centre);
  ExpectNear(scaled.U(), box.U() * 2);
  VekQoBox same = box;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  // Writing back the bounds just read must not alter a bit, even in a turned box where recomputed
  // edges could be rounded.
  same.Set(x0, y0, z0, x1, y1, z1);
  EXPECT_TRUE(SameBits(same, box));
  VekQoBox placed = box;
  placed.SetPosition(box.Position());
  // Compared with a tolerance only, as taking directions out of a transformation may round them.
  EXPECT_TRUE(placed == box);
}

TEST(VekQoBox, CopyStartsItsOwnCount) {
  long before = VekBaseUnknown::LiveObjectCount();
  {
    VekQoBox a = Cube();
    // Raises the count of the original above 1, so that a count copied along with the geometry
    // would show up in b.
    a.AddRef();
    VekQoBox b(a);
    EXPECT_EQ(b.GetRefCount(), 1u);
    EXPECT_TRUE(SameBits(a, b));
    // The faces are objects of their own. The inner block ends their life, and that of both boxes,
    // before the live count is compared with its starting value.
    VekListValVekQoFace faces = a.Faces();
    a.Release();
  }
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST(VekQoShape, Defaults) {
  VekQoShape shape;
  EXPECT_EQ(shape.Position(), VekMathTransformation());
  EXPECT_EQ(shape.SetPosition(VekMathTransformation()), E_NOTIMPL);
  EXPECT_EQ(shape.Apply(VekMathTransformation()), E_NOTIMPL);
  EXPECT_EQ(shape.IsEmpty(), 1);
  EXPECT_EQ(shape.IsContaining(VekMathPoint()), 0);
  // Through the base, a box answers for itself.
  VekQoBox cube = Cube();
  // The calls below go through a base reference, so they reach the box only if the methods are
  // virtual.
  VekQoShape& asShape = cube;
  EXPECT_EQ(asShape.IsEmpty(), 0);
  EXPECT_EQ(asShape.IsContaining(VekMathPoint(0.5, 0.5, 0.5)), 1);
}

TEST(VekQoBox, EqualityWithinTheDefaultTolerance) {
  // The margin of a coordinate x is (|x| + e) f: about 1e-9 for coordinates near 1.
  const VekQoBox box(VekMathPoint(1, 1, 1), X, Y, Z);
  struct Case {
    double shift;
    bool equal;
  };
  // Shifts of 0.4e-9 lie well within the margin and 3e-9 well beyond it, with both signs, so
  // rounding at the limit itself does not decide a case.
  const Case cases[] = {{0.0, true}, {0.4e-9, true}, {-0.4e-9, true}, {3e-9, false}, {-3e-9, false}};
  for (const Case& c : cases) {
    const VekQoBox moved(VekMathPoint(1 + c.shift, 1, 1), X, Y, Z);
    EXPECT_EQ(box == moved, c.equal) << c.shift;
    EXPECT_EQ(box != moved, !c.equal) << c.shift;
    // Puts the same deviation into an edge instead of the corner, since edges are compared by the
    // same rule.
    const VekQoBox longer(VekMathPoint(1, 1, 1), X, Y, Z * (1 + c.shift));
    EXPECT_EQ(box == longer, c.equal) << c.shift;
  }
  // Near zero only the additive term is left: 1e-15.
  EXPECT_TRUE(VekQoBox() == VekQoBox(VekMathPoint(0.5e-15, 0, 0), Zero, Zero, Zero));
  EXPECT_FALSE(VekQoBox() == VekQoBox(VekMathPoint(1e-14, 0, 0), Zero, Zero, Zero));
}

TEST(VekQoFace, AbsorbAndPlacement) {
  // Only a face without extent is replaced; a segment is merged.
  VekQoFace none;
  const VekQoFace quad(VekMathPoint(1, 0, 0), X * 2, Y);
  none.Absorb(quad);
  EXPECT_TRUE(none == quad);
  VekQoFace segment(VekMathPoint(0, 0, 0), X, Zero);
  // V has no direction of its own, so it is completed as Y. The quad reaches from x = 1 to 3 and
  // up to y = 1, which makes U 3 and V 1 long.
  segment.Absorb(quad);
  ExpectNear(segment.U(), X * 3);
  ExpectNear(segment.V(), Y);
  // The out-of-plane coordinate is ignored.
  VekQoFace grown = quad;
  // Relative to the corner (1, 0, 0) the point is (0.5, 2, 5): only the 2 exceeds the bounds, so V
  // doubles and U is left as it was.
  grown.Absorb(VekMathPoint(1.5, 2, 5));
  ExpectNear(grown.V(), Y * 2);
  EXPECT_EQ(grown.U(), X * 2);
  // Position carries K onto the unit normal; SetPosition of it gives the face back.
  const VekMathTransformation p = quad.Position();
  ExpectNear(p * Z, Z);
  ExpectNear(p * X, X * 2);
  // Lies in another plane but has the same lengths, 2 and 1. SetPosition keeps the lengths of the
  // face it is called on, so other lengths would not give the quad back.
  VekQoFace placed(VekMathPoint(), Y * 2, Z);
  placed.SetPosition(p);
  EXPECT_TRUE(placed == quad);
  ExpectNear(quad.Center(), VekMathPoint(2, 0.5, 0));
}

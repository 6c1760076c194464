#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Vek3DViewpoint.h"
#include "VekMathConstants.h"
#include "VekQoTestViewer.h"
#include "VekSUIGeometryBuilder.h"

namespace B = VekSUIGeometryBuilder;

namespace {

// The primitives of a list, released with the list.
struct Faces {
  VekListPtrVekBaseUnknown* list = nullptr;
  ~Faces() {
    if (!list) return;
    for (int i = 1; i <= list->Size(); ++i)
      if ((*list)[i]) (*list)[i]->Release();
    delete list;
  }
  int Size() const { return list->Size(); }
  Vek3DFaceGP* operator[](int i) const { return dynamic_cast<Vek3DFaceGP*>((*list)[i]); }
};

struct Released {
  void operator()(VekBaseUnknown* o) const { o->Release(); }
};
template <class T>
using Held = std::unique_ptr<T, Released>;

VekMathPoint VertexOf(const Vek3DFaceGP& f, int k) {
  const auto& v = f.GetVertices();
  return VekMathPoint(v[3 * k], v[3 * k + 1], v[3 * k + 2]);
}
VekMathVector NormalOf(const Vek3DFaceGP& f, int k) {
  const auto& n = f.GetNormals();
  return VekMathVector(n[3 * k], n[3 * k + 1], n[3 * k + 2]);
}

#define EXPECT_NEAR_POINT(a, b, tol)        \
  do {                                      \
    EXPECT_NEAR((a).GetX(), (b).GetX(), tol); \
    EXPECT_NEAR((a).GetY(), (b).GetY(), tol); \
    EXPECT_NEAR((a).GetZ(), (b).GetZ(), tol); \
  } while (0)

using ViewerFixture = VekQoViewerTest;

// The distance between the two vertices of point i's pair.
double PairWidth(const Vek3DFaceGP& f, int i) { return (VertexOf(f, 2 * i) - VertexOf(f, 2 * i + 1)).Norm(); }

}  // namespace

TEST(VekSUIGeometryBuilder, UnitBoxHasSixOutwardFaces) {
  Faces box;
  B::CreateBox(box.list, VekMathPointf(0, 0, 0), VekMathVectorf(1, 0, 0), VekMathVectorf(0, 1, 0),
               VekMathVectorf(0, 0, 1));
  ASSERT_EQ(box.Size(), 6);
  const VekMathPoint centre(0.5, 0.5, 0.5);
  for (int i = 1; i <= 6; ++i) {
    Vek3DFaceGP* f = box[i];
    ASSERT_TRUE(f && f->IsAKindOf("Vek3DPlanarFaceGP"));
    EXPECT_EQ(f->GetVertexCount(), 4);
    EXPECT_EQ(f->GetStrips(), (std::vector<int>{0, 3, 6, 9}));
    EXPECT_EQ(f->GetTriangleCount(), 0);
    EXPECT_EQ(f->GetTextureDimension(), 3);
    EXPECT_EQ(f->GetFaceType(), 21);
    // Outward: the unit normal points from the box's centre to the face's.
    const VekMathVector n = NormalOf(*f, 0);
    EXPECT_NEAR(n.Norm(), 1.0, 1e-6);
    const VekMathVector out = (VertexOf(*f, 0) - centre) + (VertexOf(*f, 3) - centre);
    EXPECT_NEAR(n.Dot(out), 1.0, 1e-6) << "face " << i;
  }
  // Face 1 lies in x = 0, face 4 in x = 1; corners c, c + d1, c + d2, c + d1 + d2.
  EXPECT_EQ(NormalOf(*box[1], 0), VekMathVector(-1, 0, 0));
  EXPECT_EQ(NormalOf(*box[4], 0), VekMathVector(1, 0, 0));
  EXPECT_EQ(VertexOf(*box[1], 1), VekMathPoint(0, 0, 1));  // O + W
  EXPECT_EQ(VertexOf(*box[1], 2), VekMathPoint(0, 1, 0));  // O + V
  EXPECT_EQ(VertexOf(*box[4], 0), VekMathPoint(1, 1, 1));
  EXPECT_EQ(VertexOf(*box[4], 3), VekMathPoint(1, 0, 0));
}

TEST_F(ViewerFixture, TwoPointRibbonFacesTheViewer) {
  const float points[] = {0, 0, 0, 10, 0, 0};
  const float w = 2.0f;
  Faces ribbon;
  B::CreateScreenRibbon(ribbon.list, points, 2, &w);
  ASSERT_EQ(ribbon.Size(), 1);
  const Vek3DFaceGP& f = *ribbon[1];
  EXPECT_EQ(f.GetVertexCount(), 4);
  EXPECT_EQ(f.GetNormals().size(), 12u);
  EXPECT_EQ(f.GetTriangleCount(), 2);
  EXPECT_EQ(f.GetStripCount() + f.GetFanCount(), 0);
  EXPECT_EQ(f.GetTextureDimension(), 3);
  // Side (P1 - P0) x D with D = -Z is +Y; both pairs w/2 off the line.
  EXPECT_NEAR_POINT(VertexOf(f, 0), VekMathPoint(0, 1, 0), 1e-6);
  EXPECT_NEAR_POINT(VertexOf(f, 1), VekMathPoint(0, -1, 0), 1e-6);
  EXPECT_NEAR_POINT(VertexOf(f, 2), VekMathPoint(10, 1, 0), 1e-6);
  EXPECT_NEAR_POINT(VertexOf(f, 3), VekMathPoint(10, -1, 0), 1e-6);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(NormalOf(f, k), VekMathVector(0, 0, 1));
  EXPECT_EQ(f.GetTriangles(), (std::vector<int>{0, 3, 6, 3, 9, 6}));
  // Each triangle turns counter-clockwise about the normal.
  for (int t = 0; t < 2; ++t) {
    const auto& idx = f.GetTriangles();
    const VekMathPoint a = VertexOf(f, idx[3 * t] / 3), b = VertexOf(f, idx[3 * t + 1] / 3),
                       c = VertexOf(f, idx[3 * t + 2] / 3);
    EXPECT_GT((b - a).Cross(c - a).GetZ(), 0.0);
  }
}

TEST_F(ViewerFixture, RibbonJoins) {
  struct Case {
    const char* what;
    float points[9];
    double middleWidth;  // in units of w
  };
  const double c20 = std::cos(20.0 * VekPI / 180.0), s20 = std::sin(20.0 * VekPI / 180.0);
  const Case cases[] = {
      {"collinear: no mitre", {0, 0, 0, 5, 0, 0, 10, 0, 0}, 1.0},
      {"right angle: w / sin 45", {0, 0, 0, 10, 0, 0, 10, 10, 0}, 1.0 / std::sin(VekPI / 4)},
      {"20 degrees: capped at 4 w",
       {0, 0, 0, 10, 0, 0, static_cast<float>(10 - 10 * c20), static_cast<float>(10 * s20), 0},
       4.0},
  };
  const float w = 2.0f;
  for (const Case& c : cases) {
    Faces ribbon;
    B::CreateScreenRibbon(ribbon.list, c.points, 3, &w);
    ASSERT_EQ(ribbon.Size(), 1) << c.what;
    const Vek3DFaceGP& f = *ribbon[1];
    EXPECT_EQ(f.GetVertexCount(), 6) << c.what;
    EXPECT_EQ(f.GetTriangleCount(), 4) << c.what;
    EXPECT_NEAR(PairWidth(f, 1), c.middleWidth * w, 1e-4) << c.what;
    EXPECT_NEAR(PairWidth(f, 0), w, 1e-5) << c.what;
    EXPECT_NEAR(PairWidth(f, 2), w, 1e-5) << c.what;
  }
  // The collinear middle point keeps the side of the whole line.
  Faces straight;
  B::CreateScreenRibbon(straight.list, cases[0].points, 3, &w);
  EXPECT_NEAR_POINT(VertexOf(*straight[1], 2), VekMathPoint(5, 1, 0), 1e-6);
  // The right angle's middle pair lies on the bisector.
  Faces corner;
  B::CreateScreenRibbon(corner.list, cases[1].points, 3, &w);
  const VekMathVector across = VertexOf(*corner[1], 2) - VertexOf(*corner[1], 3);
  EXPECT_NEAR(std::fabs(across.GetX()), std::fabs(across.GetY()), 1e-5);
  // Turning right, the bisector points to the other side: it is flipped so that
  // the even vertices stay on the side the band started on (no twist).
  for (float turn : {10.0f, -10.0f}) {
    const float bend[] = {0, 0, 0, 10, 0, 0, 20, turn, 0};
    Faces ribbon;
    B::CreateScreenRibbon(ribbon.list, bend, 3, &w);
    const VekMathVector side = VertexOf(*ribbon[1], 2) - VekMathPoint(10, 0, 0);
    EXPECT_GT(side.GetY(), 0.0) << turn;
    EXPECT_GT(VertexOf(*ribbon[1], 4).GetY(), turn) << turn;
  }
}

TEST_F(ViewerFixture, PerspectiveRibbonNormalsPointAtTheEye) {
  viewpoint->SetProjectionType(Vek3DViewpoint::Perspective);
  const float points[] = {-10, 0, 0, 10, 0, 0};
  const float w = 1.0f;
  Faces ribbon;
  B::CreateScreenRibbon(ribbon.list, points, 2, &w);
  ASSERT_EQ(ribbon.Size(), 1);
  VekMathVector toEye = VekMathPoint(0, 0, 100) - VekMathPoint(10, 0, 0);
  toEye.Normalize();
  EXPECT_NEAR_POINT(NormalOf(*ribbon[1], 2), toEye, 1e-5);
}

TEST_F(ViewerFixture, RibbonRefusals) {
  const float points[] = {0, 0, 0, 10, 0, 0};
  const float w = 1.0f;
  struct Case {
    const char* what;
    const float* points;
    int count;
    const float* width;
  };
  // Fewer than two points used to read past the array.
  const Case cases[] = {{"one point", points, 1, &w},
                        {"no point", points, 0, &w},
                        {"null points", nullptr, 2, &w},
                        {"null width", points, 2, nullptr}};
  for (const Case& c : cases) {
    Faces ribbon;
    EXPECT_EQ(B::CreateScreenRibbon(ribbon.list, c.points, c.count, c.width), ribbon.list);
    ASSERT_NE(ribbon.list, nullptr);
    EXPECT_EQ(ribbon.Size(), 0) << c.what;
  }
  VekFrmLayout::SetCurrentLayout(nullptr);  // no current viewer
  Faces none;
  B::CreateScreenRibbon(none.list, points, 2, &w);
  EXPECT_EQ(none.Size(), 0);
}

TEST(VekSUIGeometryBuilder, DiskAndRingAroundTheNormal) {
  const VekMathPoint o(1, 2, 3);
  Held<Vek3DFaceGP> disk(B::CreateDisk(o, VekMathVector(0, 0, 2), 1.0));
  ASSERT_TRUE(disk);
  EXPECT_EQ(disk->GetVertexCount(), 41);
  EXPECT_EQ(disk->GetTriangleCount(), 40);
  EXPECT_EQ(disk->GetTextureDimension(), 0);
  EXPECT_EQ(disk->GetFaceType(), 5);
  // The plane of normal Z has directions I and J: vertex 1 at O + D1, vertex 11 at O + D2.
  EXPECT_EQ(VertexOf(*disk, 0), o);
  EXPECT_NEAR_POINT(VertexOf(*disk, 1), VekMathPoint(2, 2, 3), 1e-6);
  EXPECT_NEAR_POINT(VertexOf(*disk, 11), VekMathPoint(1, 3, 3), 1e-6);
  EXPECT_EQ(NormalOf(*disk, 7), VekMathVector(0, 0, 2));  // not normalised
  const std::vector<int> last(disk->GetTriangles().end() - 3, disk->GetTriangles().end());
  EXPECT_EQ(last, (std::vector<int>{0, 120, 3}));

  Held<Vek3DFaceGP> ring(B::CreateRing(o, VekMathVector(0, 0, 1), 1.0, 2.0));
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->GetVertexCount(), 40);
  EXPECT_EQ(ring->GetTriangleCount(), 40);
  EXPECT_EQ(ring->GetFaceType(), 5);
  // Twenty pairs, one every 18 degrees, inner then outer.
  for (int i : {0, 1, 5, 19}) {
    const double a = i * 18.0 * VekPI / 180.0;
    EXPECT_NEAR_POINT(VertexOf(*ring, 2 * i), o + VekMathVector(std::cos(a), std::sin(a), 0), 1e-6);
    EXPECT_NEAR_POINT(VertexOf(*ring, 2 * i + 1), o + VekMathVector(2 * std::cos(a), 2 * std::sin(a), 0), 1e-6);
  }
  // The last segment closes on the first pair.
  const std::vector<int> closing(ring->GetTriangles().end() - 6, ring->GetTriangles().end());
  EXPECT_EQ(closing, (std::vector<int>{114, 3, 117, 114, 0, 3}));
}

TEST(VekSUIGeometryBuilder, FlatArrowNeedsPlanarCorners) {
  const VekMathPoint p0(0, 0, 0), p1(2, 0, 0), p2(2, 1, 0), apex(1, 3, 0);
  Held<Vek3DFaceGP> arrow(B::CreateFlatArrow(p0, p1, p2, VekMathPoint(0, 1, 0), apex));
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->GetVertexCount(), 5);
  EXPECT_EQ(arrow->GetTriangleCount(), 6);
  EXPECT_EQ(arrow->GetFaceType(), 5);
  EXPECT_EQ(NormalOf(*arrow, 4), VekMathVector(0, 0, 1));
  EXPECT_EQ(arrow->GetTriangles(), (std::vector<int>{0, 3, 12, 3, 6, 12, 6, 9, 12, 9, 0, 12, 0, 3, 6, 6, 9, 0}));
  EXPECT_EQ(B::CreateFlatArrow(p0, p1, p2, VekMathPoint(0, 1, 0.01), apex), nullptr);
}

TEST(VekSUIGeometryBuilder, LabelBackgrounds) {
  const float corner[3] = {10, 20, 5}, w = 40, h = 12;
  const float plain = 0, rounded = 1;
  Faces one;
  B::CreateLabelBackground(one.list, corner, &w, &h, &plain);
  ASSERT_EQ(one.Size(), 1);
  // Centre (30, 14, 5), hw 20, hh 6: from 4 left and 6 below to 3 right and hh/1.5 above.
  EXPECT_EQ(one[1]->GetStrips(), (std::vector<int>{0, 3, 6, 9}));
  EXPECT_NEAR_POINT(VertexOf(*one[1], 0), VekMathPoint(6, 2, 5), 1e-6);
  EXPECT_NEAR_POINT(VertexOf(*one[1], 3), VekMathPoint(53, 18, 5), 1e-6);
  EXPECT_EQ(NormalOf(*one[1], 0), VekMathVector(0, 0, 1));

  Faces nine;
  B::CreateLabelBackground(nine.list, corner, &w, &h, &rounded);
  ASSERT_EQ(nine.Size(), 9);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(nine[i]->GetVertexCount(), 4);
    EXPECT_EQ(nine[i]->GetStripCount(), 1);
  }
  for (int i = 6; i <= 9; ++i) {
    EXPECT_EQ(nine[i]->GetVertexCount(), 8);
    EXPECT_EQ(nine[i]->GetFans(), (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 21}));
  }
  EXPECT_NEAR_POINT(VertexOf(*nine[1], 3), VekMathPoint(50, 15.5, 5), 1e-6);  // (hw, 0.25 hh)
  // Bottom-right corner: (hw + 3, -hh), the arc from (hw + 3 c, -hh - 4 s), then (hw, -hh - 4), (hw, -hh).
  EXPECT_NEAR_POINT(VertexOf(*nine[7], 0), VekMathPoint(53, 8, 5), 1e-6);
  EXPECT_NEAR_POINT(VertexOf(*nine[7], 1), VekMathPoint(50 + 3 * 0.97, 8 - 4 * 0.26, 5), 1e-5);
  EXPECT_NEAR_POINT(VertexOf(*nine[7], 6), VekMathPoint(50, 4, 5), 1e-6);
  // Top-left corner: a quarter ellipse about the mid line, radius hh/1.5 in y.
  EXPECT_NEAR_POINT(VertexOf(*nine[8], 5), VekMathPoint(10 - 4 * 0.26, 14 + 0.97 * 4, 5), 1e-5);

  Faces refused;
  B::CreateLabelBackground(refused.list, nullptr, &w, &h, &plain);
  EXPECT_EQ(refused.Size(), 0);
}

TEST(VekSUIGeometryBuilder, SphereStripsRunPoleToPole) {
  const VekMathPoint c(1, 2, 3);
  Held<Vek3DFaceGP> sphere(B::CreateSphere(c, 2.0f, 13, 0));
  ASSERT_TRUE(sphere);
  EXPECT_EQ(sphere->GetVertexCount(), 196);
  EXPECT_EQ(sphere->GetStripCount(), 13);
  EXPECT_EQ(sphere->GetVerticesPerStrip(), std::vector<int>(13, 26));
  EXPECT_EQ(sphere->GetTriangleCount() + sphere->GetFanCount(), 0);
  EXPECT_EQ(sphere->GetFaceType(), 21);
  for (int i = 0; i <= 13; ++i) EXPECT_NEAR_POINT(VertexOf(*sphere, 14 * i), VekMathPoint(1, 4, 3), 1e-6);
  EXPECT_NEAR_POINT(VertexOf(*sphere, 13), VekMathPoint(1, 0, 3), 1e-5);  // (0, n): the -y pole
  EXPECT_NEAR_POINT(NormalOf(*sphere, 13), VekMathVector(0, -1, 0), 1e-6);
  // Strip 1: (1, 0), then (2, j), (1, j), ..., then (1, 13).
  const std::vector<int>& s = sphere->GetStrips();
  EXPECT_EQ(s[26], 3 * 14);
  EXPECT_EQ(s[27], 3 * (28 + 1));
  EXPECT_EQ(s[28], 3 * (14 + 1));
  EXPECT_EQ(s[51], 3 * (14 + 13));

  // A half sphere turns from pi for a positive mode: its first meridian is on -x.
  Held<Vek3DFaceGP> half(B::CreateSphere(VekMathPoint(), 1.0f, 2, 1));
  ASSERT_TRUE(half);
  EXPECT_NEAR_POINT(VertexOf(*half, 1), VekMathPoint(-1, 0, 0), 1e-6);
  // No subdivision used to divide by zero.
  EXPECT_EQ(B::CreateSphere(c, 2.0f, 0, 0), nullptr);
  EXPECT_EQ(B::CreateSphere(c, 2.0f, -3, 0), nullptr);
}

TEST(VekSUIGeometryBuilder, PlaneIsAFanCentredOnItsOrigin) {
  Held<Vek3DPlanarFaceGP> plane(
      B::CreatePlane(VekMathPoint(100, 0, 0), VekMathVector(10, 0, 0), VekMathVector(0, 20, 0), VekMathVector(0, 0, 3)));
  ASSERT_TRUE(plane);
  EXPECT_EQ(plane->GetFans(), (std::vector<int>{0, 3, 6, 9}));
  EXPECT_EQ(plane->GetStripCount() + plane->GetTriangleCount(), 0);
  EXPECT_EQ(VertexOf(*plane, 0), VekMathPoint(105, 10, 0));
  EXPECT_EQ(VertexOf(*plane, 2), VekMathPoint(95, -10, 0));
  EXPECT_EQ(NormalOf(*plane, 0), VekMathVector(0, 0, 3));
}

/*
 * Checks a manipulator's geometrical area: the distance and ratio from a pose to its scaled
 * activation box, the notifications it sends to its father, and its debug boxes. The last test
 * covers the search for the closest manipulator, which compares distances to the children's areas.
 * Boxes are axis-aligned cubes, so the expected distances can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "VekIVRepDisplayer.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulatorTestSupport.h"
#include "VekQoManipulatorsServices.h"

namespace {
typedef ManipulatorFixture AreaTest;

VekMathTransformation At(double x, double y, double z) { return VekMathTransformation(VekMathVector(x, y, z)); }

// The cube grows from its corner (x0, 0, 0), not from a centre. Cube(3, 1) therefore has its
// nearest point to the origin at (3, 0, 0), at distance 3.
VekQoBox Cube(double x0, double size) {
  return VekQoBox(VekMathPoint(x0, 0, 0), VekMathVector(size, 0, 0), VekMathVector(0, size, 0),
                  VekMathVector(0, 0, size));
}

// Counts the update notifications the area sends to its father.
class AreaFather : public VekCommand {
public:
  AreaFather() : VekCommand(nullptr, "AreaFather") {
    AddAnalyseNotificationCB(nullptr, "IVGeomAreaUpdatedNotification",
                             static_cast<VekCommandMethod>(&AreaFather::OnUpdated), nullptr);
  }
  void OnUpdated(VekCommand*, VekNotification*, VekCommandClientData) { ++updates; }
  int updates = 0;
};

// The using declaration in a struct makes RepDisplayer public, so the test can look up the debug
// reps.
struct DebugArea : VekQoGeometricalArea {
  using VekQoGeometricalArea::RepDisplayer;
  DebugArea() : VekQoGeometricalArea("A") {}
};

TEST_F(AreaTest, TheScaledActivationBoxAnswersDistancesAndRatios) {
  struct Row {
    double x, y, z, ratio, distance;
  };
  // Box 0..10 scaled 2 about its centre: -5..15 on each axis.
  const std::vector<Row> rows = {
      {14, 5, 5, 2.0, 0.0},
      {16, 5, 5, -1.0, 1.0},
      {15, 5, 5, 2.0, 0.0},  // on a face
      {5, 5, -8, -1.0, 3.0},
  };
  auto* area = new VekQoGeometricalArea("A");
  area->SetLayoutingBoundingBox(Cube(0, 10));
  EXPECT_EQ(area->ScaleActivationArea(2, 2, 2), S_OK);
  EXPECT_EQ(area->ScaleActivationArea(1, 0, 1), E_FAIL);  // the scale stays 2
  // The second pass moves the area and the probes by the same 100, so the expected values hold
  // only if the area's position is applied to its box.
  for (double dx : {0.0, 100.0}) {
    area->SetPosition(At(dx, 0, 0));
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << "x " << r.x + dx);
      // The half side 5 doubles to 10 about the centre 5, so the box ends at 15. A probe at x 16
      // is 1 outside and gets ratio -1; x 14 and x 15 both get 2, so the ratio does not vary
      // between the inside and the face.
      EXPECT_DOUBLE_EQ(area->DistanceActivationRatio(At(r.x + dx, r.y, r.z)), r.ratio);
      EXPECT_NEAR(area->DistanceToActivationArea(At(r.x + dx, r.y, r.z)), r.distance, 1e-12);
    }
  }
  area->Release();
}

TEST_F(AreaTest, OnlyAChangedBoxIsNotifiedWhileDirectionsAlwaysAre) {
  auto* father = new AreaFather();
  auto* area = new VekQoGeometricalArea("A");
  area->SetFather(father);
  EXPECT_EQ(area->SetLayoutingBoundingBox(Cube(0, 1)), S_OK);
  EXPECT_EQ(area->SetLayoutingBoundingBox(Cube(0, 1)), S_FALSE);
  EXPECT_EQ(father->updates, 1);
  VekListValVekMathVector dirs;
  area->SetPrivilegedDirectionListV(dirs);
  area->SetPrivilegedDirectionListV(dirs);
  // One for the box and two for the directions: the same empty list set twice is announced twice.
  EXPECT_EQ(father->updates, 3);
  area->Release();
  father->Release();
}

TEST_F(AreaTest, DebugBoxesAreMadeOnceAndUpdatedInPlace) {
  auto* area = new DebugArea();
  area->SetLayoutingBoundingBox(Cube(0, 1));
  EXPECT_EQ(area->DisplayDebug(VekQoGeometricalArea::DebugBoth, 1), S_OK);
  // Reps are found by name, built from the area's name "A" and a suffix for the box.
  Vek3DBagRep* layout = area->RepDisplayer()->Rep("A_Debug_LayoutBox");
  Vek3DBagRep* activation = area->RepDisplayer()->Rep("A_Debug_ActivationBox");
  ASSERT_TRUE(layout && activation);
  area->SetPosition(At(5, 0, 0));
  area->DisplayDebug(VekQoGeometricalArea::DebugLayoutBox, 0);
  // The same pointer after a move and a second display shows that the rep was reused, not
  // replaced.
  EXPECT_EQ(area->RepDisplayer()->Rep("A_Debug_LayoutBox"), layout);
  EXPECT_EQ(area->HideDebug(), S_OK);
  unsigned char visible = 1;
  area->RepDisplayer()->GetRepVisibility("A_Debug_ActivationBox", visible);
  EXPECT_EQ(visible, 0);
  area->Release();
}

TEST_F(AreaTest, TheClosestManipulatorIsTheFirstAtTheSmallestDistance) {
  // Unit cubes whose activation boxes lie at the given distance from the origin.
  auto at = [this](const char* name, double d) {
    LoggingManipulator* m = Make(name, false);
    m->GeometricalArea(1)->SetLayoutingBoundingBox(Cube(d, 1));
    return m;
  };
  struct Row {
    std::vector<double> distances;
    int expected;  // 1-based; 0 for none
  };
  // Ties go to the earlier manipulator: {5, 1, 1} expects the second, not the third. The empty row
  // leaves just the null entry in the list and expects null.
  const std::vector<Row> rows = {{{3, 3}, 1}, {{3, 0}, 2}, {{0, 0}, 1}, {{5, 1, 1}, 2}, {{}, 0}};
  VekMathTransformation origin;
  for (const Row& r : rows) {
    VekListPtrVekQoManipulator list;
    list.Append(nullptr);  // skipped
    for (double d : r.distances) list.Append(at("M", d));
    VekQoManipulator* got = VekQoManipulatorsServices::GetClosestManipulator(origin, list);
    // The list counts from 1 and its first entry is the null, so the k-th manipulator is at k + 1.
    // For {5, 1, 1} the expected 2 reads list[3].
    EXPECT_EQ(got, r.expected ? list[r.expected + 1] : nullptr);
  }
}
}  // namespace

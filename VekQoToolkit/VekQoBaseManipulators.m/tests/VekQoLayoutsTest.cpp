/*
 * Checks where the directional, grid, cross and radial layouts put their children, and how an
 * owning manipulator's area follows them. A test installs a layout under a counting father, gives
 * its children boxes through their geometrical areas, triggers a placement and compares the
 * children's positions with values worked out by hand. A trailing 0 or 1 on Add and on many
 * setters says whether to place at once. A later change of a child's box can also make the layout
 * place again, without a call to Update. The last tests put the layout under an owner and record
 * the order of area and layout events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "VekMathConstants.h"
#include "VekQoCrossManipulatorLayout.h"
#include "VekQoDictionary.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulatorDirectionalLayout.h"
#include "VekQoManipulatorGridGroupLayout.h"
#include "VekQoManipulatorTestSupport.h"
#include "VekQoRadialManipulatorLayout.h"

namespace {
// Counts the layout-updated notifications it receives.
class CountingFather : public VekCommand {
public:
  CountingFather() : VekCommand(nullptr, "LayoutFather") {}
  // Counts by notification name and then hands the notification to the base class, so its
  // propagation is still decided there.
  VekNotifPropagation AnalyseNotification(VekCommand* sender, VekNotification* n) override {
    if (std::string(n->IsA()) == "IVLayoutUpdatedNotification") ++updates;
    return VekCommand::AnalyseNotification(sender, n);
  }
  int updates = 0;
};

struct P {
  double x, y, z;
};

// Children with given boxes under a layout whose father counts its updates.
struct LayoutTest : ManipulatorFixture {
  // One father serves every layout a test installs, so tests that loop over several layouts
  // compare against a count taken beforehand.
  CountingFather* layoutFather = Keep(new CountingFather());
  std::vector<LoggingManipulator*> children;

  // Returns the concrete layout type so that a test can go on to call its own setters.
  template <class L>
  L* Install(L* layout) {
    layout->SetFather(layoutFather);
    return Keep(layout);
  }
  // Default names follow the size of children, so they start again at C1 after children.clear().
  // The box is set before the child is handed to a layout, so the first placement already sees its
  // extent.
  LoggingManipulator* Child(const VekQoBox& box, const char* name = nullptr) {
    std::string n = name ? name : "C" + std::to_string(children.size() + 1);
    LoggingManipulator* c = Make(n.c_str(), false);
    c->GeometricalArea(1)->SetLayoutingBoundingBox(box);
    children.push_back(c);
    return c;
  }
  // A w x h box centred on the child's origin, depth 1.
  static VekQoBox Centred(double w, double h) {
    return VekQoBox(VekMathPoint(-w / 2, -h / 2, -0.5), VekMathVector(w, 0, 0), VekMathVector(0, h, 0),
                    VekMathVector(0, 0, 1));
  }
  // Compares the translation alone; a rotation given by a layout would go unnoticed here.
  static void ExpectAt(VekQoManipulator* m, P p) {
    const VekMathVector v = m->PositionInFatherRef().GetVector();
    EXPECT_NEAR(v.GetX(), p.x, 1e-9) << m->Name().ConvertToChar();
    EXPECT_NEAR(v.GetY(), p.y, 1e-9) << m->Name().ConvertToChar();
    EXPECT_NEAR(v.GetZ(), p.z, 1e-9) << m->Name().ConvertToChar();
  }
  void ExpectChildrenAt(const std::vector<P>& at) {
    // Guards the indexing below. A failed ASSERT leaves this helper only, and the calling test
    // goes on.
    ASSERT_EQ(at.size(), children.size());
    for (std::size_t i = 0; i < at.size(); ++i) ExpectAt(children[i], at[i]);
  }
};

// The box starts at the child's origin instead of being centred on it, and is 1 wide along X and
// Y.
VekQoBox AlongZ(double length) {
  return VekQoBox(VekMathPoint(), VekMathVector(1, 0, 0), VekMathVector(0, 1, 0), VekMathVector(0, 0, length));
}
}  // namespace

TEST_F(LayoutTest, DirectionalStacksAlongItsDirectionOnActivationAndWhenAChildGrows) {
  auto* layout = Install(new VekQoManipulatorDirectionalLayout("Stack"));
  for (double length : {2.0, 3.0, 4.0}) EXPECT_EQ(layout->Add(Child(AlongZ(length)), 0), S_OK);
  EXPECT_EQ(layout->SetDir(VekMathVector(0, 0, -1), 0), S_OK);
  EXPECT_EQ(layout->SetSpacing(10, 0), S_OK);
  EXPECT_EQ(layout->Update(), E_FAIL);  // inactive
  EXPECT_EQ(layoutFather->updates, 0);
  ExpectChildrenAt({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});

  EXPECT_EQ(layout->Activate(), S_OK);
  EXPECT_EQ(layoutFather->updates, 1);
  // Each child starts after the extent of the one before plus the spacing: 2 + 10 = 12, then 12 +
  // 3 + 10 = 25, along -Z. The last child's own length 4 plays no part.
  ExpectChildrenAt({{0, 0, 0}, {0, 0, -12}, {0, 0, -25}});

  // No Update call follows: the changed box alone makes the active layout place again, now at 5 +
  // 10 = 15 and 15 + 3 + 10 = 28.
  children[0]->GeometricalArea(1)->SetLayoutingBoundingBox(AlongZ(5));
  EXPECT_EQ(layoutFather->updates, 2);
  ExpectChildrenAt({{0, 0, 0}, {0, 0, -15}, {0, 0, -28}});
}

// Until SetDir the direction is zero: nothing may be placed along it.
TEST_F(LayoutTest, DirectionalWithoutDirectionRefusesToUpdateAndRefusesBadValues) {
  auto* layout = Install(new VekQoManipulatorDirectionalLayout("Stack"));
  EXPECT_EQ(layout->Spacing(), 0.0);
  layout->Add(Child(AlongZ(2)), 0);
  layout->Add(Child(AlongZ(2)), 0);
  // The 7 marks a position that no placement would give, so a refused update that still moved the
  // child would show.
  children[1]->SetPositionInFatherRef(VekMathTransformation(VekMathVector(7, 0, 0)), 0);
  EXPECT_EQ(layout->Activate(), E_FAIL);
  EXPECT_EQ(layoutFather->updates, 0);
  ExpectAt(children[1], {7, 0, 0});

  EXPECT_EQ(layout->SetDir(VekMathVector(), 1), E_FAIL);
  // Zero is the initial spacing, yet this setter refuses it. The grid's setter accepts zero.
  EXPECT_EQ(layout->SetSpacing(0, 1), E_FAIL);
  EXPECT_EQ(layout->SetSpacing(-1, 1), E_FAIL);
  // The update succeeds without another Activate, so the layout stayed active although Activate
  // returned E_FAIL for want of a direction.
  EXPECT_EQ(layout->SetDir(VekMathVector(2, 0, 0), 1), S_OK);  // kept as given, placed normalised
  EXPECT_EQ(layout->Dir(), VekMathVector(2, 0, 0));
  EXPECT_EQ(layoutFather->updates, 1);
  ExpectChildrenAt({{0, 0, 0}, {1, 0, 0}});  // extent 1 along X, spacing 0
}

TEST_F(LayoutTest, BaseListAnswers) {
  auto* layout = Install(new VekQoManipulatorDirectionalLayout("Stack"));
  EXPECT_TRUE(layout->LayoutingBoundingBox() == VekQoBox());
  LoggingManipulator* a = Child(AlongZ(1), "A");
  EXPECT_EQ(layout->Add(a, 0), S_OK);
  EXPECT_EQ(layout->Add(a, 0), E_FAIL);
  EXPECT_EQ(layout->Add(nullptr, 0), E_FAIL);
  EXPECT_EQ(layout->ManipList().Size(), 1);

  layout->SetDir(VekMathVector(1, 0, 0), 0);
  layout->SetSpacing(1, 0);
  layout->Activate();
  VekListValVekUnicodeString names;
  names.Append("A");
  names.Append("Nobody");
  // The result reports the unknown name, but "A" has been removed all the same; a failure does not
  // mean the list is unchanged.
  EXPECT_EQ(layout->RemoveList(names, 0), E_FAIL);
  EXPECT_EQ(layout->ManipList().Size(), 0);
  layout->Add(a, 0);
  const int before = layoutFather->updates;
  // With 1 the result is that of the update, which hides the unknown name. The removed names cause
  // one update together.
  EXPECT_EQ(layout->RemoveList(names, 1), S_OK);
  EXPECT_EQ(layout->ManipList().Size(), 0);
  EXPECT_EQ(layoutFather->updates, before + 1);
}

TEST_F(LayoutTest, GridFillsRowsAndWrapsPerStartCornerAndDirection) {
  using G = VekQoManipulatorGridGroupLayout;
  struct Row {
    G::StartCorner corner;
    G::Direction direction;
    int n;
    std::vector<P> at;
  };
  // Children are 2 by 1 with spacing 1, so the steps are 3 along X and 2 along Y. The first child
  // is offset by half its size to (1, -0.5); a row of three then gives x 1, 4, 7 and the fourth
  // child wraps to (1, -2.5). Right corners reverse the X step and bottom corners the Y step, but
  // the first offset is the same for each corner.
  const std::vector<Row> rows = {
      {G::TopLeft, G::FillRows, 3, {{1, -0.5, 0}, {4, -0.5, 0}, {7, -0.5, 0}, {1, -2.5, 0}, {4, -2.5, 0}, {7, -2.5, 0}}},
      {G::TopRight, G::FillRows, 3,
       {{1, -0.5, 0}, {-2, -0.5, 0}, {-5, -0.5, 0}, {1, -2.5, 0}, {-2, -2.5, 0}, {-5, -2.5, 0}}},
      {G::TopLeft, G::FillColumns, 3,
       {{1, -0.5, 0}, {1, -2.5, 0}, {1, -4.5, 0}, {4, -0.5, 0}, {4, -2.5, 0}, {4, -4.5, 0}}},
      {G::TopRight, G::FillColumns, 3,
       {{1, -0.5, 0}, {1, -2.5, 0}, {1, -4.5, 0}, {-2, -0.5, 0}, {-2, -2.5, 0}, {-2, -4.5, 0}}},
      {G::BottomLeft, G::FillColumns, 3,
       {{1, -0.5, 0}, {1, 1.5, 0}, {1, 3.5, 0}, {4, -0.5, 0}, {4, 1.5, 0}, {4, 3.5, 0}}},
      {G::BottomRight, G::FillColumns, 3,
       {{1, -0.5, 0}, {1, 1.5, 0}, {1, 3.5, 0}, {-2, -0.5, 0}, {-2, 1.5, 0}, {-2, 3.5, 0}}},
      // Unlimited: one row, and no row-start offset even for the first child.
      {G::TopLeft, G::FillRows, -1, {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}, {9, 0, 0}, {12, 0, 0}, {15, 0, 0}}},
      // One per row: the row start is never taken, so the gap shifts every later child.
      {G::TopLeft, G::FillRows, 1, {{0, 0, 0}, {1, -2, 0}, {1, -4, 0}, {1, -6, 0}, {1, -8, 0}, {1, -10, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.corner) + " " + std::to_string(row.direction) + " " + std::to_string(row.n));
    // Drops the previous row's children from the list, since ExpectChildrenAt requires as many
    // positions as children.
    children.clear();
    auto* grid = Install(new G("Grid"));
    grid->SetStartCorner(row.corner);
    grid->SetDirection(row.direction);
    grid->SetNbMaxOfElementsInDirection(row.n);
    grid->SetSpacing(1);
    // Adding with 0 leaves the placement to Activate, which then accounts for the single
    // notification checked below.
    for (int i = 0; i < 6; ++i) grid->Add(Child(Centred(2, 1)), 0);
    const int before = layoutFather->updates;
    EXPECT_EQ(grid->Activate(), S_OK);
    EXPECT_EQ(layoutFather->updates, before + 1);
    ExpectChildrenAt(row.at);
  }
}

TEST_F(LayoutTest, GridRowsFollowAGrownChildAndTheFixedWidth) {
  using G = VekQoManipulatorGridGroupLayout;
  auto* grid = Install(new G("Grid"));
  grid->SetNbMaxOfElementsInDirection(3);
  grid->SetSpacing(1);
  for (int i = 0; i < 4; ++i) grid->Add(Child(Centred(2, 1)), 0);
  grid->Activate();
  // The row ends with the third child: its height sets the next row.
  children[2]->GeometricalArea(1)->SetLayoutingBoundingBox(Centred(2, 3));
  EXPECT_EQ(layoutFather->updates, 2);
  // The third child is now 3 high, so the next row is 3 + 1 = 4 lower: -0.5 - 4 = -4.5. Its own
  // centre stays on the first row's line.
  ExpectChildrenAt({{1, -0.5, 0}, {4, -0.5, 0}, {7, -0.5, 0}, {1, -4.5, 0}});

  // The fixed width replaces the children's widths in the step along the row: 4 + 1 = 5 gives x 1,
  // 6, 11. The first offset is still half the child's real width, and the row step still follows
  // the real height.
  EXPECT_EQ(grid->SetBoundsConstraintType(G::FixedWidth, 4, 0), S_OK);
  grid->Update();
  ExpectChildrenAt({{1, -0.5, 0}, {6, -0.5, 0}, {11, -0.5, 0}, {1, -4.5, 0}});
}

// Children 2 wide and 1 high, three to a row (or column), spaced by 1: a fixed
// height sets the step from row to row, or along a column.
TEST_F(LayoutTest, GridRowsAndColumnsTakeTheFixedHeight) {
  using G = VekQoManipulatorGridGroupLayout;
  struct Row {
    const char* what;
    G::Direction direction;
    G::BoundsConstraintType bounds;
    std::vector<P> at;
  };
  // A fixed height of 5 makes the Y step 5 + 1 = 6, so y runs -0.5, -6.5, -12.5 down a column. The
  // width 4 is passed in each case but counts only where the type includes the width: the X step
  // is then 4 + 1 = 5, and otherwise 2 + 1 = 3.
  const std::vector<Row> rows = {
      {"rows, fixed height", G::FillRows, G::FixedHeight, {{1, -0.5, 0}, {4, -0.5, 0}, {7, -0.5, 0}, {1, -6.5, 0}}},
      {"rows, fixed width and height", G::FillRows, G::FixedWidthAndHeight,
       {{1, -0.5, 0}, {6, -0.5, 0}, {11, -0.5, 0}, {1, -6.5, 0}}},
      {"columns, fixed height", G::FillColumns, G::FixedHeight,
       {{1, -0.5, 0}, {1, -6.5, 0}, {1, -12.5, 0}, {4, -0.5, 0}}},
      {"columns, fixed width and height", G::FillColumns, G::FixedWidthAndHeight,
       {{1, -0.5, 0}, {1, -6.5, 0}, {1, -12.5, 0}, {6, -0.5, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    children.clear();
    auto* grid = Install(new G("Grid"));
    grid->SetDirection(row.direction);
    grid->SetNbMaxOfElementsInDirection(3);
    grid->SetSpacing(1);
    EXPECT_EQ(grid->SetBoundsConstraintType(row.bounds, 4, 5), S_OK);
    EXPECT_EQ(grid->GetFixedHeight(), 5.0);
    for (int i = 0; i < 4; ++i) grid->Add(Child(Centred(2, 1)), 0);
    EXPECT_EQ(grid->Activate(), S_OK);
    ExpectChildrenAt(row.at);
  }
}

TEST_F(LayoutTest, GridSettersAndRefusals) {
  using G = VekQoManipulatorGridGroupLayout;
  auto* grid = Install(new G("Grid"));
  EXPECT_EQ(grid->GetDirection(), G::FillRows);
  EXPECT_EQ(grid->GetStartCorner(), G::TopLeft);
  EXPECT_EQ(grid->GetBoundsConstraintType(), G::NoConstraint);
  EXPECT_EQ(grid->GetFixedWidth(), 0.0);
  EXPECT_EQ(grid->GetFixedHeight(), 0.0);
  EXPECT_EQ(grid->GetNbMaxOfElementsInDirection(), -1);
  EXPECT_EQ(grid->GetSpacing(), 0.0);

  // The width 0 makes the call fail, and the valid height 5 is not taken either. The constraint
  // type is stored nevertheless, so after E_FAIL the type and the sizes may not belong together.
  EXPECT_EQ(grid->SetBoundsConstraintType(G::FixedWidthAndHeight, 0, 5), E_FAIL);
  EXPECT_EQ(grid->GetBoundsConstraintType(), G::FixedWidthAndHeight);
  EXPECT_EQ(grid->GetFixedHeight(), 0.0);
  EXPECT_EQ(grid->SetBoundsConstraintType(G::FixedWidth, 4, 0), S_OK);
  EXPECT_EQ(grid->GetFixedWidth(), 4.0);
  EXPECT_EQ(grid->SetBoundsConstraintType(G::FixedHeight, 4, 0), E_FAIL);
  // A value outside the enumeration is likewise reported as a failure and still stored.
  EXPECT_EQ(grid->SetBoundsConstraintType(static_cast<G::BoundsConstraintType>(7), 1, 1), E_FAIL);
  EXPECT_EQ(grid->GetBoundsConstraintType(), 7);
  // Zero is accepted, but the limit reads back as -1, the value for unlimited.
  EXPECT_EQ(grid->SetNbMaxOfElementsInDirection(0), S_OK);
  EXPECT_EQ(grid->GetNbMaxOfElementsInDirection(), -1);
  EXPECT_EQ(grid->SetSpacing(-1), E_FAIL);
  EXPECT_EQ(grid->SetSpacing(0), S_OK);

  grid->Add(Child(Centred(2, 1)), 0);
  EXPECT_EQ(grid->Update(), E_FAIL);  // inactive
  // With this corner value the placement fails at Activate, and the father is not told of an
  // update.
  grid->SetStartCorner(static_cast<G::StartCorner>(4));
  EXPECT_EQ(grid->Activate(), E_FAIL);
  EXPECT_EQ(layoutFather->updates, 0);
}

TEST_F(LayoutTest, CrossPutsNamedChildrenInTheirSlots) {
  auto* cross = Install(new VekQoCrossManipulatorLayout("Cross"));
  // The slots are deliberately not in numerical order, so a child's place must come from its slot
  // and not from its rank in the list. Slots are assigned by child name.
  const QoPosition slots[] = {QoPosition3, QoPosition2, QoPosition4, QoPosition1, QoPosition5};
  for (QoPosition slot : slots) {
    LoggingManipulator* c = Child(Centred(2, 1));
    cross->Add(c, 0);
    EXPECT_EQ(cross->SetPosition(c->Name(), slot, 0), S_OK);
  }
  EXPECT_EQ(cross->SetAlignment(VekQoCrossManipulatorLayout::AlignOrigin, 0), S_OK);  // updates all the same
  EXPECT_EQ(layoutFather->updates, 1);
  // The radius is 5 without having been set. Slots 3, 2, 4 and 1 lie on the circle at -X, +Y, +X
  // and -Y, and slot 5 is the centre.
  ExpectChildrenAt({{-5, 0, 0}, {0, 5, 0}, {5, 0, 0}, {0, -5, 0}, {0, 0, 0}});
  // Setting the alignment the layout already has fails and triggers no update, even with 1.
  EXPECT_EQ(cross->SetAlignment(VekQoCrossManipulatorLayout::AlignOrigin, 1), E_FAIL);
  EXPECT_EQ(layoutFather->updates, 1);
  // With the origin on the circle a child's size does not matter.
  children[2]->GeometricalArea(1)->SetLayoutingBoundingBox(Centred(4, 1));
  EXPECT_EQ(layoutFather->updates, 1);
}

TEST_F(LayoutTest, CrossPullsAChildInByHalfItsLargerSideAndFollowsItsGrowth) {
  auto* cross = Install(new VekQoCrossManipulatorLayout("Cross"));
  LoggingManipulator* a = Child(Centred(2, 1), "A");
  cross->Add(a, 0);
  EXPECT_EQ(cross->SetPosition("A", VekQoCrossManipulatorLayout::Position4, 1), S_OK);  // inactive: still placed
  // By default the child's outer edge lies on the circle, so its origin moves in by half its
  // larger side: 5 - 2 / 2 = 4. With the 2 by 4 box below it becomes 5 - 4 / 2 = 3.
  ExpectAt(a, {4, 0, 0});
  a->GeometricalArea(1)->SetLayoutingBoundingBox(Centred(2, 4));
  ExpectAt(a, {3, 0, 0});
  EXPECT_EQ(layoutFather->updates, 2);

  // Another plane and reference direction, normalised; zero vectors refused.
  EXPECT_EQ(cross->SetPlane(VekMathVector(), 1), E_FAIL);
  EXPECT_EQ(cross->SetRefDirection(VekMathVector(), 1), E_FAIL);
  EXPECT_EQ(cross->GetPlane(), VekMathVector(0, 0, 1));
  // Both vectors are set with 0, so nothing is placed in between, while the new reference
  // direction still runs along the old plane normal (0, 0, 1). The SetRadius call then places once
  // with the complete set.
  EXPECT_EQ(cross->SetRefDirection(VekMathVector(0, 0, 3), 0), S_OK);
  EXPECT_EQ(cross->SetPlane(VekMathVector(2, 0, 0), 0), S_OK);
  EXPECT_EQ(cross->GetPlane(), VekMathVector(1, 0, 0));
  EXPECT_EQ(cross->SetRadius(7, 1), S_OK);
  ExpectAt(a, {0, 0, -5});  // a half turn from +Z about X, radius 7 - 2
}

TEST_F(LayoutTest, CrossSlotKeys) {
  using X = VekQoCrossManipulatorLayout;
  auto* cross = Install(new X("Cross"));
  LoggingManipulator* a = Child(Centred(1, 1), "A");
  LoggingManipulator* b = Child(Centred(1, 1), "B");
  cross->Add(a, 0);
  cross->Add(b, 0);
  EXPECT_EQ(cross->GetManipulatorForPosition(QoPositionNone).Std(), "");
  cross->SetPosition("A", QoPosition2, 0);
  // A slot holds one name, so B displaces A here.
  cross->SetPosition("B", QoPosition2, 0);
  EXPECT_EQ(cross->GetManipulatorForPosition(X::Position2).Std(), "B");
  // Removing a must not clear slot 2, because that slot now carries the name of B. Removing b
  // below does clear it.
  EXPECT_EQ(cross->Remove(a, 0), S_OK);
  EXPECT_EQ(cross->GetManipulatorForPosition(QoPosition2).Std(), "B");
  EXPECT_TRUE(cross->UIDictionary()->Contains(X::KeyForPosition(QoPosition2)));
  EXPECT_EQ(X::KeyForPosition(QoPosition3).Std(), "3_Position");
  EXPECT_EQ(cross->Remove(b, 0), S_OK);
  EXPECT_EQ(cross->GetManipulatorForPosition(QoPosition2).Std(), "");

  const int positions[] = {5, 3, 2, 4, 1, 7};
  const int orders[] = {0, 1, 2, 3, 4, -1};
  // The order starts with the centre slot 5 and goes on with 3, 2, 4 and 1. A number that is no
  // slot gives -1.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(X::OrderForPosition(static_cast<QoPosition>(positions[i])), orders[i]);
  EXPECT_EQ(X::AsQoPosition(static_cast<X::PositionOnController>(5)), QoPosition5);
  EXPECT_EQ(X::AsQoPosition(static_cast<X::PositionOnController>(6)), QoPositionNone);

  cross->SetPosition("B", QoPosition1, 0);
  EXPECT_EQ(cross->RemoveAll(0), S_OK);
  EXPECT_EQ(cross->GetManipulatorForPosition(QoPosition1).Std(), "");
}

TEST_F(LayoutTest, RadialSpreadsChildrenOverItsArc) {
  using R = VekQoRadialManipulatorLayout;
  struct Row {
    int count;
    double begin, end;
    std::vector<P> at;
  };
  // The arc starts at -X and turns towards +Y, so a child at angle t lies at (-5 cos t, 5 sin t).
  // These are the values for t = 0.3.
  const double s = 5 * std::sin(0.3), c = 5 * std::cos(0.3);
  // On an open arc both ends are used: three children over half a turn are pi / (3 - 1) apart. On
  // a full circle the ends coincide, so four children are 2 pi / 4 apart. A single child sits at
  // the beginning angle.
  const std::vector<Row> rows = {
      {3, 0, VekPI, {{-5, 0, 0}, {0, 5, 0}, {5, 0, 0}}},
      {4, 0, 2 * VekPI, {{-5, 0, 0}, {0, 5, 0}, {5, 0, 0}, {0, -5, 0}}},
      {1, 0.3, VekPI, {{-c, s, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.count);
    children.clear();
    auto* radial = Install(new R("Radial"));
    EXPECT_EQ(radial->GetEndAngle(), VekPI);
    for (int i = 0; i < row.count; ++i) radial->Add(Child(Centred(2, 2)), 0);
    radial->SetBeginningAngle(row.begin, 0);
    radial->SetEndAngle(row.end, 0);
    // Places the children although the layout was never activated and the flag is 0, so the angles
    // have to be set before this call.
    EXPECT_EQ(radial->SetAlignment(R::AlignOrigin, 0), S_OK);
    ExpectChildrenAt(row.at);
  }
}

TEST_F(LayoutTest, RadialPullsChildrenInAndRefusesZeroVectors) {
  using R = VekQoRadialManipulatorLayout;
  auto* radial = Install(new R("Radial"));
  radial->Add(Child(Centred(2, 2)), 0);
  radial->Add(Child(Centred(2, 2)), 0);
  EXPECT_EQ(radial->Activate(), S_OK);
  // The default radius 5 less half the side 2 gives 4. After the second child widens to 4, it
  // alone moves in to 5 - 2 = 3.
  ExpectChildrenAt({{-4, 0, 0}, {4, 0, 0}});
  children[1]->GeometricalArea(1)->SetLayoutingBoundingBox(Centred(4, 2));
  ExpectChildrenAt({{-4, 0, 0}, {3, 0, 0}});
  EXPECT_EQ(radial->SetPlane(VekMathVector(), 1), E_FAIL);
  EXPECT_EQ(radial->SetRefDirection(VekMathVector(), 1), E_FAIL);
  EXPECT_EQ(radial->GetRefDirection(), VekMathVector(-1, 0, 0));
  // The outer edge is already the alignment in force, so setting it again is refused, as in the
  // cross layout.
  EXPECT_EQ(radial->SetAlignment(R::AlignOuterEdge, 1), E_FAIL);
}

namespace {
// A manipulator owning a layout that writes "area" for each area event it
// dispatches and "layout" for each layout update it hears, in one order.
class LayoutOwner : public LoggingManipulator {
public:
  // Keeps a pointer to the caller's list, which must still exist whenever the owner hears of a
  // layout update.
  LayoutOwner(ManipLog* log, std::vector<std::string>* order) : LoggingManipulator("Owner", log), _order(order) {}
  void DidUpdateLayoutInternal(VekQoManipulatorLayout*) override { _order->push_back("layout"); }

private:
  std::vector<std::string>* _order;
};

class AreaEvents : public VekSYPEventHandler {
public:
  explicit AreaEvents(std::vector<std::string>* order) : _order(order) {}
  void Invoke(VekBaseUnknown*, VekSYPEventArgs*) override { _order->push_back("area"); }

private:
  std::vector<std::string>* _order;
};

struct OwnedLayoutTest : LayoutTest {
  // Declared before owner, whose initialiser takes its address; members are constructed in this
  // order, so the list exists before the owner can write to it.
  std::vector<std::string> order;
  LayoutOwner* owner = Keep(new LayoutOwner(&log, &order));

  OwnedLayoutTest() {
    owner->GeometricalArea(1);  // made now, so that its making is not counted below
    auto* events = new AreaEvents(&order);
    owner->AddHandler(VekQoManipulator::GeomAreaUpdatedEvent(), events, 0);
    events->Release();
  }
  // The owner's box, and whether a recomputation from scratch keeps it.
  void ExpectFinalArea() {
    // Kept by value, so the comparison below is with the box as it was before the recomputation.
    const VekQoBox kept = owner->GeometricalArea(0)->LayoutingBoundingBox();
    owner->UpdateGeometricalAreaToTakeIntoAccountChildrenGeomArea();
    EXPECT_EQ(owner->GeometricalArea(0)->LayoutingBoundingBox(), kept);
  }
};

// The kinds are numbered 0 to 2 so that a test can loop over them; any other number gives the arc.
// The caller gets the reference made by new and releases it.
VekQoManipulatorLayout* MakeLayout(int kind) {
  switch (kind) {
    case 0: {
      auto* grid = new VekQoManipulatorGridGroupLayout("Grid");
      grid->SetNbMaxOfElementsInDirection(3);
      grid->SetSpacing(0.5);
      return grid;
    }
    case 1: {
      auto* stack = new VekQoManipulatorDirectionalLayout("Stack");
      stack->SetDir(VekMathVector(1, 0, 0), 0);
      stack->SetSpacing(0.5, 0);
      return stack;
    }
    default: {
      auto* arc = new VekQoRadialManipulatorLayout("Arc");
      arc->SetRadius(5, 0);
      arc->SetAlignment(VekQoRadialManipulatorLayout::AlignOuterEdge, 0);
      return arc;
    }
  }
}
}  // namespace

// One update of a grid, a stack or an arc moves every child; the owner's
// area follows once, after the last move and before the update is told, and
// comes out as a recomputation from scratch would.
TEST_F(OwnedLayoutTest, AnUpdateRecomputesTheOwnersAreaOnce) {
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    children.clear();
    // The owner is shared by the three kinds, so its children and its old layout have to go before
    // the next layout is set.
    owner->RemoveAll(0);
    owner->RemoveManipulatorLayout();
    VekQoManipulatorLayout* layout = MakeLayout(kind);
    ASSERT_EQ(owner->SetManipulatorLayout(layout), S_OK);
    // The test gives up its own reference here but calls layout->Update() further down, so it
    // relies on the owner to keep the layout alive.
    layout->Release();
    for (int i = 0; i < 7; ++i) owner->Add(Child(Centred(1 + i % 3, 1)), 0);
    owner->Sleep(1, 0);  // starts the layout: one placement
    ExpectFinalArea();
    // Moved away from where the layout puts them: the next update moves each.
    for (LoggingManipulator* c : children) c->SetPositionInFatherRef(VekMathTransformation(VekMathVector(9, 9, 9)), 0);
    // Cleared after the children have been moved away by hand, so that events from those moves are
    // not counted as part of the update.
    order.clear();
    const int recomputes = owner->areaRecomputes;
    EXPECT_EQ(layout->Update(), S_OK);
    // The difference covers the one Update call. Recomputing the area after each moved child would
    // give up to seven.
    EXPECT_EQ(owner->areaRecomputes - recomputes, 1);
    // "area" comes first, so an owner that reads its area on hearing of the layout update finds
    // the final box.
    EXPECT_EQ(order, (std::vector<std::string>{"area", "layout"}));
    ExpectFinalArea();
  }
}

// A list added under an owner with a running layout is laid out once, and
// the area follows once, where one by one each child would lay out all.
TEST_F(OwnedLayoutTest, AListIsLaidOutOnceAndPlacedAsOneByOne) {
  auto* grid = static_cast<VekQoManipulatorGridGroupLayout*>(MakeLayout(0));
  ASSERT_EQ(owner->SetManipulatorLayout(grid), S_OK);
  grid->Release();
  // Starts the layout while the owner is still empty, so the children below arrive under a running
  // layout.
  owner->Sleep(1, 0);
  VekListPtrVekQoManipulator list;
  // Widths cycle through 1, 2, 3 and heights through 1, 2, so a child placed in the wrong order or
  // with another child's size would show up.
  for (int i = 0; i < 8; ++i) list.Append(Child(Centred(1 + i % 3, 1 + i % 2)));
  order.clear();
  const int recomputes = owner->areaRecomputes;
  EXPECT_EQ(owner->Add(list, 0), S_OK);
  EXPECT_EQ(owner->areaRecomputes - recomputes, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"area", "layout"}));
  EXPECT_EQ(owner->NbManips(), 8);
  ExpectFinalArea();

  // The same children one by one under a second owner land at the same places.
  std::vector<std::string> otherOrder;
  auto* other = Keep(new LayoutOwner(&log, &otherOrder));
  auto* otherGrid = MakeLayout(0);
  other->SetManipulatorLayout(otherGrid);
  otherGrid->Release();
  other->Sleep(1, 0);
  std::vector<LoggingManipulator*> twins;
  for (int i = 0; i < 8; ++i) {
    // Made directly and not through Child, because children must keep holding the first owner's
    // manipulators for the comparison below.
    LoggingManipulator* twin = Make(("T" + std::to_string(i)).c_str(), false);
    twin->GeometricalArea(1)->SetLayoutingBoundingBox(Centred(1 + i % 3, 1 + i % 2));
    other->Add(twin, 0);
    twins.push_back(twin);
  }
  // One update from starting the empty layout and one for each of the eight single additions,
  // where the list above needed one in total.
  EXPECT_EQ(std::count(otherOrder.begin(), otherOrder.end(), "layout"), 1 + 8);
  for (int i = 0; i < 8; ++i) {
    const VekMathVector v = twins[i]->PositionInFatherRef().GetVector();
    ExpectAt(children[i], {v.GetX(), v.GetY(), v.GetZ()});
  }
  // Equal positions alone would not show that both areas were brought up to date, so the owners'
  // boxes are compared as well.
  EXPECT_EQ(other->GeometricalArea(0)->LayoutingBoundingBox(), owner->GeometricalArea(0)->LayoutingBoundingBox());
}

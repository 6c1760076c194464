/*
 * Runs the grid, radio and stack groups inside a widget scene and checks them by positions, states
 * and events. Small derived structs open protected members, cubes of known size make the expected
 * positions computable by hand, and a counter records which buttons raised events. The fixture
 * first creates what the widgets share and then counts live objects, and each test ends by
 * checking that nothing it made is left over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Vek3DBoundingSphere.h"
#include "VekIVRepDisplayer.h"
#include "VekImmersiveServices.h"
#include "VekQoCheckButton.h"
#include "VekQoClosestChildsSelectionBehavior.h"
#include "VekQoContactActivationBehavior.h"
#include "VekQoGeometricalArea.h"
#include "VekQoGridGroupManipulator.h"
#include "VekQoManipulatorDirectionalLayout.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoRadioGroupManipulator.h"
#include "VekQoStackManipulator.h"
#include "VekQoWidgetScene.h"
#include "VekSUIBoxRep.h"
#include "VekSYPWRefMethEventHandler.h"

namespace {

// The using-declarations only widen access; the behavior under test stays that of the group
// itself.
struct OpenGrid : VekQoGridGroupManipulator {
  using VekQoGridGroupManipulator::VekQoGridGroupManipulator;
  using VekQoGridGroupManipulator::BoxRep;
  using VekIVBaseCmd::RepDisplayer;
};
struct OpenRadio : VekQoRadioGroupManipulator {
  using VekQoRadioGroupManipulator::VekQoRadioGroupManipulator;
  using VekQoRadioGroupManipulator::UpdateRadioButtons;
};
struct OpenStack : VekQoStackManipulator {
  using VekQoStackManipulator::VekQoStackManipulator;
  using VekQoStackManipulator::ActivationAtomicID;
  using VekQoStackManipulator::Dir;
  using VekQoStackManipulator::Spacing;
};

// Counts the control events of each check button by name.
class EventCounter : public VekBaseUnknown {
public:
  // One entry per event, in the order heard: the sender's name, a space, then the event's name.
  std::vector<std::string> heard;
  void Listen(VekQoUIControl* c) {
    auto* h = new VekSYPWRefMethEventHandler<EventCounter>(this, &EventCounter::On);
    for (VekSYPEvent* e : {VekQoUIControl::ControlNormalEvent(), VekQoUIControl::ControlSelectedEvent()})
      c->AddHandler(e, h, 0);
    // The control keeps the handler, so the creation reference is dropped once both events are
    // connected.
    h->Release();
  }
  void On(VekBaseUnknown*, VekSYPEventArgs* args) {
    // The name comes first so that the radio test can tell the sender from the start of the entry.
    heard.push_back(std::string(VekQoManipulatorEventArgs::Name(args).ConvertToChar()) + " " +
                    args->GetEvent()->GetName().Std());
  }
};

struct GroupsTest : VekQoWidgetScene {
  GroupsTest() {
    // What every check button and grid shares, made before the count.
    auto* warm = new VekQoCheckButton("WarmUp", 1, 4, VekQoButton::HorizontalStyle);
    // Title and both selection changes are exercised so that whatever they create on first use
    // exists before the count.
    warm->SetTitle("WarmUp");
    warm->Select(1, 1);
    warm->Select(0, 1);
    warm->Release();
    auto* grid = new VekQoGridGroupManipulator("WarmUp");
    grid->Release();
    // Calls the four event accessors through function pointers, only for the events they create on
    // first use.
    for (VekSYPEvent* (*e)() : {&VekQoUIControl::NormalEvent, &VekQoUIControl::SelectEvent,
                                &VekQoUIControl::ControlNormalEvent, &VekQoUIControl::ControlSelectedEvent})
      e();
    // Released widgets may be destroyed in idle work, so it has to run before the count is taken.
    Idle();
    before = VekBaseUnknown::LiveObjectCount();
  }
  // A manipulator whose own area is the cube of that side about its origin.
  static VekQoManipulator* Cube(const char* name, double side) {
    auto* m = new VekQoManipulator(name, 0);
    // Centred on the origin: a side of 20 gives a corner at -10 on each axis and edges of 20.
    m->GeometricalArea(1)->SetLayoutingBoundingBox(VekQoBox(VekMathPoint(-side / 2, -side / 2, -side / 2),
                                                            VekMathVector(side, 0, 0), VekMathVector(0, side, 0),
                                                            VekMathVector(0, 0, side)));
    return m;
  }
  // Position relative to the parent, which is what a layout sets.
  static VekMathVector At(VekQoManipulator* m) { return m->PositionInFatherRef().GetVector(); }
};

}  // namespace

TEST_F(GroupsTest, AGridGroupShowsABackgroundSlabFittedToItsArea) {
  auto* g = new OpenGrid("Grid");
  VekSUIBoxRep* rep = g->BoxRep();
  ASSERT_NE(rep, nullptr);
  EXPECT_EQ(g->RepDisplayer()->Rep("background"), rep);
  // Starts as 0, so the 1 expected below shows that the visibility was really written.
  unsigned char visible = 0;
  g->RepDisplayer()->GetRepVisibility("background", visible);
  EXPECT_EQ(visible, 1);
  g->SetDisplayBackground(0);
  g->RepDisplayer()->GetRepVisibility("background", visible);
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(g->BoxRep(), rep);  // hidden, not destroyed

  // Two cubes of 20 side by side, 10 apart: the slab follows the area, 5 deep behind it.
  for (const char* name : {"A", "B"}) {
    VekQoManipulator* child = Cube(name, 20);
    g->Add(child, 1);
    // The group now holds the child, and releasing the group at the end must free it too.
    child->Release();
  }
  // One cube of 20 plus the default spacing of 10.
  EXPECT_NEAR(At(g->Manip("B")).GetX() - At(g->Manip("A")).GetX(), 30, 1e-9);
  {
    const VekQoBox area = g->GeometricalArea(0)->LayoutingBoundingBox();  // a counted object itself
    // Two cubes and one gap: 20 + 10 + 20 = 50.
    EXPECT_NEAR(area.U().Norm(), 50, 1e-9);
    float x = 0, y = 0, z = 0;
    rep->GetBoundingElement().GetCenter(x, y, z);
    const VekMathPoint c = area.Corner();
    // The centre lies half of each side from the corner: 50 / 2 along X, 20 / 2 along Y and 5 / 2
    // backwards along Z. The coordinates are floats, hence the wider tolerance.
    EXPECT_NEAR(x, c.GetX() + 25, 1e-4);
    EXPECT_NEAR(y, c.GetY() + 10, 1e-4);
    EXPECT_NEAR(z, c.GetZ() - 2.5, 1e-4);
    // The sphere's radius is half the box diagonal, sqrt(2500 + 400 + 25) / 2, about 27.04.
    EXPECT_NEAR(rep->GetBoundingElement().GetRadius(), std::sqrt(50 * 50 + 20 * 20 + 5 * 5) / 2, 1e-3);
  }
  g->Release();
  ExpectNothingLeft();
}

TEST_F(GroupsTest, GridSettersKeepTheValueGivenWhenTheLayoutTookIt) {
  auto* g = new OpenGrid("Grid");
  auto* layout = static_cast<VekQoManipulatorGridGroupLayout*>(g->ManipulatorLayout());
  // The class check comes before the cast pointer is first used.
  ASSERT_TRUE(layout && layout->IsAKindOf("VekQoManipulatorGridGroupLayout"));
  EXPECT_EQ(layout->Name(), VekUnicodeString("Grid"));
  EXPECT_EQ(layout->GetSpacing(), 10.0);
  // The layout refuses a negative spacing, so the group still reports the old 10.
  EXPECT_EQ(g->SetSpacing(-1), E_FAIL);
  EXPECT_EQ(g->GetSpacing(), 10.0);
  EXPECT_EQ(g->SetSpacing(4), S_OK);
  EXPECT_EQ(layout->GetSpacing(), 4.0);
  // Accepted, yet the two sides differ afterwards: the group reports the 0 it was given and the
  // layout -1.
  EXPECT_EQ(g->SetNbMaxOfElementsInDirection(0), S_OK);
  EXPECT_EQ(g->GetNbMaxOfElementsInDirection(), 0);
  EXPECT_EQ(layout->GetNbMaxOfElementsInDirection(), -1);
  EXPECT_EQ(g->SetDirection(VekQoManipulatorGridGroupLayout::FillColumns), S_OK);
  EXPECT_EQ(g->GetDirection(), VekQoManipulatorGridGroupLayout::FillColumns);
  // A fixed width needs a usable width; -1 is refused and the type stays as it was.
  EXPECT_EQ(g->SetBoundsConstraintType(VekQoManipulatorGridGroupLayout::FixedWidth, -1, 0), E_FAIL);
  EXPECT_EQ(g->GetBoundsConstraintType(), VekQoManipulatorGridGroupLayout::NoConstraint);
  EXPECT_EQ(g->SetBoundsConstraintType(VekQoManipulatorGridGroupLayout::FixedWidth, 100, 0), S_OK);
  EXPECT_EQ(g->GetBoundsConstraintType(), VekQoManipulatorGridGroupLayout::FixedWidth);
  // Without a layout every setter fails.
  g->RemoveManipulatorLayout();
  EXPECT_EQ(g->SetSpacing(2), E_FAIL);
  // Still 4 from the last successful call, since a failed setter leaves the field alone.
  EXPECT_EQ(g->GetSpacing(), 4.0);
  g->Release();
  ExpectNothingLeft();
}

TEST_F(GroupsTest, ARadioGroupKeepsExactlyThePressedButtonChecked) {
  auto* radio = new OpenRadio("Radio", 3);
  auto* counter = new EventCounter();
  EXPECT_EQ(radio->AddRadioButton(nullptr), E_FAIL);
  std::vector<VekQoCheckButton*> buttons;
  for (const char* name : {"A", "B", "C"}) {
    auto* b = new VekQoCheckButton(name, 1, 4, VekQoButton::HorizontalStyle);
    b->SetTitle(name);
    counter->Listen(b);
    EXPECT_EQ(radio->AddRadioButton(b), S_OK);
    // The test keeps its own reference to each button, because the buttons have to outlive the
    // group further down.
    buttons.push_back(b);
  }
  radio->Sleep(1, 1);  // the layout updates from here on
  const double width = buttons[0]->LayoutWidth();
  EXPECT_GT(width, 0);
  // Each button starts one width plus the spacing of 1 after the previous one: with a width of 40
  // they would sit at 0, 41 and 82.
  EXPECT_NEAR(At(buttons[1]).GetX(), width + 1, 1e-9);
  EXPECT_NEAR(At(buttons[2]).GetX(), 2 * (width + 1), 1e-9);
  EXPECT_NEAR(At(buttons[2]).GetY(), 0, 1e-9);

  // Pressing selects or deselects the button; either way it stays the only one checked.
  const int presses[] = {0, 1, 1, 2, 0};
  // The presses go A, B, B, C, A. The repeated B covers pressing the button that is already
  // checked.
  for (int p : presses) {
    SCOPED_TRACE(p);
    // Cleared on each round, so the entries checked below come from this press alone.
    counter->heard.clear();
    VekQoCheckButton* pressed = buttons[p];
    // Toggles as a user's press would. For the second B this deselects it, and the group has to
    // check it again.
    pressed->Select(pressed->IsSelected() ? 0 : 1, 1);
    for (VekQoCheckButton* b : buttons) EXPECT_EQ(b->IsSelected(), b == pressed ? 1 : 0) << b->Name().ConvertToChar();
    // The others changed silently.
    for (const std::string& line : counter->heard)
      EXPECT_EQ(line.rfind(pressed->Name().ConvertToChar(), 0), 0u) << line;
  }

  auto* stranger = new VekQoCheckButton("Stranger", 1, 4, VekQoButton::HorizontalStyle);
  // The refusal must come before any unchecking, so A stays checked from the last press.
  EXPECT_EQ(radio->UpdateRadioButtons(stranger), E_FAIL);
  EXPECT_EQ(buttons[0]->IsSelected(), 1);
  stranger->Release();

  // A group that is gone hears nothing more.
  radio->Release();
  // Lets the group really go before the next selection is made.
  Idle();
  buttons[1]->Select(1, 1);
  EXPECT_EQ(buttons[1]->IsSelected(), 1);
  for (VekQoCheckButton* b : buttons) b->Release();
  counter->Release();
  ExpectNothingLeft();
}

TEST_F(GroupsTest, ADefaultStackFollowsThePrimaryHandAndStacksDownwards) {
  auto* s = new OpenStack("Stack");
  EXPECT_EQ(s->Spacing(), 10.0);
  // An unrotated stack points down the Y axis.
  EXPECT_EQ(s->Dir(), VekMathVector(0, -1, 0));
  EXPECT_EQ(s->ActivationAtomicID(), VekImmersiveServices::PrimaryHandID());
  auto* contact = static_cast<VekQoContactActivationBehavior*>(s->ActivationBehavior());
  ASSERT_TRUE(contact && contact->IsAKindOf("VekQoContactActivationBehavior"));
  EXPECT_EQ(contact->GetName(), "Stack");
  EXPECT_EQ(contact->AtomicID(), VekImmersiveServices::PrimaryHandID());
  auto* closest = static_cast<VekQoClosestChildsSelectionBehavior*>(s->ManipulatorSelectionBehavior());
  ASSERT_TRUE(closest && closest->IsAKindOf("VekQoClosestChildsSelectionBehavior"));
  EXPECT_EQ(closest->AtomicID(), VekImmersiveServices::PrimaryHandID());
  EXPECT_EQ(closest->PointerOffsetTransfoInLocalRef().GetVector(), VekMathVector(0, 0, -40));
  auto* layout = static_cast<VekQoManipulatorDirectionalLayout*>(s->ManipulatorLayout());
  ASSERT_TRUE(layout && layout->IsAKindOf("VekQoManipulatorDirectionalLayout"));
  EXPECT_EQ(layout->Spacing(), 10.0);

  for (const char* name : {"A", "B", "C"}) {
    VekQoManipulator* child = Cube(name, 20);
    s->Add(child, 1);
    child->Release();
  }
  s->Sleep(1, 1);
  // Each step is a cube of 20 plus a spacing of 10, downwards: -30 for B and -60 for C.
  EXPECT_NEAR(At(s->Manip("B")).GetY(), -30, 1e-9);
  EXPECT_NEAR(At(s->Manip("C")).GetY(), -60, 1e-9);

  // The stack's states go to every child.
  s->Activate(1, 1);
  // Puts B in a state of its own, so the sleep that follows has to reach a child that differs from
  // its siblings.
  s->Manip("B")->Activate(1, 1);
  s->Sleep(1, 1);
  for (const char* name : {"A", "B", "C"}) EXPECT_EQ(s->Manip(name)->State(), VekQoManipulatorSleeping) << name;
  s->Desactivate(1, 1);
  for (const char* name : {"A", "B", "C"}) EXPECT_EQ(s->Manip(name)->State(), VekQoManipulatorDeactivated) << name;
  s->Release();
  ExpectNothingLeft();
}

TEST_F(GroupsTest, AStackWithoutDirectionLaysNothingOut) {
  // None of these has a usable length: one is zero, one infinite and one not a number.
  const VekMathVector directions[] = {VekMathVector(0, 0, 0), VekMathVector(INFINITY, 0, 0),
                                      VekMathVector(NAN, 1, 0)};
  for (const VekMathVector& d : directions) {
    auto* s = new OpenStack("Stack", 5.0, d, 2);
    // The given ID is used rather than that of the primary hand.
    EXPECT_EQ(s->ActivationAtomicID(), 2u);
    for (const char* name : {"A", "B"}) {
      VekQoManipulator* child = Cube(name, 20);
      s->Add(child, 1);
      child->Release();
    }
    s->Sleep(1, 1);
    // The update reports failure and the children keep their place at the origin.
    EXPECT_EQ(s->ManipulatorLayout()->Update(), E_FAIL);
    EXPECT_EQ(At(s->Manip("B")), VekMathVector(0, 0, 0));
    s->Release();
  }
  // A direction given as it is, normalised by the layout.
  auto* s = new OpenStack("Stack", 5.0, VekMathVector(3, 0, 0), 1);
  // The stack returns the direction unchanged, with its length of 3.
  EXPECT_EQ(s->Dir(), VekMathVector(3, 0, 0));
  for (const char* name : {"A", "B"}) {
    VekQoManipulator* child = Cube(name, 20);
    s->Add(child, 1);
    child->Release();
  }
  s->Sleep(1, 1);
  // A cube of 20 plus the spacing of 5. The length of the direction does not scale the step, which
  // would otherwise be 75.
  EXPECT_NEAR(At(s->Manip("B")).GetX(), 25, 1e-9);
  s->Release();
  ExpectNothingLeft();
}

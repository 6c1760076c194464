/*
 * Runs activation and selection together on a stack of controls, driven just by moves of a
 * simulated hand. A contact behaviour wakes the stack, a closest-child behaviour then picks a
 * control in it, and moving the hand away undoes both. The test reads the states, the focus and
 * the rubber band rather than the calls made.
 */
#include <gtest/gtest.h>

#include "VekIVRepDisplayer.h"
#include "VekQoBehaviorTestSupport.h"
#include "VekQoClosestChildsSelectionBehavior.h"
#include "VekQoContactActivationBehavior.h"
#include "VekQoUIControl.h"

namespace {

typedef BehaviorFixture EndToEndTest;

class TestClosest : public VekQoClosestChildsSelectionBehavior {
public:
  // Listens to the tracker with id 1, which has to be the hand that Hand moves.
  TestClosest() : VekQoClosestChildsSelectionBehavior("Stack") { SetAtomicID(1); }
  bool HasBand() { return RepDisplayer()->Rep("Stack_VekQoClosestChildsSelectionBehavior") != nullptr; }
};

}  // namespace

// A stack of three controls: the hand entering the stack activates it, then
// the control nearest to the hand, which takes the focus; leaving puts
// everything to sleep.
TEST_F(EndToEndTest, AHandEntersAStackOfThreeAndLeavesIt) {
  LoggingManipulator* stack = Make("Stack");
  stack->GeometricalArea(1)->SetLayoutingBoundingBox(VekQoBox(VekMathPoint(0, 0, 0), 1.0));
  VekQoUIControl* buttons[3];
  const char* names[] = {"B1", "B2", "B3"};
  for (int i = 0; i < 3; ++i) {
    buttons[i] = Keep(new VekQoUIControl(names[i], 0));
    buttons[i]->GeometricalArea(1)->SetLayoutingBoundingBox(VekQoBox(VekMathPoint(0, 0, 0), 1.0));
    stack->Add(buttons[i], 1);
    // The controls stand at x = 0, 4 and 8. At x = 3.5 the hand is 0.5 from the centre of B2, but
    // 3.5 from B1 and 4.5 from B3.
    buttons[i]->SetPositionInFatherRef(VekMathTransformation(VekMathVector(4.0 * i, 0, 0)), 1);
  }
  auto* contact = new VekQoContactActivationBehavior("StackContact");
  contact->SetAtomicID(kRight);
  auto* closest = new TestClosest();
  // Starts from sleep, so the activated states below can come only from the hand.
  stack->Sleep(1, 1);
  EXPECT_EQ(stack->SetActivationBehavior(contact), S_OK);
  EXPECT_EQ(stack->SetManipulatorSelectionBehavior(closest), S_OK);
  // The stack keeps its own references, so the test gives up its own here and can still ask
  // closest for its band later.
  contact->Release();
  closest->Release();
  Heard();

  Hand(3.5, 0, 0);  // inside the stack, nearest to B2
  Hand(3.6, 0, 0);
  EXPECT_EQ(stack->State(), VekQoManipulatorActivated);
  EXPECT_EQ(buttons[1]->State(), VekQoManipulatorActivated);
  EXPECT_EQ(buttons[0]->State(), VekQoManipulatorSleeping);
  EXPECT_EQ(buttons[2]->State(), VekQoManipulatorSleeping);
  EXPECT_EQ(buttons[1]->IsFocused(), 1);
  EXPECT_EQ(buttons[0]->IsFocused() + buttons[2]->IsFocused(), 0);
  EXPECT_TRUE(closest->HasBand());

  Hand(30, 0, 0);  // out of the stack
  EXPECT_EQ(stack->State(), VekQoManipulatorSleeping);
  for (VekQoUIControl* b : buttons) {
    EXPECT_EQ(b->State(), VekQoManipulatorSleeping);
    EXPECT_EQ(b->IsFocused(), 0);
  }
  EXPECT_FALSE(closest->HasBand());
  stack->RemoveActivationBehavior();
  stack->RemoveManipulatorSelectionBehavior();
}

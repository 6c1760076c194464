#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "SkillSetsTestSupport.h"
#include "VekIVRepDisplayer.h"
#include "VekQoGeometricalArea.h"
#include "VekQoHeaderButton.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoMathServices.h"
#include "VekQoPositionAnchorToTrackerBehavior.h"
#include "VekQoSmartMenu.h"
#include "VekQoWatch.h"
#include "VekSUIImageRep.h"
#include "VekSYPWRefMethEventHandler.h"

namespace {

typedef SkillSetScene EndToEndTest;

VekMathTransformation TurnedAboutZ(double degrees) {
  return VekMathTransformation(degrees * std::numbers::pi / 180.0, VekMathLine(VekMathPoint(), VekMathVector(0, 0, 1)));
}

}  // namespace

// The request, step by step: the menu hangs at the left hand with a button
// per function; the right hand enters its stack, the nearest button takes the
// focus, the trigger highlights it and its release starts the function.
TEST_F(EndToEndTest, TheRightHandPicksAFunctionOfTheMenuAtTheLeftHand) {
  VekCommandHeader* funcA = VekCommandHeader::GetHeaderFromList("FuncA");
  VekCommandHeader* funcB = VekCommandHeader::GetHeaderFromList("FuncB");
  auto* source = new TestDataSource();
  source->Set({"FuncA", "FuncB"});
  auto* menu = new VekQoSmartMenu("VekQoSmartMenu", 3);
  {
    VekIQoSkillSetDataSource_var handle(source);
    menu->SetDataSource(handle);
  }
  auto* listener = new ItemListener();
  auto* handler = new VekSYPWRefMethEventHandler<ItemListener>(listener, &ItemListener::OnItem);
  menu->AddHandler(VekQoSmartMenu::ItemActivatedEvent(), handler, 0);
  menu->SetTitle("Functions");
  menu->Sleep(0, 1);  // made closed, as the UI controller makes it
  menu->Desactivate(1, 1);
  auto* anchor = new VekQoPositionAnchorToTrackerBehavior("SmartMenuAnchorBehavior");
  anchor->SetAtomicID(kLeft);
  anchor->SetOffsetTransfoInLocalRef(VekMathTransformation(VekMathVector(60, 0, 0)));
  menu->SetPositionBehavior(anchor);
  anchor->Release();

  // (1) Opened: one header button per function in the stack; the menu follows the left hand.
  menu->Sleep(1, 1);
  linked.Pose(kLeft, 100, 50, -200);
  EXPECT_EQ(VekQoMathServices::Point(menu->Position()), VekMathPoint(160, 50, -200));
  VekQoManipulator* body = menu->Manip("BodyManipulatorKey");
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->NbManips(), 2);
  auto* a = static_cast<VekQoHeaderButton*>(body->Manip("FuncA"));
  auto* b = static_cast<VekQoHeaderButton*>(body->Manip("FuncB"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->State(), VekQoManipulatorSleeping);

  // (2) The right hand enters the stack: the stack activates. The selection's
  // pointer lies 40 in front of the hand, on FuncA.
  const VekMathPoint c = a->GeometricalArea(1)->LayoutingBoundingBoxInWorldRef().Center();
  linked.Pose(kRight, c.GetX(), c.GetY(), c.GetZ() + 40);
  EXPECT_EQ(body->State(), VekQoManipulatorActivated);
  // (3) At the next update the nearest button is activated: one level-1 pulse and the focus.
  linked.Pose(kRight, c.GetX(), c.GetY(), c.GetZ() + 40.5);
  EXPECT_EQ(a->State(), VekQoManipulatorActivated);
  EXPECT_EQ(b->State(), VekQoManipulatorSleeping);
  ASSERT_EQ(linked.rig.Handle()->HapticPulses().size(), 1u);
  EXPECT_EQ(linked.rig.Handle()->HapticPulses()[0].hand, kRight);
  EXPECT_DOUBLE_EQ(linked.rig.Handle()->HapticPulses()[0].value, 0.2);
  EXPECT_EQ(a->IsFocused(), 1);
  // (4) The trigger press highlights it.
  linked.rig.PressButton(kRightTrigger);
  EXPECT_EQ(a->IsHighlighted(), 1);
  EXPECT_EQ(funcA->GetStartCount(), 0);
  // (5) The release starts the function once, and the menu tells which.
  linked.Wait(100);
  linked.rig.ReleaseButton(kRightTrigger);
  EXPECT_EQ(funcA->GetStartCount(), 1);
  EXPECT_EQ(funcB->GetStartCount(), 0);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"FuncA"});
  EXPECT_EQ(listener->startsBefore, std::vector<int>{1});  // the function had started when the menu told

  menu->RemoveHandler(VekQoSmartMenu::ItemActivatedEvent(), handler);
  handler->Release();
  listener->Release();
  menu->Release();
  source->Release();
  linked.Pose(kRight, 1000, 1000, 1000);
  VekCommandHeader::StopCommand(funcA);
  ExpectNothingLeft();
}

// Put to sleep, the watch follows the left hand and watches the head: looked
// at, it opens its menu with the active picture; looked away from, it closes.
TEST_F(EndToEndTest, TheWatchFollowsTheLeftHandAndOpensWhileLookedAt) {
  auto* watch = new WatchPeer();
  linked.rig.SetPose(kHead, TurnedAboutZ(0));
  watch->Sleep(1, 0);
  linked.Pose(kLeft, 100, 0, 0);
  EXPECT_EQ(VekQoMathServices::Point(watch->Position()), VekMathPoint(70, 0, 20));
  EXPECT_EQ(watch->State(), VekQoManipulatorSleeping);

  // The watch's Z axis, the direction the head's up axis is compared with,
  // lies 60 degrees about Z from the world's Y: the head turned so looks at it.
  linked.rig.SetPose(kHead, TurnedAboutZ(60));
  EXPECT_EQ(watch->State(), VekQoManipulatorActivated);
  VekQoManipulator* menu = watch->Manip("stackManipulatorKey");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->State(), VekQoManipulatorSleeping);
  EXPECT_EQ(watch->Picture(), "I_IV_Watch_Active.png");

  linked.Pose(kLeft, 100, 10, 0);  // the menu follows, 10 along the watch's X axis
  const VekMathTransformation beside = watch->Position() * VekMathTransformation(VekMathVector(10, 0, 0));
  EXPECT_EQ(VekQoMathServices::Point(menu->Position()), VekQoMathServices::Point(beside));

  linked.rig.SetPose(kHead, TurnedAboutZ(0));
  EXPECT_EQ(watch->State(), VekQoManipulatorSleeping);
  EXPECT_EQ(menu->State(), VekQoManipulatorDeactivated);
  EXPECT_EQ(watch->Picture(), "I_IV_Watch.png");
  watch->Release();
  ExpectNothingLeft();
}

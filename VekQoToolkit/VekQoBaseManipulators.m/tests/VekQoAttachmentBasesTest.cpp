/*
 * Drives the base classes of a manipulator's attachments through small logging subclasses:
 * layouts, activation, position and selection behaviours, and components. Each test checks the
 * result codes together with the state left behind, because several calls do part of their work
 * and still report a failure. The fixture supplies the log and makes the manipulators, while
 * objects a test creates with new are released at its end.
 */
#include <gtest/gtest.h>

#include "VekQoGeometricalArea.h"
#include "VekQoManipulatorTestSupport.h"

namespace {
typedef std::vector<std::string> Lines;
typedef ManipulatorFixture AttachmentTest;

VekMathTransformation At(double x) { return VekMathTransformation(VekMathVector(x, 0, 0)); }

// Counts the layout's update notifications.
class LayoutFather : public VekCommand {
public:
  LayoutFather() : VekCommand(nullptr, "LayoutFather") {
    // The cast turns a member pointer of LayoutFather into the base command's member pointer type.
    // Such a pointer may be called on a LayoutFather alone, which holds here because the object
    // registers its own method.
    AddAnalyseNotificationCB(nullptr, "IVLayoutUpdatedNotification",
                             static_cast<VekCommandMethod>(&LayoutFather::OnUpdated), nullptr);
  }
  void OnUpdated(VekCommand*, VekNotification*, VekCommandClientData) { ++updates; }
  int updates = 0;
};

TEST_F(AttachmentTest, TheLayoutBaseKeepsItsChildrenAndNotifiesEachUpdate) {
  auto* father = new LayoutFather();
  auto* base = new VekQoManipulatorLayout("Base");
  auto* layout = new LoggingLayout(&log);
  base->SetFather(father);
  layout->SetFather(father);
  LoggingManipulator* a = Make("A", false);
  LoggingManipulator* b = Make("B", false);
  EXPECT_EQ(base->Update(), E_FAIL);  // nothing to place with in the base
  // The 1 asks for an update after the insertion. The child is stored before that update fails, so
  // E_FAIL does not mean it was refused: the next Add finds it already held.
  EXPECT_EQ(base->Add(a, 1), E_FAIL);
  EXPECT_EQ(base->Add(a, 0), E_FAIL);  // already held
  EXPECT_EQ(base->SetPosition(At(1)), E_NOTIMPL);
  EXPECT_EQ(father->updates, 0);
  EXPECT_EQ(layout->Add(nullptr, 0), E_FAIL);
  EXPECT_EQ(layout->Activate(), S_OK);
  EXPECT_EQ(layout->Add(a, 1), S_OK);
  EXPECT_EQ(layout->Add(b, 0), S_OK);
  EXPECT_EQ(layout->Manip("B"), b);
  // One update comes from Activate and one from adding a with 1. Adding b with 0 stores it without
  // a notification.
  EXPECT_EQ(father->updates, 2);
  VekListValVekUnicodeString names;
  names.Append("Nobody");
  EXPECT_EQ(layout->RemoveList(names, 0), E_FAIL);
  EXPECT_EQ(layout->RemoveList(names, 1), S_OK);  // the update hides the missing name
  a->GeometricalArea(1)->SetLayoutingBoundingBox(VekQoBox(VekMathPoint(0, 0, 0), 1.0));
  EXPECT_EQ(layout->childAreaEvents, 2);  // the area installed, then its box
  // Removal must also end the layout's listening to the child's area, or the second box would
  // raise the event count to 3.
  EXPECT_EQ(layout->Remove(a, 0), S_OK);
  a->GeometricalArea(1)->SetLayoutingBoundingBox(VekQoBox(VekMathPoint(0, 0, 0), 2.0));
  EXPECT_EQ(layout->childAreaEvents, 2);  // no longer listened to
  EXPECT_EQ(layout->RemoveAll(1), S_OK);
  EXPECT_EQ(layout->ManipList().Size(), 0);
  base->Release();
  layout->Release();
  father->Release();
}

TEST_F(AttachmentTest, TheActivationBaseNeedsALiveDelegate) {
  auto* b = new VekQoActivationBehavior("Activation");
  EXPECT_EQ(b->Activate(), E_FAIL);
  EXPECT_EQ(b->Activity(), 0);
  LoggingManipulator* m = Make("M");
  {
    // The handle lives in this inner block, so the activation after it shows that the behaviour
    // can still reach its delegate once the handle is gone.
    VekIQoActivationBehaviorDelegate_var d(VekBaseUnknown_var(static_cast<VekBaseUnknown*>(m)));
    EXPECT_EQ(b->SetDelegate(d), S_OK);
    VekIQoActivationBehaviorDelegate_var none;
    EXPECT_EQ(b->SetDelegate(none), S_OK);  // keeps the delegate
  }
  EXPECT_EQ(b->Activate(), S_OK);  // the weak reference names the manipulator, not a dropped adapter
  // Compares implementation objects, since the interface pointer need not equal the manipulator's
  // address.
  EXPECT_EQ(b->Delegate()->GetImpl(), m);
  auto* area = new VekQoGeometricalArea("Area");
  EXPECT_EQ(b->SetGeometricalArea(area), S_OK);
  // An area can be set once: the same area again fails, and so does null.
  EXPECT_EQ(b->SetGeometricalArea(area), E_FAIL);
  EXPECT_EQ(b->SetGeometricalArea(nullptr), E_FAIL);
  area->Release();
  b->Release();
}

TEST_F(AttachmentTest, ThePositionBaseKeepsThePoseTheDelegateReached) {
  auto* b = new LoggingPositionBehavior(&log);
  EXPECT_EQ(b->SetPositionInternal(At(1), 0), E_FAIL);  // no delegate
  LoggingManipulator* m = Make("M");
  m->SetPositionBehavior(b);
  EXPECT_EQ(b->SetPositionInternal(At(2), 1), S_OK);
  EXPECT_EQ(m->Position(), At(2));
  // Makes the manipulator refuse the move. The behaviour then reports E_FAIL and the pose stays at
  // 2 instead of going to 3.
  m->shouldMove = S_FALSE;
  EXPECT_EQ(b->SetPositionInternal(At(3), 0), E_FAIL);
  EXPECT_EQ(m->Position(), At(2));
  // Starts at 1 so that the 0 read below must have been written by the call.
  unsigned char active = 1;
  b->GetActivationState(active);
  EXPECT_EQ(active, 0);
  b->Release();
}

TEST_F(AttachmentTest, TheSelectionBaseActsOnlyOnAChange) {
  auto* s = new LoggingSelectionBehavior(&log);
  LoggingManipulator* a = Make("A", false);
  EXPECT_EQ(s->Activate(), S_OK);
  EXPECT_EQ(s->Activate(), S_FALSE);
  EXPECT_EQ(s->Desactivate(), S_OK);
  EXPECT_EQ(s->Desactivate(), S_FALSE);
  EXPECT_EQ(log.lines, (Lines{"selection on", "selection off"}));
  EXPECT_EQ(s->Add(a, 0), S_OK);
  EXPECT_EQ(s->Add(a, 0), E_FAIL);
  // E_NOTIMPL is the answer of the update, not of the removal, which has already emptied the list.
  EXPECT_EQ(s->Remove(a, 1), E_NOTIMPL);  // removed, then the base's Update
  EXPECT_EQ(s->ManipList().Size(), 0);
  EXPECT_EQ(s->SetPosition(At(4), 0), S_OK);
  EXPECT_EQ(s->Position(), At(4));
  s->Release();
}

TEST_F(AttachmentTest, ComponentsHaveUniqueNamesAndAWeakOwner) {
  auto* a = new LoggingComponent("Anchor", &log);
  auto* b = new LoggingComponent("Anchor", &log);
  // A unique name is a number followed by the component's name. std::stoi reads the leading digits
  // and stops at the "A" of "Anchor"; it would throw if there were no digits.
  std::string ua = a->UniqueName().ConvertToChar(), ub = b->UniqueName().ConvertToChar();
  EXPECT_EQ(std::stoi(ub), std::stoi(ua) + 1);
  EXPECT_EQ(ua.substr(ua.size() - 6), "Anchor");
  a->SetName("Renamed");
  // The unique name is fixed by the first name and does not follow a rename.
  EXPECT_EQ(a->UniqueName().ConvertToChar(), ua);
  LoggingManipulator* m = Make("M");
  EXPECT_EQ(a->SetOwner(m), S_OK);
  EXPECT_EQ(a->SetOwner(m), S_FALSE);
  // S_FALSE has two meanings here: the owner was already set, or null has just cleared it. Read
  // Owner to tell them apart.
  EXPECT_EQ(a->SetOwner(nullptr), S_FALSE);
  EXPECT_EQ(a->Owner(), nullptr);
  a->Release();
  b->Release();
}
}  // namespace

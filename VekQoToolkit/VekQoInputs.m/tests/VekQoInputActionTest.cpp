/*
 * Checks input actions and gesture bindings together: recognizer states set by hand travel through
 * the binding to the action, and a listener logs the events the action sends. Most cases share one
 * fixture with a single recognizer, binding and action. Besides the mapping of states they check
 * who owns whom: an action holds references to its bindings, while a binding holds none to its
 * recognizer or its action. Log entries end in the action's state number, so a wrong state shows
 * even when the event is right.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "VekCheck.h"
#include "VekQoInputActionMap.h"
#include "VekQoTestWatch.h"

namespace {

typedef std::vector<std::string> Log;

// An action "Select" fed by the binding "Click" on the recognizer "ClickReco".
struct InputTest : testing::Test {
  VekApplication* app = new VekApplication("App");
  TestRecognizer* recognizer = new TestRecognizer(nullptr, "ClickReco");
  TestAction* action = new TestAction("Select");
  TestBinding* binding = new TestBinding("Click", recognizer);
  ActionListener* listener = new ActionListener();

  InputTest() {
    // From here the binding has two references, the fixture's and the action's. The fixture keeps
    // its own so that tests can look at the binding after the action lets it go.
    action->AddInputBinding(binding);
    listener->ListenToAll(action);
  }
  ~InputTest() override {
    // Drop sets a member to null, so an object a test has already let go is skipped here.
    if (binding) binding->Release();
    if (action) action->Release();
    if (recognizer) recognizer->Release();
    // Delayed destruction runs before the listener and the application are released.
    app->RunIdle();
    listener->Release();
    app->Release();
  }
  // Releases one of the fixture's objects and lets delayed destruction run.
  template <class T>
  void Drop(T*& object) {
    // Clears the fixture's pointer as well, or its destructor would release the object again.
    object->Release();
    object = nullptr;
    app->RunIdle();
  }
};

// One row of the mapping: the gesture state put in, the action state expected, and the event
// expected, null when none is sent.
struct GestureCase {
  VekIVGestureRecognizerState gesture;
  VekQoInputAction::ActionState action;  // None: nothing reaches the action
  const char* event;
};

// Gesture states and action states are numbered differently.
const GestureCase kTable[] = {
    {IVGestureRecognizerStateUnknown, VekQoInputAction::ActionStateNone, nullptr},
    {IVGestureRecognizerStatePossible, VekQoInputAction::ActionStatePossible, "ActionPossibleEvent"},
    {IVGestureRecognizerStateBegan, VekQoInputAction::ActionStateBegan, "ActionBeganEvent"},
    {IVGestureRecognizerStateChanged, VekQoInputAction::ActionStatePerformed, "ActionPerformedEvent"},
    {IVGestureRecognizerStateEnded, VekQoInputAction::ActionStateEnded, "ActionEndedEvent"},
    {IVGestureRecognizerStateFailed, VekQoInputAction::ActionStateNone, nullptr},
    {IVGestureRecognizerStateCancelled, VekQoInputAction::ActionStateCancelled, "ActionCancelledEvent"},
    {IVGestureRecognizerStateRecognized, VekQoInputAction::ActionStatePerformed, "ActionPerformedEvent"},
};

}  // namespace

TEST(InputClasses, MetaclassesFollowTheToolkitPattern) {
  struct ClassCase {
    VekMetaClass* meta;
    VekBaseUnknown* (*createItself)();
    const char* name;
    const char* base;
  };
// Both names are made from the class tokens, so the expected text and the class tested cannot
// drift apart.
#define CLASS_CASE(cls, base) {cls::MetaObject(), &cls::CreateItself, #cls, #base}
  const ClassCase cases[] = {
      CLASS_CASE(VekQoInputAction, VekQoCmd),
      CLASS_CASE(VekQoInputActionArgs, VekSYPEventArgs),
      CLASS_CASE(VekQoInputBinding, VekQoCmd),
      CLASS_CASE(VekQoGestureInputBinding, VekQoInputBinding),
      CLASS_CASE(VekQoInputActionMap, VekBaseUnknown),
  };
#undef CLASS_CASE
  for (const ClassCase& c : cases) {
    ASSERT_NE(c.meta, nullptr) << c.name;
    EXPECT_STREQ(c.meta->GetName(), c.name);
    // The same 1 that stands in the VekQoImplementClass line of these classes.
    EXPECT_EQ(c.meta->GetKind(), 1) << c.name;
    EXPECT_STREQ(c.meta->GetBase()->GetName(), c.base) << c.name;
    EXPECT_STREQ(c.meta->GetFramework(), "VekQoToolkit") << c.name;
    // CreateItself yields no object for these classes; the tests make them with new.
    EXPECT_EQ(c.createItself(), nullptr) << c.name;
  }
}

TEST_F(InputTest, StartsEmptyAndNamed) {
  EXPECT_EQ(action->GetName(), "Select");
  EXPECT_EQ(action->GetFather(), nullptr);
  EXPECT_EQ(action->State(), VekQoInputAction::ActionStateNone);
  EXPECT_EQ(action->Activity(), 0);
  // A binding is active from its construction, unlike the action, which starts at 0.
  EXPECT_EQ(binding->Activity(), 1);
  EXPECT_EQ(binding->Action(), action);
  EXPECT_EQ(binding->GetGesture(), recognizer);
  EXPECT_EQ(action->InputBinding("Click"), binding);
  // An unknown name gives null rather than a new binding.
  EXPECT_EQ(action->InputBinding("Other"), nullptr);
  // "activity" is an int of the binding data.
  int activity = 0;
  EXPECT_EQ(binding->BindingData()->GetParam("activity", activity), S_OK);
  EXPECT_EQ(activity, 1);
}

TEST_F(InputTest, AClickGivesPossiblePerformedPossibleWithTheActionsName) {
  // The possible state comes twice, before and after the recognition, and each time must be sent.
  for (VekIVGestureRecognizerState s :
       {IVGestureRecognizerStatePossible, IVGestureRecognizerStateRecognized, IVGestureRecognizerStatePossible})
    recognizer->SetState(s);
  EXPECT_EQ(listener->Take(), (Log{"ActionPossibleEvent Select 1", "ActionPerformedEvent Select 3",
                                   "ActionPossibleEvent Select 1"}));
  // The action keeps the state of the last event, not of the recognition.
  EXPECT_EQ(action->State(), VekQoInputAction::ActionStatePossible);
}

TEST_F(InputTest, EveryGestureStateMapsThroughTheTable) {
  for (const GestureCase& c : kTable) {
    // Back to None before each row, so that a state left from the row before cannot pass for a
    // result. None sends no event, and the log stays empty.
    action->SetState(VekQoInputAction::ActionStateNone, nullptr);
    recognizer->SetState(c.gesture);
    EXPECT_EQ(action->State(), c.action) << c.gesture;
    Log expected;
    // For the changed gesture state this gives "ActionPerformedEvent Select 3", the same line as
    // for the recognized state.
    if (c.event) expected.push_back(std::string(c.event) + " Select " + std::to_string(c.action));
    // Take empties the log, so each row sees its own events only.
    EXPECT_EQ(listener->Take(), expected) << c.gesture;
  }
}

TEST_F(InputTest, SetStateDispatchesForOneToFiveOnlyAndAlwaysAgain) {
  EXPECT_EQ(action->SetState(VekQoInputAction::ActionStateBegan, nullptr), S_OK);
  EXPECT_EQ(action->SetState(VekQoInputAction::ActionStateBegan, nullptr), S_OK);
  // The second call changes nothing in the state and is still sent.
  EXPECT_EQ(listener->Take(), (Log{"ActionBeganEvent Select 2", "ActionBeganEvent Select 2"}));
  EXPECT_EQ(action->SetState(VekQoInputAction::ActionStateNone, nullptr), S_OK);
  EXPECT_EQ(action->State(), VekQoInputAction::ActionStateNone);
  EXPECT_EQ(action->SetState(static_cast<VekQoInputAction::ActionState>(9), nullptr), S_OK);
  // A number without an event of its own is stored as it is and reported to nobody.
  EXPECT_EQ(action->State(), 9);
  EXPECT_TRUE(listener->Take().empty());
}

TEST_F(InputTest, ActionEventsAreMadeOnceWithTheActionsClasses) {
  VekSYPEvent* events[] = {VekQoInputAction::ActionPossibleEvent(), VekQoInputAction::ActionBeganEvent(),
                           VekQoInputAction::ActionPerformedEvent(), VekQoInputAction::ActionEndedEvent(),
                           VekQoInputAction::ActionCancelledEvent()};
  const char* names[] = {"ActionPossibleEvent", "ActionBeganEvent", "ActionPerformedEvent", "ActionEndedEvent",
                         "ActionCancelledEvent"};
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(events[i], nullptr);
    EXPECT_EQ(events[i]->GetName(), names[i]);
    // The propagation value that ActionEvent passes to the factory.
    EXPECT_EQ(events[i]->GetPropagation(), 2);
    EXPECT_EQ(events[i]->GetArgsMetaClass(), VekQoInputActionArgs::MetaObject());
    EXPECT_EQ(events[i]->GetSenderMetaClass(), VekQoInputAction::MetaObject());
  }
  // A later call returns the kept event, the same pointer as before.
  EXPECT_EQ(VekQoInputAction::ActionPerformedEvent(), events[2]);
}

TEST_F(InputTest, AFailedDispatchIsReported) {
  VekCheckRecorder checks;
  // Makes the test action's Dispatch return 0 without sending anything, which the action takes for
  // a failure.
  action->dispatchFails = true;
  action->SetState(VekQoInputAction::ActionStateEnded, nullptr);
  // The recorder counts by text, so this string must match the one in DispatchInputActionEvent.
  EXPECT_EQ(checks.Count("Dispatch(pEventArgs)"), 1);
}

TEST_F(InputTest, ArgumentsNameTheirActionAndForeignOnesNothing) {
  VekQoInputActionArgs* own = new VekQoInputActionArgs(VekQoInputAction::ActionEndedEvent());
  // New arguments carry an empty name until the dispatching action sets it.
  EXPECT_EQ(own->GetInputActionName(), "");
  own->SetInputActionName("Grab");
  EXPECT_EQ(VekQoInputActionArgs::GetInputActionName(own), "Grab");
  // Null arguments give an empty name too.
  EXPECT_EQ(VekQoInputActionArgs::GetInputActionName(nullptr), "");
  // Arguments of another class are not read as ours.
  VekSYPEventArgs* foreign = new VekSYPEventArgs(VekQoInputAction::ActionEndedEvent());
  // Both argument objects carry the same event, so it is their class that decides, not the event.
  EXPECT_EQ(VekQoInputActionArgs::GetInputActionName(foreign), "");
  foreign->Release();
  own->Release();
}

TEST_F(InputTest, DeactivatingTheBindingStopsTheEventsButNotTheAction) {
  EXPECT_EQ(binding->Deactivate(), S_OK);
  // The second call finds the flag already 0 and has nothing to do.
  EXPECT_EQ(binding->Deactivate(), S_FALSE);
  EXPECT_EQ(binding->Activity(), 0);
  recognizer->SetState(IVGestureRecognizerStateRecognized);
  EXPECT_TRUE(listener->Take().empty());
  // The handlers are off the recognizer, so the recognition did not reach the action at all.
  EXPECT_EQ(action->State(), VekQoInputAction::ActionStateNone);

  EXPECT_EQ(binding->Activate(), S_OK);
  EXPECT_EQ(binding->Activate(), S_FALSE);
  recognizer->SetState(IVGestureRecognizerStateRecognized);
  EXPECT_EQ(listener->Take(), (Log{"ActionPerformedEvent Select 3"}));  // bound once again, not twice

  // The action's own flag is recorded only.
  EXPECT_EQ(action->Activate(), S_OK);
  EXPECT_EQ(action->Activate(), S_FALSE);
  EXPECT_EQ(action->Deactivate(), S_OK);
  EXPECT_EQ(action->Deactivate(), S_FALSE);
  recognizer->SetState(IVGestureRecognizerStateEnded);
  // The action was deactivated just above and still takes the state and sends its event. To
  // silence the input, the binding has to be deactivated.
  EXPECT_EQ(listener->Take(), (Log{"ActionEndedEvent Select 4"}));
}

TEST_F(InputTest, TheLastEventOfAnyBindingWins) {
  TestRecognizer* other = new TestRecognizer(nullptr, "HoldReco");
  TestBinding* second = new TestBinding("Hold", other);
  // Two bindings with different names can feed the same action.
  EXPECT_EQ(action->AddInputBinding(second), S_OK);
  other->SetState(IVGestureRecognizerStateBegan);
  recognizer->SetState(IVGestureRecognizerStatePossible);
  // Began from one recognizer is overwritten by possible from the other: the action keeps one
  // state and no record of which binding set it.
  EXPECT_EQ(action->State(), VekQoInputAction::ActionStatePossible);
  EXPECT_EQ(listener->Take(), (Log{"ActionBeganEvent Select 2", "ActionPossibleEvent Select 1"}));
  second->Release();
  other->Release();
}

TEST_F(InputTest, BindingNamesAreUniqueInAnAction) {
  TestRecognizer* other = new TestRecognizer(nullptr, "OtherReco");
  // Same name as the listed binding but another object, which tells a check by name from a check
  // by identity.
  TestBinding* twin = new TestBinding("Click", other);
  EXPECT_EQ(action->AddInputBinding(twin), E_FAIL);
  // Adding the listed binding again is refused as well; otherwise it would take a second
  // reference.
  EXPECT_EQ(action->AddInputBinding(binding), E_FAIL);
  EXPECT_EQ(action->AddInputBinding(nullptr), E_FAIL);
  EXPECT_EQ(action->InputBinding("Click"), binding);
  // The refusal comes before the back-pointer is set, so the twin belongs to no action.
  EXPECT_EQ(twin->Action(), nullptr);
  EXPECT_EQ(twin->GetRefCount(), 1u);
  // The fixture's reference and the action's; the refused calls added none.
  EXPECT_EQ(binding->GetRefCount(), 2u);

  // Removing the twin leaves the listed binding in place (it used to be released).
  EXPECT_EQ(action->RemoveInputBinding(twin), E_FAIL);
  EXPECT_EQ(action->InputBinding("Click"), binding);
  EXPECT_EQ(binding->GetRefCount(), 2u);
  EXPECT_EQ(binding->Action(), action);
  // The cast picks the overload that takes a binding rather than a name.
  EXPECT_EQ(action->RemoveInputBinding(static_cast<VekQoInputBinding*>(nullptr)), E_FAIL);
  EXPECT_EQ(action->RemoveInputBinding(VekUnicodeString("Other")), E_FAIL);
  twin->Release();
  other->Release();
}

TEST_F(InputTest, RemovingABindingClearsItsActionAndReleasesIt) {
  EXPECT_EQ(action->RemoveInputBinding(VekUnicodeString("Click")), S_OK);
  EXPECT_EQ(binding->Action(), nullptr);
  // The action's reference is gone and the fixture's remains.
  EXPECT_EQ(binding->GetRefCount(), 1u);
  // The binding is still active and bound to the recognizer, but it has no action to pass the
  // event to.
  recognizer->SetState(IVGestureRecognizerStateRecognized);
  EXPECT_TRUE(listener->Take().empty());

  // A removed binding can be added again; the same end state is then checked for removal by
  // pointer and for removal of all bindings.
  EXPECT_EQ(action->AddInputBinding(binding), S_OK);
  EXPECT_EQ(action->RemoveInputBinding(binding), S_OK);
  EXPECT_EQ(binding->Action(), nullptr);
  EXPECT_EQ(binding->GetRefCount(), 1u);

  action->AddInputBinding(binding);
  EXPECT_EQ(action->RemoveAllInputBindings(), S_OK);
  EXPECT_EQ(action->InputBinding("Click"), nullptr);
  EXPECT_EQ(binding->Action(), nullptr);
  EXPECT_EQ(binding->GetRefCount(), 1u);

  // The protected pair does the reference and back-pointer work alone.
  EXPECT_EQ(action->WillAddInputBinding(nullptr), S_OK);
  // The binding is not put in the list here, so the matching call below has to undo the reference
  // and the back-pointer itself.
  EXPECT_EQ(action->WillAddInputBinding(binding), S_OK);
  EXPECT_EQ(binding->Action(), action);
  EXPECT_EQ(binding->GetRefCount(), 2u);
  EXPECT_EQ(action->WillRemoveInputBinding(binding), S_OK);
  EXPECT_EQ(binding->Action(), nullptr);
  EXPECT_EQ(binding->GetRefCount(), 1u);
  EXPECT_EQ(action->WillRemoveInputBinding(nullptr), S_OK);
}

TEST_F(InputTest, ABindingInTwoActionsKeepsTheActionItWasLastAddedTo) {
  TestAction* second = new TestAction("Confirm");
  ActionListener* secondListener = new ActionListener();
  secondListener->ListenToAll(second);
  // The binding is now in both lists, with a reference from each action, but it can point to one
  // action only.
  EXPECT_EQ(second->AddInputBinding(binding), S_OK);
  EXPECT_EQ(binding->Action(), second);

  // Leaving the first action must not clear the second's back-pointer.
  EXPECT_EQ(action->RemoveInputBinding(binding), S_OK);
  EXPECT_EQ(binding->Action(), second);
  recognizer->SetState(IVGestureRecognizerStateRecognized);
  // The gesture goes to the second action alone, though the binding was first added to the other.
  EXPECT_TRUE(listener->Take().empty());
  EXPECT_EQ(secondListener->Take(), (Log{"ActionPerformedEvent Confirm 3"}));

  // Nor does a whole action going that no longer owns it.
  action->AddInputBinding(binding);
  second->RemoveAllInputBindings();
  EXPECT_EQ(binding->Action(), action);
  second->AddInputBinding(binding);
  action->RemoveAllInputBindings();
  EXPECT_EQ(binding->Action(), second);

  // This time the binding does point to the action that goes, so its destructor has to clear the
  // pointer.
  second->Release();
  app->RunIdle();
  EXPECT_EQ(binding->Action(), nullptr);
  secondListener->Release();
}

TEST_F(InputTest, RebindingTheSameRecognizerIsAlreadyMet) {
  // AddGestureBinding takes a reference to a VekIVGestureRecognizer pointer, so a TestRecognizer
  // pointer needs a variable of the base type.
  VekIVGestureRecognizer* same = recognizer;
  EXPECT_EQ(binding->AddGestureBinding(same), S_FALSE);
  VekIVGestureRecognizer* none = nullptr;
  EXPECT_EQ(binding->AddGestureBinding(none), E_FAIL);
  // A refused null does not drop the recognizer already bound.
  EXPECT_EQ(binding->GetGesture(), recognizer);
  recognizer->SetState(IVGestureRecognizerStateBegan);
  EXPECT_EQ(listener->Take(), (Log{"ActionBeganEvent Select 2"}));  // still bound once
}

TEST_F(InputTest, AnotherRecognizerReplacesTheFirst) {
  TestRecognizer* other = new TestRecognizer(nullptr, "OtherReco");
  VekIVGestureRecognizer* next = other;
  EXPECT_EQ(binding->AddGestureBinding(next), S_OK);
  EXPECT_EQ(binding->GetGesture(), other);
  recognizer->SetState(IVGestureRecognizerStateBegan);
  other->SetState(IVGestureRecognizerStateEnded);
  // The first recognizer's began state is missing from the log: its handlers were taken off before
  // the new ones were added.
  EXPECT_EQ(listener->Take(), (Log{"ActionEndedEvent Select 4"}));

  // Stored while inactive: bound on activation only.
  binding->Deactivate();
  next = recognizer;
  // S_FALSE here means stored but not yet bound; the earlier S_FALSE for the same recognizer meant
  // that nothing was to be done.
  EXPECT_EQ(binding->AddGestureBinding(next), S_FALSE);
  recognizer->SetState(IVGestureRecognizerStateBegan);
  EXPECT_TRUE(listener->Take().empty());
  binding->Activate();
  recognizer->SetState(IVGestureRecognizerStateBegan);
  other->SetState(IVGestureRecognizerStateBegan);
  // Activation binds the recognizer stored last; the replaced one stays unheard.
  EXPECT_EQ(listener->Take(), (Log{"ActionBeganEvent Select 2"}));
  other->Release();
}

TEST_F(InputTest, TheByNameBindingStoresTheNamesOnly) {
  // The call reports failure because no recognizer is bound, yet the names are stored, as the end
  // of this test shows.
  EXPECT_EQ(binding->AddGestureBinding("Buttons", "ClickReco"), E_FAIL);
  EXPECT_EQ(binding->GetGesture(), nullptr);
  recognizer->SetState(IVGestureRecognizerStateRecognized);
  // The recognizer bound before the call has lost its handlers too.
  EXPECT_TRUE(listener->Take().empty());
  VekUnicodeString pool, gesture;
  EXPECT_EQ(binding->BindingData()->GetParam("poolName", pool), S_OK);
  EXPECT_EQ(binding->BindingData()->GetParam("gestureName", gesture), S_OK);
  EXPECT_EQ(pool, VekUnicodeString("Buttons"));
  EXPECT_EQ(gesture, VekUnicodeString("ClickReco"));
}

TEST_F(InputTest, BindingsKeepNeitherTheirRecognizerNorTheirAction) {
  Watch recognizerWatch(recognizer);
  // The count is 1 although the binding is bound to it: neither the binding nor its handlers add a
  // reference.
  EXPECT_EQ(recognizer->GetRefCount(), 1u);
  Drop(recognizer);
  EXPECT_FALSE(recognizerWatch.Alive());
  // The stored entry no longer leads to the destroyed recognizer, so the calls below find none to
  // unbind or bind.
  EXPECT_EQ(binding->GetGesture(), nullptr);
  EXPECT_EQ(binding->RemoveGestureBinding(), S_OK);
  EXPECT_EQ(binding->Deactivate(), S_OK);  // nothing left to unbind
  // Activation succeeds without a recognizer; the flag is set and nothing is registered.
  EXPECT_EQ(binding->Activate(), S_OK);

  Watch actionWatch(action);
  Drop(action);
  EXPECT_FALSE(actionWatch.Alive());
  // The fixture's binding outlives the action, whose destructor cleared the back-pointer.
  EXPECT_EQ(binding->Action(), nullptr);
}

TEST_F(InputTest, AnActionOwnsItsBindingsAndAllGoTogether) {
  recognizer->SetState(IVGestureRecognizerStatePossible);  // events and their factory exist before counting
  // Taken before the new action and binding exist, so the count at the end must come back to
  // exactly this number.
  const long before = VekBaseUnknown::LiveObjectCount();
  VekQoInputAction* grab = new VekQoInputAction("Grab");
  VekQoGestureInputBinding* hold = new VekQoGestureInputBinding("Hold", recognizer);
  grab->AddInputBinding(hold);
  // Has to be set while the test still holds its own reference.
  Watch holdWatch(hold);
  hold->Release();
  app->RunIdle();
  EXPECT_TRUE(holdWatch.Alive());  // the action holds it
  // Gives up the last reference to the action; its destructor then releases the binding, and the
  // binding's destructor takes its handlers off the recognizer.
  grab->Release();
  app->RunIdle();
  EXPECT_FALSE(holdWatch.Alive());
  // The binding's data and the handlers it registered on the recognizer went with it.
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

/*
 * Checks the action map: unique names, reference counts, adding a binding by action name, removing
 * handlers, bulk activation and copying. Reference counts are compared as exact numbers, so an
 * extra or missing AddRef or Release shows up at once. A Watch tells whether an object is still
 * alive after its pointer can no longer be used, and RunIdle comes before that question because
 * destruction is delayed.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "VekQoInputActionMap.h"
#include "VekQoTestWatch.h"

namespace {

// Copying a TestMap runs the map's own copy constructor, and so CopyFrom.
struct TestMap : VekQoInputActionMap {
  using VekQoInputActionMap::VekQoInputActionMap;
  using VekQoInputActionMap::operator=;
};

struct MapTest : testing::Test {
  VekApplication* app = new VekApplication("App");
  TestMap* map = new TestMap("Editing");

  ~MapTest() override {
    // Null when the test has already released the map itself.
    if (map) map->Release();
    app->RunIdle();
    app->Release();
  }
};

}  // namespace

TEST_F(MapTest, ActionsByNameAreUnique) {
  EXPECT_EQ(map->Name(), VekUnicodeString("Editing"));
  EXPECT_STREQ(map->IsA(), "VekQoInputActionMap");
  EXPECT_EQ(map->AddAction(VekUnicodeString("Select")), S_OK);
  VekQoInputAction* select = map->Action("Select");
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->GetRefCount(), 1u);  // the map keeps the only reference
  EXPECT_EQ(map->AddAction(VekUnicodeString("Select")), S_OK);  // present: nothing made
  EXPECT_EQ(map->Action("Select"), select);

  VekQoInputAction* twin = new VekQoInputAction("Select");
  EXPECT_EQ(map->AddAction(twin), E_FAIL);
  EXPECT_EQ(map->AddAction(static_cast<VekQoInputAction*>(nullptr)), E_FAIL);
  // A refused action gets no reference: the test's own is still the only one.
  EXPECT_EQ(twin->GetRefCount(), 1u);
  // Removing the twin leaves the listed action in place (it used to be released).
  EXPECT_EQ(map->RemoveAction(twin), E_FAIL);
  EXPECT_EQ(map->Action("Select"), select);
  EXPECT_EQ(select->GetRefCount(), 1u);
  twin->Release();

  VekQoInputAction* grab = new VekQoInputAction("Grab");
  EXPECT_EQ(map->AddAction(grab), S_OK);
  // One reference from the test and one from the map.
  EXPECT_EQ(grab->GetRefCount(), 2u);
  EXPECT_EQ(map->RemoveAction(grab), S_OK);
  EXPECT_EQ(grab->GetRefCount(), 1u);
  // The test's reference keeps the action alive, so a second removal can be tried on a valid
  // pointer.
  EXPECT_EQ(map->RemoveAction(grab), E_FAIL);
  EXPECT_EQ(map->RemoveAction(static_cast<VekQoInputAction*>(nullptr)), E_FAIL);
  grab->Release();

  // Set up while the action is alive; the removal below gives back the map's reference, the only
  // one.
  Watch selectWatch(select);
  EXPECT_EQ(map->RemoveAction(VekUnicodeString("Select")), S_OK);
  EXPECT_EQ(map->RemoveAction(VekUnicodeString("Select")), E_FAIL);
  EXPECT_EQ(map->Action("Select"), nullptr);
  app->RunIdle();
  EXPECT_FALSE(selectWatch.Alive());
}

TEST_F(MapTest, ABindingByActionNameMakesTheActionWhenMissing) {
  TestRecognizer* recognizer = new TestRecognizer(nullptr, "ClickReco");
  VekQoGestureInputBinding* click = new VekQoGestureInputBinding("Click", recognizer);
  EXPECT_EQ(map->AddAction("Select", click), S_OK);
  VekQoInputAction* select = map->Action("Select");
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(click->Action(), select);
  EXPECT_EQ(map->AddAction("Select", click), E_FAIL);  // the action refuses the name twice
  // The action exists by now, so it is the null binding that is refused.
  EXPECT_EQ(map->AddAction("Select", nullptr), E_FAIL);

  ActionListener* listener = new ActionListener();
  listener->ListenToAll(select);
  recognizer->SetState(IVGestureRecognizerStateRecognized);
  EXPECT_EQ(listener->Take(), (std::vector<std::string>{"ActionPerformedEvent Select 3"}));

  // Handlers go per event or per listener; the action must be there.
  EXPECT_EQ(map->RemoveInputActionHandler("Select", VekQoInputAction::ActionPerformedEvent(), listener), S_OK);
  // The first call took the handler off, so there is nothing left to remove.
  EXPECT_EQ(map->RemoveInputActionHandler("Select", VekQoInputAction::ActionPerformedEvent(), listener), E_FAIL);
  EXPECT_EQ(map->RemoveInputActionHandler("Other", VekQoInputAction::ActionPerformedEvent(), listener), E_FAIL);
  recognizer->SetState(IVGestureRecognizerStateRecognized);
  recognizer->SetState(IVGestureRecognizerStatePossible);
  // Two state changes give one line: the handler for performed is gone, while the one for possible
  // still listens.
  EXPECT_EQ(listener->Take(), (std::vector<std::string>{"ActionPossibleEvent Select 1"}));
  EXPECT_EQ(map->RemoveInputActionHandlersForListener("Other", listener), E_FAIL);
  EXPECT_EQ(map->RemoveInputActionHandlersForListener("Select", listener), S_OK);
  recognizer->SetState(IVGestureRecognizerStatePossible);
  // The recognizer still moves the action to possible, but this listener has no handler left on
  // it.
  EXPECT_TRUE(listener->Take().empty());

  listener->Release();
  click->Release();
  recognizer->Release();
}

TEST_F(MapTest, BulkActivationReachesEveryAction) {
  map->AddAction(VekUnicodeString("A"));
  map->AddAction(VekUnicodeString("B"));
  // One action is active beforehand, so the bulk call meets both an inactive and an active one.
  map->Action("B")->Activate();
  EXPECT_EQ(map->ActivateAllActions(), S_OK);
  EXPECT_EQ(map->Action("A")->Activity(), 1);
  EXPECT_EQ(map->Action("B")->Activity(), 1);
  EXPECT_EQ(map->DeactivateAllActions(), S_OK);
  EXPECT_EQ(map->Action("A")->Activity(), 0);
  EXPECT_EQ(map->Action("B")->Activity(), 0);
  EXPECT_EQ(map->RemoveAllActions(), S_OK);
  EXPECT_EQ(map->Action("A"), nullptr);
}

TEST_F(MapTest, CopiesShareTheActionsAndReleaseThemOncePerMap) {
  map->AddAction(VekUnicodeString("Select"));
  VekQoInputAction* select = map->Action("Select");
  Watch watch(select);
  TestMap* copy = new TestMap(*map);
  EXPECT_EQ(copy->Name(), VekUnicodeString("Editing"));
  EXPECT_EQ(copy->Action("Select"), select);
  // One reference from each of the two maps; the action itself was not duplicated.
  EXPECT_EQ(select->GetRefCount(), 2u);

  TestMap* assigned = new TestMap("Other");
  assigned->AddAction(VekUnicodeString("Grab"));
  // The assigned map holds the only reference to this action, so the assignment must let it go.
  Watch grabWatch(assigned->Action("Grab"));
  *assigned = *copy;  // releases what it held, then copies
  EXPECT_EQ(assigned->Name(), VekUnicodeString("Editing"));
  EXPECT_EQ(assigned->Action("Grab"), nullptr);
  app->RunIdle();
  EXPECT_FALSE(grabWatch.Alive());
  // Three maps now list the action: the original, the copy and the assigned one.
  EXPECT_EQ(select->GetRefCount(), 3u);

  // Self-assignment changes nothing (it used to free what it then copied).
  TestMap& same = *assigned;
  *assigned = same;
  EXPECT_EQ(assigned->Action("Select"), select);
  EXPECT_EQ(select->GetRefCount(), 3u);

  map->Release();
  // Keeps the fixture's destructor from releasing the map a second time.
  map = nullptr;
  app->RunIdle();
  EXPECT_EQ(select->SetState(VekQoInputAction::ActionStatePossible, nullptr), S_OK);  // usable through the copies
  // The destroyed map gave back exactly one of the three references.
  EXPECT_EQ(select->GetRefCount(), 2u);
  copy->Release();
  assigned->Release();
  app->RunIdle();
  // The last two maps are gone, and the action with them.
  EXPECT_FALSE(watch.Alive());
}

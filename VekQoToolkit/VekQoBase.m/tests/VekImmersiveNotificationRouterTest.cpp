/*
 * Checks the router that passes device and entity events on to registered gesture recognizers.
 * RouterTest covers registration and the two queues without a device; RouterDeviceTest adds a
 * scenario, a user with entities and a device handle, and compares one shared log with the calls
 * each recognizer should have received. Removing or releasing a recognizer only queues it, and
 * RunIdle does the work, so tests often look both before and after that pass. The router is a
 * singleton, and code inside callbacks fetches it again through GetRouterInstance.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "IVDeviceHandleEvents.h"
#include "IVIDeviceHandle.h"
#include "IVISUIEntity.h"
#include "IVISUIInteractionContext.h"
#include "IVISUIManager.h"
#include "IVISUIScenarioMultipipe.h"
#include "IVISUIUser.h"
#include "IVSUIEvents.h"
#include "VekApplication.h"
#include "VekFillDictionary.h"
#include "VekIVGestureRecognizer.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekSysWeakRef.h"
#include "VekXrSimRig.h"
#include "VekQoTestWatch.h"

namespace {

typedef std::vector<std::string> Log;

// Writes every entry point call into the log as "<name> <what>".
class LoggingRecognizer : public VekIVGestureRecognizer {
public:
  LoggingRecognizer(VekCommand* father, const char* name, Log* log)
      : VekIVGestureRecognizer(father, VekString(name)), _log(log) {}
  VekIVGestureRecognizerState OnButtonEvent(VekBaseUnknown*, VekSYPEventArgs* args) override {
    Write(args ? "button" : "button(null)");
    // Runs after the write, so the event is logged even when the hook changes the router's list.
    if (onButton) onButton(this);
    return State();
  }
  VekIVGestureRecognizerState OnAnalogEvent(VekBaseUnknown*, VekSYPEventArgs*) override {
    Write("analog");
    return State();
  }
  VekIVGestureRecognizerState OnTrackerEvent(unsigned int id, void* data) override {
    // Id 5 without data gives "tracker 5 null" after the name. The tracker lines expected in these
    // tests all end in "null", so the router passes no data with them.
    Write("tracker " + std::to_string(id) + (data ? "" : " null"));
    return State();
  }
  // A plain function pointer, so a lambda stored here cannot capture. Tests that need outside
  // objects reach them through static variables.
  void (*onButton)(LoggingRecognizer*) = nullptr;

private:
  void Write(const std::string& what) { _log->push_back(Name().Std() + " " + what); }
  Log* _log;
};

// Keeps the handlers added to it, so that a test can raise an event with
// arguments the simulated device would never send (null ones).
template <class Base>
class Capturing : public Base {
public:
  using Base::Base;
  int AddHandler(VekSYPEvent* event, VekSYPEventHandler* handler, int flag) override {
    // One entry per event: adding another handler for the same event replaces the earlier one in
    // this map, though not in the base class.
    handlers[event] = handler;
    flags[event] = flag;
    return Base::AddHandler(event, handler, flag);
  }
  void Raise(VekSYPEvent* event, VekSYPEventArgs* args) {
    // The maps keep an entry after its handler was taken off, so the base class is asked first
    // whether anyone still listens; otherwise a stale pointer could be invoked.
    if (Base::HandlerCount(event) > 0) handlers[event]->Invoke(this, args);
  }
  std::map<VekSYPEvent*, VekSYPEventHandler*> handlers;
  std::map<VekSYPEvent*, int> flags;
};
typedef Capturing<IVIDeviceHandle> TestDeviceHandle;

struct RouterDeviceTest : testing::Test {
  VekApplication* app = new VekApplication("App");
  IVISUIManager* manager = new IVISUIManager();
  IVISUIScenarioMultipipe* scenario = new IVISUIScenarioMultipipe();
  IVISUIInteractionContext* context = new IVISUIInteractionContext();
  TestDeviceHandle* handle = new TestDeviceHandle();
  VekCommand* father = new VekCommand(nullptr, "Father");
  VekImmersiveNotificationRouter* router = nullptr;
  Log log;

  RouterDeviceTest() {
    // The chain from manager to scenario to context is complete before any test registers the
    // handle, because Register also attaches to the entities of the context's user.
    manager->RegisterScenario(scenario);
    scenario->SetInteractionContext(context);
    scenario->AddDeviceHandle(handle);
    VekImmersiveNotificationRouter::GetRouterInstance(router, 1);
  }
  ~RouterDeviceTest() override {
    // Stops listening while the handle and the entities are still alive; they are released further
    // down.
    router->UnRegister();
    app->RunIdle();
    father->Release();
    handle->Release();
    context->Release();
    scenario->Release();
    manager->Release();
    app->Release();
  }
  // Makes a recognizer and registers it, active unless told otherwise. The test owns the reference
  // it gets back, and its last Release queues the recognizer for destruction rather than deleting
  // it.
  LoggingRecognizer* Add(const char* name, unsigned char activate = 1) {
    LoggingRecognizer* r = new LoggingRecognizer(father, name, &log);
    router->AddGestureRecognizer(r, activate);
    return r;
  }
  IVISUIUser* User() { return context->GetUser(); }
  static VekSYPEvent* Button() { return IVDeviceHandleEvents::IVDeviceButtonUpdated(); }
  static VekSYPEvent* Analog() { return IVDeviceHandleEvents::IVDeviceAnalogUpdated(); }
  static VekSYPEvent* Tracker() { return IVDeviceHandleEvents::IVDeviceTrackerUpdated(); }
  static VekSYPEvent* Entity() { return IVSUIEvents::SUIEntityUpdated(); }
};

// Counts activations; stands for any concrete recognizer.
class RoutedRecognizer : public VekIVGestureRecognizer {
public:
  // The counter stands in for the base activation, which is not called, so a test sees exactly how
  // often the router asked for it.
  explicit RoutedRecognizer(VekCommand* father, const char* name = "Routed")
      : VekIVGestureRecognizer(father, VekString(name)) {}
  HRESULT ActivateInternal() override {
    ++activations;
    return S_OK;
  }
  int activations = 0;
};


struct RouterTest : testing::Test {
  VekApplication* app = new VekApplication("App");
  VekCommand* father = new VekCommand(nullptr, "Father");
  VekImmersiveNotificationRouter* router = Make();

  // Turns the out-parameter into a return value, so that the router can be made in a member
  // initializer.
  static VekImmersiveNotificationRouter* Make() {
    VekImmersiveNotificationRouter* r = nullptr;
    VekImmersiveNotificationRouter::GetRouterInstance(r, 1);
    return r;
  }
  // Registered: a second registration is refused.
  bool IsRegistered(VekIVGestureRecognizer* r) {
    // Probes by trying to register. If that works, the attempt is undone by a removal and an idle
    // pass, so calling this also carries out whatever else is queued. A recognizer waiting for
    // destruction is refused too and would count as registered, and a pending removal would be
    // cancelled.
    if (router->AddGestureRecognizer(r, 0) == E_FAIL) return true;
    router->RemoveGestureRecognizer(r, 0);
    app->RunIdle();
    return false;
  }
  ~RouterTest() override {
    // Carries out what a test left queued while the father still exists.
    app->RunIdle();
    father->Release();
    app->Release();
  }
};

}  // namespace

TEST(RouterSingleton, IsMadeOnlyWithCreateFlagOne) {
  VekApplication* app = new VekApplication("App");
  VekImmersiveNotificationRouter* router = nullptr;
  // The value 2 is refused as well: only exactly 1 creates the router, not just any value other
  // than 0.
  for (unsigned char flag : {0, 2}) {
    EXPECT_EQ(VekImmersiveNotificationRouter::GetRouterInstance(router, flag), E_FAIL);
    EXPECT_EQ(router, nullptr);
  }
  EXPECT_EQ(VekImmersiveNotificationRouter::GetRouterInstance(router, 1), S_OK);
  ASSERT_NE(router, nullptr);
  EXPECT_EQ(router->GetName(), "SingletonImmersiveRouter");
  EXPECT_EQ(router->GetFather(), app);
  VekImmersiveNotificationRouter* again = nullptr;
  // Once the router exists, the flag no longer matters and 0 finds it.
  EXPECT_EQ(VekImmersiveNotificationRouter::GetRouterInstance(again, 0), S_OK);
  EXPECT_EQ(again, router);
  app->Release();
}

TEST(RouterSingleton, AnswersTypeQuestionsAsAPlainObject) {
  VekMetaClass* meta = VekImmersiveNotificationRouter::MetaObject();
  EXPECT_STREQ(meta->GetName(), "VekImmersiveNotificationRouter");
  EXPECT_EQ(meta->GetBase(), VekBaseUnknown::MetaObject());
  EXPECT_STREQ(meta->GetFramework(), "VekQoToolkit");
  // Instances come from GetRouterInstance only; CreateItself yields null.
  EXPECT_EQ(VekImmersiveNotificationRouter::CreateItself(), nullptr);
  VekImmersiveNotificationRouter* router = nullptr;
  VekImmersiveNotificationRouter::GetRouterInstance(router, 1);
  // Its command base plays no part in the answer.
  EXPECT_FALSE(router->IsAKindOf("VekCommand"));
  EXPECT_TRUE(router->IsAKindOf("VekBaseUnknown"));
  // Searches the registration log for one record that matches in kind, class name and interface
  // name together.
  bool adhered = false;
  for (const VekRegistrationRecord& r : VekFillDictionary::Log())
    adhered = adhered || (r.form == VekRegistrationRecord::Adhesion && r.name == "VekImmersiveNotificationRouter" &&
                          r.interfaceName == "VekBaseUnknown");
  EXPECT_TRUE(adhered);
}

TEST_F(RouterTest, AddRefusesNullAndDuplicatesAndActivatesOnRequest) {
  RoutedRecognizer* r = new RoutedRecognizer(father);
  EXPECT_EQ(router->AddGestureRecognizer(nullptr, 1), E_FAIL);
  EXPECT_EQ(router->AddGestureRecognizer(r, 1), S_OK);
  EXPECT_EQ(r->Activity(), 1);
  EXPECT_EQ(r->activations, 1);
  // The duplicate is turned away before the activation step, so the count below stays at 1
  // although activation was asked for.
  EXPECT_EQ(router->AddGestureRecognizer(r, 1), E_FAIL);
  EXPECT_EQ(r->activations, 1);
  r->Release();
}

TEST_F(RouterTest, RemoveQueuesOncePerQueue) {
  RoutedRecognizer* r = new RoutedRecognizer(father);
  EXPECT_EQ(router->RemoveGestureRecognizer(nullptr, 0), E_FAIL);
  // The recognizer was never registered, and queuing it works all the same.
  EXPECT_EQ(router->RemoveGestureRecognizer(r, 0), S_OK);
  EXPECT_EQ(router->RemoveGestureRecognizer(r, 0), E_FAIL);
  // One subscription serves both queues: it is still 1 after the recognizer joins the second
  // queue, and 0 once the pass has emptied them.
  EXPECT_EQ(app->SubscriptionCount(2), 1);
  Watch watch(r);
  // In both queues: the idle pass takes it out and destroys it.
  EXPECT_EQ(router->RemoveGestureRecognizer(r, 1), S_OK);
  // The duplicate check is made per queue, so the second request for destruction fails just as the
  // second one for removal did.
  EXPECT_EQ(router->RemoveGestureRecognizer(r, 1), E_FAIL);
  EXPECT_EQ(app->SubscriptionCount(2), 1);
  app->RunIdle();
  EXPECT_FALSE(watch.Alive());
  EXPECT_EQ(app->SubscriptionCount(2), 0);
}

TEST_F(RouterTest, IdlePassRemovesAndDestroysWhatWasQueued) {
  RoutedRecognizer* kept = new RoutedRecognizer(father, "Kept");
  RoutedRecognizer* removed = new RoutedRecognizer(father, "Removed");
  RoutedRecognizer* destroyed = new RoutedRecognizer(father, "Destroyed");
  for (RoutedRecognizer* r : {kept, removed, destroyed}) router->AddGestureRecognizer(r, 1);
  Watch watchRemoved(removed), watchDestroyed(destroyed);
  router->RemoveGestureRecognizer(removed, 0);
  router->RemoveGestureRecognizer(destroyed, 1);
  // Queuing changes nothing yet: all three are still children of the father.
  EXPECT_EQ(father->GetChildCount(), 3);
  app->RunIdle();
  // Taken out only: alive, still a child of its father, free to register again.
  EXPECT_TRUE(watchRemoved.Alive());
  EXPECT_EQ(removed->GetFather(), father);
  EXPECT_FALSE(IsRegistered(removed));
  // Taken out, detached and destroyed in the same pass.
  EXPECT_FALSE(watchDestroyed.Alive());
  // Kept and Removed remain; only the destroyed one was detached from its father.
  EXPECT_EQ(father->GetChildCount(), 2);
  EXPECT_TRUE(IsRegistered(kept));
  EXPECT_EQ(app->SubscriptionCount(2), 0);
  // The destroyed recognizer has no Release here, because the idle pass has already disposed of
  // it.
  kept->Release();
  removed->Release();
}

TEST_F(RouterTest, AddCancelsAPendingRemovalButNotADestruction) {
  RoutedRecognizer* r = new RoutedRecognizer(father);
  // Queued for removal without ever being registered: the addition registers it.
  router->RemoveGestureRecognizer(r, 0);
  EXPECT_EQ(router->AddGestureRecognizer(r, 0), S_OK);
  app->RunIdle();
  EXPECT_TRUE(IsRegistered(r));
  Watch watch(r);
  r->Release();  // the last release queues it for destruction
  // A queued destruction is final: the addition is refused and, as the next check shows, no
  // activation takes place.
  EXPECT_EQ(router->AddGestureRecognizer(r, 1), E_FAIL);
  EXPECT_EQ(r->activations, 0);
  app->RunIdle();
  EXPECT_FALSE(watch.Alive());
}


TEST_F(RouterDeviceTest, DeviceEventsReachActiveRecognizersInOrder) {
  LoggingRecognizer* a = Add("A");
  // Registered but not activated, so it must leave no line in the log.
  LoggingRecognizer* idle = Add("Inactive", 0);
  LoggingRecognizer* b = Add("B");
  ASSERT_EQ(router->Register(handle), S_OK);
  EXPECT_EQ(router->getDeviceHandle(), handle);
  handle->PressButton(4);
  handle->SetAnalogValue(0, 0.5);
  // Each event is delivered to all active recognizers, in the order of registration, before the
  // next event follows.
  EXPECT_EQ(log, (Log{"A button", "B button", "A analog", "B analog"}));
  for (LoggingRecognizer* r : {a, idle, b}) r->Release();
}

TEST_F(RouterDeviceTest, NullButtonArgumentsArePassedOnNullAnalogOnesAreNot) {
  LoggingRecognizer* r = Add("R");
  router->Register(handle);
  // Raised through the captured handlers. Of the three only the button event leaves a line, so
  // recognizers must cope with null button arguments but never see a null analog or tracker event.
  handle->Raise(Button(), nullptr);
  handle->Raise(Analog(), nullptr);
  handle->Raise(Tracker(), nullptr);
  EXPECT_EQ(log, Log{"R button(null)"});
  r->Release();
}

TEST_F(RouterDeviceTest, OnlyStylusTrackerEventsArePassedOn) {
  LoggingRecognizer* r = Add("R");
  router->Register(handle);
  // Hands and head come through their entities, not as tracker events.
  for (unsigned int id : {0u, 1u, 2u, 3u}) handle->SetTrackerLocation(id, VekMathTransformation());
  EXPECT_TRUE(log.empty());
  // Id 5 is the stylus, whose tracker event is passed straight on.
  handle->SetTrackerLocation(5, VekMathTransformation());
  EXPECT_EQ(log, Log{"R tracker 5 null"});
  r->Release();
}

TEST_F(RouterDeviceTest, EntityUpdatesArePassedOnWithTheEntityId) {
  LoggingRecognizer* r = Add("R");
  router->Register(handle);
  // The entities are updated in the order right, left, head, and the log shows their ids in that
  // same order: 1, 2, 0.
  User()->GetRightHandEntity()->SetTransformation(VekMathTransformation());
  User()->GetLeftHandEntity()->SetTransformation(VekMathTransformation());
  User()->GetHeadEntity()->SetTransformation(VekMathTransformation());
  EXPECT_EQ(log, (Log{"R tracker 1 null", "R tracker 2 null", "R tracker 0 null"}));
  r->Release();
}

TEST_F(RouterDeviceTest, HandlersUseTheirFlagsAndNullEntityArgumentsAreIgnored) {
  Capturing<IVISUIEntity>* right = new Capturing<IVISUIEntity>(VekUnicodeString("RightHand"));
  // Put in place before Register, because that is when the router attaches to the entities.
  User()->SetRightHandEntity(right);
  LoggingRecognizer* r = Add("R");
  router->Register(handle);
  // The three device handlers are added with flag 1, the entity handler below with flag 0.
  EXPECT_EQ(handle->flags[Button()], 1);
  EXPECT_EQ(handle->flags[Analog()], 1);
  EXPECT_EQ(handle->flags[Tracker()], 1);
  EXPECT_EQ(right->flags[Entity()], 0);
  right->Raise(Entity(), nullptr);
  EXPECT_TRUE(log.empty());
  r->Release();
  right->Release();
}

TEST_F(RouterDeviceTest, EntityMissingAtRegistrationStaysUnheard) {
  User()->SetLeftHandEntity(nullptr);
  LoggingRecognizer* r = Add("R");
  router->Register(handle);
  IVISUIEntity* late = new IVISUIEntity(VekUnicodeString("LeftHand"));
  // Setting an entity after Register does not attach the router to it, so the handler count stays
  // 0 and its update goes unheard.
  User()->SetLeftHandEntity(late);
  late->SetTransformation(VekMathTransformation());
  EXPECT_EQ(late->HandlerCount(Entity()), 0);
  EXPECT_TRUE(log.empty());
  r->Release();
  late->Release();
}

TEST_F(RouterDeviceTest, QueuedRecognizersAreSkippedUntilTheIdlePassTakesThemOut) {
  LoggingRecognizer* a = Add("A");
  LoggingRecognizer* b = Add("B");
  LoggingRecognizer* c = Add("C");
  router->Register(handle);
  router->RemoveGestureRecognizer(a, 0);  // still active, but queued
  b->Release();                           // queued for destruction
  handle->PressButton(4);
  // Both kinds of queuing silence a recognizer at once, without waiting for the idle pass.
  EXPECT_EQ(log, Log{"C button"});
  app->RunIdle();
  log.clear();
  handle->PressButton(4);
  EXPECT_EQ(log, Log{"C button"});
  // Only A and C are released: B was released above and destroyed by the idle pass, whereas A was
  // merely taken out.
  a->Release();
  c->Release();
}

TEST_F(RouterDeviceTest, RecognizersAddedDuringADispatchWaitForTheNextEvent) {
  LoggingRecognizer* adder = Add("Adder");
  // The hook is a plain function pointer and cannot capture, so it reaches these objects through
  // statics.
  static LoggingRecognizer* added = nullptr;
  static VekCommand* addFather = nullptr;
  static Log* addLog = nullptr;
  addFather = father;
  addLog = &log;
  adder->onButton = [](LoggingRecognizer* self) {
    // Cleared first, so that the second event does not add another recognizer.
    self->onButton = nullptr;
    added = new LoggingRecognizer(addFather, "Added", addLog);
    VekImmersiveNotificationRouter* router = nullptr;
    VekImmersiveNotificationRouter::GetRouterInstance(router, 0);
    router->AddGestureRecognizer(added, 1);
  };
  router->Register(handle);
  handle->PressButton(4);
  // The new recognizer is registered and active by now, yet the event during which it was added
  // has passed it by.
  EXPECT_EQ(log, Log{"Adder button"});
  // Releasing the button also raises a button event, the first one that Added can hear.
  handle->ReleaseButton(4);
  EXPECT_EQ(log, (Log{"Adder button", "Adder button", "Added button"}));
  adder->Release();
  added->Release();
}

TEST_F(RouterDeviceTest, QuickDeactivateActivateKeepsReceiving) {
  LoggingRecognizer* r = Add("R");
  router->Register(handle);
  // Switched off and on again before an idle pass can run. The recognizer ends up active, so the
  // pass below must leave it registered.
  r->Desactivate();
  r->Activate();
  app->RunIdle();
  handle->PressButton(4);
  EXPECT_EQ(log, Log{"R button"});
  r->Release();
}

TEST_F(RouterDeviceTest, RegisteringAgainReplacesTheHeldHandle) {
  LoggingRecognizer* r = Add("R");
  TestDeviceHandle* second = new TestDeviceHandle();
  // The baseline before the router holds the handle, to which the count must return when the
  // second handle replaces it.
  const ULONG firstRefs = handle->GetRefCount();
  ASSERT_EQ(router->Register(handle), S_OK);
  ASSERT_EQ(router->Register(second), S_OK);
  // The first handle is released and no longer listened to.
  EXPECT_EQ(handle->GetRefCount(), firstRefs);
  EXPECT_EQ(handle->HandlerCount(Button()), 0);
  EXPECT_EQ(router->getDeviceHandle(), second);
  handle->PressButton(4);
  EXPECT_TRUE(log.empty());
  // Each event reaches the recognizers once.
  ASSERT_EQ(router->Register(second), S_OK);
  // The same handle has just been registered twice in a row. One press giving one line shows that
  // the earlier handlers were removed and not doubled.
  second->PressButton(4);
  EXPECT_EQ(log, Log{"R button"});
  // The entity belongs to the user and not to either handle, so it has been through three
  // registrations and still has a single handler.
  EXPECT_EQ(User()->GetRightHandEntity()->HandlerCount(Entity()), 1);
  // The second handle belongs to this test, so the router has to let go of it before it is
  // released here and not in the fixture's teardown.
  router->UnRegister();
  second->Release();
  r->Release();
}

TEST_F(RouterDeviceTest, NullHandleIsRefusedAndLeavesNoneHeld) {
  EXPECT_EQ(router->Register(nullptr), E_FAIL);
  EXPECT_EQ(router->getDeviceHandle(), nullptr);
  ASSERT_EQ(router->Register(handle), S_OK);
  // A refused null still drops the handle held so far, so a failed Register leaves the router
  // listening to nothing.
  EXPECT_EQ(router->Register(nullptr), E_FAIL);
  EXPECT_EQ(router->getDeviceHandle(), nullptr);
  EXPECT_EQ(handle->HandlerCount(Button()), 0);
}

TEST_F(RouterDeviceTest, UnRegisterStopsEventsAndBalancesReferences) {
  EXPECT_EQ(router->UnRegister(), S_OK);  // never registered: nothing
  LoggingRecognizer* r = Add("R");
  // The events and the router's weak reference are made once for the process.
  router->Register(handle);
  router->UnRegister();
  // Taken after one full round, so the objects made once are already part of the baseline.
  const long live = VekBaseUnknown::LiveObjectCount();
  const ULONG refs = handle->GetRefCount();
  router->Register(handle);
  // The router keeps exactly one reference to the handle while registered, and UnRegister gives it
  // back.
  EXPECT_EQ(handle->GetRefCount(), refs + 1);
  EXPECT_EQ(router->UnRegister(), S_OK);
  EXPECT_EQ(router->getDeviceHandle(), nullptr);
  EXPECT_EQ(handle->GetRefCount(), refs);
  for (VekSYPEvent* e : {Button(), Analog(), Tracker()}) EXPECT_EQ(handle->HandlerCount(e), 0);
  EXPECT_EQ(User()->GetHeadEntity()->HandlerCount(Entity()), 0);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
  handle->PressButton(4);
  User()->GetRightHandEntity()->SetTransformation(VekMathTransformation());
  EXPECT_TRUE(log.empty());
  r->Release();
}

TEST_F(RouterDeviceTest, UnRegisterSilencesPendingRemovalsUntilTheNextOne) {
  LoggingRecognizer* first = Add("First");
  LoggingRecognizer* second = Add("Second");
  router->Register(handle);
  // A weak reference lets the test see whether the recognizer is alive without keeping it alive.
  // The test releases the weak reference itself at the end.
  VekSysWeakRef* ref = first->GetComponentWeakRef();
  first->Release();  // queued for destruction
  router->UnRegister();
  // The recognizer is still queued, but with the subscription gone an idle pass does not reach the
  // queue.
  EXPECT_EQ(app->SubscriptionCount(2), 0);
  app->RunIdle();
  EXPECT_NE(ref->GetComponent(), nullptr);  // waits
  second->Release();                        // the next removal subscribes again
  // The new subscription serves the whole queue, so the older entry is destroyed in this pass as
  // well.
  app->RunIdle();
  EXPECT_EQ(ref->GetComponent(), nullptr);
  ref->Release();
}

TEST_F(RouterDeviceTest, ARecognizerDestroyedOutsideTheRouterIsForgotten) {
  LoggingRecognizer* r = Add("R");
  router->Register(handle);
  // Goes past the router's queues, so the router is not told through RemoveGestureRecognizer. The
  // test calls no Release afterwards, since the idle pass ends the object.
  r->RequestDelayedDestruction();
  app->RunIdle();  // gone while still registered
  // The router must notice that its entry is dead; calling it here would touch a destroyed object.
  handle->PressButton(4);
  EXPECT_TRUE(log.empty());
}

// Recognizers taken out leave their places empty and later ones keep their
// turn: removals, destructions, a cancelled removal and additions after an
// idle pass, each event heard in registration order.
TEST_F(RouterDeviceTest, DispatchOrderSurvivesRemovalsAndAdditions) {
  std::vector<LoggingRecognizer*> r;
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H"}) r.push_back(Add(name));
  router->Register(handle);
  // Presses the button and returns the names of those who heard it: the lines "A button" and "C
  // button" give "AC". The button is never released in this test, and each press still raises an
  // event.
  auto heard = [&] {
    log.clear();
    handle->PressButton(4);
    std::string order;
    for (const std::string& line : log) order += line.substr(0, line.find(' '));
    return order;
  };
  EXPECT_EQ(heard(), "ABCDEFGH");
  // Indexes 1, 3 and 5 are B, D and F. Together with G, released below, four of the eight fall
  // silent and "ACEH" remains.
  for (int i : {1, 3, 5}) router->RemoveGestureRecognizer(r[i], 0);
  r[6]->Release();  // queued for destruction
  // Set to null so that the release loop at the end passes over it.
  r[6] = nullptr;
  EXPECT_EQ(heard(), "ACEH");
  app->RunIdle();
  EXPECT_EQ(heard(), "ACEH");
  // A removal cancelled before the idle pass keeps the place; one taken out
  // comes back last.
  router->RemoveGestureRecognizer(r[2], 0);
  // C was still in its place when the removal was cancelled, so it stays between A and E. B, added
  // next, had already been taken out and goes to the end, which gives "ACEHB".
  EXPECT_EQ(router->AddGestureRecognizer(r[2], 0), S_OK);
  EXPECT_EQ(router->AddGestureRecognizer(r[1], 0), S_OK);
  EXPECT_EQ(router->AddGestureRecognizer(r[1], 0), E_FAIL);
  app->RunIdle();
  EXPECT_EQ(heard(), "ACEHB");
  // A quick off and on does not cost A its first place. F, added again below, follows B and gives
  // "ACEHBF", while D stays out.
  r[0]->Desactivate();
  r[0]->Activate();
  EXPECT_EQ(router->AddGestureRecognizer(r[5], 1), S_OK);
  app->RunIdle();
  EXPECT_EQ(heard(), "ACEHBF");
  // D is no longer registered but still belongs to the test, so it is released here with the
  // others.
  for (LoggingRecognizer* x : r)
    if (x) x->Release();
}

// An idle pass run by a recognizer in the middle of a dispatch takes the
// queued ones out without costing the later ones their event.
TEST_F(RouterDeviceTest, AnIdlePassDuringADispatchSkipsNoOtherRecognizer) {
  // Static for the captureless hook, and so cleared and filled again on each run.
  static std::vector<LoggingRecognizer*> all;
  static VekApplication* runner = nullptr;
  all.clear();
  runner = app;
  for (const char* name : {"A", "B", "C", "D", "E", "F"}) all.push_back(Add(name));
  // The hook sits on D, in the middle of the list, so the entries it takes out lie before the
  // current position and E and F lie after it.
  all[3]->onButton = [](LoggingRecognizer* self) {
    self->onButton = nullptr;
    VekImmersiveNotificationRouter* router = nullptr;
    VekImmersiveNotificationRouter::GetRouterInstance(router, 0);
    router->RemoveGestureRecognizer(all[0], 0);
    router->RemoveGestureRecognizer(all[1], 0);
    all[2]->RequestDelayedDestruction();  // destroyed, and forgotten, by the pass
    // The idle pass destroys C, so its pointer is cleared to keep the final loop from releasing
    // it.
    all[2] = nullptr;
    runner->RunIdle();
  };
  router->Register(handle);
  handle->PressButton(4);
  // A, B and C heard the event before D took them out. E and F still get it, although three places
  // before them were emptied during the dispatch.
  EXPECT_EQ(log, (Log{"A button", "B button", "C button", "D button", "E button", "F button"}));
  log.clear();
  handle->ReleaseButton(4);
  // The next event finds only the three that are left, still in their old order.
  EXPECT_EQ(log, (Log{"D button", "E button", "F button"}));
  for (LoggingRecognizer* x : all)
    if (x) x->Release();
}

TEST(RouterOnSimulatedRig, AHandPoseReachesTheRecognizersOnceAndTheStylusPoseDirectly) {
  VekApplication* app = new VekApplication("App");
  {
    // Lives in an inner block, so the rig is destroyed before the application is released.
    VekXrSimRig rig;
    rig.ConnectHeadsetAndControllers();
    Log log;
    VekCommand* father = new VekCommand(nullptr, "Father");
    VekImmersiveNotificationRouter* router = nullptr;
    VekImmersiveNotificationRouter::GetRouterInstance(router, 1);
    LoggingRecognizer* r = new LoggingRecognizer(father, "R", &log);
    router->AddGestureRecognizer(r, 1);
    ASSERT_EQ(router->Register(IVIDeviceHandle_var(rig.Handle())), S_OK);
    // The handle's tracker event is dropped; the entity's update carries the hand.
    rig.SetPose(1, VekMathTransformation(VekMathVector(0, 0, 1)));
    // The stylus pose takes the direct way, as a tracker event of the handle.
    rig.SetPose(5, VekMathTransformation());
    rig.PressButton(12);
    // The hand pose shows up once although both the handle and the entity report it; hearing both
    // would give two lines for tracker 1.
    EXPECT_EQ(log, (Log{"R tracker 1 null", "R tracker 5 null", "R button"}));
    router->UnRegister();
    r->Release();
    // Lets the pending idle work run while the father and the rig still exist.
    app->RunIdle();
    father->Release();
  }
  app->Release();
}

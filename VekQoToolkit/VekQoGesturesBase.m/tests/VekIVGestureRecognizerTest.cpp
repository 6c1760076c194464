/*
 * Drives gesture recognizers through state changes, activation, router registration and
 * destruction, and checks what comes out of them. SetState stores the state, sends a notification
 * that the father command records, then dispatches an event to the handlers. Father and listener
 * write into one shared log, so the tests compare order and content as lines of text. Destruction
 * takes two steps: the last Release hands the recognizer to a router, and the object goes away
 * when the application next runs its idle work. Tests that count objects therefore call RunIdle
 * before they count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GestureTestSupport.h"
#include "VekCheck.h"

namespace {

// Members are built in declaration order, which matters here: the application comes first, and the
// log exists before the father and listener that are given its address. The destructor undoes this
// by hand, recognizer first.
struct RecognizerTest : testing::Test {
  VekApplication* app = new VekApplication("App");
  GestureLog log;
  TestFather* father = new TestFather(&log);
  TestGestureListener* listener = new TestGestureListener(&log);
  TestRecognizer* recognizer = new TestRecognizer(father, "Reco");

  ~RecognizerTest() override {
    // Tests that bring about the recognizer's destruction themselves set the pointer to null,
    // which skips this release.
    if (recognizer) recognizer->Release();
    // The release above may only queue the recognizer. Running idle here lets it be destroyed
    // while its father, the listener and the application still exist.
    app->RunIdle();
    father->Release();
    listener->Release();
    app->Release();
  }
};

// One row ties a state to what SetState must send for it. The getter yields the notification
// object itself, so a test can compare pointers and not just class names.
struct StateCase {
  VekIVGestureRecognizerState state;
  const char* notificationClass;  // null: nothing is sent
  const char* eventName;
  VekNotification* (*getter)(VekIVGestureRecognizer*);
};

// Changed and Recognized both raise GesturePerformedEvent, so one pass over this table reaches a
// handler of that event twice. Unknown and Failed are stored without sending anything.
const StateCase kStates[] = {
    {IVGestureRecognizerStateUnknown, nullptr, nullptr, nullptr},
    {IVGestureRecognizerStatePossible, "IVGesturePossibleNotification", "GesturePossibleEvent",
     [](VekIVGestureRecognizer* r) { return r->GetGesturePossibleNotification(); }},
    {IVGestureRecognizerStateBegan, "IVGestureBeganNotification", "GestureBeganEvent",
     [](VekIVGestureRecognizer* r) { return r->GetGestureBeganNotification(); }},
    {IVGestureRecognizerStateChanged, "IVGestureChangedNotification", "GesturePerformedEvent",
     [](VekIVGestureRecognizer* r) { return r->GetGestureChangedNotification(); }},
    {IVGestureRecognizerStateEnded, "IVGestureEndedNotification", "GestureEndedEvent",
     [](VekIVGestureRecognizer* r) { return r->GetGestureEndedNotification(); }},
    {IVGestureRecognizerStateFailed, nullptr, nullptr, nullptr},
    {IVGestureRecognizerStateCancelled, "IVGestureCancelledNotification", "GestureCancelledEvent",
     [](VekIVGestureRecognizer* r) { return r->GetGestureCancelledNotification(); }},
    {IVGestureRecognizerStateRecognized, "IVGestureRecognizedNotification", "GesturePerformedEvent",
     [](VekIVGestureRecognizer* r) { return r->GetGestureRecognizedNotification(); }},
};

// A handler of the performed event that notes the arguments of each call and
// does one thing to them: keeps a reference, consumes or renames them, or
// makes the recognizer change state again from inside its first call.
class ArgsProbe : public VekSYPEventHandler {
public:
  enum Action { Nothing, Keep, Consume, Rename, Nest };
  // What one call saw. The args pointer is not owned and serves mainly to tell whether two calls
  // got the same object; the name is a copy, so a later rename does not alter it.
  struct Seen {
    VekSYPEventArgs* args;
    std::string name;
    VekBaseUnknown* sender;
  };
  explicit ArgsProbe(Action a) : action(a) {}
  ~ArgsProbe() override {
    // Gives back the references taken by Keep. Deleting the probe is thus what frees arguments
    // that nothing else holds.
    for (VekSYPEventArgs* a : kept) a->Release();
  }
  void Invoke(VekBaseUnknown* sender, VekSYPEventArgs* args) override {
    auto* own = SYPEventDynamicCast<VekQoGestureRecognizerEventArgs>(args);
    // Recorded before the action runs, so a Rename probe still notes the original name. A "?"
    // stands for arguments that are not of the gesture class.
    seen.push_back({args, own ? own->GetGestureName().Std() : "?", args->GetSender()});
    if (action == Keep) {
      args->AddRef();
      kept.push_back(args);
    } else if (action == Consume) {
      args->Consume();
    } else if (action == Rename && own) {
      // Changes the object the recognizer may want to use again; the next dispatch must not go out
      // under this name.
      own->SetGestureName("Renamed");
    } else if (action == Nest && seen.size() == 1) {
      // The new state raises the same performed event, so Invoke is entered again before this line
      // returns. The size check limits this to the first call; without it the nesting would never
      // end. The cast requires a TestRecognizer as sender.
      static_cast<TestRecognizer*>(sender)->SetState(IVGestureRecognizerStateChanged);
      // What the outer call's arguments are once the nested dispatch is over.
      afterNested = {args, own ? own->GetGestureName().Std() : "?", args->GetSender()};
    }
  }
  Action action;
  std::vector<Seen> seen;
  std::vector<VekSYPEventArgs*> kept;
  Seen afterNested{};
};

}  // namespace

TEST_F(RecognizerTest, StartsInactiveInUnknownWithItsName) {
  EXPECT_EQ(recognizer->State(), IVGestureRecognizerStateUnknown);
  EXPECT_EQ(recognizer->Activity(), 0);
  EXPECT_EQ(recognizer->Name(), "Reco");
  EXPECT_EQ(recognizer->GetFather(), father);
  // The base entry points do nothing and answer the state.
  VekIVGestureRecognizer* base = recognizer;
  // The qualified name bypasses virtual dispatch, so the base body runs even though the object is
  // a TestRecognizer.
  EXPECT_EQ(base->VekIVGestureRecognizer::OnButtonEvent(nullptr, nullptr), IVGestureRecognizerStateUnknown);
  EXPECT_EQ(base->VekIVGestureRecognizer::OnTrackerEvent(1, nullptr), IVGestureRecognizerStateUnknown);
}

TEST_F(RecognizerTest, EachStateSendsItsNotificationBeforeItsEvent) {
  listener->ListenToAll(recognizer);
  for (const StateCase& c : kStates) {
    // Emptied for each row, so the size checked below counts the lines of a single change.
    log.clear();
    EXPECT_EQ(recognizer->SetState(c.state), S_OK);
    EXPECT_EQ(recognizer->State(), c.state);
    if (!c.notificationClass) {
      EXPECT_TRUE(log.empty()) << c.state;
      continue;
    }
    // An ASSERT, because the next lines index the log: with fewer than two entries they would read
    // past its end.
    ASSERT_EQ(log.size(), 2u) << c.state;
    EXPECT_EQ(log[0], std::string("notification ") + c.notificationClass);
    EXPECT_EQ(log[1], std::string("event ") + c.eventName + " Reco");
    // The very object the getter gives, before and after.
    EXPECT_EQ(father->last, c.getter(recognizer));
  }
}

TEST_F(RecognizerTest, NotificationObjectsAreMadeOnceAndKept) {
  // Asking for the notification before any state change creates it. SetState must then send this
  // same object and not build a second one.
  VekNotification* possible = recognizer->GetGesturePossibleNotification();
  ASSERT_NE(possible, nullptr);
  recognizer->SetState(IVGestureRecognizerStatePossible);
  EXPECT_EQ(father->last, possible);
  EXPECT_EQ(recognizer->GetGesturePossibleNotification(), possible);
  // Changed and Recognized share an event; only their notifications differ.
  EXPECT_NE(recognizer->GetGestureChangedNotification(), recognizer->GetGestureRecognizedNotification());
  EXPECT_STREQ(possible->GetMetaObject()->GetBase()->GetName(), "VekNotification");
}

// SetState does not compare the new state with the old one. Setting Began twice gives four log
// lines, a notification and an event each time.
TEST_F(RecognizerTest, UnchangedStateIsSentAgain) {
  listener->ListenToAll(recognizer);
  recognizer->SetState(IVGestureRecognizerStateBegan);
  recognizer->SetState(IVGestureRecognizerStateBegan);
  EXPECT_EQ(log, (GestureLog{"notification IVGestureBeganNotification", "event GestureBeganEvent Reco",
                             "notification IVGestureBeganNotification", "event GestureBeganEvent Reco"}));
}

// The table's states run from 0 to 7. A number beyond them is kept as it is, but there is no
// notification or event to match it.
TEST_F(RecognizerTest, ValueOutsideTheTableIsStoredAndSendsNothing) {
  listener->ListenToAll(recognizer);
  recognizer->SetState(static_cast<VekIVGestureRecognizerState>(9));
  EXPECT_EQ(static_cast<int>(recognizer->State()), 9);
  EXPECT_TRUE(log.empty());
}

// The trace is the name, a space, the state word, a space and a newline. State 9 has no word,
// which leaves "Reco ", then the newline.
TEST_F(RecognizerTest, DebugTracePrintsNameAndStateWord) {
  struct Case {
    unsigned char debug;
    int state;
    const char* printed;
  };
  const Case cases[] = {{1, 2, "Reco IVGestureRecognizerStateBegan \n"},
                        {1, 0, "Reco IVGestureRecognizerStateUnknown \n"},
                        {1, 5, "Reco IVGestureRecognizerStateFailed \n"},
                        {1, 7, "Reco IVGestureRecognizerStateRecognized \n"},
                        {1, 9, "Reco \n"},
                        {0, 2, ""},
                        {2, 2, ""}};  // only exactly 1 traces
  for (const Case& c : cases) {
    recognizer->debug = c.debug;
    // Capture is started and read once per row, so each comparison sees the output of one
    // SetState.
    testing::internal::CaptureStdout();
    recognizer->SetState(static_cast<VekIVGestureRecognizerState>(c.state));
    // The flag is an unsigned char; without the conversion to int a failure message would print it
    // as a character.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << int(c.debug) << " " << c.state;
  }
}

// An event that nobody handles is a normal case: going through all states must not record a failed
// check.
TEST_F(RecognizerTest, DispatchWithoutListenersReportsNothing) {
  VekCheckRecorder checks;
  for (const StateCase& c : kStates) recognizer->SetState(c.state);
  EXPECT_TRUE(checks.Failures().empty());
}

// The notification has already gone out when the dispatch fails, and it is not taken back. The
// failure shows up as one recorded check carrying the text of the failed expression.
TEST_F(RecognizerTest, FailedDispatchIsReportedAndTheNotificationStands) {
  VekCheckRecorder checks;
  recognizer->dispatchFails = true;
  recognizer->SetState(IVGestureRecognizerStateEnded);
  EXPECT_EQ(checks.Count("Dispatch(pEventArgs)"), 1);
  EXPECT_EQ(log, GestureLog{"notification IVGestureEndedNotification"});
}

// Both recognizers raise the same event object, so the name inside the arguments is what tells a
// handler who sent it. Each handler is attached to its own recognizer, hence one event line per
// change.
TEST_F(RecognizerTest, DispatchedArgumentsCarryTheRecognizerName) {
  TestRecognizer* other = new TestRecognizer(father, "Other");
  listener->Listen(recognizer, VekIVGestureRecognizer::GesturePerformedEvent());
  listener->Listen(other, VekIVGestureRecognizer::GesturePerformedEvent());
  recognizer->SetState(IVGestureRecognizerStateRecognized);
  other->SetState(IVGestureRecognizerStateChanged);
  EXPECT_EQ(log, (GestureLog{"notification IVGestureRecognizedNotification", "event GesturePerformedEvent Reco",
                             "notification IVGestureChangedNotification", "event GesturePerformedEvent Other"}));
  other->Release();
}

// The getters are static, so the events belong to the class and are shared by its recognizers.
// Calling a getter twice must give the same pointer, since handlers are attached by event.
TEST_F(RecognizerTest, GestureEventsAreMadeOnceWithTheirNames) {
  struct Case {
    VekSYPEvent* (*getter)();
    const char* name;
  };
  const Case cases[] = {{&VekIVGestureRecognizer::GesturePossibleEvent, "GesturePossibleEvent"},
                        {&VekIVGestureRecognizer::GestureBeganEvent, "GestureBeganEvent"},
                        {&VekIVGestureRecognizer::GesturePerformedEvent, "GesturePerformedEvent"},
                        {&VekIVGestureRecognizer::GestureEndedEvent, "GestureEndedEvent"},
                        {&VekIVGestureRecognizer::GestureCancelledEvent, "GestureCancelledEvent"}};
  for (const Case& c : cases) {
    VekSYPEvent* e = c.getter();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(c.getter(), e);
    EXPECT_EQ(e->GetName(), c.name);
    EXPECT_EQ(e->GetPropagation(), 2);
    EXPECT_EQ(e->GetArgsMetaClass(), VekQoGestureRecognizerEventArgs::MetaObject());
    EXPECT_EQ(e->GetSenderMetaClass(), VekIVGestureRecognizer::MetaObject());
  }
}

// A failed creation of the factory gives a null event and one recorded check. The failure is not
// remembered: once allocations work again, the next call succeeds.
TEST_F(RecognizerTest, WithoutEventFactoryTheNotificationStillGoes) {
  VekCheckRecorder checks;
  // The factory is made on first use: let that first allocation fail.
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(VekIVGestureRecognizer::GestureBeganEvent(), nullptr);
  EXPECT_EQ(checks.Count("pEventFactory"), 1);
  VekBaseUnknown::FailNextAllocations(0);
  // Next call tries again.
  EXPECT_NE(VekIVGestureRecognizer::GestureBeganEvent(), nullptr);
  // No listener is attached in this test, so the father's line is all the log can hold.
  recognizer->SetState(IVGestureRecognizerStateBegan);
  EXPECT_EQ(log, GestureLog{"notification IVGestureBeganNotification"});
}

// The two directions differ: Activate uses a router if there is one and never makes one, while an
// effective Desactivate makes it. Repeating either call answers S_FALSE and leaves the hook
// counters where they were.
TEST_F(RecognizerTest, ActivationWithoutRouterCreatesNone) {
  EXPECT_EQ(recognizer->Desactivate(), S_FALSE);  // inactive: the router is left alone
  EXPECT_EQ(ExistingRouter(), nullptr);
  EXPECT_EQ(recognizer->Activate(), S_OK);
  EXPECT_EQ(recognizer->Activity(), 1);
  EXPECT_EQ(recognizer->activations, 1);
  EXPECT_EQ(ExistingRouter(), nullptr);
  EXPECT_EQ(recognizer->Activate(), S_FALSE);
  EXPECT_EQ(recognizer->activations, 1);
  EXPECT_EQ(recognizer->Desactivate(), S_OK);
  EXPECT_EQ(recognizer->Activity(), 0);
  EXPECT_EQ(recognizer->deactivations, 1);
  // Deactivation makes the router to queue the recognizer with.
  EXPECT_NE(ExistingRouter(), nullptr);
  EXPECT_EQ(recognizer->Desactivate(), S_FALSE);
  EXPECT_EQ(recognizer->deactivations, 1);
}

// Activity and state are independent: turning the recognizer off and on again leaves Changed in
// place.
TEST_F(RecognizerTest, StateSurvivesDeactivation) {
  recognizer->Activate();
  recognizer->SetState(IVGestureRecognizerStateChanged);
  recognizer->Desactivate();
  recognizer->Activate();
  EXPECT_EQ(recognizer->State(), IVGestureRecognizerStateChanged);
}

// Registration is observed indirectly, through the router's refusal to list the same recognizer
// twice.
TEST_F(RecognizerTest, ActivationRegistersWithAnExistingRouter) {
  VekImmersiveNotificationRouter* router = Router();
  EXPECT_EQ(recognizer->Activate(), S_OK);
  // Already listed: a second registration is refused.
  EXPECT_EQ(router->AddGestureRecognizer(recognizer, 0), E_FAIL);
}

// Being listed with the router does not imply being active: Activity stays 0 although the router
// refuses a second registration.
TEST_F(RecognizerTest, AddToRouterRegistersWithoutActivating) {
  recognizer->AddToRouter();  // no router: nothing
  EXPECT_EQ(ExistingRouter(), nullptr);
  VekImmersiveNotificationRouter* router = Router();
  recognizer->AddToRouter();
  EXPECT_EQ(recognizer->Activity(), 0);
  EXPECT_EQ(router->AddGestureRecognizer(recognizer, 0), E_FAIL);
}

TEST_F(RecognizerTest, RemoveFromRouterMakesTheRouterAndQueues) {
  recognizer->RemoveFromRouter(0);
  VekImmersiveNotificationRouter* router = ExistingRouter();
  ASSERT_NE(router, nullptr);
  EXPECT_EQ(router->RemoveGestureRecognizer(recognizer, 0), E_FAIL);  // already queued
  // The router has subscribed once to the application, which is how the queued work gets done at
  // idle time. After an idle run the count is back at 0, as the last-release test checks.
  EXPECT_EQ(app->SubscriptionCount(2), 1);
}

TEST_F(RecognizerTest, LastReleaseHandsTheRecognizerToTheRouter) {
  Watch watch(recognizer);
  recognizer->Activate();
  // Release answers 1 and not 0 because the hand-over keeps the object referenced until the idle
  // run. The father still counts it as a child during that time.
  EXPECT_EQ(recognizer->Release(), 1u);
  EXPECT_TRUE(watch.Alive());
  EXPECT_EQ(father->GetChildCount(), 1);
  ASSERT_NE(ExistingRouter(), nullptr);
  // Queued for destruction: a new registration is refused.
  EXPECT_EQ(ExistingRouter()->AddGestureRecognizer(recognizer, 0), E_FAIL);
  app->RunIdle();
  EXPECT_FALSE(watch.Alive());
  EXPECT_EQ(father->GetChildCount(), 0);
  EXPECT_EQ(app->SubscriptionCount(2), 0);
  // The idle run has destroyed the object, so the fixture's destructor must not release it again.
  recognizer = nullptr;
}

// Once destruction has been requested, Release merely counts down. The extra reference from AddRef
// is the one given up here, which leaves the 1 that the application drops at idle.
TEST_F(RecognizerTest, ReleaseAfterDestructionRequestIsPlain) {
  Watch watch(recognizer);
  recognizer->AddRef();
  recognizer->RequestDelayedDestruction();
  EXPECT_EQ(recognizer->Release(), 1u);
  EXPECT_EQ(ExistingRouter(), nullptr);  // no hand-over
  app->RunIdle();                        // the application's release is the last
  EXPECT_FALSE(watch.Alive());
  recognizer = nullptr;
}

TEST_F(RecognizerTest, NothingLeaksThroughTheRouterPath) {
  // The router and the shared events are made before the baseline is taken. Made later, they would
  // outlive the recognizer and look like leaks.
  Router();
  listener->ListenToAll(recognizer);
  const long before = VekBaseUnknown::LiveObjectCount();
  TestRecognizer* r = new TestRecognizer(father, "Leak");
  listener->ListenToAll(r);
  r->Activate();
  for (const StateCase& c : kStates) r->SetState(c.state);
  r->Release();
  // Without this run the recognizer would still sit in the router's queue and be counted.
  app->RunIdle();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

// The arguments of an event's last dispatch serve the next one, unless a
// handler kept, consumed or renamed them: then the next dispatch gets new
// ones and what the handler holds stays as it was.
TEST_F(RecognizerTest, ArgumentsAreReusedUnlessAHandlerKeptConsumedOrRenamedThem) {
  struct Case {
    ArgsProbe::Action action;
    // Whether the second dispatch is expected to hand out the same object as the first.
    bool reused;
  };
  for (const Case c : {Case{ArgsProbe::Nothing, true}, Case{ArgsProbe::Keep, false}, Case{ArgsProbe::Consume, false},
                       Case{ArgsProbe::Rename, false}}) {
    TestRecognizer* r = new TestRecognizer(father, "Reco");
    auto* probe = new ArgsProbe(c.action);
    r->AddHandler(VekIVGestureRecognizer::GesturePerformedEvent(), probe, 0);
    // Recognized, then Changed: both raise the performed event, so the probe is called twice by
    // the same recognizer.
    r->SetState(IVGestureRecognizerStateRecognized);
    r->SetState(IVGestureRecognizerStateChanged);
    ASSERT_EQ(probe->seen.size(), 2u) << c.action;
    EXPECT_EQ(probe->seen[0].args == probe->seen[1].args, c.reused) << c.action;
    // Even the Rename row expects "Reco" twice: the first name was copied before the change, and
    // the second call must get arguments with the name restored.
    for (const ArgsProbe::Seen& seen : probe->seen) {
      EXPECT_EQ(seen.name, "Reco") << c.action;
      EXPECT_EQ(seen.sender, r) << c.action;
    }
    // A consumed mark must not leak from one dispatch into the next. In the Consume row the probe
    // has marked the second arguments itself, so that row is exempt.
    EXPECT_FALSE(probe->seen[1].args->IsConsumed() && c.action != ArgsProbe::Consume) << c.action;
    for (VekSYPEventArgs* kept : probe->kept) {
      EXPECT_EQ(VekQoGestureRecognizerEventArgs::GetGestureName(kept), "Reco");
      EXPECT_EQ(kept->GetEvent(), VekIVGestureRecognizer::GesturePerformedEvent());
      // During the call the sender was the recognizer; afterwards it is cleared, while the name
      // and the event stay readable. Held arguments thus carry no pointer to a recognizer that may
      // be gone.
      EXPECT_EQ(kept->GetSender(), nullptr);
      EXPECT_FALSE(kept->IsConsumed());
    }
    r->Release();
    app->RunIdle();
    probe->Release();
  }
}

// A change made from inside a dispatch is sent with arguments of its own: the
// outer call's arguments still name the recognizer as sender afterwards.
TEST_F(RecognizerTest, ANestedDispatchGetsItsOwnArguments) {
  auto* probe = new ArgsProbe(ArgsProbe::Nest);
  recognizer->AddHandler(VekIVGestureRecognizer::GesturePerformedEvent(), probe, 0);
  // The outer dispatch is for Recognized; from inside its handler the probe sets Changed, which
  // gives the second entry in seen.
  recognizer->SetState(IVGestureRecognizerStateRecognized);
  ASSERT_EQ(probe->seen.size(), 2u);
  EXPECT_NE(probe->seen[0].args, probe->seen[1].args);
  EXPECT_EQ(probe->seen[1].name, "Reco");
  EXPECT_EQ(probe->afterNested.args, probe->seen[0].args);
  EXPECT_EQ(probe->afterNested.name, "Reco");
  EXPECT_EQ(probe->afterNested.sender, recognizer);
  // Only the father writes here, as the listener is not attached. The outer notification comes
  // first because it is sent before the dispatch that starts the nested change.
  EXPECT_EQ(log, (GestureLog{"notification IVGestureRecognizedNotification",
                             "notification IVGestureChangedNotification"}));
  probe->Release();
}

// Arguments that can be reused cost no allocation; new ones that cannot be
// made send no event, and the notification goes all the same.
TEST_F(RecognizerTest, ReusedArgumentsCostNoAllocationAndMissingOnesSendNoEvent) {
  listener->ListenToAll(recognizer);
  // Creates the notification ahead of time, so that the one failing allocation below hits the
  // arguments and not the notification.
  ASSERT_NE(recognizer->GetGestureBeganNotification(), nullptr);
  VekBaseUnknown::FailNextAllocations(1);
  recognizer->SetState(IVGestureRecognizerStateBegan);
  VekBaseUnknown::FailNextAllocations(0);
  EXPECT_EQ(log, GestureLog{"notification IVGestureBeganNotification"});
  log.clear();
  // With allocation working again, this change makes the arguments that the loop below reuses. The
  // count is therefore read after it.
  recognizer->SetState(IVGestureRecognizerStateBegan);
  const long allocations = VekBaseUnknown::AllocationCount();
  for (int i = 0; i < 3; ++i) recognizer->SetState(IVGestureRecognizerStateBegan);
  EXPECT_EQ(VekBaseUnknown::AllocationCount(), allocations);
  // Four changes since the log was cleared, one before the loop and three in it, with two lines
  // each.
  EXPECT_EQ(log.size(), 8u);
  EXPECT_EQ(log.back(), "event GestureBeganEvent Reco");
}

// The kept arguments go with the recognizer; those a handler holds are its own.
TEST_F(RecognizerTest, OnlyArgumentsAHandlerHoldsOutliveTheRecognizer) {
  Router();
  listener->ListenToAll(recognizer);
  // Taken once the router and the shared events exist, so the difference measured later belongs to
  // the new recognizer and the probe.
  const long before = VekBaseUnknown::LiveObjectCount();
  TestRecognizer* r = new TestRecognizer(father, "Kept");
  auto* probe = new ArgsProbe(ArgsProbe::Keep);
  r->AddHandler(VekIVGestureRecognizer::GesturePerformedEvent(), probe, 0);
  listener->ListenToAll(r);
  for (const StateCase& c : kStates) r->SetState(c.state);
  r->Release();
  app->RunIdle();
  // Two, for Changed and Recognized. Holding the first arguments forces new ones for the second
  // dispatch, so these are separate objects.
  ASSERT_EQ(probe->kept.size(), 2u);
  EXPECT_EQ(VekQoGestureRecognizerEventArgs::GetGestureName(probe->kept[0]), "Kept");
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before + 1 + 2);  // the probe and what it holds
  probe->Release();
  // Releasing the probe frees the two held arguments with it, which brings the count back to the
  // baseline.
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

/*
 * Checks the four states of a manipulator and what each transition sets going: behaviours, layout,
 * components, gesture recognizers, children and the notification to the father. The logging
 * attachments write into one shared log, so most tests clear it, make a call and compare the lines
 * in order. Recognizers are followed through counters instead, because they do not appear in those
 * lines. Further tests cover names, the adding and removing of recognizers and components, and
 * visibility passed down to children.
 */
#include <gtest/gtest.h>

#include <functional>

#include "VekQoManipulatorTestSupport.h"

namespace {
// M with every attachment and one child C, nothing started yet.
struct Equipped {
  LoggingManipulator* m;
  LoggingManipulator* c;
  TestRecognizer* recognizer;
};

struct StateTest : ManipulatorFixture {
  // Attaches one of everything to a new, deactivated manipulator and empties the log last, so the
  // lines written while attaching do not show up in a test. The pointers in the result are
  // borrowed: the fixture and the manipulator keep the objects alive.
  Equipped Equip() {
    Equipped e{Make("M"), Make("C", false), nullptr};
    auto* a = new LoggingActivationBehavior(&log);
    auto* p = new LoggingPositionBehavior(&log);
    auto* s = new LoggingSelectionBehavior(&log);
    auto* l = new LoggingLayout(&log);
    auto* k = new LoggingComponent("K", &log);
    EXPECT_EQ(e.m->SetPositionBehavior(p), S_OK);
    EXPECT_EQ(e.m->SetActivationBehavior(a), S_OK);
    EXPECT_EQ(e.m->SetManipulatorLayout(l), S_OK);
    EXPECT_EQ(e.m->SetManipulatorSelectionBehavior(s), S_OK);
    EXPECT_EQ(e.m->Add(e.c, 0), S_OK);
    EXPECT_EQ(e.m->AddComponent(k), S_OK);
    // The manipulator holds its own references by now, so the creation references can go. The
    // recognizer below is handed over without such a Release.
    for (VekBaseUnknown* o : std::initializer_list<VekBaseUnknown*>{a, p, s, l, k}) o->Release();
    e.recognizer = new TestRecognizer(e.m, "R");
    EXPECT_EQ(e.m->AddGestureRecognizer(e.recognizer), S_OK);
    log.Clear();
    return e;
  }
};

typedef std::vector<std::string> Lines;

TEST_F(StateTest, TransitionsRunTheirSequenceAndNotifyTheFather) {
  // One transition: `before` brings the manipulator into its starting state, `call` is the step
  // under test, and the other fields say what that step alone must cause.
  struct Row {
    const char* name;
    std::function<void(Equipped&)> before;
    std::function<void(Equipped&)> call;
    VekQoManipulatorState to;
    Lines lines;
    int activations, deactivations;  // of the recognizer, during the call
  };
  auto activate = [](Equipped& e) { e.m->Activate(1, 1); };
  auto sleep = [](Equipped& e) { e.m->Sleep(1, 1); };
  auto none = [](Equipped&) {};
  // The lines depend on what already runs. Activating starts the position behaviour and puts C to
  // sleep, so a later Sleep logs neither "position on" nor a line for C. Preactivating touches
  // neither, so a Sleep after it logs both. With notify cleared by the hook, C receives notify 0
  // and the father hears nothing.
  const std::vector<Row> rows = {
      {"3 sleep", none, sleep, VekQoManipulatorSleeping,
       {"position on", "activation on", "layout on", "component K on", "M SleepInternal mode 1 notify 1",
        "C SleepInternal mode 1 notify 1", "father: VekQoManipulatorSleepingNotification M"},
       0, 0},
      {"3 activate", none, activate, VekQoManipulatorActivated,
       {"position on", "selection on", "component K on", "M ActivateInternal mode 1 notify 1",
        "C SleepInternal mode 1 notify 1", "father: VekQoManipulatorActivatedNotification M"},
       1, 0},
      {"3 preactivate", none, [](Equipped& e) { e.m->Preactivate(0.5, 1); }, VekQoManipulatorPreactivated,
       {"M PreactivateInternal mode 1 notify 1", "father: VekQoManipulatorPreactivatedNotification M"}, 0, 0},
      // The hand must still be able to wake it: the activation behaviour starts.
      {"1 from 3 sleep", activate, sleep, VekQoManipulatorSleeping,
       {"activation on", "layout on", "selection off", "component K on", "M SleepInternal mode 1 notify 1",
        "father: VekQoManipulatorSleepingNotification M"},
       0, 1},
      {"2 from 3 sleep", [](Equipped& e) { e.m->Preactivate(0.5, 1); }, sleep, VekQoManipulatorSleeping,
       {"position on", "activation on", "layout on", "component K on", "M SleepInternal mode 1 notify 1",
        "C SleepInternal mode 1 notify 1", "father: VekQoManipulatorSleepingNotification M"},
       0, 0},
      {"1 desactivate", activate, [](Equipped& e) { e.m->Desactivate(1, 1); }, VekQoManipulatorDeactivated,
       {"position off", "activation off", "layout off", "selection off", "component K off",
        "M DesactivateInternal mode 1 notify 1",
        "C DesactivateInternal mode 1 notify 1", "father: VekQoManipulatorDeactivatedNotification M"},
       0, 1},
      {"3 activate with notify cleared",
       [](Equipped& e) { e.m->clearNotify = 1; }, activate, VekQoManipulatorActivated,
       {"position on", "selection on", "component K on", "M ActivateInternal mode 1 notify 1",
        "C SleepInternal mode 1 notify 0"},
       1, 0},
      // A failing hook does not stop the change; it only keeps the father uninformed.
      {"3 sleep with failing hook", [](Equipped& e) { e.m->hookResult = E_FAIL; }, sleep, VekQoManipulatorSleeping,
       {"position on", "activation on", "layout on", "component K on", "M SleepInternal mode 1 notify 1",
        "C SleepInternal mode 1 notify 1"},
       0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Equipped e = Equip();
    row.before(e);
    // Drops what `before` logged, so that the comparison sees the lines of `call` alone.
    log.Clear();
    // Clearing the log does not reset these counters, so differences are compared. When an
    // activated manipulator goes to sleep, the activation from `before` is already counted and the
    // row expects 0 activations and 1 deactivation.
    int act = e.recognizer->activations, deact = e.recognizer->deactivations;
    row.call(e);
    EXPECT_EQ(e.m->State(), row.to);
    EXPECT_EQ(log.lines, row.lines);
    EXPECT_EQ(e.recognizer->activations - act, row.activations);
    EXPECT_EQ(e.recognizer->deactivations - deact, row.deactivations);
  }
}

TEST_F(StateTest, ANoOpCallsNoHookAndSendsNothing) {
  // Each no-op is checked on its own: one that ran its sequence would log.
  LoggingManipulator* m = Make("M");
  log.Clear();
  EXPECT_EQ(m->Desactivate(1, 1), S_OK);  // new: already deactivated
  EXPECT_EQ(log.lines, Lines{});
  EXPECT_EQ(m->State(), VekQoManipulatorDeactivated);
  m->Activate(1, 1);
  m->Preactivate(0.3, 1);
  log.Clear();
  // A different value does not make it a new transition: being preactivated already is enough to
  // skip the sequence.
  EXPECT_EQ(m->Preactivate(0.7, 1), S_OK);
  EXPECT_EQ(log.lines, Lines{});
  EXPECT_EQ(m->State(), VekQoManipulatorPreactivated);
  m->Sleep(1, 1);
  log.Clear();
  EXPECT_EQ(m->Sleep(1, 1), S_OK);
  EXPECT_EQ(log.lines, Lines{});
  EXPECT_EQ(m->State(), VekQoManipulatorSleeping);
  m->Activate(1, 1);
  log.Clear();
  EXPECT_EQ(m->Activate(1, 1), S_OK);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(m->State(), VekQoManipulatorActivated);
}

TEST_F(StateTest, NotificationsKeepTheNameTheyWereMadeWith) {
  LoggingManipulator* m = Make("Before");
  m->Activate(1, 1);
  m->SetName("After");
  m->Sleep(1, 1);
  m->Activate(1, 1);
  // A notification takes its name when it is first needed. The activated one was made before the
  // rename and is reused for the third line, still with "Before"; the sleeping one is first made
  // afterwards and says "After".
  EXPECT_EQ(log.With("father:"), (Lines{"father: VekQoManipulatorActivatedNotification Before",
                                        "father: VekQoManipulatorSleepingNotification After",
                                        "father: VekQoManipulatorActivatedNotification Before"}));
  EXPECT_EQ(m->ActivatedNotification(), m->ActivatedNotification());
  EXPECT_TRUE(m->SleepingNotification()->IsAKindOf("VekQoManipulatorNotification"));
}

TEST_F(StateTest, UniqueNamesAreTheCountThenTheName) {
  LoggingManipulator* a = Make("Same");
  LoggingManipulator* b = Make("Same");
  EXPECT_NE(a->UniqueName(), b->UniqueName());
  std::string ua = a->UniqueName().ConvertToChar(), ub = b->UniqueName().ConvertToChar();
  // stoi reads the leading digits and stops at the name, so "12Same" would give 12. The two counts
  // are consecutive only while no other manipulator is created between the two Make calls.
  EXPECT_EQ(std::stoi(ub), std::stoi(ua) + 1);
  EXPECT_EQ(ua.substr(ua.size() - 4), "Same");
  a->SetName("Other");
  // The unique name is fixed once given, so a rename does not disturb whoever uses it as a key.
  EXPECT_EQ(a->UniqueName().ConvertToChar(), ua);
}

TEST_F(StateTest, SleepFromActivatedStopsRecognizersAndLeavesThePositionBehaviourRunning) {
  Equipped e = Equip();
  e.m->Activate(1, 1);
  EXPECT_EQ(e.recognizer->Activity(), 1);
  e.m->Sleep(1, 1);
  EXPECT_EQ(e.recognizer->Activity(), 0);
  // Counted over both calls: Activate started the behaviour, and Sleep neither stops it nor starts
  // it a second time.
  EXPECT_EQ(log.Count("position on"), 1);
  EXPECT_EQ(log.Count("position off"), 0);
}

TEST_F(StateTest, RecognizersAndComponentsRefuseNullsAndDuplicates) {
  LoggingManipulator* m = Make("M");
  auto* r = new TestRecognizer(m, "R");
  EXPECT_EQ(m->AddGestureRecognizer(nullptr), E_FAIL);
  EXPECT_EQ(m->AddGestureRecognizer(r), S_OK);
  EXPECT_EQ(m->AddGestureRecognizer(r), E_FAIL);
  EXPECT_EQ(m->GestureRecognizer("R"), r);
  EXPECT_EQ(m->RemoveGestureRecognizer(VekString("Nobody")), E_FAIL);
  EXPECT_EQ(m->RemoveGestureRecognizer(VekString("R")), S_OK);
  // The removal by name has already taken it out, so the removal by pointer finds nothing.
  EXPECT_EQ(m->RemoveGestureRecognizer(r), E_FAIL);
  EXPECT_EQ(m->GestureRecognizer("R"), nullptr);

  auto* k = new LoggingComponent("K", &log);
  auto* twin = new LoggingComponent("K", &log);
  EXPECT_EQ(m->AddComponent(nullptr), E_FAIL);
  EXPECT_EQ(m->AddComponent(k), S_OK);
  EXPECT_EQ(m->AddComponent(twin), E_FAIL);  // same name
  EXPECT_EQ(m->Component("K"), k);
  // A component can also be found by its class, and asking for the base class finds the derived
  // LoggingComponent.
  EXPECT_EQ(m->Component(VekQoManipulatorComponent::MetaObject()), k);
  EXPECT_EQ(k->Owner(), m);
  // Adding compares names, but removing by pointer looks for the object itself: twin shares the
  // name of k and is still refused, and k stays in place.
  EXPECT_EQ(m->RemoveComponent(twin), E_FAIL);
  EXPECT_EQ(m->RemoveComponent(VekUnicodeString("K")), S_OK);
  // Removal must clear the back pointer, because k outlives its membership here through the test's
  // own reference.
  EXPECT_EQ(k->Owner(), nullptr);
  EXPECT_EQ(m->RemoveComponent(k), E_FAIL);
  k->Release();
  twin->Release();
}

TEST_F(StateTest, AComponentFollowsTheStateItIsAddedIn) {
  LoggingManipulator* m = Make("M");
  auto* k1 = new LoggingComponent("K1", &log);
  m->AddComponent(k1);
  m->Sleep(1, 1);
  auto* k2 = new LoggingComponent("K2", &log);
  m->AddComponent(k2);
  // K1 is added while the manipulator is deactivated and is told "off" at once, then "on" by
  // Sleep. K2 arrives when the manipulator already sleeps and is told "on" directly.
  EXPECT_EQ(log.With("component"), (Lines{"component K1 off", "component K1 on", "component K2 on"}));
  k1->Release();
  k2->Release();
}

TEST_F(StateTest, RemovingAllRecognizersHandsEachToTheRouterForDestruction) {
  LoggingManipulator* m = Make("M");
  auto* r1 = new TestRecognizer(m, "R1");
  auto* r2 = new TestRecognizer(m, "R2");
  Watch w1(r1), w2(r2);
  m->AddGestureRecognizer(r1);
  m->AddGestureRecognizer(r2);
  // Takes m off the fixture's list, since the Release below gives up the reference that the list
  // stands for.
  made.erase(std::find(made.begin(), made.end(), m));
  m->Release();  // the destructor takes every recognizer out
  // The recognizers are looked at after two idle passes, not straight after the Release, as their
  // destruction is left to idle time.
  linked.app->RunIdle();
  linked.app->RunIdle();
  EXPECT_FALSE(w1.Alive());
  EXPECT_FALSE(w2.Alive());
}

TEST_F(StateTest, ShowingWalksTheChildrenOnce) {
  LoggingManipulator* m = Make("M");
  LoggingManipulator* c = Make("C", false);
  m->Add(c, 0);
  EXPECT_EQ(m->Display(0), S_OK);  // already shown: nothing
  // Visibility reaches the child through its parent: C is not hidden or shown directly, yet it
  // follows both calls.
  EXPECT_EQ(m->Hide(0), S_OK);
  EXPECT_EQ(m->IsVisible(), 0);
  EXPECT_EQ(c->IsVisible(), 0);
  EXPECT_EQ(m->Display(0), S_OK);
  EXPECT_EQ(c->IsVisible(), 1);
}
}  // namespace

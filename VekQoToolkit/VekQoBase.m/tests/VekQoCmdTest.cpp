/*
 * Exercises the command base class through a subclass that opens its protected members: type
 * questions, event dispatch, handler records, the countdown and delayed destruction. The last
 * release of a command does not destroy it; it hands the command to the platform, which destroys
 * it when the application runs idle. Tests that look at destruction therefore release, call
 * RunIdle, and then check live objects, weak references or pending time-outs. Handlers belong to
 * the test until released, while the command keeps those that are registered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VekApplication.h"
#include "VekQoClassMacros.h"
#include "VekQoCmd.h"
#include "VekSYPWRefMethEventHandler.h"
#include "VekSysWeakRef.h"

// A command that shows its protected parts and records its countdowns.
class TestQoCmd : public VekQoCmd {
public:
  explicit TestQoCmd(const char* name = "TestQoCmd") : VekQoCmd(nullptr, VekString(name)) {}
  using VekQoCmd::AddSypEventHandler;
  using VekQoCmd::HandlerRecords;
  using VekQoCmd::IsCountDownInProgress;
  using VekQoCmd::RequestDelayedDestructionCalled;
  using VekQoCmd::StartCountDown;
  using VekQoCmd::StopCountDown;
  // Holds the application's clock at each expiry, so a test can check both how often and when the
  // countdown ended.
  std::vector<long long> fired;
  void OnCountDownOverInternalCB(int, void* data) override {
    fired.push_back(VekApplication::CurrentTime());
    lastData = data;
  }
  // The pointer given to StartCountDown, as it came back to the hook.
  void* lastData = nullptr;
};

class TestListener : public VekBaseUnknown {
public:
  int calls = 0;
  // Counts calls and ignores the sender and arguments, so a test must dispatch a known event to
  // tell what was heard.
  void OnEvent(VekBaseUnknown*, VekSYPEventArgs*) { ++calls; }
};

// A class made by name through the toolkit's factory pattern.
class TestMadeByName : public VekBaseUnknown {
  VekDeclareClass;
  // Keeps the untyped creation argument as it came, so the factory test can compare addresses.
  explicit TestMadeByName(void* arg) : argument(arg) {}
  void* argument;
};
VekQoImplementClass(TestMadeByName, 1, VekBaseUnknown, "VekNull")
VekQoImplementFctCreate(TestMadeByName)

namespace {

// Provides an application and two distinct events to each test. The application is needed for
// time-outs and for the idle run that destroys released commands.
struct QoCmdFixture : testing::Test {
  VekApplication* app = new VekApplication("App");
  VekSYPEvent* event = VekQoCmd::GetEventFactory()->NewEvent("TestEvent", 2, VekSYPEventArgs::MetaObject(),
                                                             VekQoCmd::MetaObject());
  VekSYPEvent* other = VekQoCmd::GetEventFactory()->NewEvent("OtherEvent", 2, VekSYPEventArgs::MetaObject(),
                                                             VekQoCmd::MetaObject());
  ~QoCmdFixture() override {
    event->Release();
    other->Release();
    // Commands released by the test may still await destruction. The idle run disposes of them
    // while the application still exists, so it must come before the application's release.
    app->RunIdle();
    app->Release();
  }
  // Returns a new handler that the caller must release, whether or not it was registered.
  static VekSYPEventHandler* HandlerFor(TestListener* l) {
    return new VekSYPWRefMethEventHandler<TestListener>(l, &TestListener::OnEvent);
  }
};

}  // namespace

TEST(QoCmdClass, AnswersTypeQuestionsFromItsMetaclass) {
  TestQoCmd* cmd = new TestQoCmd();
  EXPECT_STREQ(VekQoCmd::ClassName(), "VekQoCmd");
  EXPECT_TRUE(cmd->IsAKindOf("VekCommand"));
  EXPECT_STREQ(VekQoCmd::MetaObject()->GetFramework(), "VekQoToolkit");
  EXPECT_EQ(VekQoCmd::MetaObject()->GetKind(), 1);
  EXPECT_EQ(VekQoCmd::MetaObject()->GetBase(), VekCommand::MetaObject());
  EXPECT_EQ(VekQoCmd::CreateItself(), nullptr);
  EXPECT_EQ(cmd->NameAsString(), "TestQoCmd");
  EXPECT_EQ(cmd->NameAsUnicodeString(), VekUnicodeString("TestQoCmd"));
  // This test makes no application, so it requests the destruction itself before giving up its
  // reference.
  cmd->RequestDelayedDestruction();
  cmd->Release();
}

TEST(QoCmdClass, FactoryAnswersNullWhenAllocationFails) {
  long live = VekBaseUnknown::LiveObjectCount();
  // The failure applies to one allocation only, so the second creation below succeeds without any
  // reset.
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(fctCreateTestMadeByName(nullptr), nullptr);
  // An unchanged count shows that the failed creation left no half-made object behind.
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
  int x = 0;
  VekBaseUnknown* made = fctCreateTestMadeByName(&x);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(static_cast<TestMadeByName*>(made)->argument, &x);
  made->Release();
}

TEST_F(QoCmdFixture, DispatchAnswersOneWithoutHandlersAndZeroForNullArguments) {
  auto* cmd = new TestQoCmd();
  auto* args = new VekSYPEventArgs(event);
  EXPECT_EQ(cmd->Dispatch(args), 1);
  EXPECT_EQ(cmd->Dispatch(nullptr), 0);
  EXPECT_EQ(cmd->RemoveHandler(event, nullptr), 0);  // no handler support yet

  auto* l = new TestListener();
  VekSYPEventHandler* h = HandlerFor(l);
  EXPECT_EQ(cmd->AddHandler(event, h, 0), 1);
  EXPECT_EQ(cmd->Dispatch(args), 1);
  // An event without a registered handler still answers 1, but the listener is not called: its
  // count stays at the 1 from the first dispatch.
  auto* otherArgs = new VekSYPEventArgs(other);
  EXPECT_EQ(cmd->Dispatch(otherArgs), 1);
  EXPECT_EQ(l->calls, 1);
  EXPECT_EQ(cmd->RemoveHandler(event, h), 1);
  h->Release();
  otherArgs->Release();
  args->Release();
  l->Release();
  cmd->Release();
}

TEST_F(QoCmdFixture, HandlersAreRecordedPerListenerAndRemovedPerListener) {
  auto* cmd = new TestQoCmd();
  auto* l1 = new TestListener();
  auto* l2 = new TestListener();
  VekSYPEventHandler* h1 = HandlerFor(l1);
  // A second handler on the same listener, used for the other event. The listener l1 thus owns two
  // of the three records.
  VekSYPEventHandler* h1b = HandlerFor(l1);
  VekSYPEventHandler* h2 = HandlerFor(l2);
  VekSYPEventHandler* none = nullptr;
  EXPECT_EQ(cmd->AddSypEventHandler(event, l1, h1), S_OK);
  EXPECT_EQ(cmd->AddSypEventHandler(other, l1, h1b), S_OK);
  EXPECT_EQ(cmd->AddSypEventHandler(event, l2, h2), S_OK);
  EXPECT_EQ(cmd->AddSypEventHandler(event, l2, none), E_FAIL);
  EXPECT_EQ(cmd->AddSypEventHandler(event, nullptr, h2), E_FAIL);
  EXPECT_EQ(cmd->AddSypEventHandler(event, l2, h2), E_FAIL);  // the support refuses a second registration
  // The three failed additions above left no record.
  EXPECT_EQ(cmd->HandlerRecords().size(), 3u);

  EXPECT_EQ(cmd->RemoveEventHandler(other, l2), E_FAIL);  // no such record: nothing moves
  EXPECT_EQ(cmd->HandlerRecords().size(), 3u);
  EXPECT_EQ(cmd->RemoveAllEventHandlersForListener(nullptr), E_FAIL);
  // A listener without records is a success here, whereas RemoveEventHandler answers E_FAIL when
  // its event and listener match no record.
  auto* stranger = new TestListener();
  EXPECT_EQ(cmd->RemoveAllEventHandlersForListener(stranger), S_OK);
  // Drops both records of l1, for event and for other, which leaves 3 - 2 = 1.
  EXPECT_EQ(cmd->RemoveAllEventHandlersForListener(l1), S_OK);
  ASSERT_EQ(cmd->HandlerRecords().size(), 1u);
  EXPECT_EQ(cmd->HandlerRecords().front()->listener, l2);

  // The dispatch proves that removal reached the handler support and not just the records: l1
  // stays silent and l2 is called.
  auto* args = new VekSYPEventArgs(event);
  cmd->Dispatch(args);
  EXPECT_EQ(l1->calls, 0);
  EXPECT_EQ(l2->calls, 1);
  EXPECT_EQ(cmd->RemoveEventHandler(event, l2), S_OK);
  EXPECT_TRUE(cmd->HandlerRecords().empty());
  cmd->Dispatch(args);
  EXPECT_EQ(l2->calls, 1);

  args->Release();
  for (VekBaseUnknown* o : std::vector<VekBaseUnknown*>{h1, h1b, h2, l1, l2, stranger}) o->Release();
  cmd->Release();
}

// A listener that drops its reference to the sender when it hears the event.
class ReleasingListener : public VekBaseUnknown {
public:
  // A counted reference owned by the listener, given up at the first event.
  VekBaseUnknown* sender = nullptr;
  void OnEvent(VekBaseUnknown*, VekSYPEventArgs*) {
    if (VekBaseUnknown* s = sender) {
      // Cleared before the release, so that an event heard again, even from within the release,
      // cannot give the same reference back twice.
      sender = nullptr;
      s->Release();
    }
  }
};

// The platform already released its delayed-destruction reference: the
// handler's release is the last one, and the command outlives the dispatch.
TEST_F(QoCmdFixture, AHandlerMayReleaseTheLastReferenceToTheSender) {
  long live = VekBaseUnknown::LiveObjectCount();
  auto* cmd = new TestQoCmd();
  // The count goes from 1 to 2 here; the requested destruction then takes one away in the idle
  // run, leaving the single reference that the listener will release.
  cmd->AddRef();
  cmd->RequestDelayedDestruction();
  app->RunIdle();
  ASSERT_EQ(cmd->GetRefCount(), 1u);
  // The weak reference lets the test ask whether the command is gone without touching the command
  // itself.
  VekSysWeakRef* w = cmd->GetComponentWeakRef();
  auto* l = new ReleasingListener();
  l->sender = cmd;
  VekSYPEventHandler* h = new VekSYPWRefMethEventHandler<ReleasingListener>(l, &ReleasingListener::OnEvent);
  ASSERT_EQ(cmd->AddHandler(event, h, 0), 1);
  h->Release();
  auto* next = new TestListener();  // registered after: still heard
  VekSYPEventHandler* hn = HandlerFor(next);
  ASSERT_EQ(cmd->AddHandler(event, hn, 0), 1);
  hn->Release();
  auto* args = new VekSYPEventArgs(event);
  // The first handler gives up the last reference while Dispatch is running. The command must last
  // until the second handler was called and the answer returned; only afterwards does the weak
  // reference read null.
  EXPECT_EQ(cmd->Dispatch(args), 1);
  EXPECT_EQ(next->calls, 1);
  EXPECT_EQ(w->GetComponent(), nullptr);
  w->Release();
  args->Release();
  l->Release();
  next->Release();
  // Everything made since the baseline is gone, the command and both handlers included.
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}

TEST_F(QoCmdFixture, DestructionRemovesTheRemainingHandlers) {
  long live = VekBaseUnknown::LiveObjectCount();
  auto* cmd = new TestQoCmd();
  auto* l = new TestListener();
  VekSYPEventHandler* h = HandlerFor(l);
  EXPECT_EQ(cmd->AddSypEventHandler(event, l, h), S_OK);
  h->Release();  // the command's handler support keeps it while registered
  // The handler is deliberately still registered. The idle run destroys the command, which must
  // then let go of the handler for the live count to return to its baseline.
  cmd->Release();
  app->RunIdle();
  l->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}

TEST_F(QoCmdFixture, CountdownKeepsOneTimeOutAndReportsToTheHook) {
  auto* cmd = new TestQoCmd();
  int data = 0;
  EXPECT_EQ(cmd->StartCountDown(500, &data), S_OK);
  // A new start replaces the running countdown, so one time-out is pending and not two.
  EXPECT_EQ(cmd->StartCountDown(500, &data), S_OK);
  EXPECT_EQ(app->PendingTimeOutCount(), 1);
  // The clock stands at 499, one short of the delay; the next step of 1 reaches 500 and fires the
  // hook once.
  app->AdvanceTime(499);
  EXPECT_TRUE(cmd->fired.empty());
  app->AdvanceTime(1);
  ASSERT_EQ(cmd->fired.size(), 1u);
  EXPECT_EQ(cmd->fired[0], 500);
  EXPECT_EQ(cmd->lastData, &data);
  EXPECT_EQ(cmd->IsCountDownInProgress(), 1);  // only a stop or a new start clears it
  EXPECT_EQ(cmd->StopCountDown(), E_FAIL);      // the fired time-out is gone
  EXPECT_EQ(cmd->IsCountDownInProgress(), 1);

  EXPECT_EQ(cmd->StartCountDown(300, nullptr), S_OK);
  // A delay of 0 is refused, but only after the running countdown was stopped. A caller cannot
  // count on a failed start leaving the previous one alive.
  EXPECT_EQ(cmd->StartCountDown(0, nullptr), E_FAIL);  // the running one is removed, none is added
  EXPECT_EQ(app->PendingTimeOutCount(), 0);
  EXPECT_EQ(cmd->IsCountDownInProgress(), 0);

  EXPECT_EQ(cmd->StartCountDown(300, nullptr), S_OK);
  EXPECT_EQ(cmd->StopCountDown(), S_OK);
  EXPECT_EQ(cmd->IsCountDownInProgress(), 0);
  app->AdvanceTime(1000);
  // Still the single expiry from the start of the test: the stopped countdown of 300 did not fire
  // although 1000 passed.
  EXPECT_EQ(cmd->fired.size(), 1u);

  EXPECT_EQ(cmd->StartCountDown(300, nullptr), S_OK);
  cmd->Release();
  app->RunIdle();  // destroyed with its countdown running: the time-out goes with it
  EXPECT_EQ(app->PendingTimeOutCount(), 0);
}

// Time-outs belong to the application. Without one both calls answer E_FAIL, and the command can
// still be given up normally.
TEST(QoCmdCountdown, FailsWithoutMainApplication) {
  auto* cmd = new TestQoCmd();
  EXPECT_EQ(cmd->StartCountDown(500, nullptr), E_FAIL);
  EXPECT_EQ(cmd->StopCountDown(), E_FAIL);
  cmd->RequestDelayedDestruction();
  cmd->Release();
}

TEST_F(QoCmdFixture, LastReleaseRequestsDelayedDestructionOnce) {
  auto* cmd = new TestQoCmd();
  VekSysWeakRef* w = cmd->GetComponentWeakRef();
  // With two references, the first release leaves 1 and requests nothing. The second also answers
  // 1, because the remaining reference now belongs to the platform.
  cmd->AddRef();
  EXPECT_EQ(cmd->Release(), 1u);
  EXPECT_EQ(cmd->RequestDelayedDestructionCalled(), 0);
  EXPECT_EQ(cmd->Release(), 1u);  // the last release hands it to the platform
  EXPECT_EQ(cmd->RequestDelayedDestructionCalled(), 1);
  EXPECT_EQ(VekApplication::PendingDestructionCount(), 1);
  // Requested is not yet destroyed: the object stays reachable until the idle run.
  EXPECT_NE(w->GetComponent(), nullptr);
  app->RunIdle();
  EXPECT_EQ(w->GetComponent(), nullptr);
  w->Release();
}

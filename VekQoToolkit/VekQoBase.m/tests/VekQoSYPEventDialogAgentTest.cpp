/*
 * Drives the event dialog agent through a sender command and checks two counts: handlers
 * registered on the command and valuations of the agent. A test accepts events on the agent,
 * activates it so that its handlers are added to the command, dispatches, and then deactivates or
 * cancels to take the handlers off. The fixture's destructor releases the agent and command, runs
 * an idle pass and compares live objects with its baseline, so a test must release whatever else
 * it creates.
 */
#include <gtest/gtest.h>

#include "VekApplication.h"
#include "VekCheck.h"
#include "VekQoCmd.h"
#include "VekQoSYPEventDialogAgent.h"
#include "VekQoTestWatch.h"

namespace {

// Makes HandleEvent public, so a test can pass a sender and arguments that no dispatch would
// deliver.
class TestAgent : public VekQoSYPEventDialogAgent {
public:
  TestAgent() : VekQoSYPEventDialogAgent(VekString("QoEventAgent"), 0) {}
  using VekQoSYPEventDialogAgent::HandleEvent;
};

// A toolkit command that counts the handlers registered on it.
class Watched : public VekQoCmd {
public:
  explicit Watched(const char* name) : VekQoCmd(nullptr, VekString(name)) {}
  int handlers = 0;
  // Adds the base class's answer instead of a fixed 1, so a call answering 0 leaves the count
  // alone. RemoveHandler subtracts in the same way, and the count is back at 0 once the two
  // balance.
  int AddHandler(VekSYPEvent* e, VekSYPEventHandler* h, int flag) override {
    int r = VekQoCmd::AddHandler(e, h, flag);
    handlers += r;
    return r;
  }
  int RemoveHandler(VekSYPEvent* e, VekSYPEventHandler* h) override {
    int r = VekQoCmd::RemoveHandler(e, h);
    handlers -= r;
    return r;
  }
};

struct AgentFixture : testing::Test {
  VekApplication* app = new VekApplication("App");
  VekSYPEvent* event =
      VekQoCmd::GetEventFactory()->NewEvent("TestEvent", 2, VekSYPEventArgs::MetaObject(), VekQoCmd::MetaObject());
  VekSYPEvent* other =
      VekQoCmd::GetEventFactory()->NewEvent("OtherEvent", 2, VekSYPEventArgs::MetaObject(), VekQoCmd::MetaObject());
  // Members are initialised in declaration order: the baseline includes the application and both
  // events, but not the command and agent made next. Moving it would break the destructor's
  // comparison.
  long live = VekBaseUnknown::LiveObjectCount();
  Watched* cmd = new Watched("Watched");
  TestAgent* agent = new TestAgent();
  ~AgentFixture() override {
    agent->Release();
    cmd->Release();
    // Destruction may wait for the idle pass, so this must run before the live objects are
    // counted.
    app->RunIdle();
    EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
    event->Release();
    other->Release();
    app->Release();
  }
  // Dispatches `e` from the watched command; answers whether the arguments were consumed.
  bool Dispatch(VekSYPEvent* e) {
    // The test's own reference keeps the arguments readable after the dispatch; it is dropped once
    // the flag is copied.
    auto* args = new VekSYPEventArgs(e);
    cmd->Dispatch(args);
    bool consumed = args->IsConsumed();
    args->Release();
    return consumed;
  }
};

}  // namespace

TEST_F(AgentFixture, IsValuedOncePerDispatchWhileActiveOnly) {
  VekCheckRecorder checks;
  EXPECT_EQ(agent->AcceptOnEvent(cmd, event, 0), S_OK);
  EXPECT_EQ(agent->GetCommandMode(), 3);
  Dispatch(event);
  EXPECT_EQ(agent->GetValuationCount(), 0);
  EXPECT_EQ(cmd->handlers, 0);

  EXPECT_EQ(agent->Activate(nullptr, nullptr), S_OK);
  EXPECT_EQ(cmd->handlers, 1);
  for (int i = 1; i <= 3; ++i) {
    Dispatch(event);
    EXPECT_EQ(agent->GetValuationCount(), i);
    // Leaves the valuation count alone: the loop ends at 3, and 3 is still expected after the
    // deactivation.
    agent->InitializeAcquisition();
  }
  EXPECT_EQ(agent->Desactivate(nullptr, nullptr), S_OK);
  EXPECT_EQ(cmd->handlers, 0);
  Dispatch(event);
  EXPECT_EQ(agent->GetValuationCount(), 3);

  agent->Activate(nullptr, nullptr);  // a second activity round gets its handler again
  Dispatch(event);
  EXPECT_EQ(agent->GetValuationCount(), 4);
  agent->Cancel(nullptr, nullptr);
  EXPECT_EQ(cmd->handlers, 0);
  EXPECT_TRUE(checks.Failures().empty());  // the handler's weak reference is on the implementation
}

TEST_F(AgentFixture, FlagOneConsumesTheHandledArguments) {
  auto* second = new Watched("Second");
  agent->AcceptOnEvent(cmd, event, 1);
  // The flag belongs to the single acceptance: the same agent consumes the arguments from the
  // first command but not those from this one.
  agent->AcceptOnEvent(second, other, 0);
  agent->Activate(nullptr, nullptr);
  EXPECT_TRUE(Dispatch(event));
  auto* args = new VekSYPEventArgs(other);
  second->Dispatch(args);
  EXPECT_FALSE(args->IsConsumed());
  args->Release();
  agent->Desactivate(nullptr, nullptr);
  second->Release();
}

TEST_F(AgentFixture, ADoubleActivationReportsAndAddsNoSecondHandler) {
  agent->AcceptOnEvent(cmd, event, 0);
  agent->Activate(nullptr, nullptr);
  VekCheckRecorder checks;
  EXPECT_EQ(agent->Activate(nullptr, nullptr), S_FALSE);
  EXPECT_EQ(checks.Count("controlevent->handler == NULL"), 1);
  EXPECT_EQ(cmd->handlers, 1);
  Dispatch(event);
  EXPECT_EQ(agent->GetValuationCount(), 1);
  agent->Desactivate(nullptr, nullptr);
}

TEST_F(AgentFixture, AnEventFromAnUnwatchedSenderIsReportedAndValuesNothing) {
  auto* stranger = new Watched("Stranger");
  agent->AcceptOnEvent(cmd, event, 0);
  agent->Activate(nullptr, nullptr);
  auto* args = new VekSYPEventArgs(other);
  VekCheckRecorder checks;
  agent->HandleEvent(stranger, args);
  agent->HandleEvent(nullptr, args);
  agent->HandleEvent(cmd, nullptr);
  ASSERT_EQ(checks.Failures().size(), 3u);
  EXPECT_EQ(checks.Failures()[0].expression, "isFound");
  EXPECT_EQ(checks.Failures()[0].message, "Unexpected event handled");
  EXPECT_EQ(checks.Failures()[1].expression, "iFrom");
  EXPECT_EQ(checks.Failures()[2].expression, "iArgs");
  EXPECT_EQ(agent->GetValuationCount(), 0);
  // The agent accepted only `event` on this command, yet arguments made for `other` value it too.
  agent->HandleEvent(cmd, args);  // only the sender is compared, not the event
  EXPECT_EQ(agent->GetValuationCount(), 1);
  args->Release();
  agent->Desactivate(nullptr, nullptr);
  stranger->Release();
}

TEST_F(AgentFixture, IgnoreOnEventAndTheListenedEvents) {
  EXPECT_EQ(agent->IsListenningToEvent(), 0);
  agent->AcceptOnEvent(cmd, event, 0);
  agent->AcceptOnEvent(cmd, other, 0);
  EXPECT_EQ(agent->IsListenningToEvent(), 1);
  EXPECT_EQ(agent->GetListennedEventNb(), 2);

  VekCommand* found = nullptr;
  VekString name("unchanged");
  // Indexes start at 1. With two accepted events 1 and 2 are valid, so 0 and 3 lie just outside,
  // and both output values must stay as they were.
  for (int index : {0, 3}) {
    agent->GetListennedEvent(index, &found, name);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(name.Std(), "unchanged");
  }
  agent->GetListennedEvent(1, nullptr, name);
  EXPECT_EQ(name.Std(), "unchanged");
  agent->GetListennedEvent(2, &found, name);
  EXPECT_EQ(found, cmd);
  EXPECT_EQ(name.Std(), "OtherEvent");

  EXPECT_EQ(agent->IgnoreOnEvent(cmd, nullptr), S_OK);  // never accepted: nothing changes
  EXPECT_EQ(agent->GetListennedEventNb(), 2);
  agent->Activate(nullptr, nullptr);
  EXPECT_EQ(cmd->handlers, 2);
  // Ignoring an event while active also takes its handler off at once, here from 2 to 1, without
  // waiting for Desactivate.
  EXPECT_EQ(agent->IgnoreOnEvent(cmd, event), S_OK);
  EXPECT_EQ(cmd->handlers, 1);
  EXPECT_EQ(agent->GetListennedEventNb(), 1);
  agent->Desactivate(nullptr, nullptr);
}

TEST_F(AgentFixture, TheAgentHoldsItsCommandsUntilItGoes) {
  auto* held = new Watched("Held");
  Watch alive(held);
  agent->AcceptOnEvent(held, event, 0);
  agent->AcceptOnEvent(nullptr, event, 0);  // no command: no handler is registered for it
  agent->Activate(nullptr, nullptr);
  EXPECT_EQ(held->handlers, 1);
  held->Release();
  app->RunIdle();
  EXPECT_TRUE(alive.Alive());
  agent->Release();  // active still: its handlers go with it
  // The fixture's destructor releases `agent`, so the member needs a new object after the release
  // above.
  agent = new TestAgent();
  app->RunIdle();
  EXPECT_FALSE(alive.Alive());
}

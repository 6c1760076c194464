/*
 * Runs small dialogs through real notifications and checks the resulting state, agent activity and
 * action order. DialogFixture supplies a command, a sender and one shared notification, and its
 * destructor releases them and compares the live object count with the one at the start. Each test
 * must therefore give back every reference it takes, or it fails in teardown even if its own
 * checks pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VekApplication.h"
#include "VekDegVidNotification.h"
#include "VekSYPEventFactory.h"
#include "VekStateCommand.h"
#include "VekVidDialogAgent.h"

namespace {

// A condition whose answer the test sets.
class Switch : public VekStateCondition {
public:
  int answer = 1;
  int Evaluate(VekStateCommand*) override { return answer; }
};

class TestStateCommand : public VekStateCommand {
public:
  TestStateCommand() : VekStateCommand(VekString("Dialog"), 7, 2) {}
  std::vector<std::string> trace;
  int Note(void* data) {
    trace.push_back(static_cast<const char*>(data));
    return 1;
  }
  VekDiaAction* NoteAction(const char* text) {
    // The cast to the base method type works because the action is executed on a TestStateCommand.
    // The text is only read, and it must outlive the action, which string literals do.
    return Action(static_cast<VekActionMethod>(&TestStateCommand::Note), nullptr, nullptr, const_cast<char*>(text));
  }
};

struct DialogFixture : testing::Test {
  // Declared first so that it is read before the other members create their objects; otherwise the
  // count at the end could not match.
  long live = VekBaseUnknown::LiveObjectCount();
  VekApplication* app = new VekApplication("App");
  TestStateCommand* cmd = new TestStateCommand();
  VekCommand* source = new VekCommand(nullptr, "Source");
  VekNotification* ping = new VekNotification();
  ~DialogFixture() override {
    cmd->Release();
    source->Release();
    ping->Release();
    app->RunIdle();
    app->Release();
    EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
  }
  // An agent of `state` accepting `ping` from the source; the state holds it.
  VekDialogAgent* AgentIn(VekDialogState* state) {
    auto* a = new VekDialogAgent(VekString("A"), 0);
    a->AcceptOnNotify(source, ping);
    state->AddDialogAgent(a);
    // Gives up the creation reference, so the returned pointer is good only while the state holds
    // the agent.
    a->Release();
    return a;
  }
};

}  // namespace

TEST_F(DialogFixture, TheDialogStartsInItsInitialStateWithItsAgentsActive) {
  EXPECT_EQ(cmd->GetBehavior(), 7u);
  EXPECT_EQ(cmd->GetCommandMode(), 2);
  EXPECT_EQ(cmd->GetCurrentState(), nullptr);
  VekDialogState* later = cmd->AddDialogState("Later");
  VekDialogAgent* waiting = AgentIn(later);
  VekDialogState* start = cmd->GetInitialState("Start");
  // The second name is ignored and the same state comes back.
  EXPECT_EQ(cmd->GetInitialState("Other"), start);
  EXPECT_EQ(cmd->GetCurrentState(), start);
  VekDialogAgent* a = AgentIn(start);
  EXPECT_EQ(a->GetCommandMode(), 3);
  EXPECT_EQ(a->GetFather(), cmd);
  EXPECT_EQ(a->IsActivated(), 1);  // added to the current state: active at once
  EXPECT_EQ(waiting->IsActivated(), 0);
  EXPECT_EQ(start->AddDialogAgent(a), S_FALSE);
  EXPECT_EQ(start->AddDialogAgent(nullptr), E_FAIL);
  EXPECT_EQ(cmd->AddTransition(nullptr, later, nullptr, nullptr), nullptr);
}

// Transitions are tried in order; the first that holds fires, its action
// before the move; a valued agent waits for InitializeAcquisition.
TEST_F(DialogFixture, AValuedAgentFiresTheFirstTransitionThatHolds) {
  VekDialogState* start = cmd->GetInitialState("Start");
  VekDialogState* next = cmd->AddDialogState("Next");
  VekDialogAgent* a = AgentIn(start);
  VekDialogAgent* b = AgentIn(next);
  auto* closed = new Switch();
  closed->answer = 0;
  // Its condition answers 0, so the action is skipped as well and "refused" must not show up in
  // the trace.
  cmd->AddTransition(start, next, closed, cmd->NoteAction("refused"));
  cmd->AddTransition(start, next, cmd->IsLastModifiedAgentCondition(a),
                     cmd->AndAction(cmd->NoteAction("first"), cmd->NoteAction("second")));
  // Would hold, having no condition, but the transition before it fires first and ends the search.
  cmd->AddTransition(start, start, nullptr, cmd->NoteAction("never"));
  closed->Release();

  source->SendNotification(cmd, ping);
  EXPECT_EQ(cmd->trace, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(cmd->GetCurrentState(), next);
  // b accepts the same ping, yet a is still the last one valued: the notification that caused the
  // move is not offered to the agents of the new state.
  EXPECT_EQ(cmd->GetLastModifiedAgent(), a);
  EXPECT_EQ(a->IsActivated(), 0);
  EXPECT_EQ(b->IsActivated(), 1);
  EXPECT_EQ(a->IsOutputSet(), 1);

  // `next` has no transition: b is valued once and then hears nothing more.
  source->SendNotification(cmd, ping);
  // The first of these two pings values b; the second finds its output set and leaves the count at
  // 1.
  source->SendNotification(cmd, ping);
  EXPECT_EQ(b->GetValuationCount(), 1);
  b->InitializeAcquisition();
  source->SendNotification(b, ping);  // sent to the agent itself
  EXPECT_EQ(b->GetValuationCount(), 2);
  EXPECT_EQ(cmd->GetCurrentState(), next);
}

TEST_F(DialogFixture, ConditionsCombineAndANullTargetEndsTheDialog) {
  VekDialogState* start = cmd->GetInitialState("Start");
  VekDialogAgent* a = AgentIn(start);
  auto* open = new Switch();
  // With open answering 1, the rows work out as 1 and true = 1, 1 and not 1 = 0, then 0 for each
  // null operand. The last row is 0 although no agent has been valued yet.
  struct Row {
    VekStateCondition* condition;
    int expected;
  } rows[] = {
      {cmd->AndCondition(open, nullptr), 1},
      {cmd->AndCondition(open, cmd->NotCondition(open)), 0},
      {cmd->NotCondition(nullptr), 0},
      {cmd->IsLastModifiedAgentCondition(nullptr), 0},
  };
  for (const Row& r : rows) EXPECT_EQ(r.condition->Evaluate(cmd), r.expected);
  // The combined conditions keep their own references to it.
  open->Release();

  cmd->AddTransition(start, nullptr, cmd->IsLastModifiedAgentCondition(a), nullptr);
  source->SendNotification(cmd, ping);
  EXPECT_EQ(cmd->GetCurrentState(), nullptr);
  EXPECT_EQ(a->IsActivated(), 0);
}

TEST_F(DialogFixture, AWidgetAgentIsValuedByTheNotificationOfAnAcceptedEvent) {
  VekSYPEventFactory factory;
  VekSYPEvent* clicked = factory.NewEvent("Clicked", 2, VekSYPEventArgs::MetaObject(), VekCommand::MetaObject());
  VekSYPEvent* moved = factory.NewEvent("Moved", 2, VekSYPEventArgs::MetaObject(), VekCommand::MetaObject());
  VekDialogState* start = cmd->GetInitialState("Start");
  auto* vid = new VekVidDialogAgent(VekString("LPVidAgent"));
  EXPECT_EQ(vid->AcceptOnEvent(source, clicked, 0), S_OK);
  EXPECT_EQ(vid->AcceptOnEvent(source, nullptr, 0), E_FAIL);
  start->AddDialogAgent(vid);
  auto send = [&](VekCommand* from, VekSYPEvent* e) {
    auto* args = new VekSYPEventArgs(e);
    auto* n = new VekDegVidNotification(args);
    EXPECT_EQ(n->GetEvent(), e);
    from->SendNotification(cmd, n);
    n->Release();
    args->Release();
  };
  VekCommand* stranger = new VekCommand(nullptr, "Stranger");
  // Right source but wrong event, then right event but wrong source: neither may value the agent.
  send(source, moved);
  send(stranger, clicked);
  EXPECT_EQ(vid->IsOutputSet(), 0);
  send(source, clicked);
  EXPECT_EQ(vid->IsOutputSet(), 1);
  stranger->Release();
  vid->Release();
  clicked->Release();
  moved->Release();
}

TEST_F(DialogFixture, ADyingDialogDeactivatesTheAgentsOfItsState) {
  VekDialogAgent* a = AgentIn(cmd->GetInitialState("Start"));
  // This extra reference keeps the agent alive past its command, so its state can still be
  // examined.
  a->AddRef();
  cmd->Release();
  EXPECT_EQ(a->IsActivated(), 0);
  EXPECT_EQ(a->GetFather(), nullptr);
  a->Release();
  // The fixture's destructor releases cmd, so it needs a live command here.
  cmd = new TestStateCommand();
}

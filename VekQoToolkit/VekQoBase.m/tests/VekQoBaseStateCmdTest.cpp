/*
 * Drives a state command through small dialogs and checks how it moves, what it owns and when it
 * dies. A source command sends a notification or dispatches an event, an agent of the current
 * state picks it up, and if the condition allows it the transition runs its action, enters the
 * next state and re-arms the agent. Other tests cover the clean-up list, the hook run on
 * deactivation, header arguments and the records of event handlers. Destruction is usually
 * delayed: a last release leaves the command pending until the application's idle pass, so the
 * fixture runs that pass before it compares the number of live objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VekAfrCommandHeaderArgs.h"
#include "VekApplication.h"
#include "VekBoxedValue.h"
#include "VekDegVidNotification.h"
#include "VekFillDictionary.h"
#include "VekQoBaseStateCmd.h"
#include "VekQoCmd.h"
#include "VekQoSYPEventDialogAgent.h"
#include "VekQoTestWatch.h"
#include "VekSYPWRefMethEventHandler.h"

namespace {

// A state command that shows its protected parts and logs its hooks.
class TestStateCmd : public VekQoBaseStateCmd {
public:
  // The using-declarations below make inherited members public, so the tests can call them on the
  // command directly.
  TestStateCmd() : VekQoBaseStateCmd(VekString("TestStateCmd"), 0, 0) {}
  using VekQoBaseStateCmd::AddSypEventHandler;
  using VekQoBaseStateCmd::CleanupList;
  using VekQoBaseStateCmd::HandlerRecords;
  using VekQoBaseStateCmd::ReadCmdHeaderArgs;
  std::vector<std::string> log;
  // Notes whether the command is still active at the moment of the call, which shows on which side
  // of the platform's own deactivation the hook runs.
  void DesactivateorCancel(VekCommand*, VekNotification*) override {
    log.push_back(IsActivated() ? "hook while active" : "hook while inactive");
  }
  // Logs the identifier alone, so that order and repeated arguments stay visible.
  void ReadCmdHeaderArg(VekAfrCommandHeaderArg& arg) override { log.push_back(arg.GetID().Std()); }
  // The pointer is the text given to NoteAction, passed through untyped.
  int Note(void* data) {
    log.push_back(static_cast<const char*>(data));
    return 1;
  }
  // The text is not copied here, so it must outlive the action; the callers pass string literals.
  // The const_cast merely fits the untyped parameter, as Note reads the text without changing it.
  // The method cast holds because the action is made by a TestStateCmd, which has Note.
  VekDiaAction* NoteAction(const char* text) {
    return Action(static_cast<VekActionMethod>(&TestStateCmd::Note), nullptr, nullptr, const_cast<char*>(text));
  }
};

// A command that counts the requests for its delayed destruction.
class CountingCmd : public VekCommand {
public:
  CountingCmd() : VekCommand(nullptr, "Counting") {}
  int requests = 0;
  // The base call has to stay: without it the request would be counted but not made, and the
  // object would not go in the idle pass.
  void RequestDelayedDestruction() override {
    ++requests;
    VekCommand::RequestDelayedDestruction();
  }
};

// A condition the test opens and closes between events: 0 holds the transition back, 1 lets it
// through.
class Switch : public VekStateCondition {
public:
  int answer = 1;
  int Evaluate(VekStateCommand*) override { return answer; }
};

// Drops its reference to the sender when it hears the event.
class ReleasingListener : public VekBaseUnknown {
public:
  // When set, stands for one reference that the test hands over and the listener releases. Left
  // null, the listener just counts its calls.
  VekBaseUnknown* sender = nullptr;
  int calls = 0;
  void OnEvent(VekBaseUnknown*, VekSYPEventArgs*) {
    ++calls;
    if (VekBaseUnknown* s = sender) {
      // Cleared before the release, so that a further event, even one arriving during the release,
      // cannot give the same reference back twice.
      sender = nullptr;
      s->Release();
    }
  }
};

// The order of the members matters: the application and the event exist before the live count is
// taken, the command and the source after it. The destructor therefore releases the last two
// first, compares, and then lets go of the event and the application.
struct StateCmdFixture : testing::Test {
  VekApplication* app = new VekApplication("App");
  VekSYPEvent* event = VekQoBaseStateCmd::GetEventFactory()->NewEvent(
      "TestEvent", 2, VekSYPEventArgs::MetaObject(), VekQoCmd::MetaObject());
  long live = VekBaseUnknown::LiveObjectCount();  // the class-wide factory stays
  TestStateCmd* cmd = new TestStateCmd();
  VekQoCmd* source = new VekQoCmd(nullptr, VekString("Source"));
  VekDialogState* start = cmd->GetInitialState("Start");
  VekDialogState* end = cmd->AddDialogState("End");
  ~StateCmdFixture() override {
    // Null when a test has already given up its reference; such a test must clear the pointer
    // itself.
    if (cmd) cmd->Release();
    source->Release();
    // Released commands may still be waiting for their delayed destruction. Without this pass they
    // would be counted as alive.
    app->RunIdle();
    EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
    event->Release();
    app->Release();
  }
  // The arguments are released as soon as Dispatch returns, and the tests read the resulting state
  // right after it.
  void DispatchFromSource() {
    auto* args = new VekSYPEventArgs(event);
    source->Dispatch(args);
    args->Release();
  }
};

}  // namespace

TEST(QoBaseStateCmdClass, IsMadeByNameWithItsDefaults) {
  EXPECT_STREQ(VekQoBaseStateCmd::ClassName(), "VekQoBaseStateCmd");
  EXPECT_EQ(VekQoBaseStateCmd::MetaObject()->GetBase(), VekStateCommand::MetaObject());
  EXPECT_STREQ(VekQoBaseStateCmd::MetaObject()->GetFramework(), "VekQoToolkit");
  EXPECT_NE(VekQoBaseStateCmd::GetEventFactory(), VekQoCmd::GetEventFactory());
  VekBaseUnknown* made = VekCreateObjectByName("VekQoBaseStateCmd", nullptr);
  // Fatal, because the pointer is cast and used right below.
  ASSERT_NE(made, nullptr);
  auto* cmd = static_cast<VekQoBaseStateCmd*>(made);
  EXPECT_EQ(cmd->GetName().Std(), "VekQoBaseStateCmd");
  EXPECT_EQ(cmd->GetBehavior(), 0u);
  EXPECT_EQ(cmd->GetCommandMode(), 0);
  cmd->RequestDelayedDestruction();
  cmd->Release();

  // Taken after the command made by name, so that it cannot affect the comparison.
  long live = VekBaseUnknown::LiveObjectCount();
  // Refuses the next allocation. The creation function must then answer null and leave no partly
  // built object behind.
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(fctCreateVekQoBaseStateCmd(), nullptr);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}

// Each kind of transition fires when its source speaks, runs its action and
// re-arms its agent; the command owns the agent in its clean-up list.
TEST_F(StateCmdFixture, TransitionsFireOnANotificationAWidgetEventAndAToolkitEvent) {
  VekNotification* ping = new VekNotification();
  // One row per kind of transition: how to add it and how to set it off. The lambdas capture
  // nothing, as they are stored as function pointers, so the fixture comes in as a parameter.
  struct Row {
    const char* what;
    VekDialogTransition* (*add)(StateCmdFixture&, VekNotification*, VekDialogState*, VekDialogState*);
    void (*trigger)(StateCmdFixture&, VekNotification*);
  } rows[] = {
      {"notification",
       [](StateCmdFixture& f, VekNotification* n, VekDialogState* a, VekDialogState* b) {
         return f.cmd->AddTransitionOnNotif(f.source, n, a, b, nullptr, f.cmd->NoteAction("notification"));
       },
       [](StateCmdFixture& f, VekNotification* n) { f.source->SendNotification(f.cmd, n); }},
      {"widget event",
       [](StateCmdFixture& f, VekNotification*, VekDialogState* a, VekDialogState* b) {
         return f.cmd->AddTransitionOnVIDEvent(f.source, f.event, a, b, nullptr, f.cmd->NoteAction("widget event"));
       },
       [](StateCmdFixture& f, VekNotification*) {
         // A widget event reaches the command as a notification wrapped around the event
         // arguments, sent with SendNotification; the toolkit event below goes through Dispatch on
         // the source.
         auto* args = new VekSYPEventArgs(f.event);
         auto* n = new VekDegVidNotification(args);
         f.source->SendNotification(f.cmd, n);
         n->Release();
         args->Release();
       }},
      {"toolkit event",
       [](StateCmdFixture& f, VekNotification*, VekDialogState* a, VekDialogState* b) {
         return f.cmd->AddTransitionOnEvent(f.source, f.event, a, b, nullptr, f.cmd->NoteAction("toolkit event"));
       },
       [](StateCmdFixture& f, VekNotification*) { f.DispatchFromSource(); }},
  };
  // One state per kind, in a chain: each transition leaves the state the previous one entered.
  VekDialogState* from = start;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The state is named after the row, giving the path Start, "notification", "widget event",
    // "toolkit event". As each state is left by one transition, it has exactly one agent.
    VekDialogState* to = cmd->AddDialogState(r.what);
    VekDialogTransition* t = r.add(*this, ping, from, to);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetFrom(), from);
    EXPECT_EQ(t->GetTo(), to);
    ASSERT_EQ(from->GetAgentCount(), 1);
    VekDialogAgent* agent = from->GetAgent(1);
    // Positions in the list count from 1, so an agent located at the list's size is the last one
    // added. In the first row both numbers are 1.
    EXPECT_EQ(cmd->CleanupList().Locate(agent), cmd->CleanupList().Size());
    cmd->log.clear();
    r.trigger(*this, ping);
    EXPECT_EQ(cmd->GetCurrentState(), to);
    EXPECT_EQ(cmd->log, std::vector<std::string>{r.what});
    // One trigger gives one valuation.
    EXPECT_EQ(agent->GetValuationCount(), 1);
    EXPECT_EQ(agent->IsOutputSet(), 0);  // re-armed by the transition
    from = to;
  }
  EXPECT_STREQ(start->GetAgent(1)->IsA(), "VekDialogAgent");
  ASSERT_EQ(cmd->CleanupList().Size(), 3);
  // The rows ran in order, so position 2 holds the widget event's agent and position 3 the toolkit
  // event's.
  auto* vid = static_cast<VekDialogAgent*>(cmd->CleanupList()[2]);
  EXPECT_STREQ(vid->IsA(), "VekVidDialogAgent");
  EXPECT_EQ(vid->GetName().Std(), "LPVidAgent");
  auto* qo = static_cast<VekDialogAgent*>(cmd->CleanupList()[3]);
  EXPECT_STREQ(qo->IsA(), "VekQoSYPEventDialogAgent");
  EXPECT_EQ(qo->GetName().Std(), "QoEventAgent");
  ping->Release();
}

TEST_F(StateCmdFixture, AFalseConditionReArmsTheAgentAndWaitsInItsState) {
  auto* gate = new Switch();
  gate->answer = 0;
  cmd->AddTransitionOnEvent(source, event, start, end, gate, cmd->NoteAction("moved"));
  // The test gives up its reference but goes on using the pointer: the transition keeps the
  // condition alive.
  gate->Release();
  VekDialogAgent* agent = start->GetAgent(1);
  DispatchFromSource();
  DispatchFromSource();
  EXPECT_EQ(cmd->GetCurrentState(), start);
  // Both refused events were valued, 1 + 1 = 2. An agent left with its output set after the first
  // refusal would not have taken the second as new.
  EXPECT_EQ(agent->GetValuationCount(), 2);  // the second event is seen again
  EXPECT_EQ(agent->IsOutputSet(), 0);
  EXPECT_TRUE(cmd->log.empty());
  // Opening the condition does not move the command by itself; the next event does.
  gate->answer = 1;
  DispatchFromSource();
  EXPECT_EQ(cmd->GetCurrentState(), end);
  EXPECT_EQ(cmd->log, std::vector<std::string>{"moved"});
}

TEST_F(StateCmdFixture, WithoutEventOrSourceTheTransitionHasNoAgentAndNoCondition) {
  auto* gate = new Switch();
  // A source without an event gives the agent nothing to wait for. The transition is still made,
  // between the same states.
  VekDialogTransition* t = cmd->AddTransitionOnEvent(source, nullptr, start, end, gate, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetCondition(), nullptr);  // the condition is dropped with the agent
  EXPECT_NE(cmd->AddTransitionOnNotif(nullptr, nullptr, start, end, gate, nullptr), nullptr);
  EXPECT_NE(cmd->AddTransitionOnVIDEvent(source, nullptr, start, end, gate, nullptr), nullptr);
  EXPECT_EQ(start->GetAgentCount(), 0);
  EXPECT_EQ(cmd->CleanupList().Size(), 0);
  // A missing start state is different: there is nothing to leave from, so the answer is null even
  // with a valid source and event.
  EXPECT_EQ(cmd->AddTransitionOnEvent(source, event, nullptr, end, gate, nullptr), nullptr);
  gate->Release();
}

// An agent that cannot be made gives no transition, rather than one that fires on anything.
TEST_F(StateCmdFixture, AnAgentThatCannotBeMadeGivesNoTransition) {
  // Covers one allocation, so it is armed again before each of the three calls.
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(cmd->AddTransitionOnEvent(source, event, start, end, nullptr, nullptr), nullptr);
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(cmd->AddTransitionOnVIDEvent(source, event, start, end, nullptr, nullptr), nullptr);
  VekBaseUnknown::FailNextAllocations(1);
  // A source with a null notification still asks for an agent, which is why the refused allocation
  // matters here.
  EXPECT_EQ(cmd->AddTransitionOnNotif(source, nullptr, start, end, nullptr, nullptr), nullptr);
  // The failed calls must not leave a transition attached to the state either.
  EXPECT_EQ(start->Outgoing().size(), 0u);
}

TEST_F(StateCmdFixture, ACleanupCommandGivenTwiceGetsOneRequestWithTheCommand) {
  auto* helper = new CountingCmd();
  EXPECT_EQ(cmd->AddCmdToCleanupList(helper), S_OK);
  // The repeated command is accepted with S_OK but not stored again, as the size of 1 shows.
  EXPECT_EQ(cmd->AddCmdToCleanupList(helper), S_OK);
  EXPECT_EQ(cmd->AddCmdToCleanupList(nullptr), E_FAIL);
  EXPECT_EQ(cmd->CleanupList().Size(), 1);
  // Observes the helper without keeping it alive. The test never releases the helper itself, so
  // its end can come only through the command's clean-up list.
  Watch alive(helper);
  cmd->Release();
  cmd = nullptr;
  app->RunIdle();  // the command's destruction hands the helper on, in the same pass
  EXPECT_FALSE(alive.Alive());
}

TEST_F(StateCmdFixture, DesactivateAndCancelRunTheHookBeforeThePlatform) {
  EXPECT_EQ(cmd->Activate(nullptr, nullptr), S_OK);
  EXPECT_EQ(cmd->Desactivate(nullptr, nullptr), S_OK);
  // Activated a second time so that Cancel, too, starts from an active command.
  EXPECT_EQ(cmd->Activate(nullptr, nullptr), S_OK);
  EXPECT_EQ(cmd->Cancel(nullptr, nullptr), S_OK);
  EXPECT_EQ(cmd->log, (std::vector<std::string>{"hook while active", "hook while active"}));
  EXPECT_EQ(cmd->IsActivated(), 0);
}

TEST_F(StateCmdFixture, HeaderArgumentsAreReadOneByOneInOrder) {
  auto* args = new VekAfrCommandHeaderArgs();
  auto* one = new VekBoxedValue(1);
  // The same boxed value serves for the three arguments, since the log keeps just the identifiers.
  // The repeated one must be read twice, not merged.
  for (const char* id : {"QoDelegate", "SUI_Scenario", "QoDelegate"}) args->AddArg(VekString(id), one);
  one->Release();
  // The cast picks the overload that takes any object and has to recognise header arguments
  // itself; the null call further down goes to the typed overload.
  cmd->ReadCmdHeaderArgs(static_cast<VekBaseUnknown*>(args));
  EXPECT_EQ(cmd->log, (std::vector<std::string>{"QoDelegate", "SUI_Scenario", "QoDelegate"}));
  cmd->log.clear();
  cmd->ReadCmdHeaderArgs(static_cast<VekBaseUnknown*>(source));  // not header arguments
  cmd->ReadCmdHeaderArgs(static_cast<VekAfrCommandHeaderArgs*>(nullptr));
  EXPECT_TRUE(cmd->log.empty());
  args->Release();
}

TEST_F(StateCmdFixture, TheLastReleaseAnswersOneAndTheCommandLivesUntilTheIdlePass) {
  Watch alive(cmd);
  // The answer is 1 and not 0 because the pending destruction still holds the command until the
  // idle pass.
  EXPECT_EQ(cmd->Release(), 1u);
  EXPECT_TRUE(alive.Alive());
  EXPECT_EQ(VekApplication::PendingDestructionCount(), 1);
  app->RunIdle();
  EXPECT_FALSE(alive.Alive());
  // The reference is spent, so the fixture's destructor must not release it again.
  cmd = nullptr;
}

// A command whose destruction request already releases it (as a host may do):
// the last Release answers 0 and reads nothing of the gone command.
TEST(QoBaseStateCmdLife, TheLastReleaseAnswersZeroWhenTheRequestReleasedTheCommand) {
  // The extra Release runs inside the outer one, so the command is destroyed while the outer call
  // is still under way.
  struct Eager : VekQoBaseStateCmd {
    void RequestDelayedDestruction() override {
      VekQoBaseStateCmd::RequestDelayedDestruction();
      Release();
    }
  };
  // No idle pass is run in this test: the command has to be gone when Release returns.
  VekApplication app("App");
  auto* cmd = new Eager();
  Watch alive(cmd);
  EXPECT_EQ(cmd->Release(), 0u);
  EXPECT_FALSE(alive.Alive());
}

// The platform already released its delayed-destruction reference: the
// handler's release is the last one, and the command outlives the dispatch.
TEST_F(StateCmdFixture, TheCommandLivesThroughItsOwnDispatch) {
  // The count goes from 1 to 2, and the idle pass takes one reference away. The 1 that is left is
  // the one the listener will release during the dispatch.
  cmd->AddRef();
  cmd->RequestDelayedDestruction();
  app->RunIdle();
  ASSERT_EQ(cmd->GetRefCount(), 1u);
  Watch alive(cmd);
  auto* l = new ReleasingListener();
  // Hands the command's last reference to the first listener. The second gets none and shows
  // whether the dispatch goes on after that release.
  l->sender = cmd;
  auto* later = new ReleasingListener();
  for (ReleasingListener* who : {l, later}) {
    VekSYPEventHandler* h = new VekSYPWRefMethEventHandler<ReleasingListener>(who, &ReleasingListener::OnEvent);
    ASSERT_EQ(cmd->AddSypEventHandler(event, who, h), S_OK);
    h->Release();
  }
  auto* args = new VekSYPEventArgs(event);
  EXPECT_EQ(cmd->Dispatch(args), 1);
  EXPECT_EQ(later->calls, 1);  // registered after the releasing one: still heard
  // The command had to last until both listeners were served, and is gone once Dispatch has
  // returned.
  EXPECT_FALSE(alive.Alive());
  cmd = nullptr;
  args->Release();
  l->Release();
  later->Release();
}

// The shared handler bookkeeping runs on this command's own support and records.
TEST_F(StateCmdFixture, HandlersAreRecordedPerListenerOnTheStateCommand) {
  auto* args = new VekSYPEventArgs(event);
  EXPECT_EQ(cmd->Dispatch(args), 1);  // nobody ever registered
  // Null arguments answer 0, whereas a real event without listeners answers 1.
  EXPECT_EQ(cmd->Dispatch(nullptr), 0);
  EXPECT_EQ(cmd->RemoveHandler(event, nullptr), 0);
  auto* l1 = new ReleasingListener();
  auto* l2 = new ReleasingListener();
  // Two listeners on one event give two records, so that removing one can be told from removing
  // all.
  for (ReleasingListener* who : {l1, l2}) {
    VekSYPEventHandler* h = new VekSYPWRefMethEventHandler<ReleasingListener>(who, &ReleasingListener::OnEvent);
    EXPECT_EQ(cmd->AddSypEventHandler(event, who, h), S_OK);
    h->Release();
  }
  ASSERT_EQ(cmd->HandlerRecords().size(), 2u);
  EXPECT_EQ(cmd->HandlerRecords().front()->owner, cmd);
  // The source never registered for the event, so there is nothing to remove and the answer is
  // E_FAIL.
  EXPECT_EQ(cmd->RemoveEventHandler(event, source), E_FAIL);
  EXPECT_EQ(cmd->RemoveAllEventHandlersForListener(nullptr), E_FAIL);
  EXPECT_EQ(cmd->RemoveAllEventHandlersForListener(l1), S_OK);
  // Neither listener was given a sender, so they only count: l1 stays at 0 after its removal and
  // l2 reaches 1.
  cmd->Dispatch(args);
  EXPECT_EQ(l1->calls, 0);
  EXPECT_EQ(l2->calls, 1);
  EXPECT_EQ(cmd->RemoveEventHandler(event, l2), S_OK);
  EXPECT_TRUE(cmd->HandlerRecords().empty());
  args->Release();
  l1->Release();
  l2->Release();
}

#include <gtest/gtest.h>

#include "IVISUIScenarioMultipipe.h"
#include "IVScenarioEvents.h"
#include "IVScenarioEvtArgs.h"
#include "VekApplication.h"
#include "VekFillDictionary.h"
#include "VekQoScenarioCmdHeader.h"
#include "VekViewer.h"

// Reaches the header's private holding operations.
class VekQoScenarioCmdHeaderTestPeer {
public:
  static HRESULT ReleaseScenario(VekQoScenarioCmdHeader* h) { return h->ReleaseScenario(); }
  static IVISUIScenario_var Scenario(VekQoScenarioCmdHeader* h) { return h->Scenario(); }
  static void Changed(VekQoScenarioCmdHeader* h, VekSYPEventArgs* args) { h->OnScenarioChangedCB(nullptr, args); }
};
typedef VekQoScenarioCmdHeaderTestPeer Peer;

// A command that does nothing, so that the header can start, execute and stop it.
class TestNoopCmd : public VekCommand {
  VekDeclareClass;
  explicit TestNoopCmd(void* argument) : VekCommand(nullptr, "TestNoopCmd") { seenArgument = argument; }
  static void* seenArgument;
};
void* TestNoopCmd::seenArgument = nullptr;
VekImplementClass(TestNoopCmd, VekCommand)
extern "C" VekBaseUnknown* fctCreateTestNoopCmd(void* argument) { return new TestNoopCmd(argument); }
static VekFillDictionary s_noop("TestNoopCmd", &fctCreateTestNoopCmd);

namespace {

struct HeaderFixture : testing::Test {
  VekApplication* app = new VekApplication("App");
  VekSYPEvent* changed = IVScenarioEvents::IVScenarioChanged();  // one for the process
  VekQoScenarioCmdHeader* header = nullptr;
  IVISUIScenarioMultipipe* scenario = new IVISUIScenarioMultipipe();
  VekViewer* viewer = new VekViewer();
  HeaderFixture() {
    header = new VekQoScenarioCmdHeader(VekUnicodeString("QoHdr"), "VekQoLauncher", "TestNoopCmd");
    header->Release();  // the frame keeps it
  }
  ~HeaderFixture() override {
    viewer->Release();
    scenario->Release();
    app->RunIdle();
    app->Release();
  }
  HRESULT Hand(IVISUIScenario* s) {
    IVISUIScenario_var v(s);
    return header->SetScenario(v);
  }
  int Listeners(IVISUIScenario* s) const { return s->HandlerCount(changed); }
};

}  // namespace

TEST_F(HeaderFixture, IsADeclaredCheckHeaderThatPassesItselfToItsCommands) {
  EXPECT_EQ(VekCommandHeader::GetHeaderFromList("QoHdr"), header);
  EXPECT_EQ(header->GetCmdClassName(), "TestNoopCmd");
  EXPECT_EQ(header->GetLoadName(), "VekQoLauncher");
  EXPECT_EQ(header->GetFrameState(), 1);
  EXPECT_EQ(header->GetBehavior(), 1);
  EXPECT_EQ(header->GetCmdState(), 0);
  EXPECT_EQ(header->GetArgument(), static_cast<VekCommandHeader*>(header));
  ASSERT_NE(header->StartCommand(), nullptr);
  EXPECT_EQ(TestNoopCmd::seenArgument, static_cast<void*>(static_cast<VekCommandHeader*>(header)));
  EXPECT_EQ(header->GetCmdState(), 3);

  // Made by name: the frame's default header, not declared, the same set-up.
  VekBaseUnknown* made = VekCreateObjectByName("VekQoScenarioCmdHeader", reinterpret_cast<void*>(0x1234));
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(made->IsAKindOf("VekQoScenarioCmdHeader"));
  auto* byName = static_cast<VekQoScenarioCmdHeader*>(made);
  EXPECT_TRUE(byName->GetID().IsNull());
  EXPECT_EQ(byName->GetBehavior(), 1);
  EXPECT_EQ(byName->GetArgument(), static_cast<VekCommandHeader*>(byName));
  made->Release();
}

TEST_F(HeaderFixture, StateFollowsTheScenarioUntilItStops) {
  EXPECT_EQ(Hand(nullptr), E_FAIL);
  long refs = scenario->GetRefCount();
  EXPECT_EQ(Hand(scenario), S_OK);  // not running: state unchanged
  EXPECT_EQ(header->GetCmdState(), 0);
  EXPECT_EQ(Listeners(scenario), 1);
  EXPECT_EQ(Hand(nullptr), E_FAIL);  // keeps what it follows
  EXPECT_EQ(Peer::Scenario(header).Get(), scenario);

  ASSERT_EQ(scenario->Activate(viewer), S_OK);
  EXPECT_EQ(header->GetCmdState(), 3);
  scenario->DispatchChange(2);  // other kinds change nothing
  EXPECT_EQ(header->GetCmdState(), 3);
  ASSERT_EQ(scenario->Deactivate(), S_OK);
  EXPECT_EQ(header->GetCmdState(), 0);
  // After a stop the header follows nothing until it is handed a scenario again.
  EXPECT_EQ(Listeners(scenario), 0);
  EXPECT_FALSE(Peer::Scenario(header));
  EXPECT_EQ(static_cast<long>(scenario->GetRefCount()), refs);
  scenario->DispatchChange(0);
  EXPECT_EQ(header->GetCmdState(), 0);

  // Handed a running scenario, it checks at once.
  ASSERT_EQ(scenario->Activate(viewer), S_OK);
  EXPECT_EQ(Hand(scenario), S_OK);
  EXPECT_EQ(header->GetCmdState(), 3);
}

TEST_F(HeaderFixture, ItsOwnStartIsNotEchoedByTheNextSetScenario) {
  ASSERT_EQ(scenario->Activate(viewer), S_OK);
  ASSERT_NE(header->ExecuteCommand(), nullptr);  // no toggle: still unchecked
  EXPECT_EQ(Hand(scenario), S_OK);
  EXPECT_EQ(header->GetCmdState(), 0);  // the mark is consumed, the state not set
  scenario->DispatchChange(0);          // the next change is shown again
  EXPECT_EQ(header->GetCmdState(), 3);
  ASSERT_EQ(scenario->Deactivate(), S_OK);
  EXPECT_EQ(header->GetCmdState(), 0);
}

TEST_F(HeaderFixture, ItsOwnStartOrStopIsNotEchoedByTheNextNotification) {
  EXPECT_EQ(Hand(scenario), S_OK);
  ASSERT_NE(header->StartCommand(), nullptr);
  header->SetCmdState(0);        // whatever the state now, the next notification leaves it
  scenario->DispatchChange(0);
  EXPECT_EQ(header->GetCmdState(), 0);
  scenario->DispatchChange(0);
  EXPECT_EQ(header->GetCmdState(), 3);

  VekCommandHeader::StopCommand(header);  // state 0, marked
  EXPECT_EQ(header->GetCmdState(), 0);
  scenario->DispatchChange(0);
  EXPECT_EQ(header->GetCmdState(), 0);

  // A stop after its own start only clears the mark, but still lets the scenario go.
  header->StartCommand();
  EXPECT_EQ(header->GetCmdState(), 3);
  scenario->DispatchChange(1);
  EXPECT_EQ(header->GetCmdState(), 3);
  EXPECT_EQ(Listeners(scenario), 0);
  EXPECT_FALSE(Peer::Scenario(header));
}

TEST_F(HeaderFixture, ANewScenarioReplacesTheOldOne) {
  IVISUIScenarioMultipipe* other = new IVISUIScenarioMultipipe();
  long refs = scenario->GetRefCount();
  EXPECT_EQ(Hand(scenario), S_OK);
  EXPECT_EQ(Hand(other), S_OK);
  EXPECT_EQ(Listeners(scenario), 0);
  EXPECT_EQ(Listeners(other), 1);
  EXPECT_EQ(static_cast<long>(scenario->GetRefCount()), refs);
  ASSERT_EQ(scenario->Activate(viewer), S_OK);  // no longer followed
  EXPECT_EQ(header->GetCmdState(), 0);
  EXPECT_EQ(Hand(other), S_OK);  // the same one again: still one listener
  EXPECT_EQ(Listeners(other), 1);
  other->Release();
}

TEST_F(HeaderFixture, ArgumentsOfAnotherKindAreIgnored) {
  EXPECT_EQ(Hand(scenario), S_OK);
  VekSYPEventArgs* plain = new VekSYPEventArgs(changed);
  Peer::Changed(header, plain);
  Peer::Changed(header, nullptr);
  plain->Release();
  EXPECT_EQ(header->GetCmdState(), 0);
  EXPECT_EQ(Listeners(scenario), 1);
}

TEST_F(HeaderFixture, ReleaseScenarioAnswersSuccess) {
  EXPECT_EQ(Peer::ReleaseScenario(header), S_FALSE);  // nothing held
  long refs = scenario->GetRefCount();
  EXPECT_EQ(Hand(scenario), S_OK);
  EXPECT_EQ(Peer::ReleaseScenario(header), S_OK);
  EXPECT_EQ(Listeners(scenario), 0);
  EXPECT_EQ(static_cast<long>(scenario->GetRefCount()), refs);
  EXPECT_EQ(Peer::ReleaseScenario(header), S_FALSE);
}

TEST_F(HeaderFixture, ADyingHeaderStopsListeningAndLetsTheScenarioGo) {
  long live = VekBaseUnknown::LiveObjectCount();
  long refs = scenario->GetRefCount();
  VekBaseUnknown* made = VekCreateObjectByName("VekQoScenarioCmdHeader", nullptr);
  auto* h = static_cast<VekQoScenarioCmdHeader*>(made);
  IVISUIScenario_var v(scenario);
  EXPECT_EQ(h->SetScenario(v), S_OK);
  v = nullptr;
  EXPECT_EQ(Listeners(scenario), 1);
  made->Release();
  EXPECT_EQ(Listeners(scenario), 0);
  EXPECT_EQ(static_cast<long>(scenario->GetRefCount()), refs);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
  scenario->DispatchChange(1);  // nobody left to hear it
}

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ButtonTestSupport.h"
#include "VekEnv.h"
#include "VekImmersiveServices.h"
#include "VekQoStackManipulator.h"
#include "VekQoTestHeaders.h"

namespace {

using Lines = std::vector<std::string>;

struct HeaderTest : ButtonScene {
  ControlListener* listener = new ControlListener();
  HeaderTest() { before = VekBaseUnknown::LiveObjectCount(); }
  ~HeaderTest() override { listener->Release(); }
  // A header the frame keeps for the rest of the process.
  VekCommandHeader* Declare(const char* id, int behavior, int state = 0, const char* title = "",
                            const char* icon = "", const char* catalog = "") {
    VekCommandHeader* h = VekQoDeclareTestHeader(id, behavior, title, icon, catalog, state);
    EXPECT_NE(h, nullptr) << id;
    ++before;
    return h;
  }
  void Delete(const char* id) {
    EXPECT_EQ(VekCommandHeader::DeleteHeader(id), S_OK);
    --before;
  }
  OpenHeaderButton* Bound(const char* id, const char* name = "B") {
    auto* b = new OpenHeaderButton(name, VekUnicodeString(id), 1, 4, VekQoButton::HorizontalStyle);
    listener->Listen(b);
    return b;
  }
};

}  // namespace

TEST_F(HeaderTest, HeaderStatesReleasesAndEventsDriveTheButton) {
  struct Case {
    const char* what;
    int behavior;
    int bindState;      // the header's command state when the button binds
    int stateBefore;    // then set before the action (-1: left)
    const char* action;  // "release", a header event, or "" for none
    unsigned int control;
    int starts, stops;
    Lines events;  // the control events of the action
    int callbacks;
  };
  const char* const kActivate = VekCommandHeader::Activate();
  const Case cases[] = {
      {"push idle, released: starts", 0, 0, -1, "release", 4, 1, 0, {"ControlSelectedEvent 4"}, 6},
      {"push running, released: stops", 0, 1, -1, "release", 2, 0, 1, {"ControlNormalEvent 2"}, 6},
      {"check unchecked, released: checks", 1, 0, -1, "release", 4, 1, 0, {"ControlSelectedEvent 4"}, 6},
      {"check checked, released: unchecks", 1, 3, -1, "release", 2, 1, 0, {"ControlNormalEvent 2"}, 6},
      {"push started elsewhere", 0, 0, 1, kActivate, 4, 0, 0, {}, 6},
      {"push cancelled", 0, 1, 0, VekCommandHeader::Cancel(), 2, 0, 0, {"ControlNormalEvent 2"}, 6},
      {"push deleted", 0, 1, 0, VekCommandHeader::Delete(), 2, 0, 0, {"ControlNormalEvent 2"}, 6},
      {"check cancelled while checked", 1, 3, -1, VekCommandHeader::Cancel(), 4, 0, 0, {}, 6},
      {"check unchecked elsewhere", 1, 3, 0, VekCommandHeader::CheckedEvt(), 2, 0, 0, {}, 6},
      {"check checked elsewhere", 1, 0, 3, VekCommandHeader::CheckedEvt(), 4, 0, 0, {}, 6},
      {"deactivate changes nothing", 0, 1, 0, VekCommandHeader::Deactivate(), 4, 0, 0, {}, 6},
      {"command state 2 shows normal", 0, 2, -1, "", 2, 0, 0, {}, 6},
      {"another command state disables", 0, 7, -1, "", 1, 0, 0, {}, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string id = "Hdr" + std::to_string(++n);
    VekCommandHeader* h = Declare(id.c_str(), c.behavior, c.bindState);
    OpenHeaderButton* b = Bound(id.c_str());
    EXPECT_EQ(b->HeaderName(), VekUnicodeString(id.c_str()));
    if (c.stateBefore >= 0) h->SetCmdState(c.stateBefore);
    listener->heard.clear();
    if (std::string(c.action) == "release")
      b->Lift();
    else if (*c.action)
      h->Announce(c.action);
    EXPECT_EQ(b->GetControlState(), c.control);
    EXPECT_EQ(h->GetStartCount(), c.starts);
    EXPECT_EQ(h->GetStopCount(), c.stops);
    EXPECT_EQ(listener->ControlEvents(), c.events);
    EXPECT_EQ(b->GetCallbackCount(), c.callbacks);
    b->Release();
    Idle();
    EXPECT_EQ(VekEventSubscriber::CallbackCount(h, kActivate), 0);  // a button gone listens no more
  }
  ExpectNothingLeft();
}

namespace {
// The smart menu's road: a stack of header buttons at the origin that the
// right hand enters, pressing one with its trigger; the header announces
// Activate at once or at the next idle pass.
void RequestRoad(HeaderTest& t, bool atIdle) {
  VekCommandHeader* fly = t.Declare("Fly", 0, 0, "Fly", "I_Fly");
  VekCommandHeader* walk = t.Declare("Walk", 0, 0, "Walk", "I_Walk");
  if (atIdle) {
    fly->SetActivateAnnouncement(VekCommandHeader::AnnounceAtNextIdle);
    ++t.before;  // its announcer lives as long as the header
  }
  auto* stack = new VekQoStackManipulator("Menu");
  const unsigned int hand = VekImmersiveServices::PrimaryHandID();
  const unsigned int trigger = VekImmersiveServices::PrimaryTriggerButton();
  auto* flyButton = new OpenHeaderButton("FlyButton", "Fly", hand, trigger, VekQoButton::SmallHorizontalStyle);
  auto* walkButton = new OpenHeaderButton("WalkButton", "Walk", hand, trigger, VekQoButton::SmallHorizontalStyle);
  for (VekQoManipulator* b : {static_cast<VekQoManipulator*>(flyButton), static_cast<VekQoManipulator*>(walkButton)}) {
    stack->Add(b, 1);
    b->Release();
  }
  stack->Sleep(1, 1);  // wakes the contact behaviour and lays the buttons out
  EXPECT_NEAR(walkButton->PositionInFatherRef().GetVector().GetY(), -28, 1e-9);  // 18 high, 10 apart
  t.listener->Listen(flyButton);
  int startsAtSelectedEvent = -1;
  t.listener->onEvent = [&](const std::string& line) {
    if (line.rfind("ControlSelectedEvent", 0) == 0) startsAtSelectedEvent = fly->GetStartCount();
  };
  auto enter = [&] {
    t.linked.Pose(hand, 10, -9, 10);  // (1)-(2) into the stack: activated
    t.linked.Pose(hand, 11, -9, 10);  // (3) the closest button: activated, pulse, focused
  };
  auto press = [&] {
    t.linked.rig.PressButton(trigger);  // (4) highlighted
    t.linked.Wait(100);
    EXPECT_TRUE(flyButton->IsHighlighted());
    t.linked.rig.ReleaseButton(trigger);  // (5)
  };

  enter();
  EXPECT_EQ(stack->State(), VekQoManipulatorActivated);
  EXPECT_EQ(flyButton->GetControlState(), 10u);
  EXPECT_EQ(walkButton->State(), VekQoManipulatorSleeping);
  EXPECT_EQ(t.linked.rig.Handle()->HapticPulses().size(), 1u);
  press();
  EXPECT_EQ(startsAtSelectedEvent, 1);  // the command starts before "ControlSelectedEvent"
  EXPECT_EQ(fly->GetCmdState(), 1);
  EXPECT_EQ(flyButton->GetControlState(), atIdle ? 28u : 4u);
  t.Idle();
  EXPECT_EQ(flyButton->GetControlState(), 4u);  // exactly Selected, once Activate is heard
  t.linked.Pose(hand, 500, 500, 500);  // the hand leaves: Selected while the command runs
  EXPECT_EQ(flyButton->State(), VekQoManipulatorSleeping);
  EXPECT_EQ(flyButton->GetControlState(), 4u);

  enter();
  press();  // a release while the command runs deselects the button and stops it
  EXPECT_EQ(fly->GetStopCount(), 1);
  EXPECT_EQ(fly->GetCmdState(), 0);
  t.linked.Pose(hand, 500, 500, 500);
  EXPECT_EQ(flyButton->GetControlState(), 2u);
  EXPECT_EQ(walk->GetStartCount(), 0);
  EXPECT_EQ(t.linked.rig.Handle()->HapticPulses().size(), 2u);
  t.listener->onEvent = nullptr;
  stack->Release();
  t.ExpectNothingLeft();
}
}  // namespace

TEST_F(HeaderTest, TheRequestRoadWithActivateAnnouncedAtOnce) { RequestRoad(*this, false); }
TEST_F(HeaderTest, TheRequestRoadWithActivateAnnouncedAtTheNextIdlePass) { RequestRoad(*this, true); }

TEST_F(HeaderTest, TitleAndIconsComeFromTheCatalogElseFromTheHeader) {
  const std::string dir = testing::TempDir() + "VekQoHeaderCatalogs";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/Headers.vekmsg") << "Teleport.Label = Jump\n";
  std::ofstream(dir + "/Headers.vekrsc") << "Teleport.IconName = I_Jump.png\n"
                                            "Teleport.IconSelectedName = I_Jump_On.png\n";
  VekPutEnv(("VekMsgCatalogPath=" + dir).c_str());
  VekPutEnv(("VekRscCatalogPath=" + dir).c_str());
  struct Case {
    const char* id;
    int behavior;
    const char* catalog;
    const char* title;
    const char* normal;
    const char* selected;
  };
  const Case cases[] = {
      {"Teleport", 0, "Headers", "Jump", "I_Jump.png", "I_Jump_On.png"},
      {"Fly", 0, "Headers", "Flying", "I_Fly.png", "I_Fly_Active.png"},    // not in the catalog
      {"Walk", 0, "", "Flying", "I_Fly.png", "I_Fly_Active.png"},          // no catalog at all
      {"Grid", 1, "", "Flying", "I_IV_CheckBox.png", "I_IV_CheckBox_Active.png"},  // a check header
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Declare(c.id, c.behavior, 0, "Flying", "I_Fly", c.catalog);
    OpenHeaderButton* b = Bound(c.id);
    EXPECT_EQ(b->GetRscIDKey(), VekUnicodeString(c.id));
    EXPECT_EQ(b->Title(), VekUnicodeString(c.title));
    VekUnicodeString normal, selected;
    b->GetGraphicalContentPath(2, normal);
    b->GetGraphicalContentPath(4, selected);
    EXPECT_EQ(normal, VekUnicodeString(c.normal));
    EXPECT_EQ(selected, VekUnicodeString(c.selected));
    b->Release();
  }
  ExpectNothingLeft();
}

TEST_F(HeaderTest, SetHeaderWithTheSameOrAnUnknownId) {
  Declare("Fly", 0, 1);
  OpenHeaderButton* b = Bound("Fly");
  EXPECT_EQ(b->GetControlState(), 4u);
  EXPECT_EQ(b->SetHeader("Fly"), E_FAIL);  // nothing changes
  EXPECT_EQ(b->GetCallbackCount(), 6);
  EXPECT_EQ(b->HeaderName(), VekUnicodeString("Fly"));
  // The old binding goes first; the button keeps its look and state.
  EXPECT_EQ(b->SetHeader("Nowhere"), E_FAIL);
  EXPECT_EQ(b->GetCallbackCount(), 0);
  EXPECT_TRUE(b->HeaderName().IsNull());
  EXPECT_EQ(b->GetControlState(), 4u);
  b->Lift();  // bound to nothing: a release does nothing
  EXPECT_EQ(b->GetControlState(), 4u);
  EXPECT_EQ(b->SetHeader("Fly"), S_OK);
  EXPECT_EQ(b->GetCallbackCount(), 6);
  b->Release();
  ExpectNothingLeft();
}

TEST_F(HeaderTest, ADeletedHeaderStopsDisablesAndUnbindsTheButton) {
  VekCommandHeader* h = Declare("Fly", 0, 1);
  OpenHeaderButton* b = Bound("Fly");
  h->AddRef();  // to read it afterwards
  Delete("Fly");
  EXPECT_EQ(h->GetStopCount(), 1);  // it was running
  EXPECT_EQ(b->GetControlState(), 1u);
  EXPECT_TRUE(b->HeaderName().IsNull());
  EXPECT_EQ(b->GetCallbackCount(), 0);
  const long live = VekBaseUnknown::LiveObjectCount();
  h->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live - 1);  // really freed

  // Bound again to a header of the same id.
  Declare("Fly", 0, 0);
  EXPECT_EQ(b->SetHeader("Fly"), S_OK);
  EXPECT_EQ(b->GetControlState(), 2u);
  EXPECT_EQ(b->GetCallbackCount(), 6);
  b->Release();
  ExpectNothingLeft();
}

TEST_F(HeaderTest, AHeaderDeletedWhileTheButtonIsDisabledIsNeverTouched) {
  Declare("Fly", 0, 1);
  OpenHeaderButton* b = Bound("Fly");
  b->Desactivate(1, 1);
  EXPECT_EQ(b->GetControlState(), 5u);
  EXPECT_EQ(b->GetCallbackCount(), 0);  // a disabled button does not listen
  Delete("Fly");                        // nobody hears it; the header is freed
  EXPECT_EQ(b->HeaderName(), VekUnicodeString("Fly"));
  b->Sleep(1, 1);
  b->Lift();
  EXPECT_EQ(b->GetControlState(), 5u);
  EXPECT_EQ(b->Enable(1, 1), S_OK);
  EXPECT_EQ(b->GetControlState(), 4u);
  EXPECT_EQ(b->GetCallbackCount(), 0);

  // A header declared again under the id: the next entry follows it.
  VekCommandHeader* again = Declare("Fly", 0, 0);
  EXPECT_EQ(b->Select(0, 1), S_OK);
  EXPECT_EQ(b->GetCallbackCount(), 6);
  EXPECT_EQ(b->Select(1, 1), S_OK);
  EXPECT_EQ(again->GetStartCount(), 1);
  b->Release();
  ExpectNothingLeft();
}

TEST_F(HeaderTest, TheHeaderHelpersAnswerForAnyId) {
  Declare("Idle", 0, 0);
  Declare("Running", 0, 1);
  Declare("Checked", 1, 3);
  ASSERT_NE(CreateCmdHdrArgs("NoClass", "VekQoTest", "NoSuchCommand", nullptr, "", "", 0), nullptr);
  ++before;
  OpenHeaderButton* b = Bound("Idle");
  EXPECT_EQ(b->GetHeader("Running"), VekCommandHeader::GetHeaderFromList("Running"));
  EXPECT_EQ(b->GetHeader("Nowhere"), nullptr);
  struct Case {
    const char* id;
    HRESULT start, stop;
  };
  // A start that makes no command fails; a stop needs a running command.
  const Case cases[] = {{"Idle", S_OK, S_OK},
                        {"Running", E_FAIL, S_OK},
                        {"Checked", E_FAIL, S_OK},
                        {"NoClass", E_FAIL, E_FAIL},
                        {"Nowhere", E_FAIL, E_FAIL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(b->StartCmdFromHeaderId(c.id), c.start);
    EXPECT_EQ(b->StopCmdFromHeaderId(c.id), c.stop);
    if (VekCommandHeader* h = VekCommandHeader::GetHeaderFromList(c.id)) {
      EXPECT_EQ(h->GetCmdState(), 0);
    }
  }
  EXPECT_EQ(b->StopCmdFromHeaderId("Idle"), E_FAIL);  // not running
  b->Release();
  ExpectNothingLeft();
}

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "IVISUIScenarioMultipipe.h"
#include "VekApplication.h"
#include "VekCommandHeader.h"
#include "VekEventSubscriber.h"
#include "VekFillDictionary.h"
#include "VekFrmEditor.h"
#include "VekIVTrackerUIController.h"
#include "VekQoAbstractAnalogToolbar.h"
#include "VekQoControllerTestPeer.h"
#include "VekIVUIController.h"
#include "VekImmersiveSessionControllerTestPeer.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoNavigationWheelSkillSet.h"
#include "VekQoTestHeaders.h"
#include "VekQoUIControl.h"
#include "VekXrSimNavigationBehaviour.h"

typedef VekImmersiveSessionControllerTestPeer Peer;

namespace {

const char* const kFly = "VekIVFlyHdr";
const char* const kWalk = "VekIVWalkHdr";
const char* const kTeleport = "VekIVTeleportHdr";

// A wheel with its protected parts in reach.
template <class Wheel>
class WheelPeer : public Wheel {
public:
  using Wheel::CurrentHeader;
  using Wheel::DefaultHeader;
  HRESULT Start(const char* id) { return this->StartCmdFromHeaderId(id); }
  HRESULT Stop(const char* id) { return this->StopCmdFromHeaderId(id); }
  // What a wheel button's selection hands over.
  void Selected(VekSYPEventArgs* args) { this->OnButtonSelected(nullptr, args); }
  void Select(const char* id) {
    auto* args = new VekQoManipulatorEventArgs(VekQoUIControl::ControlSelectedEvent());
    args->SetName(id);
    Selected(args);
    args->Release();
  }
  SkillSetState BaseState() const {
    SkillSetState s = SkillSetStatePaused;
    VekQoSkillSet::State(s);
    return s;
  }
};
typedef WheelPeer<VekQoNavigationWheelSkillSet> NavigationWheel;
typedef WheelPeer<VekQoHeaderWheelSkillSet> GenericWheel;

// The navigation commands' headers, declared as the toolkit's factory does.
VekCommandHeader* DeclareNavigationHeader(const char* id, const char* commandClass) {
  return CreateCmdHdrArgs(id, "VekQoBase", commandClass, nullptr, "QoToolkitHeader", "VekQoToolkit", 1);
}

// A session controller with a scenario (the platform's navigation behaviour),
// the fly, walk and teleport headers, a current editor and a navigation
// wheel. No UI controller: the buttons cannot be shown unless a test brings
// the tracker UI.
struct WheelTest : testing::Test {
  VekApplication* app = new VekApplication("App");
  IVISUIScenarioMultipipe* scenario = new IVISUIScenarioMultipipe();
  VekImmersiveSessionController* controller = VekImmersiveSessionController::GetInstance(1);
  VekXrSimNavigationBehaviour* navigation =
      static_cast<VekXrSimNavigationBehaviour*>(scenario->GetBehaviour("IVSUINavigationBehaviour"));
  VekCommandHeader* fly = DeclareNavigationHeader(kFly, "VekIVFlyCmd");
  VekCommandHeader* walk = DeclareNavigationHeader(kWalk, "VekIVWalkCmd");
  VekCommandHeader* teleport = DeclareNavigationHeader(kTeleport, "VekIVTeleportCmd");
  VekFrmEditor* editor = new VekFrmEditor();
  NavigationWheel* wheel = new NavigationWheel();
  VekIVUIController* ui = nullptr;

  WheelTest() {
    Peer::SetScenario(controller, scenario);
    VekFrmEditor::SetCurrentEditor(editor);
  }
  ~WheelTest() override {
    if (wheel) wheel->Release();
    for (VekCommandHeader* h : {fly, walk, teleport})
      if (h->GetCmdState() != 0) VekCommandHeader::StopCommand(h);
    if (ui) {
      Peer::SetUIController(controller, nullptr);
      ui->Stop();
      ui->Release();
    }
    app->RunIdle();
    VekFrmEditor::SetCurrentEditor(nullptr);
    editor->Release();
    Peer::ReleaseScenario(controller);
    scenario->Release();
    app->Release();
  }
  std::string Default() const { return editor->GetDefaultCommand().CastToCharPtr(); }
  std::string Mode() { return navigation->IsActivated() ? navigation->GetNavigationMode().ConvertToChar() : "off"; }
  // The analog-pad header buttons that follow each header (each registers on its header's events).
  std::vector<int> Buttons() {
    std::vector<int> n;
    for (VekCommandHeader* h : {fly, walk, teleport}) n.push_back(VekEventSubscriber::CallbackCount(h, "Activate"));
    return n;
  }
  // The session's tracker UI, as the UI controller builds it.
  VekIVTrackerUIController* BringTrackerUI() {
    ui = new VekIVUIController(nullptr, "UIController");
    Peer::SetUIController(controller, ui);
    return ui->GetTrackerUIController(1);
  }
  // The buttons on the left pad's analog toolbar, in order.
  std::vector<std::string> PadButtons() {
    VekIVTrackerUIController* tracker = controller->GetTrackerUIController();
    VekQoAbstractAnalogToolbar* toolbar =
        tracker ? VekQoControllerTestPeer::AnalogToolbar(tracker->GetController(2)) : nullptr;
    std::vector<std::string> names;
    if (!toolbar) return names;
    const VekListValVekUnicodeString list = toolbar->ManipNameList();
    for (int i = 1; i <= list.Size(); ++i) names.push_back(list[i].ConvertToChar());
    return names;
  }
};

// A catalog directory of the test's own, holding the wheel's catalog with
// `text` (none for null), found through VekMsgCatalogPath; gone with it.
struct Catalog {
  std::string dir = "/tmp/vekqo-wheel-XXXXXX";
  explicit Catalog(const char* text) {
    if (!mkdtemp(dir.data())) return;
    if (text) std::ofstream(File()) << "SkillSetName = " << text << "\n";
    setenv("VekMsgCatalogPath", dir.c_str(), 1);
  }
  ~Catalog() {
    unlink(File().c_str());
    rmdir(dir.c_str());
  }
  std::string File() const { return dir + "/VekQoNavigationWheelSkillSet.vekmsg"; }
};

VekIQoSkillSet* ByName(const char* className) {
  void* out = nullptr;
  if (VekInstantiateComponent(className, IID_VekIQoSkillSet, &out) != S_OK) return nullptr;
  return static_cast<VekIQoSkillSet*>(static_cast<VekBaseUnknown*>(out));
}

}  // namespace

TEST_F(WheelTest, FirstActivateKeepsTheEditorsDefaultAndStartsFlyUntilAPauseGivesItBack) {
  editor->SetDefaultCommand("D");
  EXPECT_EQ(wheel->Activate(), E_FAIL);  // no tracker UI to show the buttons on
  EXPECT_EQ(Default(), kFly);
  EXPECT_EQ(fly->GetStartCount(), 1);
  EXPECT_EQ(fly->GetCmdState(), 1);
  EXPECT_EQ(Mode(), "Fly");
  EXPECT_EQ(walk->GetStartCount() + teleport->GetStartCount(), 0);
  EXPECT_TRUE(wheel->CurrentHeader().IsNull());

  // Nothing was chosen yet: the first default runs on, only navigation goes off.
  EXPECT_EQ(wheel->Pause(), S_OK);
  EXPECT_EQ(Default(), "D");
  EXPECT_EQ(fly->GetStopCount(), 0);
  EXPECT_EQ(fly->GetCmdState(), 1);
  EXPECT_EQ(Mode(), "off");
  EXPECT_EQ(wheel->BaseState(), SkillSetStateInitial);
}

TEST_F(WheelTest, TheChosenHeaderIsStoppedByAPauseAndStartedAgainByResume) {
  editor->SetDefaultCommand("D");
  wheel->Activate();
  walk->StartCommand();  // what the selected walk button does
  wheel->Select(kWalk);
  EXPECT_EQ(wheel->CurrentHeader(), VekUnicodeString(kWalk));
  EXPECT_EQ(Mode(), "Walk");

  struct Step {
    const char* op;
    HRESULT hr;
    const char* defaultAfter;
    int walkState, walkStarts, walkStops;
    const char* mode;
  };
  const Step steps[] = {
      {"Pause", S_OK, "D", 0, 1, 1, "off"},
      {"Resume", E_FAIL, kWalk, 1, 2, 1, "Walk"},  // no tracker UI: the buttons fail, walk runs
      {"Deactivate", S_OK, "D", 0, 2, 2, "off"},
      {"Activate", E_FAIL, kWalk, 1, 3, 2, "Walk"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.op);
    const std::string op = s.op;
    HRESULT hr = op == "Pause" ? wheel->Pause() : op == "Resume" ? wheel->Resume()
                 : op == "Deactivate" ? wheel->Deactivate() : wheel->Activate();
    EXPECT_EQ(hr, s.hr);
    EXPECT_EQ(Default(), s.defaultAfter);
    EXPECT_EQ(walk->GetCmdState(), s.walkState);
    EXPECT_EQ(walk->GetStartCount(), s.walkStarts);
    EXPECT_EQ(walk->GetStopCount(), s.walkStops);
    EXPECT_EQ(Mode(), s.mode);
    EXPECT_EQ(fly->GetStartCount(), 1);  // never again once walk was chosen
    EXPECT_EQ(wheel->BaseState(), SkillSetStateInitial);
  }
}

TEST_F(WheelTest, ASelectionWithoutANameKeepsTheCurrentHeader) {
  wheel->Select(kTeleport);
  auto* plain = new VekSYPEventArgs(VekQoUIControl::ControlSelectedEvent());
  auto* unnamed = new VekQoManipulatorEventArgs(VekQoUIControl::ControlSelectedEvent());
  for (VekSYPEventArgs* args : {static_cast<VekSYPEventArgs*>(nullptr), plain, static_cast<VekSYPEventArgs*>(unnamed)}) {
    wheel->Selected(args);
    EXPECT_EQ(wheel->CurrentHeader(), VekUnicodeString(kTeleport));
  }
  plain->Release();
  unnamed->Release();
  EXPECT_EQ(teleport->GetStartCount(), 0);  // choosing starts nothing
}

// The editor's default command found at an activation is one of the wheel's
// own (none at first, then fly left by the wheel): it is never kept, so no
// pause brings it back over what the editor has by then.
TEST_F(WheelTest, NoHeaderOfTheWheelIsKeptAsTheEditorsDefault) {
  for (const char* initial : {"", kTeleport}) {
    SCOPED_TRACE(std::string("default at first: ") + initial);
    editor->SetDefaultCommand(initial);
    auto* w = new NavigationWheel();
    for (int round = 0; round < 2; ++round) {
      w->Activate();
      EXPECT_EQ(Default(), kFly);
      w->Pause();
      EXPECT_EQ(Default(), kFly);
    }
    editor->SetDefaultCommand("Other");  // another skill set's
    w->Pause();
    EXPECT_EQ(Default(), "Other");
    EXPECT_EQ(w->Stop("NoSuchHdr"), E_FAIL);  // nothing to restore
    w->Release();
  }
}

// A header that starts drives its button to Selected, which is how the wheel
// hears of a choice (as from a pad click).
TEST_F(WheelTest, ButtonsOnTheSecondaryPadComeAndGoAndTheSelectedOneIsChosen) {
  ASSERT_NE(BringTrackerUI(), nullptr);
  editor->SetDefaultCommand("D");
  EXPECT_EQ(wheel->Activate(), S_OK);
  EXPECT_EQ(Buttons(), std::vector<int>({1, 1, 1}));
  EXPECT_EQ(PadButtons(), std::vector<std::string>({kFly, kWalk, kTeleport}));
  EXPECT_EQ(Default(), kFly);
  EXPECT_EQ(Mode(), "Fly");
  EXPECT_TRUE(wheel->CurrentHeader().IsNull());  // fly started before its button existed

  walk->StartCommand();
  EXPECT_EQ(wheel->CurrentHeader(), VekUnicodeString(kWalk));
  EXPECT_EQ(Mode(), "Walk");

  EXPECT_EQ(wheel->Pause(), S_OK);
  app->RunIdle();
  EXPECT_EQ(Buttons(), std::vector<int>({0, 0, 0}));
  EXPECT_TRUE(PadButtons().empty());
  EXPECT_EQ(Default(), "D");
  EXPECT_EQ(walk->GetCmdState(), 0);
  EXPECT_EQ(Mode(), "off");

  EXPECT_EQ(wheel->Resume(), S_OK);
  EXPECT_EQ(Buttons(), std::vector<int>({1, 1, 1}));
  EXPECT_EQ(PadButtons(), std::vector<std::string>({kFly, kWalk, kTeleport}));
  EXPECT_EQ(Default(), kWalk);
  EXPECT_EQ(walk->GetStartCount(), 2);
  EXPECT_EQ(fly->GetStartCount(), 1);
  // The new buttons are listened to as well.
  teleport->StartCommand();
  EXPECT_EQ(wheel->CurrentHeader(), VekUnicodeString(kTeleport));

  // The buttons hold the wheel only weakly: one selected after its end reaches nobody.
  wheel->Release();
  wheel = nullptr;
  walk->StartCommand();
  EXPECT_EQ(Mode(), "Walk");
}

TEST_F(WheelTest, AButtonRefusedLeavesTheOthersShownAndActivateFails) {
  VekIVTrackerUIController* tracker = BringTrackerUI();
  ASSERT_NE(tracker, nullptr);
  // A button of that name on the secondary pad already: the wheel's walk button is refused.
  ASSERT_NE(tracker->AddAnalogButton(2, kWalk, "Taken", "", ""), nullptr);
  EXPECT_EQ(wheel->Activate(), E_FAIL);
  app->RunIdle();
  EXPECT_EQ(Buttons(), std::vector<int>({1, 0, 1}));
  EXPECT_EQ(PadButtons(), std::vector<std::string>({kWalk, kFly, kTeleport}));  // "Taken" keeps its place
  EXPECT_EQ(Default(), kFly);
  EXPECT_EQ(Mode(), "Fly");
}

TEST(HeaderWheel, StartAndStopAnswerWhatTheyCouldDo) {
  VekApplication* app = new VekApplication("App");
  auto* editor = new VekFrmEditor();
  auto* wheel = new GenericWheel();
  VekCommandHeader* header = VekQoDeclareTestHeader("H", 0);
  CreateCmdHdrArgs("NoCmdHdr", "Lib", "NoSuchCmd", nullptr, "", "", 0);
  struct Row {
    const char* op;
    bool editor;
    const char* id;
    const char* defaultBefore;
    int stateBefore;
    HRESULT hr;
    const char* defaultAfter;
    int stateAfter;
    unsigned char availableAfter;  // the header starts each row unavailable
  };
  const Row rows[] = {
      {"Start", true, "Missing", "K", 0, E_FAIL, "K", 0, 0},
      {"Start", false, "NoCmdHdr", "K", 0, E_FAIL, "K", 0, 0},
      {"Start", true, "NoCmdHdr", "K", 0, S_FALSE, "NoCmdHdr", 0, 0},
      {"Start", true, "H", "K", 1, S_FALSE, "H", 1, 0},  // running: neither offered nor started again
      {"Start", false, "H", "K", 0, S_OK, "K", 1, 1},
      {"Start", true, "H", "K", 0, S_OK, "H", 1, 1},
      {"Stop", true, "H", "K", 0, E_FAIL, "K", 0, 0},  // the wheel has kept nothing yet
      {"Stop", true, "H", "K", 1, S_OK, "K", 0, 0},
      {"Activate", true, "", "D", 0, E_FAIL, "D", 0, 0},  // keeps "D"; no headers to show
      {"Stop", true, "H", "K", 0, S_FALSE, "D", 0, 0},
      {"Stop", true, "Missing", "K", 0, S_FALSE, "D", 0, 0},
      {"Stop", false, "H", "K", 1, S_OK, "K", 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.op) + " " + row.id + (row.editor ? " with" : " without") + " editor, state " +
                 std::to_string(row.stateBefore));
    VekFrmEditor::SetCurrentEditor(row.editor ? editor : nullptr);
    editor->SetDefaultCommand(row.defaultBefore);
    header->SetCmdState(row.stateBefore);
    header->BecomeUnavailable();
    const std::string op = row.op;
    HRESULT hr = op == "Start" ? wheel->Start(row.id) : op == "Stop" ? wheel->Stop(row.id) : wheel->Activate();
    EXPECT_EQ(hr, row.hr);
    EXPECT_EQ(std::string(editor->GetDefaultCommand().CastToCharPtr()), row.defaultAfter);
    EXPECT_EQ(header->GetCmdState(), row.stateAfter);
    EXPECT_EQ(header->IsAvailable(), row.availableAfter);
    app->RunIdle();
  }
  wheel->Release();
  VekFrmEditor::SetCurrentEditor(nullptr);
  editor->Release();
  app->RunIdle();
  app->Release();
}

// Outputs start filled: a failure writes nothing, the wheel's name is appended.
TEST(HeaderWheel, EachWheelAnswersItsOwnValues) {
  VekApplication* app = new VekApplication("App");
  auto* generic = new GenericWheel();
  auto* navigation = new NavigationWheel();
  struct Row {
    VekQoHeaderWheelSkillSet* wheel;
    const char* catalog;  // the name's text in the wheel's catalog; null: no catalog
    HRESULT name;
    const char* nameAfter;
    const char* icon;
    int tint[4];
    HRESULT headers;
    std::vector<std::string> headersAfter;
  };
  const Row rows[] = {
      {generic, "Navigate", E_FAIL, "Tool: ", "DefaultSkillSetIcon_Pqx_emblem", {255, 255, 255, 255}, E_FAIL, {"Kept"}},
      {navigation, nullptr, S_OK, "Tool: ", "Navigate_icon", {32, 212, 211, 255}, S_OK,
       {"Kept", kFly, kWalk, kTeleport}},
      {navigation, "Navigate", S_OK, "Tool: Navigate", "Navigate_icon", {32, 212, 211, 255}, S_OK,
       {"Kept", kFly, kWalk, kTeleport}},
  };
  VekCommandHeader* flyHeader = DeclareNavigationHeader(kFly, "VekIVFlyCmd");  // walk and teleport are not declared
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.wheel->IsA()) + (row.catalog ? " with" : " without") + " catalog");
    Catalog catalog(row.catalog);
    VekUnicodeString name("Tool: "), icon("kept");
    EXPECT_EQ(row.wheel->Name(name), row.name);
    EXPECT_EQ(name, VekUnicodeString(row.nameAfter));
    EXPECT_EQ(row.wheel->IconName(icon), S_OK);
    EXPECT_EQ(icon, VekUnicodeString(row.icon));
    int c[4] = {-1, -1, -1, -1};
    EXPECT_EQ(row.wheel->TintColor(c[0], c[1], c[2], c[3]), S_OK);
    EXPECT_EQ(std::vector<int>(c, c + 4), std::vector<int>(row.tint, row.tint + 4));
    SkillSetState state = SkillSetStatePaused;
    EXPECT_EQ(row.wheel->State(state), E_FAIL);
    EXPECT_EQ(state, SkillSetStatePaused);
    VekListValVekString functions;
    functions.Append("Kept");
    EXPECT_EQ(row.wheel->FunctionsHeaders(functions), E_FAIL);
    EXPECT_EQ(functions.Size(), 1);
    flyHeader->BecomeUnavailable();
    VekListValVekUnicodeString headers;
    headers.Append("Kept");
    EXPECT_EQ(row.wheel->WheelHeaders(headers), row.headers);
    std::vector<std::string> got;
    for (int i = 1; i <= headers.Size(); ++i) got.push_back(headers[i].ConvertToChar());
    EXPECT_EQ(got, row.headersAfter);
    EXPECT_EQ(flyHeader->IsAvailable(), row.headers == S_OK ? 1 : 0);  // the wheel offers its headers
  }
  EXPECT_EQ(navigation->DefaultHeader(), VekUnicodeString(kFly));
  EXPECT_TRUE(generic->DefaultHeader().IsNull());
  generic->Release();
  navigation->Release();
  app->Release();
}

// Without headers nothing is shown: Activate and Resume fail after the
// default-command step, and the editor's default is still kept and restored.
TEST(HeaderWheel, TheGenericWheelShowsNothing) {
  VekApplication* app = new VekApplication("App");
  auto* editor = new VekFrmEditor();
  VekFrmEditor::SetCurrentEditor(editor);
  editor->SetDefaultCommand("D");
  auto* wheel = new GenericWheel();
  EXPECT_EQ(wheel->Activate(), E_FAIL);
  EXPECT_EQ(wheel->Resume(), E_FAIL);
  EXPECT_EQ(editor->GetDefaultCommand(), VekString("D"));
  editor->SetDefaultCommand("X");
  EXPECT_EQ(wheel->Pause(), S_OK);
  EXPECT_EQ(editor->GetDefaultCommand(), VekString("D"));
  editor->SetDefaultCommand("X");
  EXPECT_EQ(wheel->Deactivate(), S_OK);
  EXPECT_EQ(editor->GetDefaultCommand(), VekString("D"));
  EXPECT_EQ(wheel->BaseState(), SkillSetStateInitial);
  wheel->Release();
  VekFrmEditor::SetCurrentEditor(nullptr);
  editor->Release();
  app->Release();
}

TEST(HeaderWheel, TheNavigationWheelIsMadeByNameAndNotTheGenericOne) {
  long before = VekBaseUnknown::LiveObjectCount();
  VekIQoSkillSet* wheel = ByName("VekQoNavigationWheelSkillSet");
  ASSERT_NE(wheel, nullptr);
  EXPECT_STREQ(wheel->IsA(), "VekQoNavigationWheelSkillSet");
  for (const char* kind : {"VekQoHeaderWheelSkillSet", "VekQoSkillSet", "VekIQoSkillSet"})
    EXPECT_TRUE(wheel->IsAKindOf(kind)) << kind;
  EXPECT_EQ(wheel->GetMetaObject()->GetFramework(), std::string("VekQoToolkit"));
  VekIQoSkillSet_var handle(VekBaseUnknown_var(static_cast<VekBaseUnknown*>(wheel)));
  EXPECT_EQ(static_cast<VekIQoSkillSet*>(handle), wheel);
  handle = nullptr;
  EXPECT_EQ(ByName("VekQoHeaderWheelSkillSet"), nullptr);
  wheel->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

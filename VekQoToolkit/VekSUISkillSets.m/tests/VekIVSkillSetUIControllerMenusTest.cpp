// The skill-set UI controller's chooser input, smart menu, functions and air
// grab, in a session on the simulated rig.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VekCommandHeader.h"
#include "VekFillDictionary.h"
#include "../../VekQoNavigation.m/LocalInterfaces/VekIVAirGrabCmd.h"  // air grab is local to navigation
#include "VekIVSkillSetUIController.h"
#include "VekIVTrackerUIServices.h"
#include "VekImmersiveServices.h"
#include "VekQoControllerButton.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoPositionAnchorToTrackerBehavior.h"
#include "VekQoSkillSet.h"
#include "VekQoSkillsetChooser.h"
#include "VekQoSmartMenu.h"
#include "VekQoTestHeaders.h"
#include "VekQoUIControllerDelegate.h"
#include "VekQoWidgetScene.h"
#include "VekPixelImage.h"
#include "VekPngFile.h"
#include "SkillSetCatalogs.h"

namespace {

// A skill set known by its own name, counting how often it gave the hands up and got them back.
class MenuSkillSet : public VekQoSkillSet {
public:
  explicit MenuSkillSet(const char* name = "MenuSet") : _name(name) {}
  HRESULT Name(VekUnicodeString& out) const override {
    out = _name;
    return S_OK;
  }
  HRESULT Pause() override {
    ++pauses;
    return VekQoSkillSet::Pause();
  }
  HRESULT Resume() override {
    ++resumes;
    return VekQoSkillSet::Resume();
  }
  // strcmp gives 0 on a match, hence the negations. Answering to "MenuSkillSet" is what lets
  // Menus::Set tell these skill sets from the wheel before it casts.
  int IsAKindOf(const char* name) const override {
    return !std::strcmp(name, _name) || !std::strcmp(name, "MenuSkillSet") || VekQoSkillSet::IsAKindOf(name);
  }
  int pauses = 0, resumes = 0;

private:
  const char* _name;
};

// The order counts: MakeSet<I> takes entry I, the registrations below pair the same name with the
// same index, and Start(n) offers the first n. With nine entries, n may be 9 at most.
const char* const kSetNames[] = {"MenuSetA", "MenuSetB", "MenuSetC", "MenuSetD", "MenuSetE",
                                 "MenuSetF", "MenuSetG", "MenuSetH", "MenuSetI"};
template <int I>
VekBaseUnknown* MakeSet() {
  return new MenuSkillSet(kSetNames[I]);
}
// The initialiser is there for its side effect: the commas run the nine registrations in turn at
// static initialisation, ahead of the tests, and the value left is 0.
const int s_registered =
    (VekFillDictionary::RegisterFunctionCreation("MenuSetA", &MakeSet<0>),
     VekFillDictionary::RegisterFunctionCreation("MenuSetB", &MakeSet<1>),
     VekFillDictionary::RegisterFunctionCreation("MenuSetC", &MakeSet<2>),
     VekFillDictionary::RegisterFunctionCreation("MenuSetD", &MakeSet<3>),
     VekFillDictionary::RegisterFunctionCreation("MenuSetE", &MakeSet<4>),
     VekFillDictionary::RegisterFunctionCreation("MenuSetF", &MakeSet<5>),
     VekFillDictionary::RegisterFunctionCreation("MenuSetG", &MakeSet<6>),
     VekFillDictionary::RegisterFunctionCreation("MenuSetH", &MakeSet<7>),
     VekFillDictionary::RegisterFunctionCreation("MenuSetI", &MakeSet<8>), 0);

// A function's command that asks to be active, as long-running functions do.
class ActiveFunction : public VekCommand {
public:
  ActiveFunction() : VekCommand(nullptr, "MenusActiveFunction") {
    RequestStatusChange(1, nullptr);
    RequestDelayedDestruction();
  }
};
VekBaseUnknown* MakeActiveFunction(void*) { return new ActiveFunction(); }
VekFillDictionary s_activeFunction("MenusActiveFunction", &MakeActiveFunction);

// The answers that vary are read from the public fields at each call, so a test sets them before
// Start. MenuSetA is the default in every case, and Chk is the one check header among the
// functions.
class MenuDelegate : public VekQoUIControllerDelegate {
public:
  HRESULT SkillSetNameList(VekListValVekUnicodeString& out) const override {
    for (const char* n : names) out.Append(n);
    return S_OK;
  }
  HRESULT DefaultSkillset(VekUnicodeString& out) const override {
    out = "MenuSetA";
    return S_OK;
  }
  HRESULT FunctionsHeadersList(VekListValVekString& out) const override {
    for (const char* f : {"F", "G", "Chk"}) out.Append(f);
    return S_OK;
  }
  HRESULT ShouldUseFunctionsMenu(unsigned char& out) const override {
    out = functionsMenu;
    return S_OK;
  }
  HRESULT ShouldUseMinimalNavigation(unsigned char& out) const override {
    out = minimalNavigation;
    return S_OK;
  }
  HRESULT ShouldSupportStylus(unsigned char& out) const override {
    out = stylus;
    return S_OK;
  }
  std::vector<const char*> names;
  unsigned char functionsMenu = 1, minimalNavigation = 0, stylus = 0;
};

class Peer : public VekIVSkillSetUIController {
public:
  Peer() : VekIVSkillSetUIController(nullptr) {}
  using VekIVSkillSetUIController::ActivatedSkillSet;
  using VekIVSkillSetUIController::OnGripClickCB;
  using VekIVSkillSetUIController::OnGripPressCB;
  using VekIVSkillSetUIController::SkillSetList;
  VekQoControllerButton* MenuButton() const { return _pSmartMenuButton; }
  const VekString& FunctionHeader() const { return _functionHeaderId; }
};

// Air grab as its drag makes it: the hand UI hidden, then the start notification; the reverse at the end.
struct GrabPeer : VekIVAirGrabCmd {
  // The member's address is taken through GrabPeer, as access to a protected member of the base
  // requires. The resulting pointer belongs to the base class and so works on a grab that is no
  // GrabPeer.
  static void Interact(VekIVAirGrabCmd* grab, unsigned char on) {
    (grab->*(&GrabPeer::SetIsUserInteracting))(on, 0);
  }
};

// Members are initialised in the order written, so the catalogs' directory and environment
// variable are there before the controller is made. Tests that loop destroy the controller at the
// end of a round and make a new one for the next; a null ui means there is none.
struct Menus : VekQoWidgetScene {
  SkillSetCatalogs catalogs;  // the wheel named, as the chooser shows only named skill sets
  MenuDelegate* delegate = new MenuDelegate();
  Peer* ui = new Peer();
  static constexpr unsigned int kRightGrip = 2;

  Menus() {
    for (const char* id : {"F", "G"}) VekQoDeclareTestHeader(id, 0, id);
    VekQoDeclareTestHeader("Chk", 1, "Chk");
  }
  ~Menus() override {
    if (ui) Destroy();
    delegate->Release();
    Idle();
  }
  // Starts with the navigation wheel and `count` skill sets of the test, MenuSetA activated.
  void Start(int count) {
    // Names are added to those the delegate already has, so a looping test that does not clear
    // them between rounds would offer MenuSetA twice in the second.
    for (int i = 0; i < count; ++i) delegate->names.push_back(kSetNames[i]);
    VekIQoUIControllerDelegate_var handle(delegate);
    ui->SetDelegate(handle);
    // A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_EQ(ui->Start(), S_OK);
  }
  void Destroy() {
    // Destruction is only requested here, and Idle gives it the chance to happen. Clearing ui
    // keeps the fixture's destructor from taking the same controller down again.
    ui->Stop();
    ui->RequestDelayedDestruction();
    ui = nullptr;
    Idle();
  }
  // Null for a name that is not offered. The kind is asked before the cast because the list also
  // holds the wheel. The list counts from 1.
  MenuSkillSet* Set(const char* name) {
    VekListPtrVekIQoSkillSet list = ui->SkillSetList();
    for (int i = 1; i <= list.Size(); ++i) {
      VekUnicodeString n;
      if (list[i]->IsAKindOf("MenuSkillSet") && SUCCEEDED(list[i]->Name(n)) && n == VekUnicodeString(name))
        return static_cast<MenuSkillSet*>(list[i]);
    }
    return nullptr;
  }
  // Compares pointers, so a name that is not offered would match a controller with nothing
  // activated.
  bool Activated(const char* name) { return ui->ActivatedSkillSet() == Set(name); }
  // The smart menu's ItemActivatedEvent for the function `id`.
  void Pick(const char* id) {
    // Calls the controller's handler directly: the header itself is not started here, and a test
    // that needs a running command starts it first.
    VekQoManipulatorEventArgs args(VekQoSmartMenu::ItemActivatedEvent());
    args.SetName(id);
    ui->OnItemActivatedInSmartMenuEvent(ui->GetSmartMenu(), &args);
  }
  void OpenMenu() { ui->MenuButton()->Select(1, 1); }
  // A sleeping menu counts as open too; only the deactivated state is closed. GetSmartMenu makes
  // the menu if needed, and makes it closed, so asking opens nothing.
  bool MenuOpen() { return ui->GetSmartMenu()->State() != VekQoManipulatorDeactivated; }
  VekCommandHeader* Header(const char* id) { return VekCommandHeader::GetHeaderFromList(id); }
};

TEST_F(Menus, OnTwoSkillSetsTheGripPressSwitchesAndAQuickClickSwitchesBack) {
  struct Case {
    int heldMs;
    const char* activatedAfter;
    bool wheelAfter;
  };
  // A quick click is a press and then a click: two switches, back to the first through the history.
  for (const Case& c : {Case{100, "MenuSetA", false}, Case{600, nullptr, true}}) {
    SCOPED_TRACE(c.heldMs);
    if (!ui) ui = new Peer();
    Start(1);
    ASSERT_TRUE(Activated("MenuSetA"));
    // Start(1) gives MenuSetA and the wheel, so the press goes to the wheel. Released after 100 ms
    // it also counts as a click, which leads back to MenuSetA; after 600 ms it does not, and the
    // wheel stays.
    linked.rig.PressButton(kRightGrip);
    EXPECT_FALSE(Activated("MenuSetA"));  // the press switched at once
    linked.Wait(c.heldMs);
    linked.rig.ReleaseButton(kRightGrip);
    EXPECT_EQ(Activated("MenuSetA"), !c.wheelAfter);
    EXPECT_FALSE(ui->IsUserInteractingWithTheSkillSetChooser());
    Destroy();
    delegate->names.clear();
  }
}

TEST_F(Menus, AGripPressDuringAirGrabDoesNothing) {
  delegate->minimalNavigation = 1;
  Start(2);
  VekIVAirGrabCmd* grab = ui->GetAirGrabCmd(0);
  ASSERT_NE(grab, nullptr);
  GrabPeer::Interact(grab, 1);
  // Taken after the grab has begun, so that a pause made by the grab itself is not counted against
  // the press. With the wheel three skill sets are offered, and without the grab this press would
  // bring up the chooser.
  const int pauses = Set("MenuSetA")->pauses;
  ui->OnGripPressCB(nullptr, nullptr, nullptr);
  ui->OnGripClickCB(nullptr, nullptr, nullptr);
  EXPECT_TRUE(Activated("MenuSetA"));
  EXPECT_EQ(Set("MenuSetA")->pauses, pauses);
  EXPECT_FALSE(ui->IsUserInteractingWithTheSkillSetChooser());
  GrabPeer::Interact(grab, 0);
}

TEST_F(Menus, OnThreeSkillSetsThePressStopsTheFunctionAndAirGrabAndShowsTheChooser) {
  delegate->minimalNavigation = 1;
  Start(2);
  OpenMenu();
  Pick("F");
  ASSERT_EQ(ui->CurrentFunction(), VekUnicodeString("F"));
  // Picking F, which is not active yet, closed the menu. It is opened again so that the press
  // finds both a function to stop and a menu to close.
  OpenMenu();
  ASSERT_TRUE(ui->MenuButton()->IsSelected());
  const int pauses = Set("MenuSetA")->pauses;
  SkillSetState state;
  ui->OnGripPressCB(nullptr, nullptr, nullptr);
  EXPECT_EQ(Header("F")->GetStopCount(), 1);
  EXPECT_TRUE(ui->CurrentFunction().IsNull());
  EXPECT_FALSE(ui->MenuButton()->IsSelected());
  EXPECT_FALSE(MenuOpen());
  EXPECT_EQ(ui->GetAirGrabCmd(0)->Activity(), 0);
  // The menu closing with no function resumes the skill set, which the press then pauses.
  EXPECT_EQ(Set("MenuSetA")->resumes, 1);
  EXPECT_EQ(Set("MenuSetA")->pauses, pauses + 1);
  EXPECT_EQ(Set("MenuSetA")->State(state), S_OK);
  EXPECT_EQ(state, SkillSetStatePaused);
  EXPECT_TRUE(Activated("MenuSetA"));
  EXPECT_TRUE(ui->IsUserInteractingWithTheSkillSetChooser());
}

TEST_F(Menus, TheSelectionEndActivatesTheChosenOneOrResumesTheActivatedOne) {
  struct Case {
    const char* chosen;
    const char* activated;
    int resumes;  // of MenuSetA
  };
  // Choosing MenuSetB activates it and leaves MenuSetA without a resume; choosing MenuSetA itself,
  // nothing or an unknown name resumes MenuSetA once. Each round has new skill sets, so the
  // counters start at 0.
  for (const Case& c : {Case{"MenuSetB", "MenuSetB", 0}, Case{"MenuSetA", "MenuSetA", 1}, Case{"", "MenuSetA", 1},
                        Case{"NoSuchSet", "MenuSetA", 1}}) {
    SCOPED_TRACE(c.chosen);
    if (!ui) ui = new Peer();
    delegate->minimalNavigation = 1;
    Start(2);
    ui->OnSkillSetChooserInteractorPressed();
    VekQoSkillsetChooser* chooser = ui->GetSkillSetChooser();
    ASSERT_EQ(chooser->ChooserState(), 3);
    chooser->SelectSkillSetByName(c.chosen);
    chooser->SendNotification(ui, chooser->GetSkillSetSelectionEndedNotification());
    EXPECT_TRUE(Activated(c.activated));
    EXPECT_EQ(Set("MenuSetA")->resumes, c.resumes);
    EXPECT_EQ(chooser->ChooserState(), 2);
    EXPECT_EQ(ui->GetAirGrabCmd(0)->Activity(), 1);
    // Minimised: a second end is not heard.
    chooser->SendNotification(ui, chooser->GetSkillSetSelectionEndedNotification());
    EXPECT_EQ(Set("MenuSetA")->resumes, c.resumes);
    Destroy();
    delegate->names.clear();
  }
}

TEST_F(Menus, AChooserThatCannotBeShownGivesTheHandsBack) {
  delegate->minimalNavigation = 1;
  Start(8);  // nine with the wheel
  ui->OnSkillSetChooserInteractorPressed();
  EXPECT_FALSE(ui->IsUserInteractingWithTheSkillSetChooser());
  // The press pauses MenuSetA before the chooser turns out not to take nine, so the counts are one
  // pause and one resume rather than none, and air grab runs again.
  EXPECT_EQ(Set("MenuSetA")->pauses, 1);
  EXPECT_EQ(Set("MenuSetA")->resumes, 1);
  EXPECT_EQ(ui->GetAirGrabCmd(0)->Activity(), 1);
  // Nothing of the chooser is heard until it is shown.
  VekQoSkillsetChooser* chooser = ui->GetSkillSetChooser();
  chooser->SendNotification(ui, chooser->GetSkillSetSelectionEndedNotification());
  EXPECT_EQ(Set("MenuSetA")->resumes, 1);
}

TEST_F(Menus, TheFunctionsMenuButtonFollowsTheDelegate) {
  for (unsigned char wanted : {0, 1}) {
    SCOPED_TRACE(int(wanted));
    if (!ui) ui = new Peer();
    delegate->functionsMenu = wanted;
    Start(1);
    // S_FALSE is a success code as well, so the exact value is compared: SUCCEEDED could not tell
    // a button from none.
    EXPECT_EQ(ui->DisplaySmartMenuButtonOnController(), wanted ? S_OK : S_FALSE);
    VekQoControllerButton* button = ui->MenuButton();
    EXPECT_EQ(button != nullptr, wanted == 1);
    if (button) {
      EXPECT_EQ(button->ButtonID(), VekImmersiveServices::LeftMenuButton());
      EXPECT_TRUE(button->IsAKindOf("VekQoControllerCheckButton"));
    }
    Destroy();
  }
}

TEST_F(Menus, TheSmartMenuIsMadeClosedAtTheSecondaryHand) {
  struct Case {
    bool stylusTakesTheRightHand;  // then the right hand is the secondary one
    unsigned int secondary;
    double shift;
  };
  // The order matters: the second case connects the stylus and disconnects the left hand without
  // undoing it, so the first case would not find its left secondary hand afterwards.
  for (const Case& c : {Case{false, VekImmersiveServices::LeftHandID(), 60.0},
                        Case{true, VekImmersiveServices::RightHandID(), -50.0}}) {
    SCOPED_TRACE(c.secondary);
    if (c.stylusTakesTheRightHand) {
      delegate->stylus = 1;
      linked.rig.Connect(VekImmersiveServices::StylusID());
      linked.rig.Handle()->DisconnectTracker(VekImmersiveServices::LeftHandID());
    }
    if (!ui) ui = new Peer();
    Start(1);
    ASSERT_EQ(VekImmersiveServices::SecondaryHandID(), c.secondary);
    VekQoSmartMenu* menu = ui->GetSmartMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ui->GetSmartMenu(), menu);
    EXPECT_EQ(menu->Name(), VekUnicodeString("VekQoSmartMenu"));
    EXPECT_EQ(menu->GetFather(), ui);
    EXPECT_EQ(menu->Title(), VekUnicodeString("What would you like to do ?"));
    EXPECT_EQ(menu->PositioningStrategy(), VekQoSmartMenuHeaderAtOrigin);
    EXPECT_EQ(menu->State(), VekQoManipulatorDeactivated);
    auto* anchor = static_cast<VekQoPositionAnchorToTrackerBehavior*>(menu->PositionBehavior());
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->GetName(), VekString("SmartMenuAnchorBehavior"));
    EXPECT_EQ(anchor->AtomicID(), c.secondary);
    VekMathTransformation placement;
    float w = 0, h = 0;
    VekIVTrackerUIServices::MenuInfo(c.secondary, placement, w, h);
    // The shift is the left factor, so it moves the placed menu along the tracker's X and is not
    // turned by the placement: 60 at the left hand, -50 at the right.
    EXPECT_EQ(anchor->OffsetTransfoInLocalRef(), VekMathTransformation(VekMathVector(c.shift, 0, 0)) * placement);
    Destroy();
  }
}

TEST_F(Menus, PickingAFunctionFollowsItsHeaderAndASecondPickStopsTheFirst) {
  Start(1);
  MenuSkillSet* a = Set("MenuSetA");
  OpenMenu();
  EXPECT_TRUE(MenuOpen());
  EXPECT_EQ(a->pauses, 1);

  Pick("Chk");  // a check header changes nothing
  EXPECT_TRUE(ui->CurrentFunction().IsNull());
  EXPECT_TRUE(ui->MenuButton()->IsSelected());

  Pick("F");
  EXPECT_EQ(ui->CurrentFunction(), VekUnicodeString("F"));
  EXPECT_EQ(ui->FunctionHeader(), VekString("F"));
  // Following a header means one callback on its Cancel and one on its Delete. The Cancel counts
  // after the second pick show that the subscription moved from F to G.
  EXPECT_EQ(VekEventSubscriber::CallbackCount(Header("F"), VekCommandHeader::Cancel()), 1);
  EXPECT_EQ(VekEventSubscriber::CallbackCount(Header("F"), VekCommandHeader::Delete()), 1);

  Pick("G");
  EXPECT_EQ(Header("F")->GetStopCount(), 1);
  EXPECT_EQ(ui->CurrentFunction(), VekUnicodeString("G"));
  EXPECT_EQ(VekEventSubscriber::CallbackCount(Header("F"), VekCommandHeader::Cancel()), 0);
  EXPECT_EQ(VekEventSubscriber::CallbackCount(Header("G"), VekCommandHeader::Cancel()), 1);
  // The first header's Cancel no longer reaches the controller.
  Header("F")->Announce(VekCommandHeader::Cancel());
  EXPECT_EQ(ui->CurrentFunction(), VekUnicodeString("G"));
  EXPECT_EQ(a->resumes, 0);
}

TEST_F(Menus, ThePickClosesTheMenuUnlessTheFunctionIsAlreadyActive) {
  struct Case {
    VekCommandHeader::ActivateAnnouncement when;
    bool openAfter;
  };
  int n = 0;
  for (const Case& c : {Case{VekCommandHeader::AnnounceAtNextIdle, false}, Case{VekCommandHeader::AnnounceAtOnce, true}}) {
    SCOPED_TRACE(c.when);
    if (!ui) ui = new Peer();
    // A new id for each round, so that the second does not meet the header of the first.
    const std::string id = "Active" + std::to_string(n++);
    VekCommandHeader* h = CreateCmdHdrArgs(id.c_str(), "VekQoTest", "MenusActiveFunction", nullptr, "", "", 0);
    ASSERT_NE(h, nullptr);
    // AnnounceAtOnce makes the function active within StartCommand, so the pick finds it active
    // and leaves the menu open. With AnnounceAtNextIdle the announcement is still to come at the
    // pick, and the menu closes.
    h->SetActivateAnnouncement(c.when);
    Start(1);
    OpenMenu();
    h->StartCommand();  // as the menu's header button does before telling its menu
    Pick(id.c_str());
    EXPECT_EQ(MenuOpen(), c.openAfter);
    EXPECT_EQ(ui->MenuButton()->IsSelected(), c.openAfter);
    EXPECT_EQ(Set("MenuSetA")->resumes, 0);  // paused while the function runs
    VekCommandHeader::StopCommand(h);
    Destroy();
  }
}

TEST(MenuPictures, TheMenuButtonsPicturesAreReadablePNGs) {
  for (const char* name : {"I_IV_SkillSetChooser_Open.png", "I_IV_Menu_Open.png", "I_IV_Menu_Close.png"}) {
    VekPixelImage* image = VekPngFile::Read(std::string(VEK_SOURCE_DIR "/resources/") + name);
    EXPECT_NE(image, nullptr) << name;
    if (image) image->Release();
  }
}

TEST_F(Menus, TheFunctionsCancelOrDeleteResumesTheSkillSet) {
  for (const char* event : {VekCommandHeader::Cancel(), VekCommandHeader::Delete()}) {
    SCOPED_TRACE(event);
    if (!ui) ui = new Peer();
    Start(1);
    MenuSkillSet* a = Set("MenuSetA");
    OpenMenu();
    Pick("F");
    ui->MenuButton()->Select(0, 1);  // closed: the function keeps the skill set paused
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(a->resumes, 0);
    // Announce returns how many callbacks it reached. The header outlives the controller of a
    // round, so a callback left behind by the first would be counted here in the second.
    EXPECT_EQ(Header("F")->Announce(event), 1);
    EXPECT_TRUE(ui->CurrentFunction().IsNull());
    EXPECT_EQ(a->resumes, 1);
    EXPECT_EQ(VekEventSubscriber::CallbackCount(Header("F"), VekCommandHeader::Cancel()), 0);
    EXPECT_EQ(VekEventSubscriber::CallbackCount(Header("F"), VekCommandHeader::Delete()), 0);
    Destroy();
  }
}

TEST_F(Menus, AirGrabClosesAnOpenMenuAndReopensItWhenTheGrabEnds) {
  for (bool open : {true, false}) {
    SCOPED_TRACE(open);
    if (!ui) ui = new Peer();
    delegate->minimalNavigation = 1;
    Start(1);
    if (open) OpenMenu();
    VekIVAirGrabCmd* grab = ui->GetAirGrabCmd(0);
    ASSERT_NE(grab, nullptr);
    // The grab closes an open menu and remembers it in ShouldDisplayMenuAfterAirGrab, which is
    // cleared again when the grab ends. A menu that was closed before must not appear then.
    GrabPeer::Interact(grab, 1);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(ui->ShouldDisplayMenuAfterAirGrab(), open ? 1 : 0);
    GrabPeer::Interact(grab, 0);
    EXPECT_EQ(MenuOpen(), open);
    EXPECT_EQ(ui->ShouldDisplayMenuAfterAirGrab(), 0);
    Destroy();
  }
}

TEST_F(Menus, AStartAfterAStopShowsTheMenuButtonAgain) {
  Start(1);
  OpenMenu();
  Pick("F");
  ui->Stop();
  EXPECT_EQ(ui->MenuButton(), nullptr);
  EXPECT_EQ(VekEventSubscriber::CallbackCount(Header("F"), VekCommandHeader::Cancel()), 0);
  Idle();
  // Calls the controller's own Start, not the fixture's, which would add MenuSetA to the names a
  // second time and set the delegate anew.
  ASSERT_EQ(ui->Start(), S_OK);
  ASSERT_NE(ui->MenuButton(), nullptr);
  OpenMenu();
  EXPECT_TRUE(MenuOpen());
}

TEST_F(Menus, ADestroyedControllerHearsNoCancel) {
  Start(1);
  OpenMenu();
  Pick("F");
  // Without a stop, the destruction itself has to take the callbacks off F; one left there would
  // reach a destroyed object. Idle must run before the announcement, or the controller could still
  // be there to hear it.
  ui->RequestDelayedDestruction();  // without a stop
  ui = nullptr;
  Idle();
  EXPECT_EQ(Header("F")->Announce(VekCommandHeader::Cancel()), 0);
}

}  // namespace

/*
 * Runs the real skill set UI controller through sessions of start, switch, remove, stop and
 * destruction, and checks which skill set is activated, what text the hand controllers show and
 * who still holds a reference. The fixture supplies an application, a delegate whose answers are
 * plain fields, and a controller subclass that opens the protected members. Tests set the
 * delegate's names and default before Start, because the controller builds its list from them
 * there. The fake skill sets enter themselves in a global list while they live, and the fixture's
 * teardown requires that list to be empty, so each test is a leak check too. Renew swaps in a
 * fresh controller, so table rows inherit neither list nor history.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VekApplication.h"
#include "VekEnv.h"
#include "VekFillDictionary.h"
#include "VekIQoSkillSetDataSource.h"
#include "VekIVRepDisplayer.h"
#include "VekIVSkillSetUIController.h"
#include "VekIVTrackerUIController.h"
#include "VekIVTrackerUIServices.h"
#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"
#include "VekQoControllerButton.h"
#include "VekQoControllerTestPeer.h"
#include "VekQoLabel.h"
#include "VekQoRepManipulator.h"
#include "VekQoSkillSet.h"
#include "VekQoUIControllerDelegate.h"
#include "VekRecord.h"
#include "SkillSetCatalogs.h"
#include "VekSUI2DTextRep.h"

// Skill sets that count what is done to them; every one made is listed until
// it dies, so a test sees over- and under-releases.
static std::vector<class CountingSkillSet*> g_live;
// Counts constructions and is never lowered, so a restart that made new instances instead of
// reusing the old ones shows up here even if the old ones were released correctly.
static int g_made = 0;

class CountingSkillSet : public VekQoSkillSet {
  VekDeclareClass;
  explicit CountingSkillSet(const char* name = "Fake") : _name(name) {
    ++g_made;
    // Stored without AddRef: being listed must not keep a skill set alive, or the reference counts
    // the tests compare would be off by one.
    g_live.push_back(this);
  }
  ~CountingSkillSet() override { std::erase(g_live, this); }
  // Appends, as the navigation wheel does.
  HRESULT Name(VekUnicodeString& out) const override {
    out.Append(_name);
    return S_OK;
  }
  // Resume runs whatever activateResult says, so a test can have an activation that took effect
  // and still reports failure.
  HRESULT Activate() override {
    ++activations;
    Resume();
    return activateResult;
  }
  HRESULT Deactivate() override {
    ++deactivations;
    return VekQoSkillSet::Deactivate();
  }
  HRESULT State(SkillSetState& out) const override { return stateFails ? E_FAIL : VekQoSkillSet::State(out); }

  int activations = 0, deactivations = 0;
  HRESULT activateResult = S_OK;
  bool stateFails = false;

private:
  // Holds the caller's pointer, not a copy, so the text must outlive the skill set; the callers
  // here pass string literals.
  const char* _name;
};

// The derived class below inherits the name "Base", so a name alone cannot tell the two apart and
// tests that care ask IsAKindOf. The pair exists to exercise lookups where a request for the base
// kind is met by a derived instance.
class BaseSkillSet : public CountingSkillSet {
  VekDeclareClass;
  BaseSkillSet() : CountingSkillSet("Base") {}
};
class DerivedSkillSet : public BaseSkillSet {
  VekDeclareClass;
  DerivedSkillSet() = default;
};
class AppSkillSet : public CountingSkillSet {
  VekDeclareClass;
  AppSkillSet() : CountingSkillSet("App") {}
};
VekQoImplementClass(CountingSkillSet, 1, VekQoSkillSet, "VekNull")
VekQoImplementClass(BaseSkillSet, 1, CountingSkillSet, "VekNull")
VekQoImplementClass(DerivedSkillSet, 1, BaseSkillSet, "VekNull")
VekQoImplementClass(AppSkillSet, 1, CountingSkillSet, "VekNull")

namespace {
VekBaseUnknown* MakeBase() { return new BaseSkillSet(); }
VekBaseUnknown* MakeDerived() { return new DerivedSkillSet(); }
VekBaseUnknown* MakeApp() { return new AppSkillSet(); }
// The comma expression makes the three registrations run, left to right, while statics are
// initialised, before a test can ask for a class by name. The trailing 0 only gives the constant a
// value.
const int s_registered = (VekFillDictionary::RegisterFunctionCreation("BaseSkillSet", &MakeBase),
                          VekFillDictionary::RegisterFunctionCreation("DerivedSkillSet", &MakeDerived),
                          VekFillDictionary::RegisterFunctionCreation("AppSkillSet", &MakeApp), 0);

// The fields are read at each call, so a test can change an answer in mid-session, as the
// reference balance test does with onMenuButton. One delegate serves successive controllers of a
// test, so values set for one table row last until they are overwritten.
class TestDelegate : public VekQoUIControllerDelegate {
public:
  HRESULT SkillSetNameList(VekListValVekUnicodeString& out) const override {
    for (const char* n : names) out.Append(n);
    return S_OK;
  }
  HRESULT DefaultSkillset(VekUnicodeString& out) const override {
    // Null means "no answer of our own": the base class decides, and with it a plain Start ends up
    // on the wheel.
    if (!defaultName) return VekQoUIControllerDelegate::DefaultSkillset(out);
    out = defaultName;
    return S_OK;
  }
  HRESULT ShouldDisplaySkillsetChooserOnMenuButton(unsigned char& out) const override {
    out = onMenuButton;
    return S_OK;
  }
  HRESULT FunctionsHeadersList(VekListValVekString& out) const override {
    out.Append("FuncA");
    return S_OK;
  }
  std::vector<const char*> names;
  const char* defaultName = nullptr;
  unsigned char onMenuButton = 0;
};

// The controller with its protected members in reach; counts the activations it hears of.
class Peer : public VekIVSkillSetUIController {
public:
  Peer() : VekIVSkillSetUIController(nullptr) {}
  using VekIVSkillSetUIController::ActivatedSkillSet;
  using VekIVSkillSetUIController::ActivateSkillSet;
  using VekIVSkillSetUIController::AddSkillSet;
  using VekIVSkillSetUIController::DeactivateSkillSet;
  using VekIVSkillSetUIController::HasLessThanTwoSkillSets;
  using VekIVSkillSetUIController::NextSkillSet;
  using VekIVSkillSetUIController::PreviousSkillSetInHistoryList;
  using VekIVSkillSetUIController::RemoveSkillSet;
  using VekIVSkillSetUIController::SetSkillSetList;
  using VekIVSkillSetUIController::SkillSetList;
  using VekIVSkillSetUIController::SwitchToNextSkillSet;
  // As the chooser input on the menu button holds it.
  void HoldChooserButton(VekQoControllerButton* button) {
    // The reference belongs to the controller, which gives it back when it is destroyed; without
    // this AddRef the test's own reference would be the one released.
    button->AddRef();
    _pSkillSetChooserButton = button;
  }
  HRESULT OnSkillSetActivatedCB(VekIQoSkillSet* s) override {
    // Recorded before forwarding, so the order of activations is kept whatever the base does. The
    // pointers hold no reference and are good only for comparison once a skill set may have died.
    shown.push_back(s);
    return VekIVSkillSetUIController::OnSkillSetActivatedCB(s);
  }
  std::vector<VekIQoSkillSet*> shown;
};

// Joins the names with commas, and writes "null" for a null entry, so one string comparison checks
// order, length and gaps together. The lists count from 1. The string is made anew for each entry
// because Name appends: a shared one would turn "A,B" into "A,AB".
std::string Names(const VekListPtrVekIQoSkillSet& list) {
  std::string out;
  for (int i = 1; i <= list.Size(); ++i) {
    VekUnicodeString n;
    if (list[i]) list[i]->Name(n);
    out += (i > 1 ? "," : "") + std::string(list[i] ? n.ConvertToChar() : "null");
  }
  return out;
}

// Protected parts reached through member pointers named in a subclass.
struct TrackerParts : VekIVTrackerUIController {
  // The member pointer is named through the subclass, which satisfies protected access, but its
  // type belongs to the class that declares the method. It can therefore be applied to a tracker
  // that is not a TrackerParts, without a cast.
  static VekIVRepDisplayer* Displayer(VekIVTrackerUIController* t) { return (t->*&TrackerParts::RepDisplayer)(); }
};

struct ControllerFixture : testing::Test {
  SkillSetCatalogs catalogs;
  VekApplication* app = new VekApplication("App");
  TestDelegate* delegate = new TestDelegate();
  Peer* controller = nullptr;
  // The controller is still null here, so Renew only creates one; the application and delegate
  // exist already because members are initialised in the order they are declared.
  ControllerFixture() { Renew(); }
  // The controller goes first, while the delegate and application it uses are still there. The
  // live list is checked last, so a test must have released its own references in its body.
  ~ControllerFixture() override {
    if (controller) Destroy();
    delegate->Release();
    app->RunIdle();
    app->Release();
    EXPECT_TRUE(g_live.empty());
  }
  void Destroy() {
    // The request only schedules the destruction; running the idle work carries it out. Callers
    // check reference counts right after Destroy, so the idle run has to happen here and not at
    // teardown.
    controller->RequestDelayedDestruction();
    controller = nullptr;
    app->RunIdle();
  }
  // A new controller with the delegate as it stands, in place of the one held.
  void Renew() {
    if (controller) Destroy();
    controller = new Peer();
    VekIQoUIControllerDelegate_var handle(delegate);
    controller->SetDelegate(handle);
  }
  // Skill sets that the test holds and the controller's list shares.
  std::vector<CountingSkillSet*> Own(int count) {
    // The pointers returned are borrowed: they stay valid only while the controller's list, or an
    // activation, holds the skill set. At most four can be asked for in one call, and a second
    // call begins at "A" again.
    std::vector<CountingSkillSet*> made;
    for (int i = 0; i < count; ++i) {
      static const char* const names[] = {"A", "B", "C", "D"};
      auto* s = new CountingSkillSet(names[i]);
      VekIQoSkillSet* p = s;
      EXPECT_EQ(controller->AddSkillSet(p), S_OK);
      // Gives up the reference from construction, leaving the list's as the only one. That is why
      // tests expect a count of 1 for a listed skill set and 2 for one that is also activated.
      s->Release();
      made.push_back(s);
    }
    return made;
  }
  // The text of the label at a button of the right hand; "" without one.
  std::string RightLabel(unsigned int button) {
    // Each link from tracker to hand to view to label may be missing, and each gap gives "". An
    // expected "" therefore proves that no text is shown, not that the tracker or view exists.
    VekIVTrackerUIController* tracker = controller->GetTrackerUIController(0);
    VekQoRepManipulator* view = tracker ? VekQoControllerTestPeer::View(tracker->GetController(1)) : nullptr;
    auto* label = view ? dynamic_cast<VekQoLabel*>(view->Manip(VekIVTrackerUIServices::ButtonKey(button))) : nullptr;
    return label ? label->Title().ConvertToChar() : "";
  }
  // The skill set's name shown above the primary hand; "" without one.
  std::string ShownName() {
    // As with the button labels, a missing tracker, displayer or text rep reads as "", the same as
    // a rep with empty text.
    VekIVTrackerUIController* tracker = controller->GetTrackerUIController(0);
    VekIVRepDisplayer* displayer = tracker ? TrackerParts::Displayer(tracker) : nullptr;
    auto* rep = displayer ? dynamic_cast<VekSUI2DTextRep*>(displayer->Rep("infoTextRep")) : nullptr;
    return rep ? rep->PrimaryText().ConvertToChar() : "";
  }
};

TEST_F(ControllerFixture, StartWithTheDefaultsActivatesTheWheelAlone) {
  EXPECT_EQ(controller->Start(), S_OK);
  // The delegate named no skill sets, so the wheel comes from the controller itself.
  ASSERT_EQ(Names(controller->SkillSetList()), "Wheel");
  VekIQoSkillSet* wheel = controller->SkillSetList()[1];
  EXPECT_EQ(controller->ActivatedSkillSet(), wheel);
  EXPECT_EQ(controller->NextSkillSet(), wheel);  // a one-entry list's next is itself
  // The history holds the activated skill set first and the one before it second; after a single
  // activation there is no second.
  EXPECT_EQ(controller->PreviousSkillSetInHistoryList(), nullptr);
  EXPECT_EQ(controller->ActivateSkillSet(wheel), E_FAIL);
  EXPECT_EQ(controller->GetGenericFunctionsDataSource()[1], VekString("FuncA"));
  EXPECT_EQ(controller->Stop(), S_OK);
  // Each start fills the function list again, in place.
  EXPECT_EQ(controller->Start(), S_OK);
  EXPECT_EQ(controller->GetGenericFunctionsDataSource().Size(), 2);
  EXPECT_EQ(controller->Stop(), S_OK);
}

TEST_F(ControllerFixture, EmptySkillSetSwitchAndBackThroughTheHistory) {
  // Set before Start, which builds the list, so the extra entry is in it from the beginning.
  ASSERT_EQ(VekPutEnv("QO_ADD_EMPTY_SKILLSET=1"), 0);
  controller->Start();
  VekListPtrVekIQoSkillSet list = controller->SkillSetList();
  ASSERT_EQ(list.Size(), 2);
  EXPECT_TRUE(list[2]->IsAKindOf("VekQoEmptySkillSet"));
  // With only the wheel in the history, the next one is its successor in the list, entry 2. After
  // that the history holds a previous one, so the second switch goes back to entry 1.
  controller->SwitchToNextSkillSet();
  EXPECT_EQ(controller->ActivatedSkillSet(), list[2]);
  controller->SwitchToNextSkillSet();
  EXPECT_EQ(controller->ActivatedSkillSet(), list[1]);
  controller->Stop();
}

TEST_F(ControllerFixture, AtMostTwoSkillSetsCountAsLessThanTwo) {
  // Two is the boundary: with two the user simply toggles, and the third skill set is what turns
  // the answer, and with it the hint on the button, to choosing.
  Own(2);
  EXPECT_TRUE(controller->HasLessThanTwoSkillSets());
  Own(1);
  EXPECT_FALSE(controller->HasLessThanTwoSkillSets());
}

// Steps: "aN" activates entry N (0-based, 9 for a skill set outside the
// list), "dN" deactivates it; then the next skill set is expected.
TEST_F(ControllerFixture, NextSkillSetFollowsTheHistoryThenTheList) {
  // The one activated before the current one wins if there is one: after a0 and a1 the next is A.
  // Otherwise it is the list's successor, wrapping at the end: with three entries a1 gives C and
  // a2 gives A. An activated skill set that is not in the list (a9) leads to the first entry, and
  // an empty list to null.
  struct Row {
    int size;
    std::vector<std::string> steps;
    const char* next;
  } rows[] = {
      {0, {}, "null"},
      {1, {"a0"}, "A"},
      {2, {"a0"}, "B"},
      {2, {"a0", "a1"}, "A"},
      {3, {"a2"}, "A"},
      {3, {"a1"}, "C"},
      {2, {"a9"}, "A"},
      // Activated again after its own deactivation: the one before stays second.
      {2, {"a0", "a1", "d1", "a1"}, "A"},
  };
  for (const Row& row : rows) {
    Renew();
    std::vector<CountingSkillSet*> own = Own(row.size);
    // Made for every row, used or not, and released at the row's end. In the a9 row the
    // controller's activation still holds it then, so it dies only with that controller.
    auto* outsider = new CountingSkillSet("X");
    for (const std::string& step : row.steps) {
      const int i = step[1] - '0';
      VekIQoSkillSet* s = i == 9 ? outsider : static_cast<VekIQoSkillSet*>(own[i]);
      EXPECT_EQ(step[0] == 'a' ? controller->ActivateSkillSet(s) : controller->DeactivateSkillSet(s), S_OK) << step;
    }
    VekListPtrVekIQoSkillSet next;
    // Wrapped in a list so that Names can print a null result as "null" and rows can state it as
    // text.
    next.Append(controller->NextSkillSet());
    EXPECT_EQ(Names(next), row.next) << row.size << " " << row.steps.size();
    outsider->Release();
  }
}

TEST_F(ControllerFixture, BuildingTheListFromTheDelegate) {
  // The first row names the wheel, which is not added twice, and a class nobody can create, which
  // is skipped. The second repeats a name, which counts once, and has a default that is not found,
  // which leaves the wheel activated. The third asks for the base kind as default and gets the
  // derived instance.
  struct Row {
    std::vector<const char*> names;
    const char* defaultName;
    const char* list;
    const char* activated;
  } rows[] = {
      {{"VekQoNavigationWheelSkillSet", "AppSkillSet", "Unknown"}, "AppSkillSet", "Wheel,App", "App"},
      {{"AppSkillSet", "AppSkillSet"}, "Missing", "Wheel,App", "Wheel"},
      {{"DerivedSkillSet"}, "BaseSkillSet", "Wheel,Base", "Base"},
  };
  for (const Row& row : rows) {
    Renew();
    // Assigned after Renew but before Start, which is when the controller asks for them.
    delegate->names = row.names;
    delegate->defaultName = row.defaultName;
    controller->Start();
    EXPECT_EQ(Names(controller->SkillSetList()), row.list);
    VekListPtrVekIQoSkillSet activated;
    activated.Append(controller->ActivatedSkillSet());
    EXPECT_EQ(Names(activated), row.activated);
    // Both classes print as "Base", so only the kind shows that the listed derived instance was
    // activated and no base one was made for the default.
    if (row.defaultName == std::string("BaseSkillSet")) {
      EXPECT_TRUE(controller->ActivatedSkillSet()->IsAKindOf("DerivedSkillSet"));
    }
    controller->Stop();
  }
}

// Two names find the derived instance by kind on a restart: each instance is
// taken once, and none loses a reference.
TEST_F(ControllerFixture, RestartReusesEachSkillSetOnceWithItsReferences) {
  delegate->names = {"DerivedSkillSet", "BaseSkillSet"};
  controller->Start();
  const VekListPtrVekIQoSkillSet first = controller->SkillSetList();
  controller->Stop();
  controller->Start();
  const VekListPtrVekIQoSkillSet again = controller->SkillSetList();
  ASSERT_EQ(again.Size(), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(again[i], first[i]);
    // One reference for the list and one more for being activated. A restart that took a further
    // reference, or dropped one, on reuse would show here.
    EXPECT_EQ(again[i]->GetRefCount(), again[i] == controller->ActivatedSkillSet() ? 2u : 1u) << i;
  }
  EXPECT_EQ(g_made, 2);  // the wheel is the real one
  controller->Stop();
}

TEST_F(ControllerFixture, ReplacingTheListSkipsNullAndRepeatedEntries) {
  std::vector<CountingSkillSet*> s = Own(3);
  VekListPtrVekIQoSkillSet list;
  list.Append(s[2]);
  list.Append(nullptr);
  list.Append(s[2]);
  // The list C, null, C becomes just C: the null and the repeat are refused, which makes the call
  // report failure, yet the replacement itself is carried out. C was in the old list as well and
  // must come through with exactly one reference.
  EXPECT_EQ(controller->SetSkillSetList(list), E_FAIL);
  EXPECT_EQ(Names(controller->SkillSetList()), "C");
  EXPECT_EQ(s[2]->GetRefCount(), 1u);
  EXPECT_EQ(g_live.size(), 1u);  // A and B removed, both
}

TEST_F(ControllerFixture, RemoveSkillSet) {
  std::vector<CountingSkillSet*> s = Own(2);
  // A typed variable and not a literal, because the argument is passed by reference: a successful
  // removal sets the caller's pointer to null, as checked further down.
  VekIQoSkillSet* none = nullptr;
  EXPECT_EQ(controller->RemoveSkillSet(none), E_FAIL);

  // Not in the list but activated: deactivated all the same.
  auto* outsider = new CountingSkillSet("X");
  controller->ActivateSkillSet(outsider);
  // A second pointer to the same skill set, so that the test keeps its own whatever the call does
  // to the one it is given.
  VekIQoSkillSet* p = outsider;
  EXPECT_EQ(controller->RemoveSkillSet(p), E_FAIL);
  EXPECT_EQ(controller->ActivatedSkillSet(), nullptr);
  EXPECT_EQ(outsider->deactivations, 1);
  // Only the test's reference is left, so the deactivation gave back the one the activation took.
  EXPECT_EQ(outsider->GetRefCount(), 1u);
  outsider->Release();

  // An entry of the history leaves it.
  controller->ActivateSkillSet(s[0]);
  controller->ActivateSkillSet(s[1]);
  ASSERT_EQ(controller->PreviousSkillSetInHistoryList(), s[0]);
  p = s[0];
  EXPECT_EQ(controller->RemoveSkillSet(p), S_OK);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(controller->PreviousSkillSetInHistoryList(), nullptr);

  // The activated one in state 2: deactivated and removed.
  p = s[1];
  EXPECT_EQ(controller->RemoveSkillSet(p), S_OK);
  EXPECT_EQ(controller->ActivatedSkillSet(), nullptr);
  // The first went when it left the list, the outsider with the test's release, and the second
  // needed both its list and its activation references dropped.
  EXPECT_TRUE(g_live.empty());
}

// Unlike the counting fakes, which a removal also deactivates, the wheel leaves the list and
// remains the activated one. Its count falls from 2 to 1, and that last reference keeps the raw
// pointer used here valid.
TEST_F(ControllerFixture, RemovedWheelStaysActivatedWithItsOwnReference) {
  controller->Start();
  VekIQoSkillSet* wheel = controller->SkillSetList()[1];
  VekIQoSkillSet* p = wheel;
  EXPECT_EQ(controller->RemoveSkillSet(p), S_OK);
  EXPECT_EQ(controller->SkillSetList().Size(), 0);
  EXPECT_EQ(controller->ActivatedSkillSet(), wheel);
  EXPECT_EQ(wheel->GetRefCount(), 1u);
  controller->Stop();
}

TEST_F(ControllerFixture, ActivateSkillSet) {
  std::vector<CountingSkillSet*> s = Own(2);
  s[1]->activateResult = E_FAIL;
  EXPECT_EQ(controller->ActivateSkillSet(nullptr), E_FAIL);
  EXPECT_EQ(controller->ActivateSkillSet(s[0]), S_OK);
  // Activating the one already activated is refused before it reaches the skill set, so its
  // counter stays at 1.
  EXPECT_EQ(controller->ActivateSkillSet(s[0]), E_FAIL);
  EXPECT_EQ(s[0]->activations, 1);
  // A failing Activate: activated, in the history and shown all the same.
  EXPECT_EQ(controller->ActivateSkillSet(s[1]), E_FAIL);
  EXPECT_EQ(controller->ActivatedSkillSet(), s[1]);
  EXPECT_EQ(controller->PreviousSkillSetInHistoryList(), s[0]);
  // Two entries for four calls: neither the null nor the repeated activation was announced, while
  // the failing one was.
  EXPECT_EQ(controller->shown, (std::vector<VekIQoSkillSet*>{s[0], s[1]}));
  EXPECT_EQ(s[0]->deactivations, 1);
  EXPECT_EQ(s[0]->GetRefCount(), 1u);
  EXPECT_EQ(s[1]->GetRefCount(), 2u);
}

TEST_F(ControllerFixture, ActivationForRecordingOnlyWhileCapturingOrReplaying) {
  struct Row {
    int mode;  // -1: no record state
    HRESULT result;
  } rows[] = {{-1, E_FAIL}, {VekRecord::NoRecord, E_FAIL}, {VekRecord::Capture, S_OK}, {VekRecord::Replay, S_OK}};
  for (const Row& row : rows) {
    Renew();
    Own(2);
    // The record is not handed to the controller; its existence is enough to change the mode the
    // controller sees. It is released at the end of the row so that the next one starts without
    // it.
    VekRecord* record = row.mode < 0 ? nullptr : new VekRecord(row.mode);
    EXPECT_EQ(controller->IsInRZTMode(), row.result == S_OK) << row.mode;
    EXPECT_EQ(controller->ActivateSkillSetForRZTOnly("CountingSkillSet"), row.result) << row.mode;
    // Both skill sets match the class name, and the first in the list is taken.
    EXPECT_EQ(controller->ActivatedSkillSet(), row.result == S_OK ? controller->SkillSetList()[1] : nullptr);
    // Nothing of this class is in the list, so it fails in every mode: the call picks from the
    // list and creates nothing.
    EXPECT_EQ(controller->ActivateSkillSetForRZTOnly("AppSkillSet"), E_FAIL);
    if (record) record->Release();
  }
}

TEST_F(ControllerFixture, DataSourceIsATieAnsweringTheController) {
  delegate->names = {"AppSkillSet"};
  controller->Start();
  // The interface is obtained from the controller as a separate object that forwards to it, and
  // GetImpl leads back to the controller. Asking twice must give the same object.
  VekIQoSkillSetDataSource_var source(static_cast<VekBaseUnknown*>(controller));
  ASSERT_TRUE(source.Get());
  EXPECT_EQ(source->GetImpl(), controller);
  EXPECT_EQ(Names(source->SkillSetListDataSource()), "Wheel,App");
  EXPECT_EQ(source->ActivatedSkillSetDataSource(), controller->ActivatedSkillSet());
  EXPECT_EQ(source->GetGenericFunctionsDataSource()[1], VekString("FuncA"));
  VekIQoSkillSetDataSource_var again(static_cast<VekBaseUnknown*>(controller));
  EXPECT_EQ(again.Get(), source.Get());
  // Both handles let go before the controller is stopped and destroyed, so neither outlives what
  // it forwards to.
  source = nullptr;
  again = nullptr;
  controller->Stop();
}

// Every skill set made is released once, whatever the delegate answers
// about the chooser by the end; the destructor deactivates twice.
TEST_F(ControllerFixture, ReferencesBalanceOverASession) {
  for (unsigned char changedTo : {0, 1}) {
    Renew();
    delegate->names = {"AppSkillSet", "DerivedSkillSet"};
    // Reset because the delegate is shared between rounds and the one before may have left its
    // changed answer.
    delegate->onMenuButton = 0;
    controller->Start();
    // An even number of switches ends on the wheel again. The third skill set is never reached,
    // since the previous one in the history comes before the list's order.
    for (int i = 0; i < 4; ++i) controller->SwitchToNextSkillSet();  // the wheel and App in turn
    controller->Stop();
    controller->Start();
    controller->SwitchToNextSkillSet();  // away from the wheel again
    delegate->onMenuButton = changedTo;
    VekListPtrVekIQoSkillSet held = controller->SkillSetList();
    ASSERT_EQ(Names(held), "Wheel,App,Base");
    // Keeps each one alive past the controller's end, so that its count can still be read; the 1
    // expected afterwards is this reference alone.
    for (int i = 1; i <= held.Size(); ++i) held[i]->AddRef();
    auto* active = dynamic_cast<CountingSkillSet*>(controller->ActivatedSkillSet());
    // The real wheel is not a counting skill set, so a null here would mean the switch above had
    // not left the wheel.
    ASSERT_NE(active, nullptr);
    const int before = active->deactivations;
    Destroy();
    EXPECT_EQ(active->deactivations, before + 2);
    for (int i = 1; i <= held.Size(); ++i) {
      EXPECT_EQ(held[i]->GetRefCount(), 1u) << i << " " << int(changedTo);
      held[i]->Release();
    }
    EXPECT_TRUE(g_live.empty());
  }
}

// The activated skill set's name above the primary hand and the hint on its
// grip (or its menu button): the next one's name, or the chooser's with more
// than two skill sets. HideUI takes the name and the grip's text only.
TEST_F(ControllerFixture, StartShowsTheNameAndTheSwitchHint) {
  const unsigned int grip = VekImmersiveServices::GripButton(1), menu = VekImmersiveServices::MenuButton(1);
  struct Row {
    std::vector<const char*> names;
    unsigned char onMenuButton;
    const char* hint;
    const char* hintAfterSwitch;  // and the name then shown is App's
  } rows[] = {
      {{}, 0, "Switch to Wheel", nullptr},  // a one-entry list's next is itself, no switch
      {{"AppSkillSet"}, 0, "Switch to App", "Switch to Wheel"},
      {{"AppSkillSet", "DerivedSkillSet"}, 0, "Hold to choose", "Hold to choose"},
      {{"AppSkillSet"}, 1, "Switch to App", "Switch to Wheel"},
      {{"AppSkillSet", "DerivedSkillSet"}, 1, "Hold to choose", "Hold to choose"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.names.size()) + " app skill sets, on the menu button " +
                 std::to_string(row.onMenuButton));
    Renew();
    delegate->names = row.names;
    delegate->onMenuButton = row.onMenuButton;
    const unsigned int shownAt = row.onMenuButton ? menu : grip, other = row.onMenuButton ? grip : menu;
    controller->Start();
    EXPECT_EQ(ShownName(), "Wheel");
    EXPECT_EQ(RightLabel(shownAt), row.hint);
    EXPECT_EQ(RightLabel(other), "");
    // Follows the hint last shown, because HideUI leaves the menu button's text in place: with one
    // app skill set on the menu button, "Switch to Wheel" is still there after hiding, while a
    // hint on the grip is gone.
    std::string last = row.hint;
    if (row.hintAfterSwitch) {
      EXPECT_EQ(controller->SwitchToNextSkillSet(), S_OK);
      EXPECT_EQ(ShownName(), "App");
      EXPECT_EQ(RightLabel(shownAt), row.hintAfterSwitch);
      last = row.hintAfterSwitch;
    }
    EXPECT_EQ(controller->HideUI(), S_OK);
    EXPECT_EQ(ShownName(), "");
    EXPECT_EQ(RightLabel(grip), "");
    EXPECT_EQ(RightLabel(menu), row.onMenuButton ? last : "");
    controller->Stop();
  }
}

// The chooser button is let go of even when the delegate has since moved the
// chooser to the grip.
TEST_F(ControllerFixture, DestructionEndsTheChooserButtonWhateverTheDelegateSaysByThen) {
  for (unsigned char answer : {0, 1}) {
    Renew();
    // With 0 the delegate no longer speaks for the menu button although the controller holds one.
    // The count goes from 1 to 2 when held and must be back at 1 after destruction for both
    // answers.
    delegate->onMenuButton = answer;
    auto* button = new VekQoControllerButton("ChooserButton", 1, 1, 3);
    controller->HoldChooserButton(button);
    Destroy();
    EXPECT_EQ(button->GetRefCount(), 1u) << int(answer);
    button->Release();
  }
}
}  // namespace

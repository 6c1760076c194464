/*
 * Drives a skill set chooser with a fake data source, a posed hand and a trigger, and checks its
 * menu, its state and what it tells its father. FakeSource supplies the skill sets, and
 * ChooserFather writes each notification into one string that Heard returns and empties, so a
 * check sees only what came since the last one. Tests add skill sets before they display or
 * select, because the chooser reads them from the source at that time. Strokes then press, move
 * and release as a user would. The fixture's teardown checks that no object is left alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VekFillDictionary.h"
#include "VekIQoSkillSetDataSource.h"
#include "VekIVGestureRecognizer.h"
#include "VekQoChildsSelectionBehavior.h"
#include "VekQoIconWithLabel.h"
#include "VekQoMultiDirectionalGestureSelectionBehavior.h"
#include "VekQoEmptySkillSet.h"
#include "VekQoNavigationSkillSet.h"
#include "Vek3DRep.h"
#include "VekReadKvx.h"
#include "VekQoSkillsetChooser.h"
#include "VekQoSpatialRadialGestureMenu.h"
#include "VekQoWidgetScene.h"

// The world of these tests: Z up, the head at the origin, the chooser's hand
// 300 ahead on +Y at head height, unturned. The menu opens at the hand; its
// first item lies towards world +X from the centre, its second towards +Z.

namespace {

constexpr unsigned int kHead = 0, kRight = 1, kTrigger = 4;

// A skill set that only tells its name and icon.
class FakeSkillSet : public VekIQoSkillSet {
public:
  // With nameFails set, Name returns before it assigns, so the caller's string keeps what it held.
  // This stands for a skill set that cannot be listed.
  FakeSkillSet(const char* name, const char* icon, bool nameFails = false)
      : _name(name), _icon(icon), _nameFails(nameFails) {}
  HRESULT Name(VekUnicodeString& out) const override {
    if (_nameFails) return E_FAIL;
    out = _name;
    return S_OK;
  }
  HRESULT IconName(VekUnicodeString& out) const override {
    out = _icon;
    return S_OK;
  }
  HRESULT TintColor(int&, int&, int&, int&) const override { return E_NOTIMPL; }
  HRESULT Activate() override { return S_OK; }
  HRESULT Deactivate() override { return S_OK; }
  HRESULT Pause() override { return S_OK; }
  HRESULT Resume() override { return S_OK; }
  HRESULT State(SkillSetState& out) const override {
    out = SkillSetStateResumed;
    return S_OK;
  }
  HRESULT FunctionsHeaders(VekListValVekString&) const override { return S_OK; }

private:
  VekUnicodeString _name, _icon;
  bool _nameFails;
};

// What the UI controller would offer: the skill sets the test adds, one of them active.
class FakeSource : public VekIQoSkillSetDataSource {
public:
  // The source owns one reference to each skill set it made. Pointers handed out by its lists are
  // borrowed and end with it.
  ~FakeSource() override {
    for (FakeSkillSet* s : owned) s->Release();
  }
  // Built afresh on each call in the order of adding, so a skill set added after one display is
  // seen by the next. The order also decides which item comes first in the menu.
  VekListPtrVekIQoSkillSet SkillSetListDataSource() override {
    VekListPtrVekIQoSkillSet list;
    for (FakeSkillSet* s : owned) list.Append(s);
    return list;
  }
  VekIQoSkillSet* ActivatedSkillSetDataSource() override { return active; }
  VekListValVekString GetGenericFunctionsDataSource() override { return {}; }
  FakeSkillSet* Add(const char* name, const char* icon, bool nameFails = false) {
    // The reference from new stays with the vector, so callers must not release the pointer they
    // get back.
    owned.push_back(new FakeSkillSet(name, icon, nameFails));
    return owned.back();
  }
  std::vector<FakeSkillSet*> owned;
  // Points at an entry of owned without a reference of its own; null means that no skill set is
  // active.
  FakeSkillSet* active = nullptr;
};

// Hears the chooser's two notifications: "Selected NAME/ITEMS" with the
// chooser's selection and the menu's item count at that moment, or "Ended".
class ChooserFather : public VekCommand {
public:
  ChooserFather() : VekCommand(nullptr, "Father") {}
  VekNotifPropagation AnalyseNotification(VekCommand* sender, VekNotification* n) override {
    // The menu's own notifications pass by on their way up.
    if (n->IsAKindOf("QoSKillSetSelectedNotification")) {
      // The cast relies on this notification coming from a chooser. The item count is read while
      // the notification is being handled: "Selected Wheel/0" means that the father was told
      // before the menu had any items.
      auto* chooser = static_cast<VekQoSkillsetChooser*>(sender);
      Log("Selected " + chooser->SelectedName().Std() + "/" + std::to_string(chooser->Menu()->Items().Size()));
    }
    if (n->IsAKindOf("QoSKillSetSelectionEndedNotification")) Log("Ended");
    // Passed on to the base in every case, so listening does not change how the notification
    // travels.
    return VekCommand::AnalyseNotification(sender, n);
  }
  void Log(const std::string& what) { heard += (heard.empty() ? "" : ", ") + what; }
  std::string heard;
};

// The icon's content path is protected: a pointer to its getter formed in a
// subclass reads it on any icon.
struct IconPeer : VekQoIconWithLabel {
  static std::string Content(VekQoIconWithLabel* item) { return (item->*&IconPeer::GetGraphicalContentPath)().Std(); }
};

// Puts names and order into one string, so a single comparison checks both: a list of Wheel and
// App gives "Wheel App". The list counts from 1.
std::string Joined(const VekListValVekUnicodeString& list) {
  std::string out;
  for (int i = 1; i <= list.Size(); ++i) out += (i > 1 ? " " : "") + list[i].Std();
  return out;
}

struct ChooserTest : VekQoWidgetScene {
  const VekMathPoint hand = VekMathPoint(0, 300, 0);
  ChooserFather* father = new ChooserFather();
  FakeSource* source = new FakeSource();
  VekQoSkillsetChooser* chooser = nullptr;

  ChooserTest() {
    // Process-wide events that the first drags make, not the chooser's.
    const long made = VekBaseUnknown::LiveObjectCount();
    VekIVGestureRecognizer::GestureBeganEvent();
    VekIVGestureRecognizer::GestureEndedEvent();
    VekIVGestureRecognizer::GestureCancelledEvent();
    // Adds what these calls made to the starting count, so the final check does not take them for
    // leaks. If an earlier test in the process already made the events, the difference is 0.
    before += VekBaseUnknown::LiveObjectCount() - made;
    VekIQoSkillSetDataSource_var handle(source);
    // The handle ends with this constructor and the chooser holds its source weakly, so it is the
    // fixture's own reference that keeps the source alive.
    chooser = new VekQoSkillsetChooser(handle, kRight, kTrigger);
    chooser->SetFather(father);
    linked.Pose(kHead, 0, 0, 0);
    Hand(0, 0, 0);
  }
  ~ChooserTest() override {
    // The chooser goes first, while the father and the source it works with still exist. The count
    // is checked only after the idle run and the last release.
    chooser->Release();
    Idle();  // the menu goes by delayed destruction
    father->Release();
    source->Release();
    ExpectNothingLeft();
  }
  // Offsets are taken from the resting hand, not from the last position: Hand(500, 0, 0) puts it
  // at (500, 300, 0) however often it is called. Subtracting the origin turns the point into the
  // vector that a translation needs.
  void Hand(double dx, double dy, double dz) {
    linked.rig.SetPose(kRight, VekMathTransformation(hand - VekMathPoint() + VekMathVector(dx, dy, dz)));
  }
  // A stroke of the chooser's button: pressed at the centre, 30 ms later the
  // hand at that offset, released there.
  void Stroke(double dx, double dy, double dz) {
    linked.rig.PressButton(kTrigger);
    Hand(0, 0, 0);
    Frame(30);
    Hand(dx, dy, dz);
    Frame(30);
    linked.rig.ReleaseButton(kTrigger);
    // Brings the hand back after the release, so the next stroke starts from the centre and this
    // movement is not part of the drag.
    Hand(0, 0, 0);
  }
  // Emptying the record here keeps one check's notifications out of the next. Tests also call it
  // just to drop what their setup caused.
  std::string Heard() {
    std::string h = father->heard;
    father->heard.clear();
    return h;
  }
  VekQoSpatialRadialGestureMenu* Menu() { return chooser->Menu(); }
};

}  // namespace

TEST_F(ChooserTest, ClassesNotificationsAndDialogFile) {
  // Meta classes are compared by address, so each base must be the very object that its MetaObject
  // returns.
  struct Case {
    VekMetaClass* meta;
    const char* name;
    const VekMetaClass* base;
  } cases[] = {
      {VekQoSkillsetChooser::MetaObject(), "VekQoSkillsetChooser", VekIVBaseCmd::MetaObject()},
      {QoSKillSetSelectedNotification::MetaObject(), "QoSKillSetSelectedNotification", VekNotification::MetaObject()},
      {QoSKillSetSelectionEndedNotification::MetaObject(), "QoSKillSetSelectionEndedNotification",
       VekNotification::MetaObject()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.meta->GetName(), c.name);
    EXPECT_EQ(c.meta->GetKind(), 1);
    EXPECT_EQ(c.meta->GetBase(), c.base);
    EXPECT_STREQ(c.meta->GetFramework(), "VekQoToolkit");
  }
  EXPECT_STREQ(chooser->IsA(), "VekQoSkillsetChooser");
  EXPECT_EQ(chooser->GetName(), VekString("VekQoSkillsetChooser"));
  EXPECT_EQ(chooser->GetCommandMode(), 3);
  EXPECT_EQ(chooser->GetBehavior(), 0u);
  EXPECT_EQ(chooser->ChooserState(), 0);
  // Index 0 is the chooser's own file; after it come the bases', which have none.
  struct File {
    int index;
    const char* file;
  } files[] = {{0, "VekQoSkillsetChooser"}, {1, ""}, {2, ""}};
  for (const File& f : files) EXPECT_EQ(chooser->GetResourceFilename(f.index), VekString(f.file)) << f.index;
  // One object of each, made on first use.
  QoSKillSetSelectedNotification* selected = chooser->GetSkillSetSelectedNotification();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(chooser->GetSkillSetSelectedNotification(), selected);
  EXPECT_NE(chooser->GetSkillSetSelectionEndedNotification(), nullptr);
  EXPECT_EQ(chooser->GetSkillSetSelectionEndedNotification(), chooser->GetSkillSetSelectionEndedNotification());
}

TEST_F(ChooserTest, MenuIsMadeOnceWithItsSettingsAndListenedTo) {
  source->Add("Wheel", "WheelIcon");
  source->Add("App", "AppIcon");
  // The first call makes the menu and later calls return the same one, so the settings checked
  // below are in place before any display.
  VekQoSpatialRadialGestureMenu* menu = chooser->Menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(chooser->Menu(), menu);
  EXPECT_EQ(menu->Name().Std(), "SkillSetMenu");
  EXPECT_EQ(menu->GetCommandMode(), 3);
  EXPECT_EQ(menu->GetFather(), chooser);
  EXPECT_EQ(menu->HandID(), kRight);
  EXPECT_EQ(menu->ButtonID(), kTrigger);
  EXPECT_EQ(menu->ItemDistance, 180.0);
  EXPECT_EQ(menu->ReferenceVector, VekMathVector(0, -1, 0));
  EXPECT_EQ(menu->DeadZoneRadius(), 50.0);
  // Gives null when the menu selects by another kind of behaviour, and the assertion then stops
  // the test before the pointer is used.
  auto* behavior = dynamic_cast<VekQoMultiDirectionalGestureSelectionBehavior*>(menu->ManipulatorSelectionBehavior());
  ASSERT_NE(behavior, nullptr);
  EXPECT_EQ(behavior->DetectionRadius(), 50.0);
  EXPECT_EQ(behavior->DetectionThreshold(), 0.0);
  EXPECT_EQ(behavior->DetectionSpeed(), 0.0);
  EXPECT_EQ(behavior->ProjectionMax(), 1000.0);

  // The menu's selection reaches the chooser, which tells its father; so does
  // the end of a drag.
  EXPECT_EQ(menu->SetSelectedItem("App", true), S_OK);
  EXPECT_EQ(chooser->SelectedName().Std(), "App");
  // Sends the end notification straight to the chooser in place of a real drag. The record reads
  // "App/0" because selecting a name needs no items in the menu, and nothing has been displayed
  // yet.
  menu->SendNotification(chooser, menu->GetSelectionEndedNotification());
  EXPECT_EQ(Heard(), "Selected App/0, Ended");
}

TEST_F(ChooserTest, DisplayOpensOnTheActiveSkillSetAtTheHand) {
  source->active = source->Add("Wheel", "WheelIcon");
  source->Add("App", "AppIcon");
  ASSERT_EQ(chooser->Display(), S_OK);
  // Told once, before the items are laid out.
  EXPECT_EQ(Heard(), "Selected Wheel/0");
  VekQoSpatialRadialGestureMenu* menu = Menu();
  EXPECT_EQ(Joined(menu->Items()), "Wheel App");
  std::string contents;
  for (const char* name : {"Wheel", "App"}) {
    // Items are found in the menu by the skill set's name, and the icon name gains ".kvx" to
    // become the content path.
    auto* item = static_cast<VekQoIconWithLabel*>(menu->Manip(name));
    ASSERT_NE(item, nullptr) << name;
    contents += IconPeer::Content(item) + " ";
  }
  EXPECT_EQ(contents, "WheelIcon.kvx AppIcon.kvx ");
  EXPECT_EQ(menu->SelectedItem().Std(), "Wheel");
  EXPECT_EQ(chooser->SelectedName().Std(), "Wheel");
  // The state reads 0 before any use, 3 while displayed and 2 once minimised.
  EXPECT_EQ(chooser->ChooserState(), 3);
  // The menu takes the hand's pose at the moment of display, here (0, 300, 0).
  EXPECT_EQ(menu->Position(), VekMathTransformation(hand - VekMathPoint()));
  EXPECT_EQ(menu->IsVisible(), 1);
  EXPECT_EQ(menu->State(), VekQoManipulatorActivated);

  // Minimised: hidden and asleep; the next display shows it again.
  EXPECT_EQ(chooser->Minimize(), S_OK);
  EXPECT_EQ(chooser->ChooserState(), 2);
  EXPECT_EQ(menu->IsVisible(), 0);
  EXPECT_EQ(menu->State(), VekQoManipulatorSleeping);
  ASSERT_EQ(chooser->Display(), S_OK);
  EXPECT_EQ(chooser->ChooserState(), 3);
  EXPECT_EQ(menu->IsVisible(), 1);
  EXPECT_EQ(menu->State(), VekQoManipulatorActivated);
}

TEST_F(ChooserTest, MinimizeBeforeAnyDisplayMakesTheMenu) {
  EXPECT_EQ(chooser->Minimize(), S_OK);
  EXPECT_EQ(chooser->ChooserState(), 2);
  ASSERT_NE(chooser->GetChildCount(), 0);
  // Children count from 1, and the menu made by Minimize is the chooser's first child.
  EXPECT_EQ(chooser->GetChild(1), Menu());
  EXPECT_EQ(Menu()->IsVisible(), 0);
}

TEST_F(ChooserTest, NineSkillSetsCannotBeShown) {
  // Shown once with two, then minimised away from the hand.
  source->active = source->Add("S1", "I1");
  source->Add("S2", "I2");
  ASSERT_EQ(chooser->Display(), S_OK);
  ASSERT_EQ(chooser->Minimize(), S_OK);
  // Moves the hand to (500, 300, 0) so that a menu placed again by mistake would show. The
  // position expected after the refused display is still (0, 300, 0).
  Hand(500, 0, 0);
  // Seven more make nine in the source, and the menu refuses the whole list: it keeps "S1 S2"
  // instead of taking the first few.
  for (const char* name : {"S3", "S4", "S5", "S6", "S7", "S8", "S9"}) source->Add(name, "I");
  Heard();
  testing::internal::CaptureStdout();
  EXPECT_EQ(chooser->Display(), E_FAIL);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "VekQoSpatialRadialGestureMenu:::SetItems - too many items in input list \n");
  VekQoSpatialRadialGestureMenu* menu = Menu();
  EXPECT_EQ(Joined(menu->Items()), "S1 S2");
  EXPECT_EQ(chooser->ChooserState(), 2);
  EXPECT_EQ(menu->Position(), VekMathTransformation(hand - VekMathPoint()));
  EXPECT_EQ(menu->IsVisible(), 0);
  EXPECT_EQ(menu->State(), VekQoManipulatorSleeping);
  // The active skill set is told although the display fails, and the count of 2 comes from the
  // items of the earlier display.
  EXPECT_EQ(Heard(), "Selected S1/2");

  // A menu never shown: nothing placed nor activated; it still takes the
  // selection after the refused list.
  VekIQoSkillSetDataSource_var handle(source);
  // Has no father, so its selection adds nothing to the record. It shows that a refused first
  // display leaves the state at 0 and the menu unplaced, while "S1" is still selected.
  auto* fresh = new VekQoSkillsetChooser(handle, kRight, kTrigger);
  testing::internal::CaptureStdout();
  EXPECT_EQ(fresh->Display(), E_FAIL);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(fresh->ChooserState(), 0);
  EXPECT_EQ(fresh->Menu()->Items().Size(), 0);
  EXPECT_EQ(fresh->Menu()->Position(), VekMathTransformation());
  EXPECT_NE(fresh->Menu()->State(), VekQoManipulatorActivated);
  EXPECT_EQ(fresh->Menu()->SelectedItem().Std(), "S1");
  fresh->Release();
  handle = nullptr;
}

TEST_F(ChooserTest, SelectionByName) {
  source->Add("Wheel", "WheelIcon");
  source->Add("App", "AppIcon");
  // A second skill set of the same name must not stop "App" from being selected.
  source->Add("App", "SecondAppIcon");
  struct Case {
    const char* name;
    HRESULT result;
    const char* selected;
    const char* heard;
  } cases[] = {
      {"App", S_OK, "App", "Selected App/0"},
      {"Unknown", E_FAIL, "", ""},
      {"Wheel", S_OK, "Wheel", "Selected Wheel/0"},
      {"", E_FAIL, "", ""},
      {"wheel", E_FAIL, "", ""},
  };
  // The cases run in order, so each failure follows a selection that it must clear: "Unknown"
  // turns "App" into an empty name and tells the father nothing. Names match by case, so "wheel"
  // does not find "Wheel". The counts are 0 because the menu is never displayed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chooser->SelectSkillSetByName(c.name), c.result);
    EXPECT_EQ(chooser->SelectedName().Std(), c.selected);
    EXPECT_EQ(Heard(), c.heard);
  }
}

TEST_F(ChooserTest, EveryDragEndTellsTheFatherOnce) {
  source->active = source->Add("Wheel", "WheelIcon");
  source->Add("App", "AppIcon");
  ASSERT_EQ(chooser->Display(), S_OK);
  Heard();
  struct Case {
    const char* what;
    double dx, dz;
    const char* selected;
    const char* heard;
  } cases[] = {
      {"towards the second item", 0, 100, "App", "Selected App/2, Ended"},
      {"in the dead zone", 10, 0, "App", "Ended"},
      {"towards the first item", 100, 0, "Wheel", "Selected Wheel/2, Ended"},
      {"towards the selection", 100, 0, "Wheel", "Ended"},
  };
  // Each stroke starts from the selection the last one left. An offset of 10 is inside the dead
  // zone radius of 50, so App stays and only the end is told; 100 is beyond it and picks the item
  // in that direction. The last stroke points at the item already selected, which is not told
  // again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stroke(c.dx, 0, c.dz);
    EXPECT_EQ(chooser->SelectedName().Std(), c.selected);
    EXPECT_EQ(Heard(), c.heard);
  }
}

TEST_F(ChooserTest, MadeByNameShowsAnEmptyMenu) {
  VekBaseUnknown* made = VekCreateObjectByName("VekQoSkillsetChooser", nullptr);
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(made->IsAKindOf("VekQoSkillsetChooser"));
  auto* byName = static_cast<VekQoSkillsetChooser*>(made);
  byName->SetFather(father);
  // Made without arguments, the chooser has no hand, button or source, and both identifiers hold
  // the largest unsigned value.
  EXPECT_EQ(byName->HandID(), ~0u);
  EXPECT_EQ(byName->ButtonID(), ~0u);
  EXPECT_FALSE(byName->DataSource());
  EXPECT_EQ(byName->SkillSetList().Size(), 0);
  EXPECT_EQ(byName->ChooserState(), 0);
  // An empty list is shown and not refused: the menu becomes visible and the state reaches 3, but
  // with nothing to select the father hears nothing.
  EXPECT_EQ(byName->Display(), S_OK);
  EXPECT_EQ(byName->Menu()->Items().Size(), 0);
  EXPECT_EQ(byName->Menu()->IsVisible(), 1);
  EXPECT_EQ(byName->ChooserState(), 3);
  EXPECT_EQ(byName->SelectedName().Std(), "");
  EXPECT_EQ(Heard(), "");
  byName->Release();
}

TEST_F(ChooserTest, SkillSetsWithoutNameAreLeftOut) {
  // Both kinds of missing name are covered: this one's Name fails, while the next succeeds with an
  // empty string. Neither takes up a place in the menu.
  source->active = source->Add("Broken", "BrokenIcon", true);
  source->Add("", "NamelessIcon");
  source->Add("App", "AppIcon");
  source->Add("Tools", "ToolsIcon");
  ASSERT_EQ(chooser->Display(), S_OK);
  EXPECT_EQ(Heard(), "");  // the active one has no name: nothing selected
  EXPECT_EQ(Joined(Menu()->Items()), "App Tools");
  // An empty name is refused although the source does hold a skill set whose name is empty.
  EXPECT_EQ(chooser->SelectSkillSetByName(""), E_FAIL);
  // Upwards lies the second item shown, which is Tools, although it was added fourth: places are
  // counted after the nameless ones are dropped.
  Stroke(0, 0, 100);
  EXPECT_EQ(chooser->SelectedName().Std(), "Tools");
  Stroke(100, 0, 0);
  EXPECT_EQ(chooser->SelectedName().Std(), "App");
  EXPECT_EQ(Heard(), "Selected Tools/2, Ended, Selected App/2, Ended");
}

TEST_F(ChooserTest, TheDataSourceIsHeldWeakly) {
  FakeSource* other = new FakeSource();
  other->Add("Gone", "GoneIcon");
  VekIQoSkillSetDataSource_var handle(other);
  auto* weak = new VekQoSkillsetChooser(handle, kRight, kTrigger);
  EXPECT_EQ(weak->SkillSetList().Size(), 1);
  // Both references must go, the handle's and the one from new, before the source is destroyed.
  // The chooser then finds no source and answers with an empty list instead of reaching for a dead
  // object.
  handle = nullptr;
  other->Release();
  EXPECT_FALSE(weak->DataSource());
  EXPECT_EQ(weak->SkillSetList().Size(), 0);
  EXPECT_EQ(weak->SelectSkillSetByName("Gone"), E_FAIL);
  weak->Release();
}

TEST(ChooserIcons, TheBasicSkillSetsIconsAreModelsOfTheResources) {
  auto* navigation = new VekQoNavigationSkillSet();
  auto* empty = static_cast<VekIQoSkillSet*>(VekQoEmptySkillSet::CreateInstance());
  for (VekIQoSkillSet* skillSet : {static_cast<VekIQoSkillSet*>(navigation), empty}) {
    VekUnicodeString icon;
    ASSERT_EQ(skillSet->IconName(icon), S_OK);
    // Adds the same ".kvx" ending that the menu gives its icons, so an icon name without a model
    // file in the resources is caught here.
    const std::string path = std::string(VEK_SOURCE_DIR "/resources/") + icon.Std() + ".kvx";
    Vek3DRep* model = VekReadKvx(path.c_str(), 7, 32);
    // An expectation and not an assertion, so a missing model does not keep the other icon from
    // being tried or the skill sets from being released. The null check below is needed for the
    // same reason.
    EXPECT_NE(model, nullptr) << path;
    if (model) model->Release();
  }
  navigation->Release();
  empty->Release();
}

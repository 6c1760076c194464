#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "Vek3DBagRep.h"
#include "VekIVGestureRecognizer.h"
#include "VekIVRepDisplayer.h"
#include "VekIVRepServices.h"
#include "VekMathConstants.h"
#include "VekMathLine.h"
#include "VekQoChildsSelectionBehavior.h"
#include "VekQoIconWithLabel.h"
#include "VekQoMathServices.h"
#include "VekQoRepManipulator.h"
#include "VekQoSpatialRadialGestureMenu.h"
#include "VekQoVarEnv.h"
#include "VekQoWidgetScene.h"
#include "VekSUIKvxRep.h"
#include "VekSurfacicRep.h"

// The world of these tests: Z up, the head at the origin, the menu 300 ahead
// on +Y at head height. With the hand unturned (its heading vertical) the
// plane stands upright facing the head: items A to E lie towards world +X, +Z,
// -X, -Z and +X+Z from the centre.

namespace {

constexpr unsigned int kHead = 0, kRight = 1, kTrigger = 4;
const char* const kContent = "GraphicalContentManipulatorKey";
const std::uint32_t kBlue = 0x00AEF0FFu;
std::uint32_t Grey(std::uint32_t alpha) { return 0x96969600u | alpha; }

std::string Joined(const VekListValVekUnicodeString& list) {
  std::string out;
  for (int i = 1; i <= list.Size(); ++i) out += (i > 1 ? " " : "") + list[i].Std();
  return out;
}

VekListValVekUnicodeString List(std::initializer_list<const char*> words) {
  VekListValVekUnicodeString list;
  for (const char* w : words) list.Append(w);
  return list;
}

// The icon's colour getter is protected: a pointer to it formed in a subclass
// reads it on any icon.
struct IconPeer : VekQoIconWithLabel {
  using Getter = HRESULT (VekQoIconWithLabel::*)(int&, int&, int&, int&) const;
  static Getter TitleColor() { return &IconPeer::GetTitleColor; }
};
std::array<int, 4> Title(VekQoIconWithLabel* item) {
  std::array<int, 4> c{};
  (item->*IconPeer::TitleColor())(c[0], c[1], c[2], c[3]);
  return c;
}
const std::array<int, 4> kWhiteTitle{255, 255, 255, 255}, kBlueTitle{0, 174, 240, 255};

double ScaleOf(const VekMathTransformation& t) {
  double c[12];
  t.GetCoef(c);
  return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
}

// How large the icon is drawn: its rep's own scale times its placement's
// (the content's pose is rigid, so the placement's scale is the view offset's).
double IconScale(VekQoManipulator* item) {
  auto* content = static_cast<VekQoRepManipulator*>(item->Manip(kContent));
  Vek3DBagRep* rep = content ? content->Rep(kContent) : nullptr;
  if (!rep || rep->GetParents().empty()) return -1.0;
  VekMathTransformation own, placed;
  VekIVRepServices::GetBagRepTransfo(rep, own);
  VekIVRepServices::GetBagRepTransfo(rep->GetParents().front(), placed);
  return ScaleOf(own) * ScaleOf(placed);
}

// The first child of the rep that is a surfacic rep: where a ring or band keeps its colours.
std::uint32_t ColourWord(Vek3DBagRep* rep) {
  if (!rep) return 0;
  const VekListPtr<VekRep>& children = *rep->GetChildren();
  for (int i = 1; i <= children.Size(); ++i)
    if (auto* s = dynamic_cast<VekSurfacicRep*>(children[i]); s && s->GetPrimitiveAttributes(1))
      return s->GetPrimitiveAttributes(1)->GetColorWord();
  return 0;
}

void ExpectVector(const VekMathVector& v, double x, double y, double z) {
  EXPECT_NEAR(v.GetX(), x, 1e-9);
  EXPECT_NEAR(v.GetY(), y, 1e-9);
  EXPECT_NEAR(v.GetZ(), z, 1e-9);
}

// Records the menu's two notifications by class.
class RadialFather : public VekCommand {
public:
  RadialFather() : VekCommand(nullptr, "Father") {}
  VekNotifPropagation AnalyseNotification(VekCommand* sender, VekNotification* n) override {
    if (n->IsAKindOf("ManipulatorChangedNotification") || n->IsAKindOf("RadialMenu_SelectionEndedNotification"))
      heard += (heard.empty() ? "" : ", ") + std::string(n->IsA());
    return VekCommand::AnalyseNotification(sender, n);
  }
  std::string heard;
};

class TestMenu : public VekQoSpatialRadialGestureMenu {
public:
  TestMenu() : VekQoSpatialRadialGestureMenu("Menu", kRight, kTrigger, 3) {}
  using VekIVBaseCmd::RepDisplayer;
  using VekQoSpatialRadialGestureMenu::LayoutItems;
  // A drag step as the recognizer gives it, whatever the hand's tracking says.
  void DragStep() { OnDragChangedCB(nullptr, nullptr, nullptr); }
  HRESULT Layout() {
    VekListPtrVekQoManipulator items = Manips(Items());
    directions.RemoveAll();
    return LayoutItems(items, directions);
  }
  VekListValVekMathVector directions;
};

struct RadialMenuTest : VekQoWidgetScene {
  const VekMathPoint centre = VekMathPoint(0, 300, 0);
  VekMathTransformation handTurn;
  RadialFather* father = new RadialFather();
  TestMenu* menu = MakeMenu();

  RadialMenuTest() {
    // A process-wide event that the first drag makes, not the menu's.
    const long made = VekBaseUnknown::LiveObjectCount();
    VekIVGestureRecognizer::GestureBeganEvent();
    before += VekBaseUnknown::LiveObjectCount() - made;
    linked.Pose(kHead, 0, 0, 0);
    Hand(0, 0, 0);
  }
  ~RadialMenuTest() override {
    if (menu) menu->Release();
    Idle();
    if (father) father->Release();
    unsetenv("VekGraphicPath");
  }
  TestMenu* MakeMenu() {
    auto* m = new TestMenu();
    m->SetFather(father);
    m->SetDetectionRadius(25.0);
    m->SetDetectionThreshold(0.0);
    m->SetDetectionSpeed(0.0);
    m->SetProjectionMax(1000.0);
    m->SetPosition(VekMathTransformation(centre - VekMathPoint()), 0);
    return m;
  }
  // The first `count` of A to E, each with a model file of its own name.
  HRESULT Fill(int count) {
    VekListValVekUnicodeString names, paths;
    for (int i = 0; i < count; ++i) {
      const std::string name(1, char('A' + i));
      names.Append(name);
      paths.Append(name + ".kvx");
    }
    return menu->SetItems(names, paths);
  }
  // The hand at that offset from the centre, turned by handTurn.
  void Hand(double dx, double dy, double dz) {
    VekMathTransformation pose = handTurn;
    pose.SetVector(centre - VekMathPoint() + VekMathVector(dx, dy, dz));
    linked.rig.SetPose(kRight, pose);
  }
  // The press finds the hand at the centre, where the stroke starts.
  void Press() {
    linked.rig.PressButton(kTrigger);
    Hand(0, 0, 0);
  }
  // 30 ms later the hand is at that offset.
  void To(double dx, double dy, double dz) {
    Frame(30);
    Hand(dx, dy, dz);
  }
  // A stroke towards an item (its direction in the world) or back to the centre.
  void Towards(const std::string& where) {
    if (where == "A") To(60, 0, 0);
    if (where == "B") To(0, 0, 60);
    if (where == "C") To(-60, 0, 0);
    if (where == "none") To(0, 0, 0);
  }
  void Release() { linked.rig.ReleaseButton(kTrigger); }
  // Strong pulses since the last call.
  int Pulses() {
    int n = 0;
    for (const IVHapticPulse& p : linked.rig.Handle()->HapticPulses()) n += p.hand == kRight && p.value == 1.0;
    linked.rig.Handle()->ClearHapticPulses();
    return n;
  }
  std::string Heard() {
    std::string h = father->heard;
    father->heard.clear();
    return h;
  }
  VekQoIconWithLabel* Item(const char* name) { return static_cast<VekQoIconWithLabel*>(menu->Manip(name)); }
  Vek3DBagRep* Feedback(const char* key) { return menu->RepDisplayer()->Rep(key); }
  // Animations of 0.1 s have ended.
  void Settle() {
    Frame(60);
    Frame(60);
  }
  // The behaviour's own stroke recognizer, a command child of it.
  int StrokeRecognizerActivity() {
    VekQoChildsSelectionBehavior* b = menu->ManipulatorSelectionBehavior();
    for (int i = 1; b && i <= b->GetChildCount(); ++i)
      if (b->GetChild(i)->IsAKindOf("VekIVMultiDirectionalGestureRecognizer"))
        return static_cast<VekIVGestureRecognizer*>(b->GetChild(i))->Activity();
    return -1;
  }
};

}  // namespace

TEST_F(RadialMenuTest, ClassesAndNotificationsOfTheMenu) {
  struct Case {
    VekMetaClass* meta;
    const char* name;
    const VekMetaClass* base;
  } cases[] = {
      {VekQoSpatialRadialGestureMenu::MetaObject(), "VekQoSpatialRadialGestureMenu", VekQoManipulator::MetaObject()},
      {ManipulatorChangedNotification::MetaObject(), "ManipulatorChangedNotification", VekNotification::MetaObject()},
      {RadialMenu_SelectionEndedNotification::MetaObject(), "RadialMenu_SelectionEndedNotification",
       VekNotification::MetaObject()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.meta->GetName(), c.name);
    EXPECT_EQ(c.meta->GetKind(), 1);
    EXPECT_EQ(c.meta->GetBase(), c.base);
    EXPECT_STREQ(c.meta->GetFramework(), "VekQoToolkit");
  }
  EXPECT_STREQ(menu->IsA(), "VekQoSpatialRadialGestureMenu");
  // One object of each, made on first use and sent every time.
  ManipulatorChangedNotification* changed = menu->GetManipulatorChangedNotification();
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(menu->GetManipulatorChangedNotification(), changed);
  EXPECT_EQ(menu->GetSelectionEndedNotification(), menu->GetSelectionEndedNotification());
  EXPECT_EQ(menu->ItemDistance, 100.0);
  EXPECT_EQ(menu->ReferenceVector, VekMathVector(0, -1, 0));
  EXPECT_EQ(menu->PlaneNormal(), VekMathVector(0, 0, 0));
  EXPECT_EQ(menu->HandID(), kRight);
  EXPECT_EQ(menu->ButtonID(), kTrigger);
  menu->SetDetectionRadius(40.0);
  EXPECT_EQ(menu->DeadZoneRadius(), 40.0);
  menu->RemoveManipulatorSelectionBehavior();
  menu->SetDetectionRadius(50.0);  // nothing stored without a behaviour
  EXPECT_EQ(menu->DeadZoneRadius(), 40.0);
}

// ---- item set ---------------------------------------------------------------

TEST_F(RadialMenuTest, RefusedItemListsChangeNothing) {
  ASSERT_EQ(Fill(2), S_OK);
  VekQoManipulator* a = Item("A");
  const VekListValVekUnicodeString nine = List({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
  struct Case {
    const char* what;
    VekListValVekUnicodeString names, paths;
    const char* console;
  } cases[] = {
      {"nine names", nine, nine, "VekQoSpatialRadialGestureMenu:::SetItems - too many items in input list \n"},
      {"three names, two paths", List({"X", "Y", "Z"}), List({"x", "y"}),
       "VekQoSpatialRadialGestureMenu:::SetItems - too many items in input list \n"},
      // Its item could never be chosen, and the dead zone could not be made.
      {"the dead zone's name", List({"X", "DeadZone"}), List({"x", "d"}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStdout();
    EXPECT_EQ(menu->SetItems(c.names, c.paths), E_FAIL);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console);
    EXPECT_EQ(Joined(menu->Items()), "A B");
    EXPECT_EQ(menu->NbManips(), 2);
    EXPECT_EQ(Item("A"), a);
  }
}

TEST_F(RadialMenuTest, ItemsAreIconsTitledAfterTheirNames) {
  ASSERT_EQ(Fill(3), S_OK);
  EXPECT_EQ(Joined(menu->Items()), "A B C");
  VekQoIconWithLabel* b = Item("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Title().Std(), "B");
  EXPECT_EQ(Title(b), kWhiteTitle);
  EXPECT_EQ(b->GetFather(), menu);
  EXPECT_EQ(b->Alignment(), VekQoIconWithLabel::Centered);
  EXPECT_EQ(b->BackgroundVisibility(), 1);
  int w = 0, h = 0, d = 0;
  b->GetGraphicalContentDim(w, h, d);
  EXPECT_EQ(w + h + d, 300);

  // None and none: every item goes, the dead zone made by a drag stays.
  menu->Activate(1, 1);
  Press();
  Release();
  EXPECT_EQ(menu->NbManips(), 4);
  EXPECT_EQ(menu->SetItems(List({}), List({})), S_OK);
  EXPECT_EQ(menu->Items().Size(), 0);
  ASSERT_EQ(menu->NbManips(), 1);
  EXPECT_NE(menu->Manip("DeadZone"), nullptr);
}

TEST_F(RadialMenuTest, ReorderedNamesKeepTheirItemsAndTheChildOrderGivesTheDirections) {
  setenv("VekGraphicPath", VEK_SOURCE_DIR "/resources", 1);
  auto radius = [&](const char* name) {
    auto* content = static_cast<VekQoRepManipulator*>(Item(name)->Manip(kContent));
    auto* kvx = dynamic_cast<VekSUIKvxRep*>(content->Rep(kContent));
    return kvx ? kvx->GetInitialBoundingSphereRadius() : -1.0f;
  };
  const VekListValVekUnicodeString models = List({"vive_controller_menu.kvx", "vive_controller_body.kvx"});
  ASSERT_EQ(menu->SetItems(List({"A", "B"}), models), S_OK);
  VekQoManipulator *a = Item("A"), *b = Item("B");
  const float menuModel = radius("A"), bodyModel = radius("B");
  ASSERT_GT(menuModel, 0.0f);
  ASSERT_NE(menuModel, bodyModel);

  ASSERT_EQ(menu->SetItems(List({"B", "A"}), models), S_OK);
  EXPECT_EQ(Joined(menu->Items()), "B A");
  EXPECT_EQ(Item("A"), a);
  EXPECT_EQ(Item("B"), b);
  EXPECT_EQ(radius("B"), menuModel);
  EXPECT_EQ(radius("A"), bodyModel);

  menu->Activate(1, 1);
  Press();
  ExpectVector(VekQoMathServices::Point(a->Position()) - centre, 100, 0, 0);  // first child, first direction
  ExpectVector(VekQoMathServices::Point(b->Position()) - centre, 0, 0, 100);
  To(60, 0, 0);
  EXPECT_EQ(menu->PreselectedItem().Std(), "A");
  Release();
}

TEST_F(RadialMenuTest, AnItemThatCannotBeMadeIsNotKept) {
  VekBaseUnknown::FailNextAllocations(1);  // the first item itself
  EXPECT_EQ(menu->SetItems(List({"X", "Y"}), List({"x.kvx", "y.kvx"})), E_FAIL);
  EXPECT_EQ(Joined(menu->Items()), "Y");
  EXPECT_EQ(menu->Manip("X"), nullptr);
  ASSERT_EQ(menu->Layout(), S_OK);
  EXPECT_EQ(menu->directions.Size(), 1);
}

// ---- drags ------------------------------------------------------------------

TEST_F(RadialMenuTest, DragsChooseByTheLastPreselectionAndTellTheFather) {
  struct Case {
    const char* selectedBefore;
    std::vector<std::string> directions;  // in turn; the release where the last left the hand
    int pulses;
    const char* selectedAfter;
    const char* fatherGets;
  } cases[] = {
      {"", {}, 0, "", "RadialMenu_SelectionEndedNotification"},
      // Back in the dead zone the last preselection stays.
      {"", {"A", "none"}, 1, "A", "ManipulatorChangedNotification, RadialMenu_SelectionEndedNotification"},
      // Back in the dead zone the selection is preselected again, without pulse.
      {"B", {"A", "none"}, 1, "B", "RadialMenu_SelectionEndedNotification"},
      {"A", {"A"}, 0, "A", "RadialMenu_SelectionEndedNotification"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("selected before '") + c.selectedBefore + "'");
    menu->Release();
    Idle();  // the last release of a command destroys it on the idle pass
    menu = MakeMenu();
    ASSERT_EQ(Fill(2), S_OK);
    menu->Activate(1, 1);
    if (*c.selectedBefore) menu->SetSelectedItem(c.selectedBefore, false);
    Pulses();
    Heard();
    Press();
    for (const std::string& where : c.directions) Towards(where);
    Release();
    EXPECT_EQ(Pulses(), c.pulses);
    EXPECT_EQ(menu->SelectedItem().Std(), c.selectedAfter);
    EXPECT_EQ(menu->PreselectedItem().Std(), "");
    EXPECT_EQ(Heard(), c.fatherGets);
    if (*c.selectedAfter) {
      EXPECT_EQ(Title(Item(c.selectedAfter)), kBlueTitle);
    }
    const char* other = std::string(c.selectedAfter) == "A" ? "B" : "A";
    EXPECT_EQ(Title(Item(other)), kWhiteTitle);
    EXPECT_NEAR(IconScale(Item(other)), 1.0, 1e-6);
    EXPECT_EQ(Feedback("elastic"), nullptr);
    EXPECT_EQ(Feedback("deadZone"), nullptr);
  }
}

TEST_F(RadialMenuTest, StrokesOutsideADragSelectNothing) {
  ASSERT_EQ(Fill(2), S_OK);
  // Made registered and active, the behaviour's recognizer is switched off at once.
  EXPECT_EQ(StrokeRecognizerActivity(), 0);
  Press();
  To(60, 0, 0);
  Release();
  EXPECT_EQ(Pulses(), 0);
  EXPECT_NE(Item("A")->State(), VekQoManipulatorActivated);
  EXPECT_EQ(menu->PreselectedItem().Std(), "");

  menu->Activate(1, 1);
  Press();
  To(60, 0, 0);
  Release();
  ASSERT_EQ(menu->SelectedItem().Std(), "A");
  EXPECT_EQ(Pulses(), 1);
  EXPECT_EQ(StrokeRecognizerActivity(), 0);

  // Between uses the chooser leaves the menu asleep.
  menu->Sleep(1, 1);
  Heard();
  Press();
  To(0, 0, 60);
  Release();
  EXPECT_EQ(Pulses(), 0);
  EXPECT_EQ(Heard(), "");
  EXPECT_NE(Item("B")->State(), VekQoManipulatorActivated);
  EXPECT_EQ(menu->SelectedItem().Std(), "A");
}

TEST_F(RadialMenuTest, SelectionFromOutside) {
  ASSERT_EQ(Fill(2), S_OK);
  ASSERT_EQ(menu->SetSelectedItem("A", false), S_OK);
  struct Case {
    const char* name;
    bool notify;
    HRESULT result;
    const char* fatherGets;
  } cases[] = {
      {"DeadZone", true, E_FAIL, ""},
      {"", true, E_FAIL, ""},
      {"A", true, E_FAIL, ""},  // the current selection
      {"B", true, S_OK, "ManipulatorChangedNotification"},
      {"A", false, S_OK, ""},
      {"Z", true, S_OK, "ManipulatorChangedNotification"},  // an item need not exist
  };
  Heard();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.name + "'");
    EXPECT_EQ(menu->SetSelectedItem(c.name, c.notify), c.result);
    EXPECT_EQ(Heard(), c.fatherGets);
  }
  EXPECT_EQ(menu->SelectedItem().Std(), "Z");
  EXPECT_EQ(Title(Item("A")), kWhiteTitle);
  EXPECT_EQ(Pulses(), 0);
}

// ---- layout -----------------------------------------------------------------

TEST_F(RadialMenuTest, ThePlaneTiltsByTheMenusHeightAboveTheHead) {
  ASSERT_EQ(Fill(1), S_OK);
  const double deg = VekPI / 180;
  struct Case {
    const char* where;
    VekMathVector fromHead;
    double tilt;
  } cases[] = {
      {"20 degrees above", 300 * VekMathVector(0, std::cos(20 * deg), std::sin(20 * deg)), VekPI / 3},
      {"10 degrees above", 300 * VekMathVector(0, std::cos(10 * deg), std::sin(10 * deg)), VekPI / 2},
      {"50 degrees below", 300 * VekMathVector(0, std::cos(50 * deg), -std::sin(50 * deg)), 3 * VekPI / 4},
      {"30 degrees below", 300 * VekMathVector(0, std::cos(30 * deg), -std::sin(30 * deg)), VekPI / 2},
      // No horizontal part: the angle with a zero vector is 0, never NaN.
      {"straight above the head", VekMathVector(0, 0, 300), VekPI / 2},
      {"straight below the head", VekMathVector(0, 0, -300), VekPI / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    menu->SetPosition(VekMathTransformation(c.fromHead), 0);
    ASSERT_EQ(menu->Layout(), S_OK);
    ExpectVector(menu->PlaneNormal(), 0, -std::sin(c.tilt), std::cos(c.tilt));
  }
}

TEST_F(RadialMenuTest, TheHandsHeadingTurnsThePlaneAboutTheVertical) {
  ASSERT_EQ(Fill(1), S_OK);
  const VekMathPoint o;
  // Local Z of the hand turned to the horizontal (0, 1, 0), then about Z.
  auto heading = [&](double degrees) {
    return VekMathTransformation(degrees * VekPI / 180, VekMathLine(o, VekMathVector(0, 0, 1))) *
           VekMathTransformation(-VekPI / 2, VekMathLine(o, VekMathVector(1, 0, 0)));
  };
  struct Case {
    const char* what;
    VekMathTransformation turn;
    double yaw;
  } cases[] = {
      {"vertical heading", VekMathTransformation(), 0.0},  // no horizontal part: yaw 0
      {"heading +X+Y", heading(-45), -VekPI / 4},
      {"heading -X+Y", heading(45), VekPI / 4},
      {"heading +Y", heading(0), 0.0},
      // Straight back: half a turn, not none (the menu would face away).
      {"heading -Y", VekMathTransformation(VekPI / 2, VekMathLine(o, VekMathVector(1, 0, 0))), VekPI},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    handTurn = c.turn;
    Hand(0, 0, 0);
    ASSERT_EQ(menu->Layout(), S_OK);
    ExpectVector(menu->PlaneNormal(), std::sin(c.yaw), -std::cos(c.yaw), 0);
  }
}

TEST_F(RadialMenuTest, ItemsStandAtTheItemDistanceTurnedTowardsTheHead) {
  ASSERT_EQ(Fill(5), S_OK);
  menu->ItemDistance = 180.0;
  const VekMathPoint o;
  // Heading +X+Y, and the head standing that way from the menu.
  handTurn = VekMathTransformation(-VekPI / 4, VekMathLine(o, VekMathVector(0, 0, 1))) *
             VekMathTransformation(-VekPI / 2, VekMathLine(o, VekMathVector(1, 0, 0)));
  Hand(0, 0, 0);
  const VekMathPoint head = centre + 400 * VekMathVector(std::sqrt(0.5), std::sqrt(0.5), 0);
  linked.Pose(kHead, head.GetX(), head.GetY(), head.GetZ());
  ASSERT_EQ(menu->Layout(), S_OK);
  const VekMathVector n = menu->PlaneNormal();
  ExpectVector(n, -std::sqrt(0.5), -std::sqrt(0.5), 0);
  ASSERT_EQ(menu->directions.Size(), 5);
  // A's direction, plane +X, turned by the yaw.
  ExpectVector(menu->directions[1], std::sqrt(0.5), -std::sqrt(0.5), 0);
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    VekQoManipulator* item = menu->ManipList()[k];
    const VekMathVector d = menu->directions[k];
    EXPECT_NEAR(d.Norm(), 1.0, 1e-12);  // linked as unit vectors
    EXPECT_NEAR(d.Dot(n), 0.0, 1e-12);
    const VekMathPoint p = VekQoMathServices::Point(item->Position());
    ExpectVector(p - centre, 180 * d.GetX(), 180 * d.GetY(), 180 * d.GetZ());
    double c[12];
    item->Position().GetCoef(c);
    ExpectVector(VekMathVector(c[6], c[7], c[8]), -n.GetX(), -n.GetY(), -n.GetZ());  // its face
    ExpectVector(VekMathVector(c[3], c[4], c[5]), 0, 0, 1);                          // upright
    VekMathVector toHead = head - p;
    toHead.Normalize();
    EXPECT_GT(VekMathVector(c[6], c[7], c[8]).Dot(toHead), 0.9);
  }
}

TEST_F(RadialMenuTest, UnreadablePosesChangeNothing) {
  ASSERT_EQ(Fill(2), S_OK);
  ASSERT_EQ(menu->Layout(), S_OK);
  const VekMathVector before = menu->PlaneNormal();
  linked.rig.Handle()->SetTrackerTracked(kHead, 0);
  EXPECT_EQ(menu->Layout(), E_FAIL);
  EXPECT_EQ(menu->directions.Size(), 0);
  EXPECT_EQ(menu->PlaneNormal(), before);
  linked.rig.Handle()->SetTrackerTracked(kHead, 1);
  linked.Pose(kHead, 0, 0, 0);

  EXPECT_EQ(menu->SetItems(List({}), List({})), S_OK);
  EXPECT_EQ(menu->Layout(), E_FAIL);  // no item

  ASSERT_EQ(Fill(2), S_OK);
  menu->Activate(1, 1);
  Press();
  To(10, 0, 0);
  const std::uint32_t ring = ColourWord(Feedback("deadZone")), band = ColourWord(Feedback("elastic"));
  ASSERT_EQ(ring, kBlue);
  linked.rig.Handle()->SetTrackerTracked(kRight, 0);  // not reported from now on
  menu->DragStep();
  EXPECT_EQ(ColourWord(Feedback("deadZone")), ring);
  EXPECT_EQ(ColourWord(Feedback("elastic")), band);
  Release();
}

// ---- feedback ---------------------------------------------------------------

TEST_F(RadialMenuTest, TheRingFadesFromTheDetectionRadiusToTheItemDistance) {
  ASSERT_EQ(Fill(2), S_OK);
  menu->Activate(1, 1);
  linked.rig.PressButton(kTrigger);
  Vek3DBagRep* ring = Feedback("deadZone");
  ASSERT_NE(ring, nullptr);
  EXPECT_FLOAT_EQ(ring->GetBoundingElement().GetRadius(), 25.0f);  // the detection radius, outside
  EXPECT_EQ(ColourWord(ring), Grey(255));  // as made, before the hand moves
  struct Case {
    double itemDistance, x, offPlane;
    std::uint32_t ring, band;
  } cases[] = {
      {100, 10, 0, kBlue, Grey(255)},
      {100, 25, 0, kBlue, Grey(255)},  // at the radius
      {100, 62.5, 0, Grey(165), kBlue},
      {100, 62.5, 80, Grey(165), kBlue},  // measured on the plane
      {100, 100, 0, Grey(75), kBlue},
      {100, 150, 0, Grey(75), kBlue},
      // An item distance not above the radius leaves no room to fade.
      {25, 10, 0, kBlue, Grey(255)},
      {25, 30, 0, Grey(75), kBlue},
      {20, 22, 0, kBlue, Grey(255)},
      {20, 40, 0, Grey(75), kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.itemDistance << ", hand " << c.x << " off " << c.offPlane);
    menu->ItemDistance = c.itemDistance;
    To(c.x, c.offPlane, 0);
    EXPECT_EQ(ColourWord(Feedback("deadZone")), c.ring);
    EXPECT_EQ(ColourWord(Feedback("elastic")), c.band);
  }
  Release();
}

// ---- icon sizes -------------------------------------------------------------

class RadialMenuIconTest : public RadialMenuTest, public testing::WithParamInterface<int> {
protected:
  RadialMenuIconTest() {
    VekQoVarEnv env;
    env.SetQO_ANIMATE_SKILLSET_CHOOSER_ICONS(GetParam());
  }
  void ExpectScales(double a, double b, double c) {
    Settle();
    EXPECT_NEAR(IconScale(Item("A")), a, 1e-6);
    EXPECT_NEAR(IconScale(Item("B")), b, 1e-6);
    EXPECT_NEAR(IconScale(Item("C")), c, 1e-6);
  }
};

TEST_P(RadialMenuIconTest, IconsStayAtTheirSizeThroughSelectionsFromOutsideAndDrags) {
  ASSERT_EQ(Fill(3), S_OK);
  menu->Activate(1, 1);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Never enlarged, the outside selection is not shrunk when it is replaced.
    menu->SetSelectedItem("A", false);
    menu->SetSelectedItem("B", false);
    menu->SetSelectedItem("A", false);
    ExpectScales(1.0, 1.0, 1.0);
    Press();
    Towards("C");
    Release();
    ExpectScales(1.0, 1.0, 1.2);  // the chosen item stays enlarged
    Press();
    Towards("B");
    Release();
    ExpectScales(1.0, 1.2, 1.0);
  }
}

TEST_P(RadialMenuIconTest, PreselectionsWithinAnAnimationEndAtTheirSizes) {
  ASSERT_EQ(Fill(3), S_OK);
  menu->Activate(1, 1);
  Press();
  Towards("A");
  Towards("B");
  Towards("A");
  EXPECT_EQ(Pulses(), 3);
  ExpectScales(1.2, 1.0, 1.0);
  Release();
  EXPECT_EQ(menu->SelectedItem().Std(), "A");
  ExpectScales(1.2, 1.0, 1.0);
}

INSTANTIATE_TEST_SUITE_P(AnimatedOrAtOnce, RadialMenuIconTest, testing::Values(1, 0));

// ---- lifetime ---------------------------------------------------------------

TEST_F(RadialMenuTest, DestroyedDuringADragLeavesNothingAlive) {
  VekQoVarEnv().SetQO_ANIMATE_SKILLSET_CHOOSER_ICONS(1);
  ASSERT_EQ(Fill(5), S_OK);
  menu->Activate(1, 1);
  Press();
  Towards("A");  // A growing, band and ring shown
  ASSERT_NE(Feedback("elastic"), nullptr);
  menu->Release();
  menu = nullptr;
  Idle();  // gone in the middle of its drag; the hand goes on
  Towards("B");
  Release();
  Settle();
  father->Release();
  father = nullptr;
  ExpectNothingLeft();
}

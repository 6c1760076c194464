/*
 * Checks a watch that carries a picture and a menu of five entries, from its pose and area to its
 * ownership of reps and data source. The watch's state hooks build the menu on first use, open or
 * close it and choose the picture. The watch also listens to the entries and paints their labels,
 * so the tests act on an entry and read the colour back from its rep. The fixture holds one watch;
 * tests that need a fresh or specially prepared one make and release their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SkillSetsTestSupport.h"
#include "Vek2DGeometricTextGP.h"
#include "Vek3DCustomRep.h"
#include "VekIVRepDisplayer.h"
#include "VekListValVekMathVector.h"
#include "VekQoGeometricalArea.h"
#include "VekQoMathServices.h"
#include "VekQoRepManipulator.h"
#include "VekQoStackManipulator.h"
#include "VekQoWatch.h"
#include "VekSUI2DTextRep.h"
#include "VekSUIBoxRep.h"
#include "VekSUIImageRep.h"

namespace {

// The text colour of a menu entry, as its label draws it (0xRRGGBBAA).
unsigned int EntryColour(VekQoManipulator* menu, const char* text) {
  // An entry keeps its label under its own name. A missing entry, a missing rep or a child of
  // another class gives 0, which matches neither colour the tests expect, so it shows up as a
  // failure.
  auto* entry = static_cast<VekQoRepManipulator*>(menu->Manip(text));
  auto* rep = entry ? static_cast<VekSUI2DTextRep*>(entry->Rep(text)) : nullptr;
  if (!rep) return 0;
  auto* custom = dynamic_cast<Vek3DCustomRep*>((*rep->GetChildren())[1]);
  return custom ? custom->GetPrimitiveAttributes(1)->GetColorWord() : 0;
}

// The tolerance is absolute, 1e-3 per coordinate, for positions and unit axes alike.
void ExpectNear(const VekMathVector& v, double x, double y, double z, const std::string& what) {
  double c[3];
  v.GetCoord(c);
  EXPECT_NEAR(c[0], x, 1e-3) << what;
  EXPECT_NEAR(c[1], y, 1e-3) << what;
  EXPECT_NEAR(c[2], z, 1e-3) << what;
}
void ExpectNear(const VekMathVector& v, const VekMathVector& expected, const std::string& what) {
  double c[3];
  expected.GetCoord(c);
  ExpectNear(v, c[0], c[1], c[2], what);
}

struct WatchTest : SkillSetScene {
  WatchPeer* watch = new WatchPeer();
  ~WatchTest() override {
    watch->Release();
    ExpectNothingLeft();
  }
};

}  // namespace

TEST_F(WatchTest, OffsetTurnsTheAxesAndTakesTheOriginAside) {
  const VekMathTransformation offset = watch->OffsetTransfo();
  // The difference of two points leaves the offset's translation alone.
  ExpectNear(offset * VekMathPoint(0, 0, 0) - VekMathPoint(0, 0, 0), -30, 0, 20, "origin");
  struct Row {
    VekMathVector axis;
    double x, y, z;
    const char* name;
  };
  // The sine of 60 degrees, about 0.866. The rows describe a quarter turn about X that takes Y to
  // -Z, followed by 60 degrees about Z: X goes to (0.5, 0.866, 0), while -Z stays where it is.
  const double h = std::sqrt(3.0) / 2.0;
  const Row rows[] = {
      {VekMathVector(1, 0, 0), 0.5, h, 0, "X"},
      {VekMathVector(0, 1, 0), 0, 0, -1, "Y"},
      {VekMathVector(0, 0, 1), -h, 0.5, 0, "Z"},
  };
  for (const Row& row : rows) ExpectNear(offset * row.axis, row.x, row.y, row.z, row.name);
}

TEST_F(WatchTest, StandsAtTheAskedPoseTimesTheOffsetAndTheMenuFollows) {
  // This call builds the menu; Menu() only looks it up and would give null on a new watch.
  ASSERT_NE(watch->WatchMenu(), nullptr);
  // Has both a turn and a shift, so that multiplying by the offset from the wrong side would give
  // another pose.
  VekMathTransformation asked(0.7, VekMathLine(VekMathPoint(), VekMathVector(0, 1, 0)));
  asked.SetVector(VekMathVector(100, 20, -50));
  EXPECT_EQ(watch->SetPosition(asked, 1), S_OK);
  const VekMathTransformation expected = asked * watch->OffsetTransfo();
  // Multiplied from the right, the shift of 10 runs along the watch's own X, not the world's.
  const VekMathTransformation beside = expected * VekMathTransformation(VekMathVector(10, 0, 0));
  struct Row {
    VekMathTransformation at, expected;
    const char* what;
  };
  const Row rows[] = {{watch->Position(), expected, "watch"}, {watch->Menu()->Position(), beside, "menu"}};
  for (const Row& row : rows) {
    ExpectNear(row.at.GetVector(), row.expected.GetVector(), row.what);
    for (const VekMathVector& axis : {VekMathVector(1, 0, 0), VekMathVector(0, 1, 0), VekMathVector(0, 0, 1)})
      ExpectNear(row.at * axis, row.expected * axis, row.what);
  }
}

// From a new (deactivated) watch: the picture and the menu after one hook.
TEST_F(WatchTest, HooksOpenAndCloseTheMenuWithThePicture) {
  struct Row {
    const char* step;
    std::string picture;
    VekQoManipulatorState menu;
  };
  const Row rows[] = {
      {"preactivate 0.9", "I_IV_Watch.png", VekQoManipulatorSleeping},
      {"preactivate 1.0", "I_IV_Watch_Active.png", VekQoManipulatorSleeping},
      {"activate", "I_IV_Watch_Active.png", VekQoManipulatorSleeping},
      // Turned away: closed, and not put back to sleep by the cascade.
      {"activate, sleep", "I_IV_Watch.png", VekQoManipulatorDeactivated},
      {"activate, deactivate", "I_IV_Watch_Active.png", VekQoManipulatorDeactivated},
      // The deactivation hook alone builds the menu to deactivate it, and shows no picture.
      {"deactivation hook", "", VekQoManipulatorDeactivated},
  };
  // Every row gets a new watch, since the menu and picture left by one step would colour the next.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    auto* w = new WatchPeer();
    EXPECT_EQ(w->Menu(), nullptr);
    const std::string step = row.step;
    if (step == "preactivate 0.9") w->Preactivate(0.9, 1);
    if (step == "preactivate 1.0") w->Preactivate(1.0, 1);
    // True for each step that starts with "activate", so the two-part steps activate first and
    // then go on to their second half below. "preactivate" and "deactivation hook" do not match.
    if (step.rfind("activate", 0) == 0) w->Activate(0, 1);
    if (step == "activate, sleep") w->Sleep(0, 1);
    if (step == "activate, deactivate") w->Desactivate(0, 1);
    unsigned char notify = 1;
    // Called directly on a watch that was never activated, so nothing before it has built the menu
    // or shown a picture.
    if (step == "deactivation hook") w->DesactivateInternal(0, notify);
    ASSERT_NE(w->Menu(), nullptr);  // the first hook builds it
    EXPECT_EQ(w->Menu()->State(), row.menu);
    EXPECT_EQ(w->Picture(), row.picture);
    w->Release();
  }
}

TEST_F(WatchTest, AnActivatedEntryIsPaintedAndSleepingMakesItWhiteAgain) {
  watch->Activate(0, 1);
  VekQoManipulator* menu = watch->Menu();
  ASSERT_NE(menu, nullptr);
  // The same five entries account for the callback count in the test that destroys the menu.
  ASSERT_EQ(menu->ManipNameList().Size(), 5);
  VekQoManipulator* report = menu->Manip("Report");
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(EntryColour(menu, "Report"), 0xFFFFFFFFu);
  report->Activate(0, 1);
  EXPECT_EQ(EntryColour(menu, "Report"), 0x42A2DAFFu);  // (66, 162, 218)
  // Only the activated entry is painted; its neighbour stays white.
  EXPECT_EQ(EntryColour(menu, "Edit"), 0xFFFFFFFFu);
  report->Preactivate(0.5, 1);  // changes nothing
  EXPECT_EQ(EntryColour(menu, "Report"), 0x42A2DAFFu);
  report->Sleep(0, 1);
  EXPECT_EQ(EntryColour(menu, "Report"), 0xFFFFFFFFu);
}

// Edit loses its rep and Create gets a box in place of its text. Both go through painting and
// whitening, which must cope with a null rep and with a foreign class.
TEST_F(WatchTest, EntriesWithoutTextRepAreLeftAlone) {
  watch->Activate(0, 1);
  auto* edit = static_cast<VekQoRepManipulator*>(watch->Menu()->Manip("Edit"));
  auto* create = static_cast<VekQoRepManipulator*>(watch->Menu()->Manip("Create"));
  ASSERT_EQ(edit->RemoveRep("Edit", 0), S_OK);  // no rep under its name
  ASSERT_EQ(create->RemoveRep("Create", 0), S_OK);
  auto* box = new VekSUIBoxRep(VekQoBox(VekMathPoint(0, 0, 0), 1.0));
  ASSERT_EQ(create->AddRep("Create", box, 0), S_OK);  // another class under its name
  edit->Activate(0, 1);
  create->Activate(0, 1);
  edit->Sleep(0, 1);
  create->Sleep(0, 1);
  EXPECT_EQ(create->Rep("Create"), box);
}

TEST_F(WatchTest, AreaIsNamedAfterTheWatchAndLooksAlongItsZ) {
  VekQoGeometricalArea* area = watch->GeometricalArea(1);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->GetName(), VekString("VekQoWatch_GeomArea"));
  const VekListValVekMathVector directions = area->PrivilegedDirectionListV();
  ASSERT_EQ(directions.Size(), 1);
  ExpectNear(directions[1], 0, 0, 1, "privileged direction");
}

TEST_F(WatchTest, PictureUnderItsKeyIsUpdatedAndAnotherKindIsNotReplaced) {
  EXPECT_EQ(watch->DisplayOwnView(0), S_OK);
  Vek3DBagRep* first = watch->Displayer()->Rep("watchPreviewKey");
  EXPECT_EQ(watch->DisplayOwnView(3), S_OK);
  EXPECT_EQ(watch->Displayer()->Rep("watchPreviewKey"), first);  // the same rep, a new path
  EXPECT_EQ(watch->Picture(), "I_IV_Watch_Active.png");
  unsigned char visible = 0;
  EXPECT_EQ(watch->Displayer()->GetRepVisibility("watchPreviewKey", visible), S_OK);
  EXPECT_EQ(visible, 1);

  // A second watch, because the fixture's already has its own picture under the key.
  auto* other = new WatchPeer();
  auto* box = new VekSUIBoxRep(VekQoBox(VekMathPoint(0, 0, 0), 1.0));
  ASSERT_EQ(other->Displayer()->AddRep("watchPreviewKey", box), S_OK);
  // Counted once the watch and the box exist, so that only objects left by the refused call could
  // change it.
  const long live = VekBaseUnknown::LiveObjectCount();
  EXPECT_EQ(other->DisplayOwnView(1), E_FAIL);  // refused: the new picture is not left behind
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
  EXPECT_EQ(other->Displayer()->Rep("watchPreviewKey"), box);
  other->Release();
}

TEST_F(WatchTest, DestroyingTheMenuUnhooksItsEntriesAndKeepsIt) {
  EXPECT_EQ(watch->DestroyWatchMenu(), E_FAIL);  // no menu yet
  watch->Activate(0, 1);
  VekQoManipulator* menu = watch->Menu();
  // Taken while the menu is hooked up. Destroying it must remove four callbacks for each of the
  // five entries, 20 in all.
  const int callbacks = watch->GetAnalyseNotificationCBCount();
  EXPECT_EQ(watch->DestroyWatchMenu(), S_OK);
  EXPECT_EQ(watch->GetAnalyseNotificationCBCount(), callbacks - 5 * 4);
  EXPECT_EQ(watch->Menu(), menu);  // still a child
  // The entry itself still works and activates, but the watch no longer paints it, so its label
  // stays white.
  menu->Manip("Report")->Activate(0, 1);
  EXPECT_EQ(EntryColour(menu, "Report"), 0xFFFFFFFFu);  // no longer heard
}

TEST_F(WatchTest, KeepsItsDataSourceWeakly) {
  // Answers every query with nothing; only its lifetime matters here.
  struct Source : VekIQoSkillSetDataSource {
    VekListPtrVekIQoSkillSet SkillSetListDataSource() override { return {}; }
    VekIQoSkillSet* ActivatedSkillSetDataSource() override { return nullptr; }
    VekListValVekString GetGenericFunctionsDataSource() override { return {}; }
  };
  auto* source = new Source();
  {
    VekIQoSkillSetDataSource_var handle(source);
    EXPECT_EQ(watch->SetDataSource(handle), S_OK);
  }
  VekIQoSkillSetDataSource_var none;
  EXPECT_EQ(watch->SetDataSource(none), S_OK);  // a null handle keeps it
  EXPECT_EQ(static_cast<VekIQoSkillSetDataSource*>(watch->DataSource()), source);
  // The handle's block has ended, so this is the last reference. The watch's handle then turns
  // null, which it could not do if the watch held a reference of its own.
  source->Release();
  EXPECT_FALSE(watch->DataSource());
}

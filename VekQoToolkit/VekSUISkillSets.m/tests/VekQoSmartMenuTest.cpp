/*
 * Puts a real smart menu through its life: titled, opened from a data source's ids, reopened, laid
 * out, selected, closed and destroyed. A peer class brings the protected calls into reach, and the
 * fixture gives the tests one menu wired to one test source. Ids set on the source become body
 * buttons only when a closed menu opens, so a test sets the ids first, then calls Sleep. Reference
 * counts matter throughout: what a test makes with new it also releases, before the fixture's
 * closing check for leftovers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillSetsTestSupport.h"
#include "VekQoButton.h"
#include "VekQoGeometricalArea.h"
#include "VekQoHeaderButton.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoMathServices.h"
#include "VekQoRepManipulator.h"
#include "VekQoSmartMenu.h"
#include "VekQoStackManipulator.h"
#include "VekQoWidgetScene.h"
#include "VekSUI2DTextRep.h"
#include "VekSYPWRefMethEventHandler.h"

namespace {

// The menu with its protected parts in reach.
class MenuPeer : public VekQoSmartMenu {
public:
  MenuPeer() : VekQoSmartMenu("VekQoSmartMenu", 3) {}
  using VekQoSmartMenu::AddBodyItem;
  using VekQoSmartMenu::Body;
  using VekQoSmartMenu::BodyItem;
  using VekQoSmartMenu::DataSource;
  using VekQoSmartMenu::Header;
  using VekQoSmartMenu::ItemMaxWidth;
  using VekQoSmartMenu::RemoveBodyItem;
  using VekQoSmartMenu::SetItemMaxWidth;
  using VekQoSmartMenu::SleepInternal;
  // The body's children by name, in order.
  std::vector<std::string> Buttons() const {
    // With no body yet the result is empty, so a missing body and a body without buttons look the
    // same here. The name list counts from 1, hence the inclusive bound.
    std::vector<std::string> names;
    VekQoManipulator* body = Manip("BodyManipulatorKey");
    VekListValVekUnicodeString list = body ? body->ManipNameList() : VekListValVekUnicodeString();
    for (int i = 1; i <= list.Size(); ++i) names.push_back(list[i].ConvertToChar());
    return names;
  }
  // Counts the menu's children by name, each match adding 1. A lookup by key gives one manipulator
  // and could not show a second header of the same name.
  int Headers() const {
    int n = 0;
    for (int i = 1; i <= NbManips(); ++i) n += ManipList()[i]->Name() == VekUnicodeString("HeaderManipulatorKey");
    return n;
  }
  // The header keeps its text rep under the same key as itself. A missing header or rep gives an
  // empty string; the casts are unchecked and rely on the menu storing these classes under that
  // key.
  std::string HeaderText() {
    auto* header = static_cast<VekQoRepManipulator*>(Manip("HeaderManipulatorKey"));
    auto* rep = header ? static_cast<VekSUI2DTextRep*>(header->Rep("HeaderManipulatorKey")) : nullptr;
    return rep ? rep->PrimaryText().ConvertToChar() : "";
  }
};

VekMathPoint Origin(const VekMathTransformation& t) { return VekQoMathServices::Point(t); }

struct SmartMenuTest : SkillSetScene {
  MenuPeer* menu = new MenuPeer();
  TestDataSource* source = new TestDataSource();
  SmartMenuTest() {
    VekIQoSkillSetDataSource_var handle(source);
    menu->SetDataSource(handle);
  }
  // Both releases come before the check, so that the fixture's own objects are not among what it
  // finds left.
  ~SmartMenuTest() override {
    menu->Release();
    source->Release();
    ExpectNothingLeft();
  }
  // Closes before opening, because a menu that is already open only displays itself again and
  // takes no new ids from its source.
  void Reopen() {
    menu->Desactivate(1, 1);
    menu->Sleep(1, 1);
  }
};

}  // namespace

// No header exists until the first title makes one. Later titles must write into that same
// manipulator, which the pointer comparison shows.
TEST_F(SmartMenuTest, TitleIsWrittenOnceIntoOneHeader) {
  EXPECT_EQ(menu->Headers(), 0);
  menu->SetTitle("Functions");
  VekQoRepManipulator* header = menu->Header();
  ASSERT_NE(header, nullptr);
  // Kept by value, so that it still holds the first title's box after the later titles.
  const VekQoBox first = header->GeometricalArea(1)->LayoutingBoundingBox();
  EXPECT_GT(first.V().Norm(), 0.0);
  menu->SetTitle("Functions");
  EXPECT_EQ(menu->Headers(), 1);
  EXPECT_EQ(menu->HeaderText(), "Functions");
  menu->SetTitle("More functions");
  EXPECT_EQ(menu->Headers(), 1);
  EXPECT_EQ(menu->Header(), header);
  EXPECT_EQ(menu->HeaderText(), "More functions");
  EXPECT_EQ(menu->Title(), VekUnicodeString("More functions"));
  // The header's box stays the one the first title gave.
  EXPECT_FALSE(header->GeometricalArea(1)->LayoutingBoundingBox() != first);
}

TEST_F(SmartMenuTest, ReopeningOnlyAddsButtonsForNewIds) {
  source->Set({"F", "G"});
  menu->Sleep(1, 1);
  EXPECT_EQ(menu->Buttons(), (std::vector<std::string>{"F", "G"}));
  VekQoManipulator* f = menu->BodyItem("F");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->IsAKindOf("VekQoHeaderButton"));
  EXPECT_EQ(static_cast<VekQoHeaderButton*>(f)->HeaderName(), VekUnicodeString("F"));
  EXPECT_EQ(f->GetFather(), menu);  // the menu hears its buttons, not the body
  // The rows run in order on one menu and build on each other: H, added by the first, is still
  // expected after the source has shrunk to F and then to nothing.
  struct Row {
    std::initializer_list<const char*> ids;
    std::vector<std::string> buttons;
  };
  const Row rows[] = {
      {{"F", "G", "H"}, {"F", "G", "H"}},  // one more
      {{"F"}, {"F", "G", "H"}},            // removed ids keep their buttons
      {{}, {"F", "G", "H"}},
  };
  for (const Row& row : rows) {
    source->Set(row.ids);
    Reopen();
    EXPECT_EQ(menu->Buttons(), row.buttons);
  }
  // The same pointer after three reopenings: the button was kept, not rebuilt.
  EXPECT_EQ(menu->BodyItem("F"), f);
  EXPECT_EQ(menu->AddBodyItem("F"), E_FAIL);  // an id with a button
  EXPECT_EQ(menu->Buttons().size(), 3u);
}

TEST_F(SmartMenuTest, AnOpenMenuReopenedOnlyDisplays) {
  source->Set({"F"});
  menu->Sleep(1, 1);
  // Hiding is not closing: the menu stays asleep, so the next call takes the display-only path.
  menu->Hide(0);
  source->Set({"F", "G"});
  unsigned char notify = 1;
  EXPECT_EQ(menu->SleepInternal(1, notify), S_OK);
  EXPECT_EQ(menu->IsVisible(), 1);
  // G reached the source after the first opening, and its absence shows that the body was not
  // filled again.
  EXPECT_EQ(menu->Buttons(), (std::vector<std::string>{"F"}));
  EXPECT_EQ(notify, 1);  // left as it came
}

TEST_F(SmartMenuTest, WithoutDataSourceTheMenuOpensEmpty) {
  auto* bare = new MenuPeer();
  bare->Sleep(1, 1);
  EXPECT_TRUE(bare->Buttons().empty());
  EXPECT_EQ(bare->IsVisible(), 1);
  bare->Release();
  // A source that went away counts as none.
  auto* gone = new TestDataSource();
  gone->Set({"F"});
  auto* orphan = new MenuPeer();
  {
    // The handle ends with this block, so the Release after it drops the last reference. Were the
    // menu holding a reference of its own, F would appear as a button.
    VekIQoSkillSetDataSource_var handle(gone);
    orphan->SetDataSource(handle);
  }
  gone->Release();
  orphan->Sleep(1, 1);
  EXPECT_TRUE(orphan->Buttons().empty());
  orphan->Release();
}

TEST_F(SmartMenuTest, ANullSourceKeepsTheCurrentOne) {
  VekIQoSkillSetDataSource_var none;
  // Answers S_OK although nothing changes, so the result does not tell a caller whether the source
  // was taken.
  EXPECT_EQ(menu->SetDataSource(none), S_OK);
  EXPECT_EQ(static_cast<VekIQoSkillSetDataSource*>(menu->DataSource()), source);
  auto* other = new TestDataSource();
  VekIQoSkillSetDataSource_var handle(other);
  EXPECT_EQ(menu->SetDataSource(handle), S_OK);
  EXPECT_EQ(static_cast<VekIQoSkillSetDataSource*>(menu->DataSource()), other);
  // Emptied first, so that the Release below lets go of the last reference while the menu still
  // has this source set.
  handle = nullptr;
  other->Release();
}

// A header 10 high: the body 5 below it, and with strategy 1 both lowered once more.
TEST_F(SmartMenuTest, LayoutFollowsTheHeadersHeightAndTheStrategy) {
  VekQoRepManipulator* header = menu->Header();
  VekQoStackManipulator* body = menu->Body();
  // The box spans y from -10 to 0. With the header at 0 the body stands at 0 - 10 - 5 = -15; the
  // lowered strategy moves both by another 15, to -15 and -30.
  header->GeometricalArea(1)->SetLayoutingBoundingBox(
      VekQoBox(VekMathPoint(0, -10, 0), VekMathVector(40, 0, 0), VekMathVector(0, 10, 0), VekMathVector(0, 0, 10)));
  // Each row starts from the strategy the row before it left, so the order decides the result:
  // S_FALSE where the strategy is already set, S_OK where it changes.
  struct Row {
    VekQoSmartMenuPositioningStrategy strategy;
    HRESULT hr;
    double headerY, bodyY;
  };
  const Row rows[] = {
      {VekQoSmartMenuHeaderAtOrigin, S_FALSE, 0, -15},  // already so: the header's event laid it out
      {VekQoSmartMenuHeaderLowered, S_OK, -15, -30},
      {VekQoSmartMenuHeaderLowered, S_FALSE, -15, -30},
      {VekQoSmartMenuHeaderAtOrigin, S_OK, 0, -15},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.strategy);
    EXPECT_EQ(menu->SetPositioningStrategy(row.strategy), row.hr);
    EXPECT_EQ(menu->PositioningStrategy(), row.strategy);
    EXPECT_EQ(Origin(header->PositionInFatherRef()), VekMathPoint(0, row.headerY, 0));
    EXPECT_EQ(Origin(body->PositionInFatherRef()), VekMathPoint(0, row.bodyY, 0));
  }
}

TEST_F(SmartMenuTest, ItemWidthOnlyGrows) {
  EXPECT_EQ(menu->SetItemMaxWidth(50.0), E_FAIL);  // stored, but no body yet
  EXPECT_EQ(menu->ItemMaxWidth(), 50.0);
  source->Set({"F", "G"});
  menu->Sleep(1, 1);
  // A button is at least 160 wide.
  EXPECT_DOUBLE_EQ(menu->BodyItem("F")->LayoutWidth(), 160.0);
  EXPECT_EQ(menu->SetItemMaxWidth(200.0), S_OK);
  for (const char* id : {"F", "G"}) EXPECT_DOUBLE_EQ(menu->BodyItem(id)->LayoutWidth(), 200.0) << id;
  // Neither a smaller nor an equal width is taken: both answer S_FALSE and leave the stored 200
  // and the buttons as they are.
  EXPECT_EQ(menu->SetItemMaxWidth(100.0), S_FALSE);
  EXPECT_EQ(menu->SetItemMaxWidth(200.0), S_FALSE);
  EXPECT_EQ(menu->ItemMaxWidth(), 200.0);
  for (const char* id : {"F", "G"}) EXPECT_DOUBLE_EQ(menu->BodyItem(id)->LayoutWidth(), 200.0) << id;
}

TEST_F(SmartMenuTest, SelectingAButtonSendsItsIdOnce) {
  auto* listener = new ItemListener();
  auto* handler = new VekSYPWRefMethEventHandler<ItemListener>(listener, &ItemListener::OnItem);
  ASSERT_NE(VekQoSmartMenu::ItemActivatedEvent(), nullptr);
  // Each call must give the same event object, since handlers are added and removed by it.
  EXPECT_EQ(VekQoSmartMenu::ItemActivatedEvent(), VekQoSmartMenu::ItemActivatedEvent());
  EXPECT_EQ(VekQoSmartMenu::ItemActivatedEvent()->GetName().Std(), "ItemActivatedEvent");
  menu->AddHandler(VekQoSmartMenu::ItemActivatedEvent(), handler, 0);
  source->Set({"F", "X"});
  menu->Sleep(1, 1);
  auto* x = static_cast<VekQoUIControl*>(menu->BodyItem("X"));
  ASSERT_NE(x, nullptr);
  x->Select(1, 1);
  // Comparing with a whole one-element list also proves that the event came only once.
  EXPECT_EQ(listener->heard, std::vector<std::string>{"X"});  // the button's id, not the menu's name
  EXPECT_EQ(listener->startsBefore, std::vector<int>{1});  // the header's command started before the event
  // Taken off before the releases, because the menu lives on until the fixture's destructor.
  menu->RemoveHandler(VekQoSmartMenu::ItemActivatedEvent(), handler);
  handler->Release();
  listener->Release();
}

TEST_F(SmartMenuTest, ClosingHidesTheMenuAndDeactivatesTheBody) {
  source->Set({"F", "G"});
  menu->Sleep(1, 1);
  EXPECT_EQ(menu->IsVisible(), 1);
  EXPECT_EQ(menu->Body()->State(), VekQoManipulatorSleeping);
  EXPECT_EQ(menu->BodyItem("G")->State(), VekQoManipulatorSleeping);
  // Closing reaches down through the body to its buttons, as opening did.
  menu->Desactivate(1, 1);
  EXPECT_EQ(menu->IsVisible(), 0);
  EXPECT_EQ(menu->Body()->State(), VekQoManipulatorDeactivated);
  EXPECT_EQ(menu->BodyItem("G")->State(), VekQoManipulatorDeactivated);
}

TEST_F(SmartMenuTest, RemovingAButtonNeedsTheBodyAndTheId) {
  EXPECT_EQ(menu->RemoveBodyItem("F"), E_FAIL);  // no body
  source->Set({"F", "G"});
  menu->Sleep(1, 1);
  // The body exists now, so this failure comes from the unknown id alone.
  EXPECT_EQ(menu->RemoveBodyItem("Z"), E_FAIL);
  EXPECT_EQ(menu->RemoveBodyItem("F"), S_OK);
  EXPECT_EQ(menu->Buttons(), std::vector<std::string>{"G"});
}

// The menu's own events go out while it takes its body apart: a menu that
// someone listens to is destroyed once, with everything it made.
TEST_F(SmartMenuTest, AMenuListenedToIsDestroyedOnce) {
  auto* listener = new ItemListener();
  auto* handler = new VekSYPWRefMethEventHandler<ItemListener>(listener, &ItemListener::OnItem);
  auto* listened = new MenuPeer();
  // Added before the title and the opening, so that the handler is in place while the menu is
  // built as well as while it is taken apart.
  listened->AddHandler(VekQoManipulator::GeomAreaUpdatedEvent(), handler, 0);
  VekIQoSkillSetDataSource_var handle(source);
  listened->SetDataSource(handle);
  source->Set({"F", "G"});
  listened->SetTitle("Functions");
  listened->Sleep(1, 1);
  handler->Release();
  listened->Release();
  Idle();
  // Released last, because the menu's destruction can still send events that end in this listener.
  listener->Release();
}

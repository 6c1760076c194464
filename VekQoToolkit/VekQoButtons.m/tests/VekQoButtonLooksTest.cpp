/*
 * Checks which look a button hands to its icon with label for a style and control state, and where
 * that look comes from. Setters store entries per state in the button's dictionary, a drawing
 * looks them up along a chain of fallback states, and the child receives what was found. Other
 * tests cover catalogs as the source of titles and icons, buttons that get no child of their own,
 * and the class metadata. The fixture tests must release their buttons before ExpectNothingLeft,
 * because the scene took its count of live objects before the test body ran.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ButtonTestSupport.h"
#include "IVIRepServices.h"
#include "VekEnv.h"
#include "VekQoGeometricalArea.h"
#include "VekQoGridGroupManipulator.h"
#include "VekQoRadioGroupManipulator.h"
#include "VekQoStackManipulator.h"
#include "VekQoWidgetScene.h"

namespace {

using Style = VekQoButton::QoButtonStyle;
using Content = VekQoAbstractButton::GraphicalContentType;

struct LooksTest : ButtonScene {
  // A button of that style showing the title "Go" and the image "pin.png" in Normal.
  OpenButton* Drawn(int style) {
    // The caller owns the returned reference and has to release it before ExpectNothingLeft.
    auto* b = new OpenButton("B", 1, 4, Style(style));
    b->SetTitle("Go");
    b->SetGraphicalContent(2, VekQoAbstractButton::ImageContent, "pin.png", 8);
    return b;
  }
  // The last view mode the rep services were given.
  static std::string LastViewMode() {
    const auto& log = IVIRepServices::GetInstance()->Log();
    // Searched from the end because the log keeps growing across drawings; rfind with position 0
    // tests for a prefix.
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->rfind("view ", 0) == 0) return *it;
    // This differs from any "view <n>" text, so a log without a view entry fails the comparison
    // instead of passing by chance.
    return "none";
  }
};

}  // namespace

TEST_F(LooksTest, EachStyleAndStateHandsItsLookToTheChild) {
  struct Case {
    const char* name;
    int style;
    // States are sums of bits: 1 disabled, 2 normal, 4 selected, 8 focused, 16 highlighted. So 10
    // is normal and focused (2 + 8), and 20 is selected and highlighted (4 + 16).
    unsigned int state;
    bool title;  // and its colour's alpha and height
    int titleAlpha;
    float height;
    bool background;  // and its colour
    int bg[3];
    bool content;  // and its size
    int side[3];
  };
  const Case cases[] = {
      {"style 1 normal", 1, 2, true, 225, 12, true, {10, 10, 10}, true, {64, 64, 10}},
      {"style 1 focused", 1, 10, true, 255, 12, true, {50, 50, 50}, true, {64, 64, 10}},
      {"style 1 highlighted (18, 10, 2)", 1, 18, true, 255, 12, true, {39, 168, 255}, true, {64, 64, 10}},
      {"style 1 selected (4, 2)", 1, 4, true, 225, 12, true, {0, 139, 234}, true, {64, 64, 10}},
      {"style 1 selected focused (12, 4)", 1, 12, true, 255, 12, true, {39, 168, 255}, true, {64, 64, 10}},
      {"style 1 selected highlighted (20, 12, 4, 2)", 1, 20, true, 255, 12, true, {39, 168, 255}, true,
       {64, 64, 10}},
      {"style 2 normal", 2, 2, true, 225, 12, true, {10, 10, 10}, true, {64, 64, 10}},
      {"style 4 normal", 4, 2, true, 225, 6, true, {10, 10, 10}, true, {12, 12, 12}},
      {"style 4 focused", 4, 10, true, 255, 6, true, {60, 60, 60}, true, {12, 12, 12}},
      {"style 5 focused", 5, 10, true, 255, 4, true, {60, 60, 60}, true, {24, 24, 24}},
      // The disabled bit stays through the fallback: nothing is found.
      {"style 1 disabled", 1, 1, false, 0, 0, false, {}, false, {}},
      {"style 1 disabled normal", 1, 3, false, 0, 0, false, {}, false, {}},
      {"style 1 disabled selected focused", 1, 13, false, 0, 0, false, {}, false, {}},
      {"style 0 writes nothing", 0, 10, false, 0, 0, false, {}, false, {}},
      {"style 6 writes nothing", 6, 10, false, 0, 0, false, {}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenButton* b = Drawn(c.style);
    // The button starts in Normal and Drawn has already drawn it there, so only the other states
    // need a change to get their look drawn.
    if (c.state != 2) {
      EXPECT_EQ(b->SetControlState(c.state, 0), S_OK);
    }
    VekQoIconWithLabel* child = b->Child();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->TitleVisibility(), c.title ? 1 : 0);
    EXPECT_EQ(child->BackgroundVisibility(), c.background ? 1 : 0);
    EXPECT_EQ(child->GraphicalContentVisibility(), c.content ? 1 : 0);
    int colour[4] = {};
    // Colour and height are compared only where the title is shown; in the other rows the zeros of
    // the table are mere fillers.
    if (c.title) {
      EXPECT_EQ(child->Title(), VekUnicodeString("Go"));
      IconPeek::TitleColor(child, colour);
      // The title is white in each row that shows it. Only the alpha varies: 225 at rest, 255 when
      // focused or highlighted.
      EXPECT_EQ(std::vector<int>(colour, colour + 4), (std::vector<int>{255, 255, 255, c.titleAlpha}));
      EXPECT_EQ(child->TitleHeight(), c.height);
    }
    if (c.background) {
      IconPeek::BackgroundColor(child, colour);
      // The table leaves out the background's alpha because it is 255 for each visible background.
      EXPECT_EQ(std::vector<int>(colour, colour + 4), (std::vector<int>{c.bg[0], c.bg[1], c.bg[2], 255}));
    }
    if (c.content) {
      int w = 0, h = 0, d = 0;
      child->GetGraphicalContentDim(w, h, d);
      EXPECT_EQ(std::vector<int>({w, h, d}), std::vector<int>(c.side, c.side + 3));
      EXPECT_EQ(child->GraphicalContentTransparency(), 0.0f);  // alpha 255
      EXPECT_EQ(IconPeek::ContentPath(child), VekUnicodeString("pin.png"));
    }
    b->Release();
  }
  ExpectNothingLeft();
}

TEST_F(LooksTest, LookupsFallBackFromTheStateAskedAlongItsChain) {
  struct Case {
    // The state the button is put in, and the one state that has entries. The chains are 20, 12,
    // 4, 2 and 18, 10, 2, so an entry at 4 serves 20 but not 18. Lookups go one way only: 4 does
    // not find an entry at 12.
    unsigned int asked, setAt;
    bool found;
  };
  const Case cases[] = {{20, 20, true}, {20, 12, true}, {20, 4, true},  {20, 2, true},  {18, 10, true},
                        {18, 2, true},  {18, 4, false}, {12, 10, false}, {4, 12, false}, {3, 2, false},
                        {1, 2, false},  {5, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.asked) + " with the entry at " + std::to_string(c.setAt));
    // Style 0 writes no look of its own, so the two entries set below are all that a lookup can
    // find.
    auto* b = new OpenButton("B", 1, 4, Style(0));
    b->SetBackgroundVisibility(c.setAt, 1);
    b->SetBackgroundColor(c.setAt, 1, 2, 3, 4);
    b->SetControlState(c.asked, 0);
    VekQoIconWithLabel* child = b->Child();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->BackgroundVisibility(), c.found ? 1 : 0);
    int colour[4] = {};
    IconPeek::BackgroundColor(child, colour);
    // Alpha 4 comes from the entry; 255 is what the child holds when no colour was handed to it.
    // Checking both shows that a failed lookup leaves the child's colour alone.
    EXPECT_EQ(colour[3], c.found ? 4 : 255);
    b->Release();
  }
  ExpectNothingLeft();
}

TEST_F(LooksTest, EntriesLiveUnderTheirKeys) {
  auto* b = new OpenButton("B", 1, 4, Style(1));
  b->SetTitleColor(2, 1, 2, 3, 4);
  b->SetBackgroundColor(10, 1, 2, 3, 4);
  b->SetGraphicalContentColor(18, -1, -1, -1, 9);
  b->SetTitleVisibility(4, 1);
  b->SetBackgroundVisibility(12, 0);
  b->SetGraphicalContentVisibility(20, 1);
  b->SetGraphicalContentSize(3, 5, 6, 7);
  b->SetGraphicalContentType(2, VekQoAbstractButton::KvxContent);
  b->SetGraphicalContentPath(4, "m.kvx");
  b->SetGraphicalContentViewMode(16, 5);
  // The keys are read from the dictionary directly, with no fallback, so an entry stored under a
  // wrong state or name cannot be hidden by another one.
  VekQoDictionary* d = b->UIDictionary();
  struct Case {
    const char* key;
    int count;  // ints of an array; 0 a one-byte flag, -1 an int, -2 a text
  };
  // The state is appended in decimal. Colours, visibilities and sizes take it directly, as in
  // TITLE_COLOR2, while type, path and view mode have an underscore before it.
  const Case cases[] = {{"TITLE_COLOR2", 4},
                        {"BACKGROUND_COLOR10", 4},
                        {"GRAPHICALCONTENT_COLOR18", 4},
                        {"TITLE_VISIBILITY4", 0},
                        {"BACKGROUND_VISIBILITY12", 0},
                        {"GRAPHICALCONTENT_VISIBILITY20", 0},
                        {"GRAPHICALCONTENT_SIZE3", 3},
                        {"GraphicalContentTypeForState_2", -1},
                        {"GraphicalContentPathForState_4", -2},
                        {"GraphicalContentViewModeForState_16", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    if (c.count > 0) {
      // The buffer has room for four ints whatever the entry holds, so the stored count tells a
      // size (3) from a colour (4).
      int values[4] = {}, stored = 0;
      EXPECT_EQ(d->GetParam(c.key, values, 4, stored), S_OK);
      EXPECT_EQ(stored, c.count);
    } else if (c.count == 0) {
      unsigned char flag = 9;
      EXPECT_EQ(d->GetParam(c.key, flag), S_OK);
    } else if (c.count == -1) {
      int value = 0;
      EXPECT_EQ(d->GetParam(c.key, value), S_OK);
    } else {
      VekUnicodeString text;
      EXPECT_EQ(d->GetParam(c.key, text), S_OK);
      EXPECT_EQ(text, VekUnicodeString("m.kvx"));
    }
  }
  // The readers fall back; state 0 is never found.
  VekUnicodeString path;
  int mode = 0;
  Content type = VekQoAbstractButton::NoContent;
  EXPECT_EQ(b->GetGraphicalContentPath(20, path), S_OK);  // 20, 12, 4
  EXPECT_EQ(path, VekUnicodeString("m.kvx"));
  EXPECT_EQ(b->GetGraphicalContentType(4, type), S_OK);  // 4, 2
  EXPECT_EQ(type, VekQoAbstractButton::KvxContent);
  EXPECT_EQ(b->GetGraphicalContentViewMode(16, mode), S_OK);
  EXPECT_EQ(mode, 5);
  EXPECT_EQ(b->GetGraphicalContentViewMode(8, mode), E_FAIL);  // 16 is not on 8's way
  EXPECT_EQ(b->GetGraphicalContentPath(0, path), E_FAIL);
  b->Release();
  ExpectNothingLeft();
}

TEST_F(LooksTest, TheFirstDrawingWritesTheLookOverEarlierEntriesOnce) {
  // Set before the first drawing: the look's view mode 8 for Normal wins.
  auto* b = new OpenButton("B", 1, 4, Style(1));
  // This call stores view mode 5 and then causes the first drawing. That drawing writes the
  // style's look first, which replaces the 5 with 8 before the child is updated.
  EXPECT_EQ(b->SetGraphicalContent(2, VekQoAbstractButton::ImageContent, "pin.png", 5), S_OK);
  int mode = 0;
  b->GetGraphicalContentViewMode(2, mode);
  EXPECT_EQ(mode, 8);
  EXPECT_EQ(LastViewMode(), "view 8");
  // From then on entries hold, and only a drawing hands them on.
  EXPECT_EQ(b->SetGraphicalContent(2, VekQoAbstractButton::ImageContent, "pin.png", 5), S_OK);
  // The same call now keeps its 5, because the look is written at the first drawing only. Writing
  // it at each drawing would undo what callers set later.
  EXPECT_EQ(LastViewMode(), "view 5");
  b->SetGraphicalContentColor(4, -1, -1, -1, 51);
  // The alpha of 51 is stored for Selected, but the child still shows what the last drawing in
  // Normal gave it.
  EXPECT_EQ(b->Child()->GraphicalContentTransparency(), 0.0f);
  b->SetControlState(4, 0);
  // Transparency is the complement of alpha: 1 - 51 / 255 = 0.8.
  EXPECT_NEAR(b->Child()->GraphicalContentTransparency(), 0.8f, 1e-6);
  EXPECT_EQ(IconPeek::ContentPath(b->Child()), VekUnicodeString("pin.png"));  // from Normal

  // The title height waits for the next drawing.
  EXPECT_EQ(b->SetTitleHeight(12.0f), S_FALSE);
  // Style 1 already has a title height of 12, so the call above reports S_FALSE for no change,
  // while 20 is a new value.
  EXPECT_EQ(b->SetTitleHeight(20.0f), S_OK);
  b->SetTitle("Go");
  b->SetControlState(12, 0);
  EXPECT_EQ(b->Child()->TitleHeight(), 20.0f);
  b->Release();
  ExpectNothingLeft();
}

// Setting content first looks up the type for the given state, fallback included. If that finds
// another kind, the call fails before it writes anything, so a state and those it falls back to
// cannot mix images and models.
TEST_F(LooksTest, AContentTypeFoundForAStateLocksItsKind) {
  auto* b = new OpenButton("B", 1, 4, Style(1));
  ASSERT_EQ(b->SetGraphicalContent(2, VekQoAbstractButton::ImageContent, "a.png", 8), S_OK);
  // Selected finds the image of Normal through its fallback.
  EXPECT_EQ(b->SetGraphicalContent(4, VekQoAbstractButton::KvxContent, "m.kvx", 8), E_FAIL);
  VekUnicodeString path;
  EXPECT_EQ(b->UIDictionary()->GetParam("GraphicalContentPathForState_4", path), E_FAIL);  // nothing written
  // Another file of the same kind is accepted, and Selected now has a path of its own.
  EXPECT_EQ(b->SetGraphicalContent(4, VekQoAbstractButton::ImageContent, "b.png", 8), S_OK);
  EXPECT_EQ(b->SetGraphicalContent(2, VekQoAbstractButton::KvxContent, "m.kvx", 8), E_FAIL);
  // A state off the chain is free.
  EXPECT_EQ(b->SetGraphicalContent(1, VekQoAbstractButton::KvxContent, "m.kvx", 8), S_OK);
  b->Release();
  ExpectNothingLeft();
}

namespace {
// A button whose family makes no child: nothing can be drawn.
struct Childless : VekQoAbstractButton {
  Childless() : VekQoAbstractButton("Childless", 3) {}
  // Counts the calls of DescribeUI, to show that the look is not written again when a drawing
  // fails.
  int described = 0;
  using VekQoAbstractButton::DisplayInternal;
  using VekQoAbstractButton::GetBackgroundColor;
  using VekQoAbstractButton::HideInternal;
  HRESULT DescribeUI() override {
    ++described;
    // The entry is for Normal, so a query for state 10 reaches it through the fallback from 10 to
    // 2.
    return SetBackgroundColor(2, 1, 2, 3, 4);
  }
};

// A family that hands back a child the button holds already.
struct HandsBackAChild : VekQoButton {
  VekQoIconWithLabel* other = nullptr;
  HandsBackAChild() : VekQoButton("B", 1, 4, VekQoButton::HorizontalStyle) {
    other = new VekQoIconWithLabel(VekQoIconWithLabel::Horizontal, "Other", 3);
    Add(other, 0);
    // Add keeps the child alive from here on. The member is then a plain pointer, valid only as
    // long as the button holds the child.
    other->Release();
  }
  VekQoIconWithLabel* CreateIconWithLabel(const VekUnicodeString&) override {
    // The caller receives a reference of its own, as it would for a newly made child, and has to
    // give it back if it rejects the child.
    other->AddRef();
    return other;
  }
};
}  // namespace

TEST_F(LooksTest, WithoutChildNothingIsDrawnAndTheLookIsWrittenOnce) {
  auto* b = new Childless();
  EXPECT_EQ(b->UpdateUI(), E_FAIL);
  // The second attempt fails like the first but must not describe the look again, hence the count
  // of 1 below.
  EXPECT_EQ(b->UpdateUI(), E_FAIL);
  EXPECT_EQ(b->described, 1);
  EXPECT_EQ(b->DisplayInternal(0), E_FAIL);
  EXPECT_EQ(b->HideInternal(0), E_FAIL);
  EXPECT_EQ(b->UpdateGeometricalAreaToTakeIntoAccountChildrenGeomArea(), E_FAIL);
  int r = 0, g = 0, bl = 0, a = 0;
  EXPECT_EQ(b->GetBackgroundColor(10, r, g, bl, a), S_OK);  // the entries stay
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b->Select(1, 1), S_OK);  // a state change still goes through
  EXPECT_EQ(b->described, 1);
  b->Release();

  // A child handed back that the button holds already is not taken for the button's own.
  auto* twice = new HandsBackAChild();
  // Taken before the drawing: the AddRef in CreateIconWithLabel has to be balanced when the child
  // is refused, or the count would be one higher afterwards.
  const ULONG refs = twice->other->GetRefCount();
  EXPECT_EQ(twice->UpdateUI(), E_FAIL);
  // The child is neither added a second time nor, as the null title below shows, given any of the
  // button's look.
  EXPECT_EQ(twice->NbManips(), 1);
  EXPECT_EQ(twice->other->GetRefCount(), refs);
  EXPECT_TRUE(twice->other->Title().IsNull());
  EXPECT_EQ(twice->SetMinWidth(100), E_FAIL);
  twice->Release();
  ExpectNothingLeft();
}

TEST_F(LooksTest, MinimumSizesGoToTheChildOnceItExists) {
  auto* b = new OpenButton("B", 1, 4, Style(1));
  // Before the first drawing there is no child to take the size. The calls fail and, as the null
  // check below shows, do not create one.
  EXPECT_EQ(b->SetMinWidth(200), E_FAIL);
  EXPECT_EQ(b->SetMinDim(200, 90), E_FAIL);
  EXPECT_EQ(b->Child(), nullptr);
  // Setting the title draws the button and so creates the child; from here on the sizes have
  // somewhere to go.
  b->SetTitle("Go");
  EXPECT_EQ(b->SetMinWidth(200), S_OK);
  EXPECT_NEAR(b->LayoutWidth(), 200, 1e-9);  // the button's area follows its child's
  EXPECT_EQ(b->SetMinDim(250, 90), S_OK);
  EXPECT_NEAR(b->LayoutWidth(), 250, 1e-9);
  EXPECT_NEAR(b->LayoutHeight(), 90, 1e-9);
  b->Release();
  ExpectNothingLeft();
}

namespace {
// Writes a message and a resource catalog to a temporary directory and points the toolkit's search
// paths there. The environment belongs to the whole process, so the paths stay set after the test.
struct ResourceTest : LooksTest {
  std::string dir = testing::TempDir() + "VekQoButtonCatalogs";
  ResourceTest() {
    // The directory has to exist first, since an ofstream does not create one.
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before any button reads it.
    std::ofstream(dir + "/Buttons.vekmsg") << "Go.Label = Go on\nGo.Tooltip = Go somewhere\n"
                                              "Menu.Go.Label = Go from the menu\nTip.Tooltip = A tip only\n";
    std::ofstream(dir + "/Buttons.vekrsc") << "Go.IconName = I_Go.png\nGo.IconSelectedName = I_Go_Active.png\n"
                                              "Model.IconName = walk.kvx\nDot.IconName = .kvx\n";
    VekPutEnv(("VekMsgCatalogPath=" + dir).c_str());
    VekPutEnv(("VekRscCatalogPath=" + dir).c_str());
  }
};
}  // namespace

TEST_F(ResourceTest, TitleAndIconsComeFromTheCatalogsUnderTheButtonsKey) {
  struct Case {
    const char* name;
    // Replaces the button's name in the lookup when not empty: the button "Other" with the key
    // "Go" gets the texts and icons of Go.
    const char* idKey;
    // Goes in front of the key for texts: "Menu." and "Go" give "Menu.Go.Label". The icons in that
    // row still come from Go.IconName.
    const char* rootKey;
    const char* catalog;
    // One resource found is enough for S_OK: Tip has only a tooltip and Model only an icon.
    HRESULT result;
    // Without a label the title is the button's own name, also when the call fails.
    const char* title;
    int type;
    // A missing icon is replaced by I_IV_Walk.png, separately for each state, so Model has its own
    // normal icon and the replacement for Selected. With an empty catalog name both paths stay
    // empty.
    const char* normalIcon;
    const char* selectedIcon;
  };
  const Case cases[] = {
      {"Go", "", "", "Buttons", S_OK, "Go on", 3, "I_Go.png", "I_Go_Active.png"},
      {"Other", "Go", "", "Buttons", S_OK, "Go on", 3, "I_Go.png", "I_Go_Active.png"},
      {"Go", "", "Menu.", "Buttons", S_OK, "Go from the menu", 3, "I_Go.png", "I_Go_Active.png"},
      {"Tip", "", "", "Buttons", S_OK, "Tip", 3, "I_IV_Walk.png", "I_IV_Walk.png"},  // the tooltip was found
      // ".kvx" after the first character is a model, for both states.
      {"Model", "", "", "Buttons", S_OK, "Model", 2, "walk.kvx", "I_IV_Walk.png"},
      {"Dot", "", "", "Buttons", S_OK, "Dot", 3, ".kvx", "I_IV_Walk.png"},
      {"Nothing", "", "", "Buttons", E_FAIL, "Nothing", 3, "I_IV_Walk.png", "I_IV_Walk.png"},
      {"Go", "", "", "NoSuchCatalog", E_FAIL, "Go", 3, "I_IV_Walk.png", "I_IV_Walk.png"},
      // No catalog can be asked: nothing was found.
      {"Go", "", "", "", E_FAIL, "Go", 3, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in '" + c.catalog + "'");
    // Each row needs a new button, because a content type stored by an earlier row would lock the
    // kind and Model could not follow an image.
    auto* b = new OpenButton(c.name, 1, 4, Style(1));
    b->SetRscIDKey(c.idKey);
    b->SetRscRootKey(c.rootKey);
    EXPECT_EQ(b->SetGraphicalContent(VekString(c.catalog)), c.result);
    EXPECT_EQ(b->GetRscFileName(), VekUnicodeString(c.catalog));
    EXPECT_EQ(b->Title(), VekUnicodeString(c.title));
    for (unsigned int state : {2u, 4u}) {
      Content type = VekQoAbstractButton::NoContent;
      VekUnicodeString path;
      // Read without fallback, so Selected must have an entry of its own. Through the button's
      // reader a missing one would go unnoticed, as 4 falls back to 2.
      EXPECT_EQ(b->UIDictionary()->GetParam(state == 2 ? "GraphicalContentPathForState_2"
                                                       : "GraphicalContentPathForState_4",
                                            path),
                S_OK);
      b->GetGraphicalContentType(state, type);
      EXPECT_EQ(type, c.type) << state;
      EXPECT_EQ(path, VekUnicodeString(state == 2 ? c.normalIcon : c.selectedIcon)) << state;
    }
    b->Release();
  }
  ExpectNothingLeft();
}


// Needs no scene, because it only queries class metadata and the creation functions return null,
// which leaves nothing to release.
TEST(ButtonAndGroupClasses, AreOfTheToolkitAndNotMadeByName) {
  struct Case {
    VekMetaClass* meta;
    const char* name;
    const char* base;
    VekBaseUnknown* (*create)();
  };
  const Case cases[] = {
      {VekQoAbstractButton::MetaObject(), "VekQoAbstractButton", "VekQoUIControl", &VekQoAbstractButton::CreateItself},
      {VekQoButton::MetaObject(), "VekQoButton", "VekQoAbstractButton", &VekQoButton::CreateItself},
      {VekQoCheckButton::MetaObject(), "VekQoCheckButton", "VekQoButton", &VekQoCheckButton::CreateItself},
      {VekQoHeaderButton::MetaObject(), "VekQoHeaderButton", "VekQoButton", &VekQoHeaderButton::CreateItself},
      {VekQoGridGroupManipulator::MetaObject(), "VekQoGridGroupManipulator", "VekQoManipulator",
       &VekQoGridGroupManipulator::CreateItself},
      {VekQoRadioGroupManipulator::MetaObject(), "VekQoRadioGroupManipulator", "VekQoManipulator",
       &VekQoRadioGroupManipulator::CreateItself},
      {VekQoStackManipulator::MetaObject(), "VekQoStackManipulator", "VekQoManipulator",
       &VekQoStackManipulator::CreateItself},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(c.meta->GetName(), c.name);
    // This is the direct base: VekQoCheckButton names VekQoButton, not VekQoAbstractButton further
    // up.
    EXPECT_STREQ(c.meta->GetBase()->GetName(), c.base) << c.name;
    EXPECT_EQ(c.meta->GetKind(), 1) << c.name;
    EXPECT_STREQ(c.meta->GetFramework(), "VekQoToolkit") << c.name;
    EXPECT_EQ(c.create(), nullptr) << c.name;
  }
}

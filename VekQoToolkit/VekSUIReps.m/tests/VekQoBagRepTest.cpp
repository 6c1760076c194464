/*
 * Checks a bag that keeps its child reps under names, with a record of parameters for each name.
 * The tests compare the record, which holds values as given, with the child, which gets the packed
 * or reduced form. A lookup creates a missing record, so a name can have a record and no rep. Such
 * a name is still free for AddKvx, while Add accepts even a taken one.
 */
#include <gtest/gtest.h>

#include "VekQoBagRep.h"
#include "VekQoDictionary.h"
#include "VekQoModelFiles.h"
#include "VekQoTestWatch.h"
#include "VekSUIKvxRep.h"

namespace {
// The records are protected: the tests read them as a derived class would.
class RecordedBag : public VekQoBagRep {
public:
  RecordedBag() : VekQoBagRep("bag") {}
  // This is a lookup like any other, so asking for an unknown name creates its record.
  VekQoDictionary* Record(const char* name) { return Model(name); }
  std::vector<int> Colour(const char* name) {
    int values[4] = {0, 0, 0, 0}, count = 0;
    Record(name)->GetParam("Color", values, 4, count);
    return {values[0], values[1], values[2], values[3]};
  }
  int Visibility(const char* name) {
    // A value that no test stores, so a parameter missing from the record shows up instead of
    // passing for a real visibility.
    int v = -7;
    Record(name)->GetParam("Visibility", v);
    return v;
  }
  int Records() { return Model()->ParamList().Size(); }
};

// Writes a model file and sets the search path before the bag exists, so that AddKvx can find
// m.kvx. The bag is destroyed before the base fixture cleans up.
class BagRepTest : public VekQoModelFiles {
protected:
  void SetUp() override {
    VekQoModelFiles::SetUp();
    Model("a", "m.kvx", 0, 0, 0, 1);
    Path(root + "/a");
    bag = new RecordedBag();
  }
  void TearDown() override {
    bag->Destroy();
    VekQoModelFiles::TearDown();
  }
  static Vek3DBagRep* Child() { return Vek3DFinalBagRep::CreateRep(); }
  RecordedBag* bag = nullptr;
};

std::uint32_t ColourWord(const Vek3DRep* rep) { return rep->GetGraphicAttributeSet().GetColorWord(); }
// Tests the transparency bit in the flag word, which is separate from the alpha byte in the colour
// word.
bool Transparent(const Vek3DRep* rep) { return rep->GetGraphicAttributeSet().GetFlagWord() & 0x80u; }
}  // namespace

// The failed lookup on the first line is what creates the record that the rest of the test reads.
TEST_F(BagRepTest, ALookupLeavesADefaultRecordThatRemoveAllKeeps) {
  EXPECT_EQ(bag->Rep("never"), nullptr);
  VekUnicodeString name;
  EXPECT_EQ(bag->Record("never")->GetParam("Name", name), S_OK);
  EXPECT_STREQ(name.ConvertToChar(), "never");
  EXPECT_EQ(bag->Visibility("never"), 1);
  EXPECT_EQ(bag->Colour("never"), (std::vector<int>{-1, 0, 0, 0}));
  // The record has its defaults but no rep entry, which tells a looked-up name from one in use.
  EXPECT_FALSE(bag->Record("never")->Contains("Rep"));
  EXPECT_EQ(bag->Add("live", Child()), S_OK);
  EXPECT_EQ(bag->RemoveAll(1), S_OK);
  EXPECT_EQ(bag->Records(), 1);  // "live" went with its rep, "never" stays
  EXPECT_EQ(bag->GetChildren()->Size(), 0);
  EXPECT_STREQ(bag->Name().ConvertToChar(), "bag");
}

// Add does not refuse a taken name: the record moves on to the second rep while the first stays a
// child that the name no longer reaches.
TEST_F(BagRepTest, AddUnderATakenNameOrphansTheFirstRep) {
  Vek3DBagRep* r1 = Child();
  Vek3DBagRep* r2 = Child();
  EXPECT_EQ(bag->Add("part", r1), S_OK);
  EXPECT_EQ(bag->Add("part", r2), S_OK);
  EXPECT_EQ(bag->GetChildren()->Size(), 2);
  EXPECT_EQ(bag->Rep("part"), r2);
  EXPECT_EQ(bag->Add("part", nullptr), E_FAIL);
  // Without a record the rep is still added.
  auto* lonely = new RecordedBag();
  Vek3DBagRep* child = Child();
  // Armed after the bag and the child exist, so the failure hits the bag's own allocation and not
  // theirs.
  VekBaseUnknown::FailNextAllocations(1);  // the model
  EXPECT_EQ(lonely->Add("x", child), E_FAIL);
  EXPECT_EQ(lonely->GetChildren()->Size(), 1);
  lonely->Destroy();
}

// Unlike Add, AddKvx refuses a name that already has a rep. A missing file still gives success and
// a rep, but one with no model inside, and that empty rep holds the name just the same.
TEST_F(BagRepTest, AddKvxTakesTheNameOnceEvenForAMissingFile) {
  EXPECT_EQ(bag->AddKvx("model", "m.kvx"), S_OK);
  EXPECT_NE(bag->KvxRep("model"), nullptr);
  EXPECT_EQ(bag->KvxRep("model"), static_cast<VekSUIKvxRep*>(bag->Rep("model"))->KvxRep());
  EXPECT_EQ(bag->AddKvx("model", "m.kvx"), E_FAIL);
  EXPECT_EQ(bag->GetChildren()->Size(), 1);
  EXPECT_EQ(bag->AddKvx("missing", "nowhere.kvx"), S_OK);
  EXPECT_NE(bag->Rep("missing"), nullptr);
  EXPECT_EQ(bag->KvxRep("missing"), nullptr);
  EXPECT_EQ(bag->AddKvx("missing", "m.kvx"), E_FAIL);
  // A plain child is no model-file rep.
  EXPECT_EQ(bag->Add("plain", Child()), S_OK);
  EXPECT_EQ(bag->KvxRep("plain"), nullptr);
}

TEST_F(BagRepTest, RemoveHandsTheRepBackOrDestroysIt) {
  Vek3DBagRep* kept = Child();
  bag->Add("kept", kept);
  // Stored so that the default of 1 read after the removal proves that the record is a new one.
  bag->Record("kept")->SetParam("Visibility", 0);
  EXPECT_EQ(bag->Remove("kept", 0), S_OK);
  EXPECT_EQ(bag->GetChildren()->Size(), 0);
  EXPECT_TRUE(kept->GetParents().empty());
  EXPECT_EQ(bag->Rep("kept"), nullptr);
  EXPECT_EQ(bag->Visibility("kept"), 1);  // a fresh record
  // The lookups above left a record under this name, but without a rep it does not block AddKvx.
  EXPECT_EQ(bag->AddKvx("kept", "m.kvx"), S_OK);
  kept->Destroy();  // the caller's now

  Vek3DBagRep* gone = Child();
  // Watches the rep from outside, since the pointer itself must not be used once Remove has
  // destroyed it.
  Watch watch(gone);
  bag->Add("gone", gone);
  EXPECT_EQ(bag->Remove("gone", 1), S_OK);
  EXPECT_FALSE(watch.Alive());
  // The name went with its rep, so a second removal fails in the same way as one of an unknown
  // name.
  EXPECT_EQ(bag->Remove("gone", 1), E_FAIL);
  EXPECT_EQ(bag->Remove("never", 0), E_FAIL);
}

TEST_F(BagRepTest, ColoursFillTheChildsSetAndAreRecordedUnclamped) {
  Vek3DBagRep* part = Child();
  bag->Add("part", part);
  const int odd[4] = {300, -1, 20, 255};
  EXPECT_EQ(bag->SetColor("part", odd), S_OK);
  // 300 is too large and becomes 0, -1 keeps its low byte 0xFF, 20 is 0x14 and 255 is 0xFF. The
  // record below still holds the four numbers as given.
  EXPECT_EQ(ColourWord(part), 0x00FF14FFu);
  EXPECT_FALSE(Transparent(part));
  EXPECT_EQ(part->GetTransparentMode(), 0);
  EXPECT_EQ(part->GetInheritanceMode(), 0x1004);
  EXPECT_EQ(part->GetGraphicAttributeSet().GetFlagWord() >> 24, 0xFFu);
  EXPECT_EQ(bag->Colour("part"), (std::vector<int>{300, -1, 20, 255}));
  EXPECT_EQ(bag->SetColor("none", odd), E_FAIL);
  EXPECT_EQ(bag->SetAlpha("none", 5), E_FAIL);
}

TEST_F(BagRepTest, AlphaAloneKeepsTheColourAndOnlyZeroTo254IsTransparent) {
  Vek3DBagRep* part = Child();
  bag->Add("part", part);
  // Read before SetAlpha, to show that only the lowest byte changes. The record likewise keeps its
  // default -1, 0, 0 for the colour.
  const std::uint32_t rgb = ColourWord(part) & 0xFFFFFF00u;
  EXPECT_EQ(bag->SetAlpha("part", 100), S_OK);
  EXPECT_EQ(bag->Colour("part"), (std::vector<int>{-1, 0, 0, 100}));
  EXPECT_EQ(ColourWord(part), rgb | 100u);
  EXPECT_TRUE(Transparent(part));
  EXPECT_EQ(part->GetTransparentMode(), 1);
  struct Case {
    int alpha;
    std::uint32_t byte;
  } cases[] = {{255, 0xFF}, {1000, 0xFF}, {-1, 0xFF}, {-56, 0xC8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    EXPECT_EQ(bag->SetAlpha("part", c.alpha), S_OK);
    EXPECT_FALSE(Transparent(part));
    EXPECT_EQ(part->GetTransparentMode(), 0);
    EXPECT_EQ(ColourWord(part) & 0xFFu, c.byte);
  }
}

// A value of 2 hides the part but is recorded as 2, so the record does not simply mirror the
// hidden state.
TEST_F(BagRepTest, OnlyVisibilityOneShows) {
  Vek3DBagRep* part = Child();
  bag->Add("part", part);
  EXPECT_EQ(bag->SetVisibility("part", 2), S_OK);
  EXPECT_EQ(part->IsHidden(), 1);
  EXPECT_EQ(bag->Visibility("part"), 2);
  EXPECT_EQ(bag->SetVisibility("part", 1), S_OK);
  EXPECT_EQ(part->IsHidden(), 0);
  EXPECT_EQ(bag->SetVisibility("none", 1), E_FAIL);
  // The bag's own.
  EXPECT_EQ(bag->SetVisibility(static_cast<unsigned char>(2)), S_OK);
  EXPECT_EQ(bag->IsHidden(), 1);
  EXPECT_EQ(bag->SetVisibility(static_cast<unsigned char>(1)), S_OK);
  EXPECT_EQ(bag->IsHidden(), 0);
}

// The bag must notice that the rep is gone although Remove was not called: the lookup gives null
// and the name can be taken again.
TEST_F(BagRepTest, ARepDestroyedElsewhereLeavesItsNameFree) {
  Vek3DBagRep* part = Child();
  bag->Add("part", part);
  part->Destroy();
  EXPECT_EQ(bag->Rep("part"), nullptr);
  EXPECT_EQ(bag->AddKvx("part", "m.kvx"), S_OK);
}

/*
 * Checks how a rep finds a model file along a search path, loads it, and scales or centres it
 * through a wrapper bag. The fixture writes small models whose radii tell them apart, so a test
 * can see which file was loaded. Later tests follow the stored name, radius and centring flag
 * through failed loads, since these decide what the next call does.
 */
#include <gtest/gtest.h>

#include "Vek3DBagRep.h"
#include "VekQoModelFiles.h"
#include "VekSUIKvxRep.h"

namespace {
class KvxRepTest : public VekQoModelFiles {
protected:
  void SetUp() override {
    VekQoModelFiles::SetUp();
    // The last argument is the radius and the three before it are the centre. The two files named
    // m.kvx differ only in radius, 1 under "a" and 2 under "b".
    Model("a", "m.kvx", 0, 0, 0, 1);
    Model("b", "m.kvx", 0, 0, 0, 2);
    Model("b", "only_b.kvx", 0, 0, 0, 3);
    Model("a", "r2.kvx", 1, 2, 3, 2);
    Model("a", "r0.kvx", 1, 2, 3, 0);
    Text("a", "bad.kvx", "kvx 1\nvertices 1\n");
    // The two entries use different separators on purpose, so finding only_b.kvx also proves that
    // a backslash in the path is accepted.
    Path(root + "/a;" + root + "\\b");
  }
  // Gives null unless there is exactly one child and it is a bag, so an emptied rep cannot be
  // mistaken for a loaded one.
  static const Vek3DBagRep* Wrapper(const VekSUIKvxRep& rep) {
    return rep.GetChildren()->Size() == 1 ? dynamic_cast<const Vek3DBagRep*>((*rep.GetChildren())[1]) : nullptr;
  }
};
}  // namespace

TEST_F(KvxRepTest, TheFirstDirectoryOfThePathHoldingTheFileWins) {
  auto* rep = new VekSUIKvxRep("m.kvx");
  ASSERT_NE(rep->KvxRep(), nullptr);
  EXPECT_EQ(rep->GetInitialBoundingSphereRadius(), 1.0f);
  // This rep -> wrapper -> model.
  ASSERT_NE(Wrapper(*rep), nullptr);
  EXPECT_EQ((*Wrapper(*rep)->GetChildren())[1], rep->KvxRep());
  EXPECT_EQ(Wrapper(*rep)->GetMatrix(), nullptr);  // neither centred nor scaled
  EXPECT_EQ(rep->SetPath("only_b.kvx"), S_OK);
  EXPECT_EQ(rep->GetInitialBoundingSphereRadius(), 3.0f);
  // The new model replaces the old one instead of being added beside it.
  EXPECT_EQ(rep->GetChildren()->Size(), 1);
  // A single directory, without ";".
  Path(root + "/b");
  EXPECT_EQ(rep->SetPath("m.kvx"), S_OK);
  EXPECT_EQ(rep->GetInitialBoundingSphereRadius(), 2.0f);
  EXPECT_EQ(rep->SetPath("m.kvx"), E_FAIL);  // unchanged name
  rep->Destroy();
}

TEST_F(KvxRepTest, ANameFoundNowhereKeepsTheModelAndAnUnreadableFileEmptiesTheRep) {
  auto* rep = new VekSUIKvxRep("m.kvx");
  // Kept to compare addresses: a failed lookup must leave the same object in place, not a reloaded
  // copy.
  Vek3DRep* model = rep->KvxRep();
  EXPECT_EQ(rep->SetPath("nowhere.kvx"), E_FAIL);
  EXPECT_EQ(rep->KvxRep(), model);
  EXPECT_EQ(rep->SetPath("m.kvx"), E_FAIL);  // the name is still the stored one
  EXPECT_EQ(rep->SetPath("bad.kvx"), E_FAIL);
  EXPECT_EQ(rep->KvxRep(), nullptr);
  EXPECT_EQ(rep->GetChildren()->Size(), 0);
  // The rep is empty by now, but m.kvx is still the stored name and is refused as unchanged.
  // Loading a different name is what fills the rep again.
  EXPECT_EQ(rep->SetPath("m.kvx"), E_FAIL);  // the name was kept
  EXPECT_EQ(rep->SetPath("only_b.kvx"), S_OK);
  unsetenv("VekGraphicPath");
  // This name differs from the stored only_b.kvx, so the failure comes from the lookup without a
  // path, and the loaded model stays.
  EXPECT_EQ(rep->SetPath("m.kvx"), E_FAIL);
  EXPECT_NE(rep->KvxRep(), nullptr);
  rep->Destroy();
}

TEST_F(KvxRepTest, ScalesToTheWantedRadiusAndCentres) {
  // Radius 2 wanted 10: scaled by 5, not moved.
  auto* scaled = new VekSUIKvxRep("r2.kvx", 10.0f, 0);
  ASSERT_NE(Wrapper(*scaled)->GetMatrix(), nullptr);
  const Vek4x4Matrix& m = *Wrapper(*scaled)->GetMatrix();
  EXPECT_FLOAT_EQ(m(0, 0), 5.0f);
  // The translation is held in m(3, 0) to m(3, 2), so zero here means the model was scaled about
  // the origin and not moved.
  EXPECT_FLOAT_EQ(m(3, 0), 0.0f);
  EXPECT_EQ(scaled->GetCurrentBoundingSphereRadius(), 10.0f);
  EXPECT_EQ(scaled->isAutoCenter(), 0);
  // Centred: p' = 5 (p - c), so the centre goes to the origin.
  scaled->SetAutoCenter(1);
  const Vek4x4Matrix& c = *Wrapper(*scaled)->GetMatrix();
  const VekMathPointf centre = c.Apply(VekMathPointf(1, 2, 3));
  // This point lies 1 from the centre along x, so it lands at 5 x (2 - 1) = 5.
  const VekMathPointf side = c.Apply(VekMathPointf(2, 2, 3));
  EXPECT_FLOAT_EQ(centre.GetX(), 0.0f);
  EXPECT_FLOAT_EQ(centre.GetY(), 0.0f);
  EXPECT_FLOAT_EQ(centre.GetZ(), 0.0f);
  EXPECT_FLOAT_EQ(side.GetX(), 5.0f);
  EXPECT_EQ(scaled->isAutoCenter(), 1);
  // Radius 0: back to the model's own size, still centred.
  scaled->SetBoundingSphereRadius(0.0f);
  EXPECT_FLOAT_EQ((*Wrapper(*scaled)->GetMatrix())(0, 0), 1.0f);
  EXPECT_FLOAT_EQ((*Wrapper(*scaled)->GetMatrix())(3, 2), -3.0f);
  EXPECT_EQ(scaled->GetCurrentBoundingSphereRadius(), 0.0f);
  scaled->Destroy();

  // Constructed with radius 20: scaled to 20.
  auto* twenty = new VekSUIKvxRep("r2.kvx", 20.0f, 0);
  EXPECT_FLOAT_EQ((*Wrapper(*twenty)->GetMatrix())(1, 1), 10.0f);
  EXPECT_EQ(twenty->GetCurrentBoundingSphereRadius(), 20.0f);
  twenty->Destroy();

  // A model of radius 0 keeps its size whatever is wanted.
  auto* flat = new VekSUIKvxRep("r0.kvx", 10.0f, 0);
  ASSERT_NE(Wrapper(*flat)->GetMatrix(), nullptr);
  // A radius of 0 cannot be scaled to 10, so the matrix exists but is the identity, unlike the
  // null matrix of a rep with no wanted radius.
  EXPECT_EQ(*Wrapper(*flat)->GetMatrix(), Vek4x4Matrix());
  EXPECT_EQ(flat->GetBoundingSphereCenter().GetZ(), 3.0f);
  flat->Destroy();
}

TEST_F(KvxRepTest, SettersOnAnUnloadedRepStoreNothing) {
  auto* rep = new VekSUIKvxRep("nowhere.kvx", 4.0f, 0);
  EXPECT_EQ(rep->KvxRep(), nullptr);
  rep->SetBoundingSphereRadius(8.0f);
  rep->SetAutoCenter(1);
  EXPECT_EQ(rep->GetCurrentBoundingSphereRadius(), 4.0f);
  EXPECT_EQ(rep->isAutoCenter(), 0);
  EXPECT_EQ(rep->GetChildren()->Size(), 0);
  // Once loaded, the stored radius applies.
  EXPECT_EQ(rep->SetPath("r2.kvx"), S_OK);
  // The constructor's 4 was kept and the refused 8 was not: 4 / 2 = 2, where 8 would have given 4.
  EXPECT_FLOAT_EQ((*Wrapper(*rep)->GetMatrix())(0, 0), 2.0f);
  rep->Destroy();
}

TEST_F(KvxRepTest, IsAKindOfTheLeafBag) {
  auto* rep = new VekSUIKvxRep("m.kvx");
  EXPECT_STREQ(rep->IsA(), "VekSUIKvxRep");
  EXPECT_TRUE(rep->IsAKindOf("Vek3DFinalBagRep"));
  rep->Destroy();
}

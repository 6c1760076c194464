/*
 * Checks the weak references a rep hands out, its class names and a failed allocation. A weak
 * reference is counted itself but does not keep its rep alive, and it answers null once the rep is
 * gone.
 */
#include <gtest/gtest.h>

#include "Vek3DBagRep.h"
#include "VekRep.h"
#include "VekRepWeakRef.h"

TEST(VekRepWeakRef, AnswersTheRepWhileItLivesThenNull) {
  long before = VekBaseUnknown::LiveObjectCount();
  Vek3DBagRep* bag = new Vek3DBagRep();
  VekRepWeakRef* ref = bag->GetRepWeakRef();
  ASSERT_NE(ref, nullptr);
  VekRepWeakRef* again = bag->GetRepWeakRef();
  EXPECT_EQ(again, ref);
  // Each GetRepWeakRef call gives the caller a reference, even when it answers the same object.
  again->Release();
  EXPECT_EQ(ref->GetRep(), bag);
  EXPECT_EQ(bag->GetRefCount(), 1u);  // the weak reference holds no reference to the rep
  bag->Release();
  EXPECT_EQ(ref->GetRep(), nullptr);
  ref->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST(VekRep, BagIsAKindOfRep) {
  Vek3DBagRep* bag = new Vek3DBagRep();
  EXPECT_STREQ(bag->IsA(), "Vek3DBagRep");
  EXPECT_TRUE(bag->IsAKindOf("Vek3DRep"));
  EXPECT_TRUE(bag->IsAKindOf("VekRep"));
  bag->Release();
  VekRep* rep = new VekRep();
  EXPECT_FALSE(rep->IsAKindOf("Vek3DBagRep"));
  rep->Release();
}

TEST(VekRep, WeakRefAllocationFailureAnswersNull) {
  VekRep* rep = new VekRep();
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(rep->GetRepWeakRef(), nullptr);
  // The failure is not remembered: the next call creates the weak reference.
  VekRepWeakRef* ref = rep->GetRepWeakRef();
  EXPECT_NE(ref, nullptr);
  ref->Release();
  rep->Release();
}

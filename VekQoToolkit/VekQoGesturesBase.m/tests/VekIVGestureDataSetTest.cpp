/*
 * Tests the set of timed poses a gesture collects, and the single sample it is made of. Test poses
 * carry their own time as an x shift, so a list of times is enough to tell which samples survived.
 * The recurring rule is that the first sample stays while the maximum limits the latest ones after
 * it. The fixture gives each of its tests a fresh set and compares the count of live objects at
 * the end, so a test has to release what it creates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VekIVGestureData.h"
#include "VekIVGestureDataSet.h"

namespace {

// A pose that tells the samples apart: the translation by (t, 0, 0).
VekMathTransformation PoseAt(long long t) { return VekMathTransformation(VekMathVector(double(t), 0, 0)); }

void AddTimes(VekIVGestureDataSet& set, long long from, long long to) {
  // A failed ASSERT leaves this helper alone, and the calling test goes on. Both ends are
  // included, so from 3 to 3 adds one sample.
  for (long long t = from; t <= to; ++t) ASSERT_EQ(set.Add(PoseAt(t), t), S_OK);
}

std::vector<long long> Times(const VekIVGestureDataSet& set) {
  std::vector<long long> times;
  // Positions run from 1, the oldest, up to Length().
  for (int i = 1; i <= set.Length(); ++i) times.push_back(set.Data(i)->Time());
  return times;
}

struct GestureDataSetTest : testing::Test {
  // Declared before the set so that it is initialized first; counted later, the set itself would
  // be part of the starting level and the final comparison would fail.
  long liveAtStart = VekBaseUnknown::LiveObjectCount();
  VekIVGestureDataSet* set = new VekIVGestureDataSet();
  ~GestureDataSetTest() override {
    set->Release();
    // Every sample the sets made is gone with them.
    EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), liveAtStart);
  }
};

}  // namespace

TEST(GestureData, CopiesPoseAndTime) {
  VekIVGestureData* a = new VekIVGestureData();
  EXPECT_EQ(a->Position(), VekMathTransformation());
  a->SetPosition(PoseAt(7));
  a->SetTime(7);
  VekIVGestureData* b = new VekIVGestureData(*a);
  EXPECT_EQ(b->Position(), PoseAt(7));
  EXPECT_EQ(b->Time(), 7);
  EXPECT_EQ(b->GetRefCount(), 1u);
  VekIVGestureData* c = new VekIVGestureData();
  *c = *a;
  *c = *c;
  EXPECT_EQ(c->Position(), PoseAt(7));
  EXPECT_EQ(c->Time(), 7);
  a->Release();
  b->Release();
  c->Release();
}

TEST_F(GestureDataSetTest, EmptySetAnswersNullsIdentityAndMinusOne) {
  EXPECT_EQ(set->Length(), 0);
  EXPECT_EQ(set->MaxNbOfLastInData(), 2);
  EXPECT_EQ(set->Data(), nullptr);
  EXPECT_EQ(set->DataBegan(), nullptr);
  EXPECT_EQ(set->DataPrevious(), nullptr);
  EXPECT_EQ(set->Position(), VekMathTransformation());
  EXPECT_EQ(set->PreviousPosition(), VekMathTransformation());
  EXPECT_EQ(set->BeganPosition(), VekMathTransformation());
  EXPECT_EQ(set->Time(), -1);
  EXPECT_EQ(set->PreviousTime(), -1);
  EXPECT_EQ(set->BeganTime(), -1);
}

TEST_F(GestureDataSetTest, OneSampleIsBothBeganAndCurrent) {
  AddTimes(*set, 3, 3);
  EXPECT_EQ(set->DataBegan(), set->Data());
  EXPECT_EQ(set->BeganTime(), 3);
  EXPECT_EQ(set->Time(), 3);
  EXPECT_EQ(set->Position(), PoseAt(3));
  EXPECT_EQ(set->DataPrevious(), nullptr);
  EXPECT_EQ(set->PreviousPosition(), VekMathTransformation());
  EXPECT_EQ(set->PreviousTime(), -1);
}

TEST_F(GestureDataSetTest, DefaultMaximumKeepsBeganPreviousAndCurrent) {
  AddTimes(*set, 1, 5);
  // The maximum of 2 counts the latest samples, 4 and 5; the first is kept besides them, so three
  // remain of five.
  EXPECT_EQ(Times(*set), (std::vector<long long>{1, 4, 5}));
  EXPECT_EQ(set->BeganTime(), 1);
  EXPECT_EQ(set->PreviousTime(), 4);
  EXPECT_EQ(set->Time(), 5);
  EXPECT_EQ(set->BeganPosition(), PoseAt(1));
  EXPECT_EQ(set->PreviousPosition(), PoseAt(4));
  EXPECT_EQ(set->Position(), PoseAt(5));
}

TEST_F(GestureDataSetTest, MaximumAcceptsTwoOrMoreAndMinusOneOnly) {
  struct Case {
    int value;
    HRESULT result;
    int maximumAfter;
  };
  // The cases run in order on one set, so the refused values 1, 0 and -2 must leave the default 2
  // standing. The value -1 removes the limit.
  const Case cases[] = {{1, E_FAIL, 2}, {0, E_FAIL, 2}, {-2, E_FAIL, 2}, {5, S_OK, 5}, {-1, S_OK, -1}, {2, S_OK, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(set->SetMaxNbOfLastInData(c.value), c.result) << c.value;
    EXPECT_EQ(set->MaxNbOfLastInData(), c.maximumAfter) << c.value;
  }
}

TEST_F(GestureDataSetTest, NoLimitKeepsEverythingAndANewLimitTrimsAtOnce) {
  ASSERT_EQ(set->SetMaxNbOfLastInData(-1), S_OK);
  AddTimes(*set, 1, 10);
  EXPECT_EQ(set->Length(), 10);
  ASSERT_EQ(set->SetMaxNbOfLastInData(3), S_OK);
  // Of ten samples the limit of 3 keeps 8, 9 and 10 plus the first. Adding 11 then pushes out 8,
  // not 1.
  EXPECT_EQ(Times(*set), (std::vector<long long>{1, 8, 9, 10}));
  AddTimes(*set, 11, 11);
  EXPECT_EQ(Times(*set), (std::vector<long long>{1, 9, 10, 11}));
}

TEST_F(GestureDataSetTest, CopyAndAssignmentKeepAllSamplesAndTheMaximum) {
  ASSERT_EQ(set->SetMaxNbOfLastInData(-1), S_OK);
  AddTimes(*set, 1, 10);

  VekIVGestureDataSet* copy = new VekIVGestureDataSet(*set);
  VekIVGestureDataSet* assigned = new VekIVGestureDataSet();  // default maximum 2
  // These samples and the maximum of 2 must both be replaced: with the old limit still in force,
  // the ten copied samples would shrink to 1, 9 and 10.
  AddTimes(*assigned, 100, 101);
  *assigned = *set;
  *assigned = *assigned;  // self-assignment leaves it as it is

  for (VekIVGestureDataSet* s : {copy, assigned}) {
    EXPECT_EQ(s->MaxNbOfLastInData(), -1);
    EXPECT_EQ(Times(*s), Times(*set));
    // Own copies, not shared samples.
    EXPECT_NE(s->Data(1), set->Data(1));
    EXPECT_EQ(s->Data(1)->GetRefCount(), 1u);
  }
  copy->Release();
  assigned->Release();
}

TEST_F(GestureDataSetTest, CopiesTakeALimitedMaximum) {
  ASSERT_EQ(set->SetMaxNbOfLastInData(3), S_OK);
  AddTimes(*set, 1, 6);
  VekIVGestureDataSet* copy = new VekIVGestureDataSet(*set);
  VekIVGestureDataSet* assigned = new VekIVGestureDataSet();
  ASSERT_EQ(assigned->SetMaxNbOfLastInData(-1), S_OK);
  *assigned = *set;
  for (VekIVGestureDataSet* s : {copy, assigned}) {
    EXPECT_EQ(s->MaxNbOfLastInData(), 3);
    EXPECT_EQ(Times(*s), (std::vector<long long>{1, 4, 5, 6}));
    // Adding one more shows that the copied limit works and isn't just reported: 4 drops out and 1
    // stays.
    AddTimes(*s, 7, 7);
    EXPECT_EQ(Times(*s), (std::vector<long long>{1, 5, 6, 7}));
  }
  copy->Release();
  assigned->Release();
}

TEST_F(GestureDataSetTest, PositionalAccessIsCheckedAtBothEnds) {
  AddTimes(*set, 1, 3);
  EXPECT_EQ(set->Data(0), nullptr);
  EXPECT_EQ(set->Data(set->Length() + 1), nullptr);
  const VekIVGestureDataSet& constSet = *set;
  // Out of range the index operator answers null instead of a bad reference.
  EXPECT_EQ(constSet[0], nullptr);
  EXPECT_EQ(constSet[-1], nullptr);
  EXPECT_EQ(constSet[4], nullptr);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(constSet[i], set->Data(i));
}

TEST_F(GestureDataSetTest, AddOfASampleStoresACopy) {
  VekIVGestureData* sample = new VekIVGestureData();
  sample->SetPosition(PoseAt(4));
  sample->SetTime(4);
  ASSERT_EQ(set->Add(*sample), S_OK);
  // A set that shared the sample would now report 40 instead of 4.
  sample->SetTime(40);
  EXPECT_NE(set->Data(), sample);
  EXPECT_EQ(set->Time(), 4);
  EXPECT_EQ(set->Position(), PoseAt(4));
  sample->Release();
}

TEST_F(GestureDataSetTest, FailedAllocationAddsNothing) {
  AddTimes(*set, 1, 2);
  // Two samples fit within the limit, so none has been let go for reuse and Add has to allocate.
  // An armed failure serves one allocation, hence the second call below.
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(set->Add(PoseAt(3), 3), E_FAIL);
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(set->Add(*set->Data()), E_FAIL);
  EXPECT_EQ(Times(*set), (std::vector<long long>{1, 2}));
}

TEST_F(GestureDataSetTest, RemoveAllStartsANewGesture) {
  AddTimes(*set, 1, 5);
  EXPECT_EQ(set->RemoveAll(), S_OK);
  EXPECT_EQ(set->Length(), 0);
  AddTimes(*set, 6, 9);
  // Time 6 is the new first sample; nothing of the old 1 remains.
  EXPECT_EQ(Times(*set), (std::vector<long long>{6, 8, 9}));
}

// A gesture repeated takes the samples its last end let go, unless someone
// still holds one: that one keeps its pose and time.
TEST_F(GestureDataSetTest, SamplesLetGoServeTheNextGestureUnlessHeld) {
  AddTimes(*set, 1, 3);
  VekIVGestureData* held = set->DataBegan();
  held->AddRef();
  set->RemoveAll();
  // Of the three samples one is still held, which leaves two to reuse: 4 and 5 take them without
  // an allocation, and 6 needs a new one.
  const long allocations = VekBaseUnknown::AllocationCount();
  AddTimes(*set, 4, 5);
  EXPECT_EQ(VekBaseUnknown::AllocationCount(), allocations);
  EXPECT_NE(set->DataBegan(), held);
  EXPECT_NE(set->Data(), held);
  AddTimes(*set, 6, 6);
  EXPECT_EQ(VekBaseUnknown::AllocationCount(), allocations + 1);
  EXPECT_EQ(Times(*set), (std::vector<long long>{4, 5, 6}));
  EXPECT_EQ(held->Time(), 1);
  EXPECT_EQ(held->Position(), PoseAt(1));
  held->Release();
}

/*
 * Exercises the pool through reference counts: a recognizer starts with the test's one reference,
 * and each pool that lists it adds exactly one. Adding, looking up, removing, copying, assigning
 * and destroying are checked by the count they leave behind. The last test follows a recognizer
 * whose final reference belongs to a pool, which goes away only once the application has run its
 * idle work.
 */
#include <gtest/gtest.h>

#include "GestureTestSupport.h"
#include "VekQoGestureRecognizerPool.h"

namespace {

// Copies go through the implicit copy operations of this struct, which call those of the pool.
struct TestPool : VekQoGestureRecognizerPool {
  using VekQoGestureRecognizerPool::VekQoGestureRecognizerPool;
  using VekQoGestureRecognizerPool::operator=;
};

struct PoolTest : testing::Test {
  VekApplication* app = new VekApplication("App");
  TestRecognizer* click = new TestRecognizer(nullptr, "Click");
  TestRecognizer* hold = new TestRecognizer(nullptr, "Hold");

  // A test that gives up its own reference early sets the pointer to null, so it is not released
  // twice here. Idle work runs while the application still exists, because released recognizers
  // are destroyed there.
  ~PoolTest() override {
    if (click) click->Release();
    if (hold) hold->Release();
    app->RunIdle();
    app->Release();
  }
};

}  // namespace

TEST_F(PoolTest, ListsRecognizersByCommandNameWithOneReferenceEach) {
  VekQoGestureRecognizerPool* pool = new VekQoGestureRecognizerPool("Buttons");
  EXPECT_EQ(pool->Name(), VekUnicodeString("Buttons"));

  EXPECT_TRUE(pool->AddGesture(click));
  EXPECT_FALSE(pool->AddGesture(click));  // listed already: one reference only
  // One reference from creation and one from the pool; a second one from the refused add would
  // give 3.
  EXPECT_EQ(click->GetRefCount(), 2u);
  EXPECT_FALSE(pool->AddGesture(nullptr));
  EXPECT_EQ(pool->Gesture("Click"), click);
  EXPECT_EQ(click->GetRefCount(), 2u);  // a lookup adds no reference
  EXPECT_EQ(pool->Gesture("Hold"), nullptr);

  EXPECT_FALSE(pool->RemoveGesture(VekUnicodeString("Hold")));  // not listed: nothing released
  EXPECT_FALSE(pool->RemoveGesture(hold));
  EXPECT_EQ(hold->GetRefCount(), 1u);
  EXPECT_FALSE(pool->RemoveGesture(static_cast<VekIVGestureRecognizer*>(nullptr)));

  EXPECT_TRUE(pool->AddGesture(hold));
  EXPECT_TRUE(pool->RemoveGesture(VekUnicodeString("Click")));
  EXPECT_EQ(click->GetRefCount(), 1u);
  EXPECT_TRUE(pool->RemoveGesture(hold));
  EXPECT_EQ(hold->GetRefCount(), 1u);
  EXPECT_EQ(pool->Gesture("Hold"), nullptr);

  pool->AddGesture(click);
  pool->Release();  // the destructor releases what it listed
  EXPECT_EQ(click->GetRefCount(), 1u);
}

TEST_F(PoolTest, AnotherRecognizerOfTheSameNameIsNeitherListedNorRemoved) {
  TestRecognizer* twin = new TestRecognizer(nullptr, "Click");
  VekQoGestureRecognizerPool* pool = new VekQoGestureRecognizerPool("Buttons");
  ASSERT_TRUE(pool->AddGesture(click));
  EXPECT_FALSE(pool->AddGesture(twin));
  EXPECT_EQ(twin->GetRefCount(), 1u);
  // Removing the twin must not release the listed recognizer.
  EXPECT_FALSE(pool->RemoveGesture(twin));
  EXPECT_EQ(pool->Gesture("Click"), click);
  EXPECT_EQ(click->GetRefCount(), 2u);
  EXPECT_EQ(twin->GetRefCount(), 1u);
  pool->Release();
  twin->Release();
}

TEST_F(PoolTest, CopiesShareTheRecognizersAndReleaseThemOncePerPool) {
  TestPool* pool = new TestPool("Buttons");
  pool->AddGesture(click);
  TestPool* copy = new TestPool(*pool);
  EXPECT_EQ(copy->Name(), VekUnicodeString("Buttons"));
  EXPECT_EQ(copy->GetRefCount(), 1u);
  // Creation, the first pool and the copy make 3; the assignment below adds a fourth.
  EXPECT_EQ(click->GetRefCount(), 3u);

  TestPool* assigned = new TestPool("Other");
  // Gives the target something to let go of, so the assignment has to drop this reference as well
  // as take new ones.
  assigned->AddGesture(hold);
  *assigned = *copy;  // releases what it listed, then copies
  EXPECT_EQ(assigned->Name(), VekUnicodeString("Buttons"));
  EXPECT_EQ(assigned->Gesture("Hold"), nullptr);
  EXPECT_EQ(hold->GetRefCount(), 1u);
  EXPECT_EQ(click->GetRefCount(), 4u);

  // Self-assignment changes nothing (it used to free what it then copied).
  TestPool& same = *assigned;
  *assigned = same;
  EXPECT_EQ(assigned->Gesture("Click"), click);
  EXPECT_EQ(click->GetRefCount(), 4u);

  // The pools go one at a time, and the count falls 4, 3, 2, 1 while the remaining ones still find
  // the recognizer.
  copy->Release();
  EXPECT_EQ(pool->Gesture("Click"), click);
  EXPECT_EQ(click->GetRefCount(), 3u);
  pool->Release();
  EXPECT_EQ(assigned->Gesture("Click"), click);
  EXPECT_EQ(click->GetRefCount(), 2u);
  assigned->Release();
  EXPECT_EQ(click->GetRefCount(), 1u);
}

TEST_F(PoolTest, ItsLastReferenceToARecognizerHandsItToTheRouter) {
  ASSERT_NE(Router(), nullptr);
  // Taken while the recognizer is alive and before the pool exists. The pool comes and goes in
  // between, so the end must show exactly one object fewer.
  const long before = VekBaseUnknown::LiveObjectCount();
  VekQoGestureRecognizerPool* pool = new VekQoGestureRecognizerPool("Buttons");
  pool->AddGesture(click);
  Watch watch(click);
  click->Release();
  click = nullptr;
  app->RunIdle();
  EXPECT_TRUE(watch.Alive());  // the pool keeps it
  pool->Release();
  app->RunIdle();
  EXPECT_FALSE(watch.Alive());
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before - 1);
}

/*
 * Checks the class registration of the gesture types: a table of classes runs through one loop of
 * checks on their metaclasses, and a second test asks live instances for their type by name.
 */
#include <gtest/gtest.h>

#include "IVGestureBeganNotification.h"
#include "IVGestureCancelledNotification.h"
#include "IVGestureChangedNotification.h"
#include "IVGestureEndedNotification.h"
#include "IVGesturePossibleNotification.h"
#include "IVGestureRecognizedNotification.h"
#include "VekIVGestureData.h"
#include "VekIVGestureDataSet.h"
#include "VekIVGestureRecognizer.h"
#include "VekQoGestureRecognizerEventArgs.h"
#include "VekQoGestureRecognizerPool.h"

namespace {
struct ClassCase {
  VekMetaClass* (*meta)();
  VekBaseUnknown* (*createItself)();
  const char* name;
  const char* base;
};
// The expected name is made from the same token that picks the two functions, so the two can't
// disagree.
#define CLASS_CASE(cls, base) {&cls::MetaObject, &cls::CreateItself, #cls, #base}
}  // namespace

TEST(GestureClasses, MetaclassesFollowTheToolkitPattern) {
  const ClassCase cases[] = {
      CLASS_CASE(VekIVGestureData, VekBaseUnknown),
      CLASS_CASE(VekIVGestureDataSet, VekBaseUnknown),
      CLASS_CASE(VekQoGestureRecognizerEventArgs, VekSYPEventArgs),
      CLASS_CASE(VekIVGestureRecognizer, VekQoCmd),
      CLASS_CASE(IVGesturePossibleNotification, VekNotification),
      CLASS_CASE(IVGestureBeganNotification, VekNotification),
      CLASS_CASE(IVGestureChangedNotification, VekNotification),
      CLASS_CASE(IVGestureEndedNotification, VekNotification),
      CLASS_CASE(IVGestureCancelledNotification, VekNotification),
      CLASS_CASE(IVGestureRecognizedNotification, VekNotification),
      CLASS_CASE(VekQoGestureRecognizerPool, VekBaseUnknown),
  };
  for (const ClassCase& c : cases) {
    VekMetaClass* meta = c.meta();
    // A null has to stop the test here, since the lines below use the pointer. The next check asks
    // again and wants the same object, so a class has one metaclass however often it is asked.
    ASSERT_NE(meta, nullptr) << c.name;
    EXPECT_EQ(c.meta(), meta) << c.name;
    EXPECT_STREQ(meta->GetName(), c.name);
    EXPECT_EQ(meta->GetKind(), 1) << c.name;
    EXPECT_STREQ(meta->GetBase()->GetName(), c.base) << c.name;
    EXPECT_STREQ(meta->GetExtendedType(), "VekNull") << c.name;
    EXPECT_STREQ(meta->GetFramework(), "VekQoToolkit") << c.name;
    EXPECT_TRUE(meta->IsAKindOf("VekBaseUnknown")) << c.name;
    // None of the listed classes can be created through its CreateItself function; a null answer
    // is the expected one.
    EXPECT_EQ(c.createItself(), nullptr) << c.name;
  }
}

TEST(GestureClasses, InstancesAnswerTypeQuestions) {
  VekIVGestureDataSet* set = new VekIVGestureDataSet();
  EXPECT_STREQ(set->IsA(), "VekIVGestureDataSet");
  EXPECT_TRUE(set->IsAKindOf("VekIVGestureDataSet"));
  // VekIVGestureData is the start of this class's own name, so the check would catch a comparison
  // that looks at a prefix alone.
  EXPECT_FALSE(set->IsAKindOf("VekIVGestureData"));
  set->Release();
  IVGestureEndedNotification* n = new IVGestureEndedNotification();
  EXPECT_STREQ(n->IsA(), "IVGestureEndedNotification");
  EXPECT_TRUE(n->IsAKindOf("VekNotification"));
  n->Release();
}

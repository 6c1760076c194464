/*
 * Checks that a box returns its value only as the type it was made from, and that a boxed list
 * keeps its elements alive until the box goes.
 */
#include <gtest/gtest.h>

#include "VekBoxedValue.h"

class TestThing : public VekBaseUnknown {
  VekDeclareClass;
};
VekImplementClass(TestThing, VekBaseUnknown)

TEST(BoxedValue, UnboxesOnlyItsOwnType) {
  VekBoxedValue_var i = new VekBoxedValue(5);
  VekBoxedValue_var s = new VekBoxedValue(VekUnicodeString("abc"));
  i->Release();  // the handles hold the boxes
  s->Release();
  int n = 0;
  // Starts with a known text, so the failed unboxing below can be seen to leave it alone.
  VekUnicodeString text("keep");
  VekListValVekBaseUnknown_var list;
  EXPECT_STREQ(i->GetTypeName(), "int");
  EXPECT_EQ(i->Unbox(n), S_OK);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(i->Unbox(text), E_FAIL);
  EXPECT_EQ(text, VekUnicodeString("keep"));
  EXPECT_EQ(i->Unbox(list), E_FAIL);
  EXPECT_STREQ(s->GetTypeName(), "VekUnicodeString");
  EXPECT_EQ(s->Unbox(text), S_OK);
  EXPECT_EQ(text, VekUnicodeString("abc"));
  EXPECT_EQ(s->Unbox(n), E_FAIL);
  EXPECT_EQ(n, 5);
}

TEST(BoxedValue, ObjectListHoldsItsElements) {
  // Counted before anything is created, so an object left over at the end shows as a difference.
  long before = VekBaseUnknown::LiveObjectCount();
  auto* thing = new TestThing();
  VekBoxedValue* box = nullptr;
  {
    VekListValVekBaseUnknown_var list;
    list.Append(VekBaseUnknown_var(thing));
    thing->Release();
    box = new VekBoxedValue(list);
  }
  EXPECT_EQ(thing->GetRefCount(), 1u);  // the box's
  VekListValVekBaseUnknown_var out;
  EXPECT_EQ(box->Unbox(out), S_OK);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(static_cast<VekBaseUnknown*>(out[1]), thing);
  // The unboxed list also refers to the thing, so it is emptied before the live count is compared.
  out.RemoveAll();
  box->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

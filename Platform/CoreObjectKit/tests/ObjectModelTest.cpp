/*
 * Tests the object model on small classes of its own, from reference counts, metaclasses and
 * interface lookup to handles, lists, the environment and checks. TestSquare answers its interface
 * by inheritance; TestPlain answers ITestLabel only through a registered adhesion, in one test as
 * itself and in another through TestLabelTie. The registration log and the object and allocation
 * counts are process-wide, so the tests compare them with values taken beforehand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "VekCheck.h"
#include "VekEnv.h"
#include "VekFillDictionary.h"
#include "VekListPtr.h"
#include "VekListVal.h"
#include "VekSysWeakRef.h"
#include "VekVar.h"

const IID IID_ITestShape = {0x1234, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};

class ITestShape : public VekBaseUnknown {
  VekDeclareClass;
  virtual int Sides() = 0;
};
VekImplementInterface(ITestShape, VekBaseUnknown, IID_ITestShape)
VekDeclareHandler(ITestShape);

class TestSquare : public ITestShape {
  VekDeclareClass;
  int Sides() override { return 4; }
};
VekImplementClass(TestSquare, ITestShape)

// A class that gains an interface only through a registered adhesion.
const IID IID_ITestLabel = {0x5678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 9}};
class ITestLabel : public VekBaseUnknown {
  VekDeclareClass;
};
VekImplementInterface(ITestLabel, VekBaseUnknown, IID_ITestLabel)

class TestPlain : public VekBaseUnknown {
  VekDeclareClass;
};
VekImplementClass(TestPlain, VekBaseUnknown)

static VekBaseUnknown* CreateBOAITestLabelTestPlain(VekBaseUnknown* impl, VekBaseUnknown* ext) {
  return ToCreateBOA(impl, ext, TestPlain::MetaObject(), IID_ITestLabel, &TestPlain::CreateItself);
}
static VekBaseUnknown* CreateTestSquare() { return new TestSquare(); }

TEST(ObjectModel, ReferencesCountAndObjectsDieAtZero) {
  long before = VekBaseUnknown::LiveObjectCount();
  auto* o = new TestPlain();
  // A new object starts with one reference, which belongs to its creator.
  EXPECT_EQ(o->GetRefCount(), 1u);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before + 1);
  EXPECT_EQ(o->AddRef(), 2u);
  EXPECT_EQ(o->Release(), 1u);
  // Release returns the new count; after 0 the object is gone and must not be touched.
  EXPECT_EQ(o->Release(), 0u);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST(ObjectModel, WeakReferenceAnswersNullAfterTargetDies) {
  auto* o = new TestPlain();
  // Both calls hand out a reference to the same weak reference, hence the two releases at the end.
  VekSysWeakRef* w1 = o->GetComponentWeakRef();
  VekSysWeakRef* w2 = o->GetComponentWeakRef();
  EXPECT_EQ(w1, w2);  // one weak reference per object
  EXPECT_EQ(w1->GetComponent(), o);
  // The weak reference does not hold its target: this destroys o, while w1 and w2 can still be
  // asked.
  o->Release();
  EXPECT_EQ(w1->GetComponent(), nullptr);
  w1->Release();
  w2->Release();
}

TEST(ObjectModel, MetaclassAnswersTypeQuestionsThroughItsBases) {
  // The walk goes from TestSquare through ITestShape to VekBaseUnknown. TestPlain is on another
  // branch, and a null name is simply no match.
  TestSquare s;
  EXPECT_STREQ(s.IsA(), "TestSquare");
  EXPECT_TRUE(s.IsAKindOf("ITestShape"));
  EXPECT_TRUE(s.IsAKindOf("VekBaseUnknown"));
  EXPECT_FALSE(s.IsAKindOf("TestPlain"));
  EXPECT_FALSE(s.IsAKindOf(nullptr));
  // The name is already registered, so the odd arguments are ignored and the existing metaclass
  // comes back. The next lines show that its base and framework did not change.
  EXPECT_EQ(TestSquare::MetaObject(), fct_RetrieveMetaObject("TestSquare", 7, nullptr, "x", "y", 1));
  EXPECT_EQ(TestSquare::MetaObject()->GetBase(), ITestShape::MetaObject());
  EXPECT_STREQ(TestSquare::MetaObject()->GetFramework(), "VekPlatform");
  EXPECT_EQ(ITestShape::ClassId(), IID_ITestShape);
  EXPECT_NE(TestSquare::ClassId(), TestPlain::ClassId());
  EXPECT_EQ(TestSquare::CreateItself(), nullptr);
}

TEST(ObjectModel, QueryInterfaceByClassChainAndByAdhesion) {
  auto* square = new TestSquare();
  void* out = nullptr;
  // A successful query adds a reference that the caller must release.
  ASSERT_EQ(square->QueryInterface(IID_ITestShape, &out), S_OK);
  EXPECT_EQ(static_cast<VekBaseUnknown*>(out), square);
  EXPECT_EQ(square->GetRefCount(), 2u);
  static_cast<VekBaseUnknown*>(out)->Release();
  // Failure must also clear `out`, which still holds the square's address from the query above.
  EXPECT_EQ(square->QueryInterface(IID_ITestLabel, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);

  auto* plain = new TestPlain();
  // Asked before the adhesion exists, to show that the registration below makes the difference.
  EXPECT_TRUE(FAILED(plain->QueryInterface(IID_ITestLabel, &out)));
  VekFillDictionary adhesion(TestPlain::MetaObject(), ITestLabel::MetaObject(), &CreateBOAITestLabelTestPlain,
                             nullptr, 1);
  ASSERT_EQ(plain->QueryInterface(IID_ITestLabel, &out), S_OK);
  // This adhesion answers with the object itself, unlike the tie further down.
  EXPECT_EQ(static_cast<VekBaseUnknown*>(out), plain);
  static_cast<VekBaseUnknown*>(out)->Release();
  // Zero shows that the references handed out by the queries were given back.
  EXPECT_EQ(plain->Release(), 0u);
  EXPECT_EQ(square->Release(), 0u);
}

// A tie: answers ITestLabel for a TestPlain, linked to it while it lives.
class TestLabelTie : public ITestLabel {
public:
  explicit TestLabelTie(VekBaseUnknown* impl) : _impl(impl) {
    // The tie keeps its object alive. The link made next does not keep the tie alive in return, or
    // the two would hold each other for ever.
    _impl->AddRef();
    VekLinkTie(impl, IID_ITestLabel, this);
  }
  ~TestLabelTie() override {
    // Unlinked first, because the release may be the last one and destroy the object that the link
    // belongs to.
    VekUnlinkTie(this);
    _impl->Release();
  }
  VekBaseUnknown* GetImpl(int) override { return _impl; }

private:
  VekBaseUnknown* _impl;
};
static VekBaseUnknown* CreateTIEITestLabelTestPlain(VekBaseUnknown* impl, VekBaseUnknown*) {
  // A linked tie is shared. AddRef supplies the reference that the caller will release; a new tie
  // is born with one.
  if (VekBaseUnknown* tie = VekFindTie(impl, IID_ITestLabel)) {
    tie->AddRef();
    return tie;
  }
  return new TestLabelTie(impl);
}

TEST(ObjectModel, InterfaceIdentifiersAndTiesLinkedToTheirObject) {
  // The log also holds earlier registrations, so the positions below count from here.
  size_t before = VekFillDictionary::Log().size();
  VekFillDictionary identifier(IID_ITestLabel, CLSID_VekMetaClass, ITestLabel::MetaObject());
  EXPECT_EQ(VekFillDictionary::InterfaceMetaClass(IID_ITestLabel), ITestLabel::MetaObject());
  // Only ITestLabel was registered as an identifier; implementing an interface does not do that by
  // itself.
  EXPECT_EQ(VekFillDictionary::InterfaceMetaClass(IID_ITestShape), nullptr);
  ASSERT_EQ(VekFillDictionary::Log().size(), before + 1);
  EXPECT_EQ(VekFillDictionary::Log()[before].form, VekRegistrationRecord::InterfaceIdentifier);
  EXPECT_EQ(VekFillDictionary::Log()[before].name, "ITestLabel");

  auto* plain = new TestPlain();
  VekFillDictionary adhesion(TestPlain::MetaObject(), ITestLabel::MetaObject(), nullptr,
                             &CreateTIEITestLabelTestPlain, 1);
  void* first = nullptr;
  void* second = nullptr;
  ASSERT_EQ(plain->QueryInterface(IID_ITestLabel, &first), S_OK);
  auto* tie = static_cast<VekBaseUnknown*>(first);
  EXPECT_NE(tie, plain);
  EXPECT_EQ(tie->GetImpl(), plain);
  EXPECT_EQ(VekFindTie(plain, IID_ITestLabel), tie);
  ASSERT_EQ(plain->QueryInterface(IID_ITestLabel, &second), S_OK);
  EXPECT_EQ(second, first);  // the linked tie, not a second one
  static_cast<VekBaseUnknown*>(second)->Release();
  // `first` and `second` held one reference each, so this is the last. The tie's destructor
  // unlinks it and releases `plain`, which is left with its creator's reference.
  tie->Release();
  EXPECT_EQ(VekFindTie(plain, IID_ITestLabel), nullptr);  // gone with the last reference
  EXPECT_EQ(plain->Release(), 0u);
}

TEST(ObjectModel, RegistrationsAreLoggedInOrderAndComponentsCreateByName) {
  size_t before = VekFillDictionary::Log().size();
  VekFillDictionary::RegisterFunctionCreation("TestSquare", &CreateTestSquare);
  // The constructor form works like the static call above: it logs one record and makes the name
  // available for creation.
  VekFillDictionary byName("TestSquareByName", &CreateTestSquare);
  ASSERT_EQ(VekFillDictionary::Log().size(), before + 2);
  EXPECT_EQ(VekFillDictionary::Log()[before].form, VekRegistrationRecord::ComponentCreation);
  EXPECT_EQ(VekFillDictionary::Log()[before + 1].name, "TestSquareByName");

  long live = VekBaseUnknown::LiveObjectCount();
  void* out = nullptr;
  ASSERT_EQ(VekInstantiateComponent("TestSquare", IID_ITestShape, &out), S_OK);
  // `out` is a void*, so it goes back to VekBaseUnknown, the type it is handed out as, before the
  // cast down to the interface.
  auto* shape = static_cast<ITestShape*>(static_cast<VekBaseUnknown*>(out));
  EXPECT_EQ(shape->Sides(), 4);
  EXPECT_EQ(shape->GetRefCount(), 1u);  // the creator's reference is given back
  shape->Release();
  // The class exists but does not answer this interface; the next request names no known class.
  // Both give the same error.
  EXPECT_EQ(VekInstantiateComponent("TestSquare", IID_ITestLabel, &out), E_FAIL);
  EXPECT_EQ(VekInstantiateComponent("NoSuchClass", IID_ITestShape, &out), E_FAIL);
  // Whatever was made for the two failed requests has been destroyed again.
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);

  // The caller owns the reference that comes back and must release it.
  VekBaseUnknown* made = VekCreateObjectByName("TestSquareByName", nullptr);
  ASSERT_NE(made, nullptr);
  made->Release();
  EXPECT_EQ(VekCreateObjectByName("Unknown", nullptr), nullptr);
}

TEST(ObjectModel, FailedAllocationAnswersNullWithoutConstructing) {
  long live = VekBaseUnknown::LiveObjectCount();
  VekBaseUnknown::FailNextAllocations(1);
  // When a nothrow operator new answers null, the language skips the constructor, so the live
  // count does not move.
  EXPECT_EQ(new (std::nothrow) TestPlain(), nullptr);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
  auto* ok = new (std::nothrow) TestPlain();
  ASSERT_NE(ok, nullptr);
  ok->Release();

  // Skipped allocations succeed; then the failures come.
  VekBaseUnknown::FailNextAllocations(1, 2);
  TestPlain* first = new (std::nothrow) TestPlain();
  TestPlain* second = new (std::nothrow) TestPlain();
  EXPECT_NE(first, nullptr);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(new (std::nothrow) TestPlain(), nullptr);
  // The single failure has been used up, so allocation works again.
  TestPlain* after = new (std::nothrow) TestPlain();
  EXPECT_NE(after, nullptr);
  for (TestPlain* p : {first, second, after}) p->Release();
}

TEST(ObjectModel, AllocationsAreCountedAndSoAreTheRefusedOnes) {
  long asked = VekBaseUnknown::AllocationCount(), refused = VekBaseUnknown::RefusedAllocationCount();
  // Lets one allocation through and refuses the next two.
  VekBaseUnknown::FailNextAllocations(2, 1);
  TestPlain* made = new (std::nothrow) TestPlain();
  EXPECT_EQ(new (std::nothrow) TestPlain(), nullptr);
  // The plain form has no null answer, so a refusal shows as an exception.
  EXPECT_THROW(new TestPlain(), std::bad_alloc) ;
  made->Release();
  // Refused requests count as asked for: one made and two refused give 3 here and 2 below.
  EXPECT_EQ(VekBaseUnknown::AllocationCount() - asked, 3);
  EXPECT_EQ(VekBaseUnknown::RefusedAllocationCount() - refused, 2);

  // Without the plain form, only the nothrow one counts and fails.
  VekBaseUnknown::InjectIntoPlainAllocations(false);
  asked = VekBaseUnknown::AllocationCount();
  VekBaseUnknown::FailNextAllocations(1);
  // Succeeds although a failure is armed; the failure waits for the nothrow form on the next line.
  TestPlain* plain = new TestPlain();
  EXPECT_EQ(new (std::nothrow) TestPlain(), nullptr);
  plain->Release();
  // Only the nothrow request was counted.
  EXPECT_EQ(VekBaseUnknown::AllocationCount() - asked, 1);
  // The switch is static and would otherwise stay off for the tests that follow.
  VekBaseUnknown::InjectIntoPlainAllocations(true);
}

TEST(Handles, CountOneReferenceAndQueryAcrossTypes) {
  auto* square = new TestSquare();
  {
    // The handle adds its own reference to the creator's.
    VekBaseUnknown_var any(square);
    EXPECT_EQ(square->GetRefCount(), 2u);
    ITestShape_var shape(any);  // through QueryInterface
    ASSERT_TRUE(shape != nullptr);
    EXPECT_EQ(shape->Sides(), 4);
    EXPECT_EQ(square->GetRefCount(), 3u);
    // A TestSquare is no TestPlain, so the handle stays null and takes no reference.
    VekVar<TestPlain> wrong(any);
    EXPECT_TRUE(!wrong);
    // The copy raises the count to 4, and setting it to null brings it back to 3.
    VekBaseUnknown_var copy = any;
    copy = nullptr;
    EXPECT_EQ(square->GetRefCount(), 3u);
  }
  // The handles of the block are gone and only the creator's reference is left.
  EXPECT_EQ(square->GetRefCount(), 1u);
  square->Release();
}

TEST(Handles, DereferencingANullHandleRaisesTheNullHandleError) {
  ITestShape_var none;
  // Using a null handle throws instead of passing a null pointer on, for -> as well as for *.
  EXPECT_THROW(none->Sides(), VekNullHandleError);
  EXPECT_THROW(*none, VekNullHandleError);
}

TEST(Lists, CountPositionsFromOne) {
  int a = 1, b = 2, c = 3;
  VekListPtr<int> l;
  l.Append(&a);
  l.Append(&b);
  // Inserting at 1 moves the others up: the list is now c, a, b, so b is found at 3 and a is
  // removed from 2.
  l.InsertAt(1, &c);
  EXPECT_EQ(l.Size(), 3);
  EXPECT_EQ(l[1], &c);
  EXPECT_EQ(l[0], nullptr);
  EXPECT_EQ(l[4], nullptr);
  EXPECT_EQ(l.Locate(&b), 3);
  EXPECT_EQ(l.RemoveValue(&a), 2);
  // Positions start at 1, which leaves 0 free to mean "not found".
  EXPECT_EQ(l.Locate(&a), 0);

  VekListVal<int> v;
  v.Append(7);
  // The cast selects the const operator, which answers a default value past the end.
  EXPECT_EQ(static_cast<const VekListVal<int>&>(v)[1], 7);
  EXPECT_EQ(static_cast<const VekListVal<int>&>(v)[2], 0);
  // Out of range, the writable form answers a default too and keeps nothing.
  EXPECT_EQ(v[0], 0);
  v[2] = 5;
  EXPECT_EQ(v[2], 0);
  EXPECT_EQ(v.Size(), 1);
  // In range, the same operator refers to the stored element, so this write lasts.
  v[1] = 8;
  EXPECT_EQ(v[1], 8);
}

TEST(Lists, RemoveDuplicatesKeepsFirstOccurrencesInOrder) {
  struct Case {
    std::vector<int> in, out;
  } cases[] = {{{}, {}}, {{4}, {4}}, {{3, 1, 3, 2, 1, 3}, {3, 1, 2}}, {{5, 5, 5}, {5}}};
  for (const Case& c : cases) {
    VekListVal<int> v;
    for (int x : c.in) v.Append(x);
    v.RemoveDuplicates();
    std::vector<int> got;
    for (int i = 1; i <= v.Size(); ++i) got.push_back(v[i]);
    EXPECT_EQ(got, c.out);
  }
}

TEST(Environment, PutWritesTheProcessEnvironment) {
  EXPECT_EQ(VekGetEnv("VEK_TEST_VARIABLE"), nullptr);
  // A pointer that is neither null nor usable, so the check shows that failure resets it to null.
  char* value = reinterpret_cast<char*>(1);
  EXPECT_EQ(VekGetEnvValue("VEK_TEST_VARIABLE", &value), E_FAIL);
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(VekPutEnv("VEK_TEST_VARIABLE=12"), 0);
  EXPECT_STREQ(std::getenv("VEK_TEST_VARIABLE"), "12");
  ASSERT_EQ(VekGetEnvValue("VEK_TEST_VARIABLE", &value), S_OK);
  EXPECT_STREQ(value, "12");
  // The value is a copy from the C heap that the caller must free.
  std::free(value);
  EXPECT_NE(VekPutEnv("no-equals-sign"), 0);
}

TEST(Checks, FailuresAreReportedRecordedAndExecutionGoesOn) {
  VekCheckRecorder rec;
  // Captured so that the report can be searched for its text below.
  testing::internal::CaptureStderr();
  int x = 0;
  // Fails on purpose; reaching the lines below shows that a failed check does not stop the
  // program.
  VEK_CHECK(x == 1);
  VEK_CHECK(x == 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("ExpressionCheck:x == 1"), std::string::npos);
  // Only the false check is recorded; the true one leaves no trace.
  ASSERT_EQ(rec.Failures().size(), 1u);
  EXPECT_EQ(rec.Count("x == 1"), 1);
  EXPECT_GT(rec.Failures()[0].line, 0);
}

TEST(ChecksDeathTest, FatalAssertionEndsTheProcessWithItsMessage) {
  // EXPECT_DEATH runs the call in a child process, so the tests go on, and matches the text
  // against the child's error output.
  EXPECT_DEATH(VekAssertionFailed("ipScenario", __FILE__, __LINE__), "AssertionFailed:ipScenario");
}

/*
 * Tests the dictionary of named, typed values: creation on first setting, reading back, type
 * mismatches, references to objects, removal, cloning and assignment. A SetParam on a missing name
 * makes a value whose class follows from the argument; later calls reuse that value and fail if
 * the types do not fit. Reads fill an out argument, so the tests load it with a recognizable
 * content first to see whether it was written. TestDictionary gives access to the stored values
 * themselves, and reference counts and injected allocation failures show who owns what and what a
 * failure leaves behind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Vek3DBagRep.h"
#include "VekQoRepPtrParam.h"
#include "VekQoTypedArrayParam.h"
#include "VekQoTypedParam.h"
#include "VekQoUnknownPtrParam.h"
#include "VekQoValueTestSupport.h"
#include "VekRep.h"

namespace {
// Must differ from a default VekMathTransformation, since the round trip needs two distinct
// values.
VekMathTransformation SampleTransformation() {
  VekMathTransformation t;
  const double coef[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 4, 5, 6};
  t.SetCoef(coef);
  return t;
}

// The order is that of the keys, but the strings are the names the values carry now. The two
// differ once a stored value has been renamed.
std::vector<std::string> Names(const VekQoDictionary& d) {
  std::vector<std::string> out;
  VekListValVekUnicodeString list = d.ParamList();
  // The returned list counts from 1.
  for (int i = 1; i <= list.Size(); ++i) out.push_back(list[i].Std());
  return out;
}

// Sets, reads, replaces and reads again one value of type T. The two values must differ, because
// out starts as the second one and only a real read can turn it into the first.
template <class T>
void ExpectRoundTrip(const char* typeName, const T& first, const T& second) {
  SCOPED_TRACE(typeName);
  TestDictionary* d = new TestDictionary();
  ASSERT_EQ(d->SetParam("v", first), S_OK);
  T out = second;
  ASSERT_EQ(d->GetParam("v", out), S_OK);
  EXPECT_TRUE(out == first);
  VekQoParam* p = d->Param("v");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Type(), VekUnicodeString(typeName));
  EXPECT_EQ(p->Name(), VekUnicodeString("v"));
  EXPECT_STREQ(p->IsA(), "VekQoParam");  // no metaclass of its own
  // The metaclass gives only the base name, so the concrete class has to be checked with a
  // dynamic_cast.
  ASSERT_NE(dynamic_cast<VekQoTypedParam<T>*>(p), nullptr);
  EXPECT_TRUE(VekQoTypedParam<T>::ClassTypeName == VekUnicodeString(typeName));
  // The value keeps its class; a second setting replaces the content.
  ASSERT_EQ(d->SetParam("v", second), S_OK);
  ASSERT_EQ(d->GetParam("v", out), S_OK);
  EXPECT_TRUE(out == second);
  // The same object is still stored: the second setting changed its content and did not replace
  // it.
  EXPECT_EQ(d->Param("v"), p);
  d->Release();
}

// A plain object whose reference count shows what the dictionary holds.
class CountedObject : public VekBaseUnknown {};
}  // namespace

using VekQoDictionaryTest = ValueTest;

TEST_F(VekQoDictionaryTest, TypedValuesRoundTrip) {
  ExpectRoundTrip<unsigned char>("VekBoolean", 1, 0);
  ExpectRoundTrip<int>("int", 5, -7);
  ExpectRoundTrip<float>("float", 1.5f, -0.25f);
  // The value 1e-300 is too small for a float, so a detour through float would bring back 0 and
  // fail.
  ExpectRoundTrip<double>("double", 2.5, 1e-300);
  ExpectRoundTrip<VekUnicodeString>("VekUnicodeString", VekUnicodeString("h\xC3\xA9"), VekUnicodeString(""));
  ExpectRoundTrip<VekMathPoint>("VekMathPoint", VekMathPoint(1, 2, 3), VekMathPoint(-1, 0, 9));
  ExpectRoundTrip<VekMathVector>("VekMathVector", VekMathVector(0, 0, 1), VekMathVector(4, 4, 4));
  ExpectRoundTrip<VekMathAxis>("VekMathAxis",
                               VekMathAxis(VekMathPoint(1, 1, 1), VekMathVector(0, 1, 0), VekMathVector(-1, 0, 0),
                                           VekMathVector(0, 0, 2)),
                               VekMathAxis());
  ExpectRoundTrip<VekMathPlane>("VekMathPlane",
                                VekMathPlane(VekMathPoint(0, 0, 3), VekMathVector(0, 1, 0), VekMathVector(0, 0, 1)),
                                VekMathPlane());
  ExpectRoundTrip<VekMathTransformation>("VekMathTransformation", SampleTransformation(),
                                         VekMathTransformation());
}

// ClassTypeName is one static per value class, filled when the first value of that class is made.
// The test therefore needs a process in which no double or int array value was made before.
TEST_F(VekQoDictionaryTest, ClassTypeNamesStayUnknownUntilTheFirstValueOfTheClass) {
  EXPECT_EQ(VekQoTypedParam<double>::ClassTypeName, VekUnicodeString("unknownClassType"));
  EXPECT_EQ(VekQoTypedArrayParam<int>::ClassTypeName, VekUnicodeString("unknownArrayClassType"));
  VekQoDictionary* d = new VekQoDictionary();
  d->SetParam("d", 1.0);
  const int values[] = {1};
  d->SetParam("a", 1, values);
  EXPECT_EQ(VekQoTypedParam<double>::ClassTypeName, VekUnicodeString("double"));
  EXPECT_EQ(VekQoTypedArrayParam<int>::ClassTypeName, VekUnicodeString("int_array"));
  // No float was set, so that class keeps its placeholder although others have been named.
  EXPECT_EQ(VekQoTypedParam<float>::ClassTypeName, VekUnicodeString("unknownClassType"));
  d->Release();
}

TEST_F(VekQoDictionaryTest, SettingAMissingNameCreatesTheValue) {
  VekQoDictionary* d = new VekQoDictionary();
  EXPECT_EQ(d->Contains("a"), 0);
  ASSERT_EQ(d->SetParam("a", 5), S_OK);
  int out = 0;
  EXPECT_EQ(d->GetParam("a", out), S_OK);
  EXPECT_EQ(out, 5);
  EXPECT_EQ(Names(*d), std::vector<std::string>{"a"});
  EXPECT_EQ(d->Contains("a"), 1);
  // Reading a missing name fails and, unlike setting, creates nothing.
  EXPECT_EQ(d->GetParam("b", out), E_FAIL);
  EXPECT_EQ(out, 5);  // a failed read leaves the out argument
  d->Release();
}

TEST_F(VekQoDictionaryTest, KeysAreOrderedByBytes) {
  VekQoDictionary* d = new VekQoDictionary();
  // In bytes, B is 0x42, a is 0x61, b is 0x62 and the accented letter starts with 0xC3. The order
  // is thus B, a, ab, b, then the accented letter; a comparison of signed bytes would put that one
  // first.
  for (const char* name : {"b", "\xC3\xA9", "a", "ab", "B"}) d->SetParam(name, 1);
  EXPECT_EQ(Names(*d), (std::vector<std::string>{"B", "a", "ab", "b", "\xC3\xA9"}));
  EXPECT_EQ(d->RemoveParamValue("ab"), S_OK);
  // Removing a name that is no longer there is a failure, while emptying the whole dictionary
  // answers S_OK.
  EXPECT_EQ(d->RemoveParamValue("ab"), E_FAIL);
  EXPECT_EQ(Names(*d), (std::vector<std::string>{"B", "a", "b", "\xC3\xA9"}));
  EXPECT_EQ(d->RemoveAllParamsValue(), S_OK);
  EXPECT_TRUE(Names(*d).empty());
  d->Release();
}

TEST_F(VekQoDictionaryTest, IntAndFloatShareTheirBytesAsDoPointAndVector) {
  TestDictionary* d = new TestDictionary();
  int oneAsInt;
  float one = 1.0f;
  // Copies the bits instead of converting: the int becomes 0x3F800000, the pattern of 1.0f, and
  // not the number 1.
  std::memcpy(&oneAsInt, &one, sizeof one);
  d->SetParam("i", oneAsInt);
  float f = 0;
  ASSERT_EQ(d->GetParam("i", f), S_OK);
  EXPECT_EQ(f, 1.0f);
  // Writes the float's bits into the value made as int. Reading it as int then gives the pattern
  // of 2.0f, which is copied back into a float for the comparison.
  ASSERT_EQ(d->SetParam("i", 2.0f), S_OK);
  int bits = 0;
  ASSERT_EQ(d->GetParam("i", bits), S_OK);
  float back;
  std::memcpy(&back, &bits, sizeof bits);
  EXPECT_EQ(back, 2.0f);

  d->SetParam("p", VekMathPoint(1, 2, 3));
  VekMathVector v;
  ASSERT_EQ(d->GetParam("p", v), S_OK);
  EXPECT_EQ(v, VekMathVector(1, 2, 3));
  // Works both ways for point and vector, which hold three doubles each: a vector written into the
  // point value reads back as a point.
  ASSERT_EQ(d->SetParam("p", VekMathVector(7, 8, 9)), S_OK);
  VekMathPoint p;
  ASSERT_EQ(d->GetParam("p", p), S_OK);
  EXPECT_EQ(p, VekMathPoint(7, 8, 9));

  VekQoParam* param = d->Param("i");
  EXPECT_EQ(param->Type(), VekUnicodeString("int"));  // the shared write keeps the type
  d->Release();
}

// A read or write through another type's overload never reaches outside the
// value's storage: apart from the two sharing pairs, it answers E_FAIL.
TEST_F(VekQoDictionaryTest, MismatchedTypesAnswerFailAndTouchNothing) {
  TestDictionary* d = new TestDictionary();
  Vek3DBagRep* bag = new Vek3DBagRep();
  CountedObject* obj = new CountedObject();
  const int three[] = {1, 2, 3};
  d->SetParam("bool", static_cast<unsigned char>(1));
  d->SetParam("int", 7);  // e.g. a "Visibility" made as int
  d->SetParam("double", 0.5);
  d->SetParam("string", VekUnicodeString("s"));
  d->SetParam("point", VekMathPoint(1, 1, 1));
  d->SetParam("axis", VekMathAxis());
  d->SetParam("plane", VekMathPlane());
  d->SetParam("transfo", SampleTransformation());
  d->SetParam("array", 3, three);
  d->SetParam("rep", bag);
  // Stored as a strong reference, so the object's count is 2 from here on.
  d->SetParam("object", obj, 0);

  // One row for each overload under test. Its get and set are tried on every stored value, not
  // just on the fitting one.
  struct Access {
    const char* label;
    // Names of the stored values on which both the read and the write must succeed; on the others
    // both must fail.
    std::vector<std::string> accepted;
    // Both return the dictionary's own result. The getters that preset their out argument also
    // check that a refused read left it alone.
    std::function<HRESULT(TestDictionary*, const char*)> get, set;
  };
  const std::vector<Access> table = {
      {"unsigned char", {"bool"},
       [](TestDictionary* x, const char* n) {
         // A preset of 42 differs from the stored 1, so a write by a failed read would be noticed.
         unsigned char v = 42;
         HRESULT hr = x->GetParam(n, v);
         if (FAILED(hr)) { EXPECT_EQ(v, 42); }
         return hr;
       },
       [](TestDictionary* x, const char* n) { return x->SetParam(n, static_cast<unsigned char>(0)); }},
      {"int", {"int"},
       [](TestDictionary* x, const char* n) {
         int v = 42;
         HRESULT hr = x->GetParam(n, v);
         if (FAILED(hr)) { EXPECT_EQ(v, 42); }
         return hr;
       },
       [](TestDictionary* x, const char* n) { return x->SetParam(n, 7); }},
      {"double", {"double"},
       [](TestDictionary* x, const char* n) {
         double v = 42;
         HRESULT hr = x->GetParam(n, v);
         if (FAILED(hr)) { EXPECT_EQ(v, 42); }
         return hr;
       },
       [](TestDictionary* x, const char* n) { return x->SetParam(n, 0.5); }},
      {"string", {"string"},
       [](TestDictionary* x, const char* n) {
         VekUnicodeString v("keep");
         HRESULT hr = x->GetParam(n, v);
         if (FAILED(hr)) { EXPECT_EQ(v, VekUnicodeString("keep")); }
         return hr;
       },
       [](TestDictionary* x, const char* n) { return x->SetParam(n, VekUnicodeString("s")); }},
      {"vector", {"point"},
       [](TestDictionary* x, const char* n) {
         // The vector row is the one whose accepted value was made by another overload: it fits
         // the point through their shared layout.
         VekMathVector v(4, 2, 0);
         HRESULT hr = x->GetParam(n, v);
         if (FAILED(hr)) { EXPECT_EQ(v, VekMathVector(4, 2, 0)); }
         return hr;
       },
       [](TestDictionary* x, const char* n) { return x->SetParam(n, VekMathVector(1, 1, 1)); }},
      {"axis", {"axis"},
       [](TestDictionary* x, const char* n) {
         VekMathAxis v;
         return x->GetParam(n, v);
       },
       [](TestDictionary* x, const char* n) { return x->SetParam(n, VekMathAxis()); }},
      {"plane", {"plane"},
       [](TestDictionary* x, const char* n) {
         VekMathPlane v;
         return x->GetParam(n, v);
       },
       [](TestDictionary* x, const char* n) { return x->SetParam(n, VekMathPlane()); }},
      {"transformation", {"transfo"},
       [](TestDictionary* x, const char* n) {
         VekMathTransformation v;
         return x->GetParam(n, v);
       },
       [](TestDictionary* x, const char* n) { return x->SetParam(n, SampleTransformation()); }},
      {"int array", {"array"},
       [](TestDictionary* x, const char* n) {
         // Needs room for three integers, because this overload takes no capacity and writes as
         // many as are stored.
         int v[3] = {9, 9, 9};
         HRESULT hr = x->GetParam(n, v);
         if (FAILED(hr)) { EXPECT_EQ(v[0], 9); }
         return hr;
       },
       [three](TestDictionary* x, const char* n) { return x->SetParam(n, 3, three); }},
      {"rep", {"rep"},
       [](TestDictionary* x, const char* n) {
         VekRep* v = nullptr;
         return x->GetParam(n, v);
       },
       [bag](TestDictionary* x, const char* n) { return x->SetParam(n, static_cast<const VekRep*>(bag)); }},
      {"object", {"object"},
       [](TestDictionary* x, const char* n) {
         VekBaseUnknown* v = nullptr;
         return x->GetParam(n, v);
       },
       [obj](TestDictionary* x, const char* n) { return x->SetParam(n, obj, 0); }},
  };
  // Eleven names against eleven rows give 121 pairs, of which 11 are accepted, one in each row.
  std::vector<std::string> names = Names(*d);
  for (const Access& a : table) {
    for (const std::string& n : names) {
      bool accepted = std::find(a.accepted.begin(), a.accepted.end(), n) != a.accepted.end();
      SCOPED_TRACE(std::string(a.label) + " on " + n);
      // Taken before the accesses, so a setter that swapped the stored value for one of its own
      // type would be caught by the pointer or by the type.
      VekQoParam* before = d->Param(n.c_str());
      VekUnicodeString typeBefore = before->Type();
      EXPECT_EQ(SUCCEEDED(a.get(d, n.c_str())), accepted);
      EXPECT_EQ(SUCCEEDED(a.set(d, n.c_str())), accepted);
      EXPECT_EQ(d->Param(n.c_str()), before);
      EXPECT_EQ(before->Type(), typeBefore);
    }
  }
  // The contents survived every refused access.
  int i = 0;
  EXPECT_EQ(d->GetParam("int", i), S_OK);
  EXPECT_EQ(i, 7);
  int arr[3] = {};
  EXPECT_EQ(d->GetParam("array", arr), S_OK);
  EXPECT_EQ(arr[2], 3);
  // One reference from the test and one from the dictionary. Setting the same object again in the
  // loop added none.
  EXPECT_EQ(obj->GetRefCount(), 2u);
  d->Release();
  bag->Release();
  obj->Release();
}

TEST_F(VekQoDictionaryTest, IntArrayErrors) {
  TestDictionary* d = new TestDictionary();
  // Two places more than the three values set later, so a write past the end would change a -1.
  int buffer[5] = {-1, -1, -1, -1, -1};
  // A first setting with count 0 leaves an empty value.
  EXPECT_EQ(d->SetParam("a", 0, buffer), E_FAIL);
  // The setting failed but the entry exists with its type, so Contains alone does not tell that an
  // array can be read.
  EXPECT_EQ(d->Contains("a"), 1);
  EXPECT_EQ(d->Param("a")->Type(), VekUnicodeString("int_array"));
  EXPECT_EQ(d->GetParam("a", buffer), E_FAIL);
  int count = 99;
  EXPECT_EQ(d->GetParam("a", buffer, 5, count), E_FAIL);
  // A failed bounded read leaves the count alone too; 99 is a content no success here could give.
  EXPECT_EQ(count, 99);
  // A positive count needs a source, and a negative count is refused even with one.
  EXPECT_EQ(d->SetParam("a", 3, nullptr), E_FAIL);
  EXPECT_EQ(d->SetParam("a", -2, buffer), E_FAIL);
  EXPECT_EQ(d->GetParam("absent", buffer), E_FAIL);

  const int three[] = {10, 20, 30};
  ASSERT_EQ(d->SetParam("a", 3, three), S_OK);
  // The array is filled now, so this failure comes from the null destination alone.
  EXPECT_EQ(d->GetParam("a", static_cast<int*>(nullptr)), E_FAIL);
  // Exactly three integers are written.
  ASSERT_EQ(d->GetParam("a", buffer), S_OK);
  EXPECT_EQ(std::vector<int>(buffer, buffer + 5), (std::vector<int>{10, 20, 30, -1, -1}));
  d->Release();
}

TEST_F(VekQoDictionaryTest, BoundedIntArrayReadNeverWritesPastTheCapacity) {
  VekQoDictionary* d = new VekQoDictionary();
  const int three[] = {10, 20, 30};
  d->SetParam("a", 3, three);
  struct Case {
    // The number of integers the buffer may receive. A capacity below the stored count gives
    // S_FALSE and as many values as fit.
    int capacity;
    bool nullBuffer;
    HRESULT result;
    // The stored count on S_OK and on S_FALSE, so a caller can size its buffer from a truncated
    // read. On E_FAIL it stays at the preset 99.
    int countOut;
    std::vector<int> buffer;
  };
  // With three values stored, capacity 2 writes 10 and 20 and reports 3. Capacity 0 with a null
  // buffer is a valid question for the count, whereas a null buffer with capacity 2 is an error.
  const Case cases[] = {
      {5, false, S_OK, 3, {10, 20, 30, -1, -1}},
      {3, false, S_OK, 3, {10, 20, 30, -1, -1}},
      {2, false, S_FALSE, 3, {10, 20, -1, -1, -1}},  // truncated, the count tells the size
      {0, true, S_FALSE, 3, {-1, -1, -1, -1, -1}},   // count query
      {-1, false, E_FAIL, 99, {-1, -1, -1, -1, -1}},
      {2, true, E_FAIL, 99, {-1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    // Always five places, whatever the capacity, so that a write beyond the stated capacity lands
    // in a -1 that is compared below.
    std::vector<int> buffer(5, -1);
    int count = 99;
    EXPECT_EQ(d->GetParam("a", c.nullBuffer ? nullptr : buffer.data(), c.capacity, count), c.result);
    EXPECT_EQ(count, c.countOut);
    EXPECT_EQ(buffer, c.buffer);
  }
  d->Release();
}

TEST_F(VekQoDictionaryTest, IntArrayCanBeSetFromItsOwnStorage) {
  TestDictionary* d = new TestDictionary();
  const int three[] = {1, 2, 3};
  d->SetParam("a", 3, three);
  auto* array = dynamic_cast<VekQoTypedArrayParam<int>*>(d->Param("a"));
  ASSERT_NE(array, nullptr);
  // The source points at the second of the stored values 1, 2, 3 and asks for two. The setter must
  // copy 2 and 3 before it gives up or overwrites the old storage, or it would read memory it has
  // just released.
  ASSERT_EQ(d->SetParam("a", 2, array->Values() + 1), S_OK);
  EXPECT_EQ(array->Count(), 2);
  EXPECT_EQ(array->Values()[0], 2);
  EXPECT_EQ(array->Values()[1], 3);
  d->Release();
}

TEST_F(VekQoDictionaryTest, RepReferencesAreWeak) {
  TestDictionary* d = new TestDictionary();
  // The overload for bags refuses null and makes no entry, while the one for VekRep accepts null
  // and makes an empty value. The casts choose the overload.
  EXPECT_EQ(d->SetParam("bag", static_cast<const Vek3DBagRep*>(nullptr)), E_FAIL);
  EXPECT_EQ(d->Contains("bag"), 0);
  EXPECT_EQ(d->SetParam("empty", static_cast<const VekRep*>(nullptr)), S_OK);
  EXPECT_EQ(d->Param("empty")->Type(), VekUnicodeString("VekRepPtr"));
  VekRep* rep = nullptr;
  // A rep value that was set to null fails on reading; this differs from one whose rep has died,
  // which is read with success further down.
  EXPECT_EQ(d->GetParam("empty", rep), E_FAIL);

  Vek3DBagRep* bag = new Vek3DBagRep();
  Vek3DRep* plain = new Vek3DRep();
  ASSERT_EQ(d->SetParam("bag", bag), S_OK);
  ASSERT_EQ(d->SetParam("plain", plain), S_OK);
  // Still the test's own reference alone: the dictionary does not keep a rep alive.
  EXPECT_EQ(bag->GetRefCount(), 1u);
  EXPECT_EQ(d->GetParam("bag", rep), S_OK);
  EXPECT_EQ(rep, bag);
  Vek3DBagRep* asBag = nullptr;
  EXPECT_EQ(d->GetParam("bag", asBag), S_OK);
  EXPECT_EQ(asBag, bag);
  // Preset to a real bag, so that a failed read which cleared the pointer would be seen.
  Vek3DBagRep* untouched = bag;
  EXPECT_EQ(d->GetParam("plain", untouched), E_FAIL);  // not a bag
  EXPECT_EQ(untouched, bag);

  bag->Release();
  // The rep is gone but its weak reference remains, so the read succeeds with null. Callers must
  // check the pointer as well as the result. The bag overload answers E_FAIL in the same state.
  EXPECT_EQ(d->GetParam("bag", rep), S_OK);
  EXPECT_EQ(rep, nullptr);
  EXPECT_EQ(d->GetParam("bag", untouched), E_FAIL);
  // Replacing a rep gives up the previous weak reference.
  ASSERT_EQ(d->SetParam("plain", static_cast<const VekRep*>(nullptr)), S_OK);
  EXPECT_EQ(d->GetParam("plain", rep), E_FAIL);
  plain->Release();
  d->Release();
}

// The value is made, but the rep's weak reference cannot be: that is a failure.
TEST_F(VekQoDictionaryTest, ARepWhoseWeakReferenceCannotBeMadeIsAFailure) {
  TestDictionary* d = new TestDictionary();
  VekRep* rep = new VekRep();
  // Lets the first allocation through, which makes the value, and fails the second, which is the
  // weak reference.
  VekBaseUnknown::FailNextAllocations(1, 1);
  EXPECT_EQ(d->SetParam("r", static_cast<const VekRep*>(rep)), E_FAIL);
  // The value stays in the dictionary without a rep. Reading it fails like an empty one, and a
  // later setting under the same name fills it.
  EXPECT_EQ(d->Contains("r"), 1);
  VekRep* out = rep;
  EXPECT_EQ(d->GetParam("r", out), E_FAIL);
  EXPECT_EQ(out, rep);
  EXPECT_EQ(d->SetParam("r", static_cast<const VekRep*>(rep)), S_OK);
  EXPECT_EQ(d->GetParam("r", out), S_OK);
  EXPECT_EQ(out, rep);
  rep->Release();
  d->Release();
}

TEST_F(VekQoDictionaryTest, StrongObjectReferencesCount) {
  VekQoDictionary* d = new VekQoDictionary();
  CountedObject* obj = new CountedObject();
  ASSERT_EQ(d->SetParam("o", obj, 0), S_OK);
  // One reference from the test, one from the dictionary.
  EXPECT_EQ(obj->GetRefCount(), 2u);
  ASSERT_EQ(d->SetParam("o", obj, 0), S_OK);  // the same object again
  EXPECT_EQ(obj->GetRefCount(), 2u);
  VekBaseUnknown* out = nullptr;
  EXPECT_EQ(d->GetParam("o", out), S_OK);
  EXPECT_EQ(out, obj);
  // Null is a valid content here: it gives the counted reference back, and the entry stays and
  // reads as null with S_OK.
  ASSERT_EQ(d->SetParam("o", nullptr, 0), S_OK);
  EXPECT_EQ(obj->GetRefCount(), 1u);
  // The overload taking the address of the pointer gives the same answer as the one taking a
  // reference, and refuses a null address below.
  EXPECT_EQ(d->GetParam("o", &out), S_OK);
  EXPECT_EQ(out, nullptr);
  ASSERT_EQ(d->SetParam("o", obj, 0), S_OK);
  EXPECT_EQ(obj->GetRefCount(), 2u);
  // Going weak gives the counted reference back.
  ASSERT_EQ(d->SetParam("o", obj, 1), S_OK);
  // From 2 back to 1, yet the object can still be read because the test keeps it alive.
  EXPECT_EQ(obj->GetRefCount(), 1u);
  EXPECT_EQ(d->GetParam("o", out), S_OK);
  EXPECT_EQ(out, obj);
  EXPECT_EQ(d->GetParam("o", static_cast<VekBaseUnknown**>(nullptr)), E_FAIL);
  obj->Release();
  d->Release();
}

TEST_F(VekQoDictionaryTest, WeakObjectReferenceReadsNullOnceTheObjectDied) {
  VekQoDictionary* d = new VekQoDictionary();
  CountedObject* obj = new CountedObject();
  ASSERT_EQ(d->SetParam("o", obj, 1), S_OK);
  EXPECT_EQ(obj->GetRefCount(), 1u);
  obj->Release();
  // A made-up non-null address that is never followed. It shows that the read really writes null.
  VekBaseUnknown* out = reinterpret_cast<VekBaseUnknown*>(0x1);
  EXPECT_EQ(d->GetParam("o", out), S_OK);
  EXPECT_EQ(out, nullptr);
  d->Release();
}

// The dictionary holding the only reference: going weak lets the object die,
// and the setter must not touch it afterwards.
TEST_F(VekQoDictionaryTest, TurningTheLastStrongReferenceWeakIsSafe) {
  VekQoDictionary* d = new VekQoDictionary();
  CountedObject* obj = new CountedObject();
  d->SetParam("o", obj, 0);
  // The count falls from 2 to 1, and that one is the dictionary's. The pointer obj is valid only
  // as long as the strong value stays.
  obj->Release();
  EXPECT_EQ(d->SetParam("o", obj, 1), S_OK);
  // Only the address is copied, as a non-null start; the object is already gone, so the read must
  // replace it with null.
  VekBaseUnknown* out = obj;
  EXPECT_EQ(d->GetParam("o", out), S_OK);
  EXPECT_EQ(out, nullptr);
  d->Release();
}

TEST_F(VekQoDictionaryTest, DictionaryReferences) {
  VekQoDictionary* d = new VekQoDictionary();
  VekQoDictionary* child = new VekQoDictionary();
  CountedObject* other = new CountedObject();
  ASSERT_EQ(d->SetParam("child", child), S_OK);
  EXPECT_EQ(child->GetRefCount(), 2u);
  d->SetParam("other", other, 0);
  VekQoDictionary* out = nullptr;
  EXPECT_EQ(d->GetParam("child", out), S_OK);
  EXPECT_EQ(out, child);
  // Set to null first, so it is null after every failure; another object is no dictionary.
  EXPECT_EQ(d->GetParam("other", out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  // Preset again, to show that a missing name clears the pointer as well. The other typed reads
  // leave their out argument as it was.
  out = child;
  EXPECT_EQ(d->GetParam("absent", out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  // The dictionary now holds the last reference to child and, after the next line, to other. Both
  // go with it.
  child->Release();
  other->Release();
  d->Release();  // releases the child too
}

TEST_F(VekQoDictionaryTest, AddParamRefusesNullAndTakenKeys) {
  TestDictionary* d = new TestDictionary();
  EXPECT_EQ(d->AddParam(nullptr), E_FAIL);
  VekQoTypedParam<int>* first = new VekQoTypedParam<int>();
  VekQoTypedParam<int>* second = new VekQoTypedParam<int>();
  // AddParam files a value under the name it carries, so the name has to be set first.
  first->SetName("a");
  second->SetName("a");
  EXPECT_EQ(d->AddParam(first), S_OK);
  // The dictionary takes a reference of its own, and the test still has to release the one it got
  // from new.
  EXPECT_EQ(first->GetRefCount(), 2u);
  EXPECT_EQ(d->AddParam(second), E_FAIL);
  // The refused value gained no reference, and the first one remains stored under the name.
  EXPECT_EQ(second->GetRefCount(), 1u);
  EXPECT_EQ(d->Param("a"), first);
  EXPECT_EQ(d->Param("b"), nullptr);
  second->Release();
  first->Release();
  d->Release();
}

// A value that is not the one stored under its name is not released.
TEST_F(VekQoDictionaryTest, RemoveParamByValueNeedsThatVeryValue) {
  TestDictionary* d = new TestDictionary();
  d->SetParam("a", 1);
  VekQoParam* stored = d->Param("a");
  // Carries the stored value's name but is another object. Removing by name alone would take out
  // the wrong value here.
  VekQoTypedParam<int>* impostor = new VekQoTypedParam<int>();
  impostor->SetName("a");
  EXPECT_EQ(d->RemoveParam(impostor), E_FAIL);
  EXPECT_EQ(impostor->GetRefCount(), 1u);
  EXPECT_EQ(d->Param("a"), stored);
  EXPECT_EQ(d->RemoveParam(static_cast<VekQoParam*>(nullptr)), E_FAIL);

  // Keeps the value readable after its removal: the count goes from 1 to 2 and back to 1 when the
  // dictionary lets go.
  stored->AddRef();
  EXPECT_EQ(d->RemoveParam(stored), S_OK);
  EXPECT_EQ(stored->GetRefCount(), 1u);
  EXPECT_EQ(d->Contains("a"), 0);
  // The value still exists and still has its name, but no entry holds it any more.
  EXPECT_EQ(d->RemoveParam(stored), E_FAIL);
  stored->Release();
  impostor->Release();
  d->Release();
}

TEST_F(VekQoDictionaryTest, RenamedValueKeepsItsKey) {
  TestDictionary* d = new TestDictionary();
  d->SetParam("a", 1);
  VekQoParam* p = d->Param("a");
  // Renaming touches the value and not the key it is filed under. Lookup by name still uses a,
  // while ParamList and RemoveParam by value use the new name z.
  p->SetName("z");
  EXPECT_EQ(d->Contains("a"), 1);
  EXPECT_EQ(d->Contains("z"), 0);
  EXPECT_EQ(Names(*d), std::vector<std::string>{"z"});
  EXPECT_EQ(d->RemoveParam(p), E_FAIL);  // no entry under "z"
  EXPECT_EQ(d->RemoveParam("a"), S_OK);
  d->Release();
}

TEST_F(VekQoDictionaryTest, CloneCopiesTheContent) {
  TestDictionary* d = new TestDictionary();
  Vek3DBagRep* bag = new Vek3DBagRep();
  CountedObject* obj = new CountedObject();
  const int three[] = {1, 2, 3};
  d->SetParam("array", 3, three);
  d->SetParam("rep", bag);
  d->SetParam("strong", obj, 0);
  d->SetParam("weak", obj, 1);
  d->SetParam("string", VekUnicodeString("text"));
  // The test and the strong entry hold one reference each; the weak entry adds none.
  EXPECT_EQ(obj->GetRefCount(), 2u);

  std::vector<VekQoParam*> clones;
  for (const char* n : {"array", "rep", "strong", "weak", "string"}) {
    // Clone fills the pointer only when it comes in as null.
    VekQoParam* c = nullptr;
    ASSERT_EQ(d->Param(n)->Clone(c), S_OK);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, d->Param(n));
    EXPECT_EQ(c->Name(), VekUnicodeString(n));
    EXPECT_EQ(c->IsOfType(*d->Param(n)), 1);
    // Subscriptions are not part of the content: the clone starts without a dispatcher.
    EXPECT_EQ(ParamAccess::Dispatcher(c, 0), nullptr);
    clones.push_back(c);
  }
  auto* array = dynamic_cast<VekQoTypedArrayParam<int>*>(clones[0]);
  ASSERT_NE(array, nullptr);
  // The clone has storage of its own, so changing one array cannot show in the other.
  EXPECT_NE(array->Values(), dynamic_cast<VekQoTypedArrayParam<int>*>(d->Param("array"))->Values());
  EXPECT_EQ(std::vector<int>(array->Values(), array->Values() + array->Count()), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(dynamic_cast<VekQoRepPtrParam*>(clones[1])->Rep(), bag);
  EXPECT_EQ(dynamic_cast<VekQoUnknownPtrParam*>(clones[2])->Object(), obj);
  // Test, strong entry and strong clone. The clone of the weak value adds nothing, as its mode was
  // copied too.
  EXPECT_EQ(obj->GetRefCount(), 3u);  // the strong clone holds its own reference
  EXPECT_EQ(dynamic_cast<VekQoUnknownPtrParam*>(clones[3])->Mode(), 1);
  EXPECT_EQ(dynamic_cast<VekQoTypedParam<VekUnicodeString>*>(clones[4])->Value(), VekUnicodeString("text"));

  // Clones of dead references are empty.
  bag->Release();
  VekQoParam* deadRep = nullptr;
  ASSERT_EQ(d->Param("rep")->Clone(deadRep), S_OK);
  // Checks the weak reference itself and not just the rep: the clone does not carry a reference to
  // something dead.
  EXPECT_EQ(dynamic_cast<VekQoRepPtrParam*>(deadRep)->RepWeakRef(), nullptr);
  deadRep->Release();

  // Releasing the clones returns the strong clone's reference, so the count goes from 3 to 2.
  for (VekQoParam* c : clones) c->Release();
  EXPECT_EQ(obj->GetRefCount(), 2u);
  d->Release();
  EXPECT_EQ(obj->GetRefCount(), 1u);
  obj->Release();
}

TEST_F(VekQoDictionaryTest, CloneEdgeCases) {
  TestDictionary* d = new TestDictionary();
  const int one[] = {1};
  d->SetParam("int", 1);
  d->SetParam("array", 1, one);
  d->SetParam("rep", static_cast<const VekRep*>(nullptr));
  d->SetParam("object", nullptr, 0);
  // One name for each of the four value classes, since each is cloned through the same call but as
  // its own type.
  for (const char* n : {"int", "array", "rep", "object"}) {
    SCOPED_TRACE(n);
    VekQoParam* p = d->Param(n);
    // A non-null out is left alone.
    VekQoParam* out = p;
    // With a pointer already set, Clone answers S_OK without making anything, so a caller that
    // forgets to clear it keeps the old value.
    EXPECT_EQ(p->Clone(out), S_OK);
    EXPECT_EQ(out, p);
    // An allocation failure is a failure, not a null success.
    out = nullptr;
    VekBaseUnknown::FailNextAllocations(1);
    EXPECT_EQ(p->Clone(out), E_FAIL);
    EXPECT_EQ(out, nullptr);
    // Drops any failure not used up, so it cannot reach the next round.
    VekBaseUnknown::FailNextAllocations(0);
  }
  // The base class cannot be cloned and says so with E_NOTIMPL, which assignment has to cope with.
  VekQoParam* plain = new VekQoParam();
  VekQoParam* out = nullptr;
  EXPECT_EQ(plain->Clone(out), E_NOTIMPL);
  EXPECT_EQ(out, nullptr);
  plain->Release();
  d->Release();
}

TEST_F(VekQoDictionaryTest, CreationFailureIsReported) {
  VekQoDictionary* d = new VekQoDictionary();
  // The allocation that fails is that of the value itself, so unlike a failed weak reference no
  // entry is left.
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(d->SetParam("a", 1), E_FAIL);
  EXPECT_EQ(d->Contains("a"), 0);
  d->Release();
}

TEST_F(VekQoDictionaryTest, AssignmentOntoItselfChangesNothing) {
  TestDictionary* d = new TestDictionary();
  d->SetParam("a", 1);
  d->SetParam("b", VekMathPoint(1, 2, 3));
  VekQoParam* a = d->Param("a");
  VekQoParam* b = d->Param("b");
  // Source and target are one object here. An assignment that emptied its target first would lose
  // everything.
  VekQoDictionary& self = *d;
  *d = self;
  EXPECT_EQ(d->Param("a"), a);
  EXPECT_EQ(d->Param("b"), b);
  // The very same values with unchanged counts: nothing was cloned, released or added again.
  EXPECT_EQ(a->GetRefCount(), 1u);
  d->Release();
}

TEST_F(VekQoDictionaryTest, AssignmentLeavesClonesOfTheSource) {
  TestDictionary* source = new TestDictionary();
  TestDictionary* target = new TestDictionary();
  CountedObject* obj = new CountedObject();
  const int three[] = {4, 5, 6};
  source->SetParam("i", 3);
  source->SetParam("arr", 3, three);
  source->SetParam("obj", obj, 0);
  source->SetParam("t", SampleTransformation());
  VekQoParam* plain = new VekQoParam();  // cannot be cloned: skipped
  plain->SetName("plain");
  source->AddParam(plain);
  // The source holds its own reference, so the value stays in it.
  plain->Release();
  target->SetParam("old", 1);
  // A double where the source has an int. Assignment must replace the value and not write into it,
  // since that write would be refused.
  target->SetParam("i", 99.0);  // another type under a source name
  ValueListener* listener = new ValueListener();
  // Listens to the source's value. A change of the target's clone must not be heard.
  ASSERT_EQ(listener->Listen(source->Param("i")), S_OK);

  *target = *source;
  // The former entry old is gone and plain was left out, while the rest of the source arrived.
  EXPECT_EQ(Names(*target), (std::vector<std::string>{"arr", "i", "obj", "t"}));
  for (const char* n : {"arr", "i", "obj", "t"}) {
    EXPECT_NE(target->Param(n), source->Param(n));
    EXPECT_EQ(target->Param(n)->Type(), source->Param(n)->Type());
  }
  int i = 0;
  EXPECT_EQ(target->GetParam("i", i), S_OK);
  EXPECT_EQ(i, 3);
  int arr[3] = {};
  EXPECT_EQ(target->GetParam("arr", arr), S_OK);
  EXPECT_EQ(arr[2], 6);
  VekMathTransformation t;
  EXPECT_EQ(target->GetParam("t", t), S_OK);
  EXPECT_EQ(t, SampleTransformation());
  // One reference each from the test, the source and the target's clone.
  EXPECT_EQ(obj->GetRefCount(), 3u);
  // The subscriptions stay with the source.
  EXPECT_EQ(ParamAccess::Dispatcher(target->Param("i"), 0), nullptr);
  target->SetParam("i", 4);
  EXPECT_TRUE(listener->heard.empty());

  target->Release();
  source->Release();
  listener->Release();
  EXPECT_EQ(obj->GetRefCount(), 1u);
  obj->Release();
}

TEST_F(VekQoDictionaryTest, AssignmentSkipsValuesWhoseCloneFails) {
  TestDictionary* source = new TestDictionary();
  TestDictionary* target = new TestDictionary();
  source->SetParam("a", 1);
  source->SetParam("b", 2);
  // Cloning follows key order, so the single failure hits a and the clone of b succeeds. The
  // assignment carries on after the failure instead of stopping.
  VekBaseUnknown::FailNextAllocations(1);  // the clone of "a", the first in key order
  *target = *source;
  EXPECT_EQ(Names(*target), std::vector<std::string>{"b"});
  target->Release();
  source->Release();
}

// The source lives only through a value of the target: it must stay readable
// until the clones are made.
TEST_F(VekQoDictionaryTest, AssignmentFromADictionaryThatTheTargetOwns) {
  TestDictionary* target = new TestDictionary();
  VekQoDictionary* inner = new VekQoDictionary();
  inner->SetParam("x", 8);
  target->SetParam("inner", inner);
  // The value under the target's name inner now holds the only reference. Dropping the target's
  // old values would destroy the source, so the assignment has to clone first or hold the source
  // meanwhile.
  inner->Release();
  *target = *inner;
  int x = 0;
  EXPECT_EQ(target->GetParam("x", x), S_OK);
  EXPECT_EQ(x, 8);
  // The old entry went, and the dictionary it owned with it; inner must not be used after the
  // assignment.
  EXPECT_EQ(target->Contains("inner"), 0);
  target->Release();
}

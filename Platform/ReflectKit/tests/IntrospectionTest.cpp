/*
 * Exercises property access, metaclass building, change events and resource loading on small
 * adapter classes. A builder factory registered by name lets the metaclass of TestStyled appear on
 * first need, and g_builds counts how often that factory ran. Recorded metaclasses outlive each
 * test, so the first test, which expects none for TestStyled and exactly one build, has to run
 * before the others in the same process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VekFillDictionary.h"
#include "VekISYPIntrospectable.h"
#include "VekSYP.h"
#include "VekSYPIntrospectableAdapter.h"
#include "VekSYPMetaClassBuilder.h"
#include "VekSYPPropertyModifiedEventArgs.h"
#include "VekSYPWRefMethEventHandler.h"

// An introspectable object with one text property, its builder registered by name.
class TestStyled : public VekSYPIntrospectableAdapter {
  VekDeclareClass;
  VekUnicodeString label;
};
VekImplementClass(TestStyled, VekSYPIntrospectableAdapter)
class TestStyledChild : public TestStyled {
  VekDeclareClass;
};
VekImplementClass(TestStyledChild, TestStyled)
class TestPlainAdapter : public VekSYPIntrospectableAdapter {
  VekDeclareClass;
};
VekImplementClass(TestPlainAdapter, VekSYPIntrospectableAdapter)

static int g_builds = 0;
// The cast relies on the record being found only through the class chain of a TestStyled or a
// class derived from it.
static VekUnicodeString GetLabel(const VekBaseUnknown* o) { return static_cast<const TestStyled*>(o)->label; }
static void SetLabel(VekBaseUnknown* o, const VekUnicodeString& v) { static_cast<TestStyled*>(o)->label = v; }
static VekBaseUnknown* CreateTestStyled() { return new TestStyled(); }
// Does the whole job of recording the metaclass before it returns; the caller only has to release
// the builder.
extern "C" VekBaseUnknown* fctCreateTestStyledSYPMetaClassBuilder() {
  ++g_builds;
  auto* b = new VekSYPMetaClassBuilder();
  b->SetClassName("TestStyled", "cat", "doc");
  const VekSYPPropertyRecord_VekUnicodeString p[] = {{"Label", "", "VekUnicodeString", 0, "", 1, &GetLabel, &SetLabel, 0}};
  b->SetProperties_VekUnicodeString(p, 1);
  b->CreateMetaClass(&CreateTestStyled, "VekSYPIntrospectableAdapter");
  return b;
}
static VekFillDictionary s_builder("TestStyledSYPMetaClassBuilder", &fctCreateTestStyledSYPMetaClassBuilder);

struct Listener : VekBaseUnknown {
  std::vector<std::string> names;
  void OnModified(VekBaseUnknown*, VekSYPEventArgs* args) {
    // The cast filters by argument type, so other events would leave the list unchanged.
    if (auto* a = SYPEventDynamicCast<VekSYPPropertyModifiedEventArgs>(args)) names.push_back(a->GetPropertyName().Std());
  }
};

TEST(Introspection, AdapterAnswersATieWhoseImplementationIsItself) {
  long before = VekBaseUnknown::LiveObjectCount();
  auto* obj = new TestStyledChild();
  VekISYPIntrospectable_var itf(static_cast<VekBaseUnknown*>(obj));
  ASSERT_TRUE(itf);
  // The interface is answered by a separate tie object, so its address differs from the adapter's;
  // GetImpl leads back to the adapter.
  EXPECT_NE(static_cast<VekBaseUnknown*>(itf), static_cast<VekBaseUnknown*>(obj));
  EXPECT_EQ(itf->GetImpl(1), obj);
  EXPECT_EQ(obj->GetRefCount(), 2u);  // the tie holds it

  // Properties are found through the class chain, the metaclass made on first need.
  EXPECT_EQ(VekSYPMetaClass::Find("TestStyled"), nullptr);
  auto* value = new VekBoxedValue(VekUnicodeString("hello"));
  EXPECT_EQ(itf->SetPropertyValue("Label", value), S_OK);
  value->Release();
  // TestStyledChild has no builder of its own, so the walk went on to TestStyled and built that
  // one.
  EXPECT_EQ(g_builds, 1);
  EXPECT_EQ(obj->label, VekUnicodeString("hello"));
  VekBoxedValue_var out;
  ASSERT_EQ(itf->GetPropertyValue("Label", out), S_OK);
  VekUnicodeString text;
  EXPECT_EQ(out->Unbox(text), S_OK);
  EXPECT_EQ(text, VekUnicodeString("hello"));

  auto* number = new VekBoxedValue(3);
  EXPECT_EQ(itf->SetPropertyValue("Label", number), E_FAIL);  // wrong type
  number->Release();
  // A null box is refused too, not taken as a request to clear the text.
  EXPECT_EQ(itf->SetPropertyValue("Label", nullptr), E_FAIL);
  EXPECT_EQ(itf->GetPropertyValue("Nope", out), E_FAIL);
  // The later calls, even the one for an unknown name, found the recorded metaclass and did not
  // run the factory again.
  EXPECT_EQ(g_builds, 1);
  out = nullptr;
  // Dropping the handle lets go of the tie, which gives back its reference; the Release below can
  // then destroy the object.
  itf = nullptr;
  obj->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST(Introspection, BuilderRecordsTheClassOnce) {
  // This runs the factory directly. If the metaclass is already recorded, CreateMetaClass inside
  // it returns S_FALSE, and GetMetaClass still finds the first one because it looks up by name.
  VekBaseUnknown* b = VekCreateObjectByName("TestStyledSYPMetaClassBuilder", nullptr);
  ASSERT_NE(b, nullptr);
  const VekSYPMetaClass* m = static_cast<VekSYPMetaClassBuilder*>(b)->GetMetaClass();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetClassName(), "TestStyled");
  EXPECT_EQ(m->GetCategory(), "cat");
  EXPECT_EQ(m->GetDescription(), "doc");
  EXPECT_EQ(m->GetBaseClassName(), "VekSYPIntrospectableAdapter");
  ASSERT_EQ(m->GetPropertyCount(), 1);
  EXPECT_EQ(m->GetProperty(1)->typeName, "VekUnicodeString");
  EXPECT_EQ(m->GetProperty(2), nullptr);
  VekBaseUnknown* made = m->CreateInstance();
  EXPECT_STREQ(made->IsA(), "TestStyled");
  made->Release();

  // A second build keeps the first metaclass; incomplete builders make none.
  auto* again = new VekSYPMetaClassBuilder();
  again->SetClassName("TestStyled", "", "");
  EXPECT_EQ(again->CreateMetaClass(&CreateTestStyled, "X"), S_FALSE);
  // The same pointer shows that the entry was kept, not replaced by one with the base name "X".
  EXPECT_EQ(VekSYPMetaClass::Find("TestStyled"), m);
  const VekSYPPropertyRecord_VekUnicodeString noSetter[] = {{"P", "", "VekUnicodeString", 0, "", 1, &GetLabel, nullptr, 0}};
  EXPECT_EQ(again->SetProperties_VekUnicodeString(noSetter, 1), E_FAIL);
  EXPECT_EQ(again->SetProperties_VekUnicodeString(nullptr, 1), E_FAIL);
  // An empty class name counts as null and is refused before the map is searched.
  again->SetClassName("", "", "");
  EXPECT_EQ(again->CreateMetaClass(&CreateTestStyled, "X"), E_FAIL);
  // The name is now valid and unused, so the missing creator alone causes the failure.
  again->SetClassName("Other", "", "");
  EXPECT_EQ(again->CreateMetaClass(nullptr, "X"), E_FAIL);
  again->Release();
  b->Release();
}

TEST(Introspection, ModifiedPropertyIsAnnouncedToHandlers) {
  auto* obj = new TestStyled();
  auto* listener = new Listener();
  auto* h = new VekSYPWRefMethEventHandler<Listener>(listener, &Listener::OnModified);
  EXPECT_EQ(obj->AddHandler(VekSYPIntrospectableAdapter::PropertyModified(), h, 0), 1);
  EXPECT_EQ(obj->DispatchModifyProperty("Label"), 1);
  // An empty name returns before any arguments are made, which is why the listener ends up with
  // just one entry.
  EXPECT_EQ(obj->DispatchModifyProperty(""), 0);
  EXPECT_EQ(listener->names, std::vector<std::string>{"Label"});
  // Removal names the same event and handler pair that was added.
  EXPECT_EQ(obj->RemoveHandler(VekSYPIntrospectableAdapter::PropertyModified(), h), 1);
  h->Release();
  listener->Release();
  obj->Release();
}

TEST(Introspection, LoadResourcesNeedsAnIntrospectableClass) {
  EXPECT_EQ(VekSYP::LoadResources(nullptr), E_FAIL);
  auto* styled = new TestStyledChild();
  VekISYPIntrospectable_var itf(static_cast<VekBaseUnknown*>(styled));
  EXPECT_EQ(VekSYP::LoadResources(itf), S_OK);
  // The count is kept on the adapter itself, which LoadResources reached through the tie.
  EXPECT_EQ(styled->GetResourcesLoadCount(), 1);
  EXPECT_NE(VekSYPMetaClass::Find("TestStyled"), nullptr);

  // Neither this class nor its bases yields a metaclass, so loading fails before the adapter is
  // told and its count stays 0.
  auto* plain = new TestPlainAdapter();
  VekISYPIntrospectable_var plainItf(static_cast<VekBaseUnknown*>(plain));
  EXPECT_EQ(VekSYP::LoadResources(plainItf), E_FAIL);
  EXPECT_EQ(plain->GetResourcesLoadCount(), 0);
  itf = nullptr;
  plainItf = nullptr;
  styled->Release();
  plain->Release();
}

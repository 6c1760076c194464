/*
 * Lets objects be read and written through named properties, and announces changes to handlers. A
 * property access walks the object's class chain and uses the first metaclass that knows the name.
 * A metaclass not yet recorded is made on demand: a builder object is created by name, and its
 * factory is expected to record the metaclass in a map shared by the process. Callers reach an
 * adapter through a tie that forwards to it. Writing a value and announcing it are separate calls.
 */
#include "VekSYP.h"

#include <map>
#include <memory>
#include <new>
#include <string>

#include "VekFillDictionary.h"
#include "VekISYPIntrospectable.h"
#include "VekSYPIntrospectableAdapter.h"
#include "VekSYPMetaClass.h"
#include "VekSYPEventFactory.h"
#include "VekSYPMetaClassBuilder.h"
#include "VekSYPPropertyModifiedEventArgs.h"
#include "VekSYPSingleEventPathBuilder.h"

const IID IID_VekISYPIntrospectable = {0x3F9A61C2, 0x7B0E, 0x4C55, {0x8E, 0x21, 0x56, 0x65, 0x6B, 0x53, 0x59, 0x50}};

VekImplementInterface(VekISYPIntrospectable, VekBaseUnknown, IID_VekISYPIntrospectable)
VekImplementClass(VekSYPIntrospectableAdapter, VekCommand)
VekImplementClass(VekSYPPropertyModifiedEventArgs, VekSYPEventArgs)
VekImplementClass(VekSYPMetaClassBuilder, VekBaseUnknown)

// The tie that answers VekISYPIntrospectable for an adapter: it forwards to the
// adapter, which it holds, and names it as its implementation.
class VekSYPIntrospectableTie : public VekISYPIntrospectable {
  VekDeclareClass;
  // The reference taken here keeps the adapter alive as long as the tie, so the forwarding calls
  // need no null check.
  explicit VekSYPIntrospectableTie(VekSYPIntrospectableAdapter* impl) : _impl(impl) { _impl->AddRef(); }
  ~VekSYPIntrospectableTie() override { _impl->Release(); }
  VekBaseUnknown* GetImpl(int) override { return _impl; }
  HRESULT GetPropertyValue(const VekString& name, VekBoxedValue_var& value) override {
    return _impl->GetPropertyValue(name, value);
  }
  HRESULT SetPropertyValue(const VekString& name, VekBoxedValue* value) override {
    return _impl->SetPropertyValue(name, value);
  }

private:
  VekSYPIntrospectableAdapter* _impl;
};
VekImplementClass(VekSYPIntrospectableTie, VekISYPIntrospectable)

namespace {

VekBaseUnknown* CreateTIEVekISYPIntrospectableVekSYPIntrospectableAdapter(VekBaseUnknown* impl, VekBaseUnknown*) {
  // The class check is what makes the downcast below valid; other objects get no tie.
  if (!impl || !impl->IsAKindOf("VekSYPIntrospectableAdapter")) return nullptr;
  return new (std::nothrow) VekSYPIntrospectableTie(static_cast<VekSYPIntrospectableAdapter*>(impl));
}
VekFillDictionary s_introspectableTie(VekSYPIntrospectableAdapter::MetaObject(), VekISYPIntrospectable::MetaObject(),
                                      nullptr, &CreateTIEVekISYPIntrospectableVekSYPIntrospectableAdapter, 1);

std::map<std::string, std::unique_ptr<VekSYPMetaClass>>& MetaClasses() {
  // Built on first use, so a call made during another file's static initialisation still finds a
  // constructed map. Entries are added but not erased here, which keeps the metaclass pointers
  // handed out valid.
  static std::map<std::string, std::unique_ptr<VekSYPMetaClass>> metaClasses;
  return metaClasses;
}

// The declared property of that name for an object, looked up through its class chain.
const VekSYPPropertyRecord_VekUnicodeString* PropertyOf(const VekBaseUnknown* object, const VekString& name) {
  // Starts at the object's own class, so a property declared there hides one of the same name in a
  // base. A class without a metaclass is passed over, not treated as the end.
  for (const VekMetaClass* m = object->GetMetaObject(); m; m = m->GetBase())
    if (const VekSYPMetaClass* syp = VekSYPMetaClass::Get(m->GetName()))
      if (const auto* p = syp->FindProperty(name)) return p;
  return nullptr;
}

}  // namespace

// ---- metaclass and builder

const VekSYPPropertyRecord_VekUnicodeString* VekSYPMetaClass::GetProperty(int index) const {
  // Positions count from 1: with one property, 1 gives element 0, while 0 and 2 give null.
  return index >= 1 && index <= GetPropertyCount() ? &_stringProperties[index - 1] : nullptr;
}

const VekSYPPropertyRecord_VekUnicodeString* VekSYPMetaClass::FindProperty(const VekString& name) const {
  // With duplicate names the record added first wins.
  for (const auto& p : _stringProperties)
    if (p.name == name) return &p;
  return nullptr;
}

VekBaseUnknown* VekSYPMetaClass::CreateInstance() const { return _creator ? _creator() : nullptr; }

const VekSYPMetaClass* VekSYPMetaClass::Find(const char* className) {
  if (!className) return nullptr;
  auto it = MetaClasses().find(className);
  return it == MetaClasses().end() ? nullptr : it->second.get();
}

const VekSYPMetaClass* VekSYPMetaClass::Get(const char* className) {
  if (const VekSYPMetaClass* found = Find(className)) return found;
  if (!className) return nullptr;
  // For "TestStyled" the object asked for is "TestStyledSYPMetaClassBuilder".
  std::string builderName = std::string(className) + "SYPMetaClassBuilder";
  // The builder is wanted only for what its factory records, so it is released at once; the map
  // owns the metaclass.
  if (VekBaseUnknown* builder = VekCreateObjectByName(builderName.c_str(), nullptr)) builder->Release();
  // Looks again because creating a builder does not prove that it recorded anything. A miss is not
  // remembered, so the next call tries the builder again.
  return Find(className);
}

void VekSYPMetaClassBuilder::SetClassName(const VekString& className, const VekString& category,
                                          const VekString& description) {
  _className = className;
  _category = category;
  _description = description;
}

HRESULT VekSYPMetaClassBuilder::SetProperties_VekUnicodeString(const VekSYPPropertyRecord_VekUnicodeString* records,
                                                               int count) {
  if (!records || count < 1) return E_FAIL;
  // All records are checked before any is added, so one bad record leaves the list as it was.
  // Repeated successful calls append.
  for (int i = 0; i < count; ++i)
    if (records[i].name.IsNull() || !records[i].getter || !records[i].setter) return E_FAIL;
  _properties.insert(_properties.end(), records, records + count);
  return S_OK;
}

HRESULT VekSYPMetaClassBuilder::CreateMetaClass(VekCreateFunc creator, const VekString& baseClassName) {
  if (_className.IsNull() || !creator) return E_FAIL;
  // The first metaclass of a name stays, so pointers already given out keep their meaning. S_FALSE
  // still passes a SUCCEEDED test.
  if (VekSYPMetaClass::Find(_className)) return S_FALSE;
  std::unique_ptr<VekSYPMetaClass> meta(new (std::nothrow) VekSYPMetaClass());
  if (!meta) return E_FAIL;
  meta->_className = _className;
  meta->_category = _category;
  meta->_description = _description;
  meta->_baseClassName = baseClassName;
  meta->_creator = creator;
  // The metaclass gets its own copy, so later changes to the builder do not reach it.
  meta->_stringProperties = _properties;
  MetaClasses()[_className.Std()] = std::move(meta);
  return S_OK;
}

const VekSYPMetaClass* VekSYPMetaClassBuilder::GetMetaClass() const { return VekSYPMetaClass::Find(_className); }

// ---- adapter

VekSYPIntrospectableAdapter::VekSYPIntrospectableAdapter(VekCommand* parent, const VekString& name)
    : VekCommand(parent, name) {}

VekSYPIntrospectableAdapter::~VekSYPIntrospectableAdapter() = default;

HRESULT VekSYPIntrospectableAdapter::GetPropertyValue(const VekString& name, VekBoxedValue_var& value) {
  const auto* p = PropertyOf(this, name);
  if (!p) return E_FAIL;
  VekBoxedValue* box = new (std::nothrow) VekBoxedValue(p->getter(this));
  if (!box) return E_FAIL;
  value = box;
  // Drops the creation reference, leaving the handle's reference to keep the box alive.
  box->Release();
  return S_OK;
}

HRESULT VekSYPIntrospectableAdapter::SetPropertyValue(const VekString& name, VekBoxedValue* value) {
  const auto* p = PropertyOf(this, name);
  VekUnicodeString text;
  // All checks come before the setter, so a missing box or one of another type, such as an int
  // box, changes nothing.
  if (!p || !value || FAILED(value->Unbox(text))) return E_FAIL;
  // No announcement is made here; that takes a call to DispatchModifyProperty.
  p->setter(this, text);
  return S_OK;
}

VekSYPEvent* VekSYPIntrospectableAdapter::PropertyModified() {
  // Made once, on the first call, so adding, removing and dispatching all use the same event
  // pointer.
  static VekSYPEvent* event = [] {
    VekSYPEventFactory factory;
    return factory.NewEvent("PropertyModified", 0, VekSYPPropertyModifiedEventArgs::MetaObject(),
                            VekSYPIntrospectableAdapter::MetaObject());
  }();
  return event;
}

int VekSYPIntrospectableAdapter::DispatchModifyProperty(const VekString& propertyName) {
  if (propertyName.IsNull()) return 0;
  VekSYPPropertyModifiedEventArgs* args =
      new (std::nothrow) VekSYPPropertyModifiedEventArgs(PropertyModified(), propertyName);
  if (!args) return 0;
  AddRef();  // a handler may drop the last outside reference
  int result = VekSYPSingleEventPathBuilder(&_handlers).Dispatch(this, args);
  args->Release();
  // Must stay the last use of the object, since it may destroy it; that is why the result waits in
  // a local.
  Release();
  return result;
}

int VekSYPIntrospectableAdapter::AddHandler(VekSYPEvent* event, VekSYPEventHandler* handler, int flag) {
  return _handlers.AddHandler(event, handler, flag);
}

int VekSYPIntrospectableAdapter::RemoveHandler(VekSYPEvent* event, VekSYPEventHandler* handler) {
  return _handlers.RemoveHandler(event, handler);
}

// ---- style engine

HRESULT VekSYP::LoadResources(VekISYPIntrospectable* object) {
  if (!object) return E_FAIL;
  VekBaseUnknown* impl = object->GetImpl(1);
  if (!impl) return E_FAIL;
  bool introspectable = false;
  // One class in the chain with a metaclass is enough, and asking may build it.
  for (const VekMetaClass* m = impl->GetMetaObject(); m && !introspectable; m = m->GetBase())
    introspectable = VekSYPMetaClass::Get(m->GetName()) != nullptr;
  if (!introspectable) return E_FAIL;
  // Only adapters are told of the load; another introspectable implementation still gets S_OK.
  if (impl->IsAKindOf("VekSYPIntrospectableAdapter")) static_cast<VekSYPIntrospectableAdapter*>(impl)->NoteResourcesLoaded();
  return S_OK;
}

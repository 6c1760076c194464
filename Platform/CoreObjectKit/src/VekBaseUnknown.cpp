/*
 * Implements the life cycle shared by the objects of the model: allocation with optional injected
 * failures, reference counting, weak references and interface queries. QueryInterface first tries
 * the object's own class through its meta object, then the registered adhesions. The allocation
 * settings and counters are globals shared by all objects and are changed without locking. An
 * object deletes itself when Release brings its count to 0, and its destructor then empties the
 * weak reference.
 */
#include "VekBaseUnknown.h"

#include "VekFillDictionary.h"
#include "VekSysWeakRef.h"
#include "VekVar.h"

namespace {
long g_liveObjects = 0;
int g_failAllocations = 0;
int g_skipAllocations = 0;
long g_allocations = 0;
long g_refusedAllocations = 0;
bool g_plainInjected = true;
}

void* VekBaseUnknown::operator new(std::size_t size) {
  // With injection off, plain new bypasses the counters and the injected failures; the nothrow
  // form below remains subject to both.
  if (!g_plainInjected) return ::operator new(size);
  void* p = operator new(size, std::nothrow);
  if (!p) throw std::bad_alloc();
  return p;
}

void* VekBaseUnknown::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  // Skips are used up before failures: after FailNextAllocations(2, 1) the first allocation
  // succeeds, the next two return null and the fourth succeeds.
  if (g_skipAllocations > 0) {
    --g_skipAllocations;
  } else if (g_failAllocations > 0) {
    --g_failAllocations;
    ++g_refusedAllocations;
    return nullptr;
  }
  return ::operator new(size, std::nothrow);
}

void VekBaseUnknown::operator delete(void* p) noexcept { ::operator delete(p); }

void VekBaseUnknown::InjectIntoPlainAllocations(bool on) { g_plainInjected = on; }

long VekBaseUnknown::AllocationCount() { return g_allocations; }
long VekBaseUnknown::RefusedAllocationCount() { return g_refusedAllocations; }

void VekBaseUnknown::FailNextAllocations(int count, int skip) {
  g_failAllocations = count < 0 ? 0 : count;
  // A skip without failures to follow is dropped, so a count of 0 or less clears both settings.
  g_skipAllocations = g_failAllocations > 0 && skip > 0 ? skip : 0;
}

const IID IID_VekBaseUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const CLSID CLSID_VekMetaClass = {0x7E1B0001, 0x0000, 0x0000, {0x56, 0x65, 0x6B, 0x4D, 0x65, 0x74, 0x61, 0x43}};
const CLSID CLSID_VekBaseUnknown = {0x7E1B0000, 0x0000, 0x0000, {0x56, 0x65, 0x6B, 0x42, 0x61, 0x73, 0x65, 0x55}};

GUID VekGUIDFromName(const char* name) {
  // Two FNV-1a passes with different bases fill the 16 bytes.
  std::uint64_t h1 = 1469598103934665603ull, h2 = 1099511628211ull * 31u;
  // A null name hashes like an empty one. The result depends only on the characters, so equal
  // names give equal identifiers in every run.
  for (const char* p = name ? name : ""; *p; ++p) {
    h1 = (h1 ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
    h2 = (h2 ^ static_cast<unsigned char>(*p)) * 1099511628211ull + 7u;
  }
  GUID g;
  g.Data1 = static_cast<std::uint32_t>(h1 >> 32);
  g.Data2 = static_cast<std::uint16_t>(h1 >> 16);
  g.Data3 = static_cast<std::uint16_t>(h1);
  for (int i = 0; i < 8; ++i) g.Data4[i] = static_cast<std::uint8_t>(h2 >> (8 * i));
  return g;
}

void VekThrowNullHandle() { throw VekNullHandleError(); }

VekBaseUnknown::VekBaseUnknown() { ++g_liveObjects; }
// Delegating counts the copy as a live object; it takes over neither the source's reference count
// nor its weak reference.
VekBaseUnknown::VekBaseUnknown(const VekBaseUnknown&) : VekBaseUnknown() {}
VekBaseUnknown& VekBaseUnknown::operator=(const VekBaseUnknown&) { return *this; }

VekBaseUnknown::~VekBaseUnknown() {
  --g_liveObjects;
  if (_weakRef) {
    // The target is cleared before this object's own reference goes, because other holders may
    // keep the weak reference and must read null from now on.
    _weakRef->_target = nullptr;
    _weakRef->Release();
    _weakRef = nullptr;
  }
}

ULONG VekBaseUnknown::AddRef() { return ++_refCount; }

ULONG VekBaseUnknown::Release() {
  // The count is kept in a local because the member no longer exists after delete this.
  ULONG remaining = --_refCount;
  if (remaining == 0) delete this;
  return remaining;
}

HRESULT VekBaseUnknown::QueryInterface(const IID& iid, void** out) {
  if (!out) return E_FAIL;
  *out = nullptr;
  VekMetaClass* meta = GetMetaObject();
  if (iid == IID_VekBaseUnknown || iid == CLSID_VekBaseUnknown || (meta && meta->IsAKindOf(iid))) {
    AddRef();
    *out = static_cast<VekBaseUnknown*>(this);
    return S_OK;
  }
  // The adhesion's result is passed on without AddRef, so the adhesion function has to return a
  // pointer that already carries the caller's reference, as ToCreateBOA does.
  if (VekBaseUnknown* adhered = VekRunAdhesion(meta, iid, this, this)) {
    *out = adhered;
    return S_OK;
  }
  return E_NOINTERFACE;
}

VekBaseUnknown* VekBaseUnknown::GetImpl(int) { return this; }

VekSysWeakRef* VekBaseUnknown::GetComponentWeakRef() {
  // A new weak reference starts at 1, which is this object's share; the AddRef below is the
  // caller's, so the first call leaves it at 2.
  if (!_weakRef) _weakRef = new VekSysWeakRef(this);
  _weakRef->AddRef();
  return _weakRef;
}

long VekBaseUnknown::LiveObjectCount() { return g_liveObjects; }

void VekSysWeakRef::Release() {
  if (--_refCount == 0) delete this;
}

VekMetaClass* VekBaseUnknown::meta_object = nullptr;
VekMetaClass* VekBaseUnknown::MetaObject() {
  if (!meta_object)
    meta_object = fct_RetrieveMetaObject("VekBaseUnknown", 1, nullptr, "VekNull", "VekPlatform",
                                         sizeof(VekBaseUnknown), &CLSID_VekBaseUnknown);
  return meta_object;
}
VekMetaClass* VekBaseUnknown::GetMetaObject() const { return MetaObject(); }
const char* VekBaseUnknown::ClassName() { return MetaObject()->GetName(); }
const char* VekBaseUnknown::IsA() const { return ClassName(); }
int VekBaseUnknown::IsAKindOf(const char* name) const { return MetaObject()->IsAKindOf(name); }
const GUID& VekBaseUnknown::ClassId() { return MetaObject()->GetClassId(); }
VekBaseUnknown* VekBaseUnknown::CreateItself() { return nullptr; }

#pragma once
// Root of the object model: reference counted (one reference at construction,
// deleted when the count reaches zero), answers interfaces by identifier and
// type questions through its metaclass, and hands out weak references.
#include <cstddef>
#include <new>
#include "VekBoolean.h"
#include "VekGUID.h"
#include "VekHResult.h"
#include "VekMetaClass.h"

class VekSysWeakRef;

// Declares the type-question functions of a class; leaves the access at public.
#define VekDeclareClass                                  \
public:                                                  \
  static VekMetaClass* meta_object;                      \
  static VekMetaClass* MetaObject();                     \
  VekMetaClass* GetMetaObject() const override;          \
  static const char* ClassName();                        \
  const char* IsA() const override;                      \
  int IsAKindOf(const char* name) const override;        \
  static const GUID& ClassId();                          \
  static VekBaseUnknown* CreateItself()

// Defines them; the metaclass is built on the first call of any of them.
#define VekImplementClassFull(cls, kind, basecls, extended, framework, idptr)                          \
  VekMetaClass* cls::meta_object = nullptr;                                                           \
  VekMetaClass* cls::MetaObject() {                                                                   \
    if (!meta_object)                                                                                 \
      meta_object = fct_RetrieveMetaObject(#cls, kind, basecls::MetaObject(), extended, framework,   \
                                           sizeof(cls), idptr);                                       \
    return meta_object;                                                                               \
  }                                                                                                   \
  VekMetaClass* cls::GetMetaObject() const { return cls::MetaObject(); }                              \
  const char* cls::ClassName() { return cls::MetaObject()->GetName(); }                               \
  const char* cls::IsA() const { return cls::ClassName(); }                                           \
  int cls::IsAKindOf(const char* name) const { return cls::MetaObject()->IsAKindOf(name); }           \
  const GUID& cls::ClassId() { return cls::MetaObject()->GetClassId(); }                              \
  VekBaseUnknown* cls::CreateItself() { return nullptr; }

// Platform classes: kind 1, framework "VekPlatform".
#define VekImplementClass(cls, basecls) VekImplementClassFull(cls, 1, basecls, "VekNull", "VekPlatform", nullptr)
// Platform interfaces: kind 0, their metaclass carries the interface identifier.
#define VekImplementInterface(cls, basecls, iid) VekImplementClassFull(cls, 0, basecls, "VekNull", "VekPlatform", &(iid))

class VekBaseUnknown {
public:
  VekBaseUnknown();
  VekBaseUnknown(const VekBaseUnknown&);
  VekBaseUnknown& operator=(const VekBaseUnknown&);
  virtual ~VekBaseUnknown();

  virtual ULONG AddRef();
  virtual ULONG Release();
  // S_OK and a new reference in `out` when the object answers for `iid`:
  // the root identifiers, a class of its metaclass chain, or a registered adhesion.
  virtual HRESULT QueryInterface(const IID& iid, void** out);
  // The implementation object; a tie object answers the object it forwards to.
  virtual VekBaseUnknown* GetImpl(int level = 0);
  // A new reference to the object's weak reference (the caller releases it).
  VekSysWeakRef* GetComponentWeakRef();

  ULONG GetRefCount() const { return _refCount; }

  // The object model's allocator. Tests can make the next allocations fail:
  // the nothrow form then answers null, the plain form throws std::bad_alloc.
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* p) noexcept;
  // `skip` allocations first succeed, then `count` fail.
  static void FailNextAllocations(int count, int skip = 0);
  // Allocations asked of the object model in the process, and those of them
  // that an injected failure refused.
  static long AllocationCount();
  // Off: the plain form is neither counted nor refused, so only the nothrow
  // allocations (those whose failure the caller answers) are injected.
  static void InjectIntoPlainAllocations(bool on);
  static long RefusedAllocationCount();

  // Objects of the object model alive in the process.
  static long LiveObjectCount();

  static VekMetaClass* meta_object;
  static VekMetaClass* MetaObject();
  virtual VekMetaClass* GetMetaObject() const;
  static const char* ClassName();
  virtual const char* IsA() const;
  virtual int IsAKindOf(const char* name) const;
  static const GUID& ClassId();
  static VekBaseUnknown* CreateItself();

private:
  ULONG _refCount = 1;
  VekSysWeakRef* _weakRef = nullptr;
};

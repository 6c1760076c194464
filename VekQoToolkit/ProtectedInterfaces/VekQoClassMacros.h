#pragma once
// How the toolkit's classes take part in the object model: metaclass on first
// use (framework "VekQoToolkit"), factories with C linkage and adhesions.
#include <new>

#include "VekBaseUnknown.h"
#include "VekFillDictionary.h"

#define VEKQO_FRAMEWORK "VekQoToolkit"

// Type questions of a toolkit class: class kind, base class and extended type.
#define VekQoImplementClass(cls, kind, basecls, extended) \
  VekImplementClassFull(cls, kind, basecls, extended, VEKQO_FRAMEWORK, nullptr)

// Same, with the base metaclass taken from a class other than the C++ base.
#define VekQoImplementClassMeta(cls, kind, basemetaexpr, extended)                                   \
  VekMetaClass* cls::meta_object = nullptr;                                                         \
  VekMetaClass* cls::MetaObject() {                                                                 \
    if (!meta_object)                                                                               \
      meta_object = fct_RetrieveMetaObject(#cls, kind, basemetaexpr, extended, VEKQO_FRAMEWORK,     \
                                           sizeof(cls), nullptr);                                   \
    return meta_object;                                                                             \
  }                                                                                                 \
  VekMetaClass* cls::GetMetaObject() const { return cls::MetaObject(); }                            \
  const char* cls::ClassName() { return cls::MetaObject()->GetName(); }                             \
  const char* cls::IsA() const { return cls::ClassName(); }                                         \
  int cls::IsAKindOf(const char* name) const { return cls::MetaObject()->IsAKindOf(name); }         \
  const GUID& cls::ClassId() { return cls::MetaObject()->GetClassId(); }                            \
  VekBaseUnknown* cls::CreateItself() { return nullptr; }

// Unmangled factory used by creation by name: null when allocation fails.
#define VekQoImplementFctCreate(cls)                                    \
  extern "C" VekBaseUnknown* fctCreate##cls(void* argument) {           \
    return new (std::nothrow) cls(argument);                            \
  }

// Basic-object-adapter adhesion of `cls` to interface `itf` with identifier `iid`.
#define VekQoImplementBOA(itf, cls, iid)                                                         \
  extern "C" VekBaseUnknown* CreateBOA##itf##cls(VekBaseUnknown* impl, VekBaseUnknown* ext) {     \
    return ToCreateBOA(impl, ext, cls::MetaObject(), iid, &cls::CreateItself);                   \
  }

#define VEKQO_CONCAT2(a, b) a##b
#define VEKQO_CONCAT(a, b) VEKQO_CONCAT2(a, b)

// Load-time registrations: one static object each, constructed in link order.
#define VekQoRegisterCreation(name, fct) \
  static VekFillDictionary VEKQO_CONCAT(s_vekQoRegistration, __LINE__)(name, fct);
#define VekQoRegisterAdhesion(itf, cls)                                                     \
  static VekFillDictionary VEKQO_CONCAT(s_vekQoRegistration, __LINE__)(                     \
      cls::MetaObject(), itf::MetaObject(), &CreateBOA##itf##cls, nullptr, 1);
#define VekQoRegisterComponent(name, creator)                                         \
  static const int VEKQO_CONCAT(s_vekQoRegistration, __LINE__) =                      \
      (VekFillDictionary::RegisterFunctionCreation(name, creator), 0);

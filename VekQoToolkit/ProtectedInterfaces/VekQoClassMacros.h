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

// Unmangled factory used by creation by name: null when allocation fails.
#define VekQoImplementFctCreate(cls)                                    \
  extern "C" VekBaseUnknown* fctCreate##cls(void* argument) {           \
    return new (std::nothrow) cls(argument);                            \
  }

// The same for classes made by name with their default constructor.
#define VekQoImplementDefaultFctCreate(cls)                             \
  extern "C" VekBaseUnknown* fctCreate##cls() { return new (std::nothrow) cls(); }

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

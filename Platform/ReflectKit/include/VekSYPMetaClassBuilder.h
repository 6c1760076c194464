#pragma once
// Builds the introspection metaclass of a styled class: class name and two
// texts, property records, then CreateMetaClass with a creator and the base
// class name. Style-metaclass builder functions registered by name as
// "<class>SYPMetaClassBuilder" answer one of these, already built.
#include <vector>

#include "VekBaseUnknown.h"
#include "VekFillDictionary.h"
#include "VekSYPMetaClass.h"

class VekSYPMetaClassBuilder : public VekBaseUnknown {
  VekDeclareClass;
  VekSYPMetaClassBuilder() = default;
  ~VekSYPMetaClassBuilder() override = default;

  void SetClassName(const VekString& className, const VekString& category, const VekString& description);
  // Declares `count` properties of type VekUnicodeString; E_FAIL for null
  // records, a record without name, getter or setter (none is taken then).
  HRESULT SetProperties_VekUnicodeString(const VekSYPPropertyRecord_VekUnicodeString* records, int count);
  // Makes and keeps the metaclass: S_OK; S_FALSE when the class has one
  // already (the first stays); E_FAIL without class name or creator.
  HRESULT CreateMetaClass(VekCreateFunc creator, const VekString& baseClassName);
  // The metaclass of the builder's class once made; null before.
  const VekSYPMetaClass* GetMetaClass() const;

private:
  VekString _className, _category, _description;
  std::vector<VekSYPPropertyRecord_VekUnicodeString> _properties;
};

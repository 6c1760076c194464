#pragma once
// Interface of objects whose properties the style engine reads and writes by
// name, as declared in the introspection metaclass of their class
// (VekSYPMetaClass). Property values travel boxed.
#include "VekBaseUnknown.h"
#include "VekBoxedValue.h"
#include "VekString.h"
#include "VekVar.h"

extern const IID IID_VekISYPIntrospectable;

class VekISYPIntrospectable : public VekBaseUnknown {
  VekDeclareClass;
  // S_OK with the boxed value; E_FAIL for a property the class does not declare.
  virtual HRESULT GetPropertyValue(const VekString& name, VekBoxedValue_var& value) = 0;
  // S_OK once set; E_FAIL for an undeclared property or a value of another type.
  virtual HRESULT SetPropertyValue(const VekString& name, VekBoxedValue* value) = 0;
};
VekDeclareHandler(VekISYPIntrospectable);

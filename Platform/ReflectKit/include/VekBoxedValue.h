#pragma once
// A value boxed as an object of the object model, so that it can travel where
// an object is expected (command-header arguments, introspected properties).
// Boxes are immutable; Unbox copies the value out when the types match.
#include "VekBaseUnknown.h"
#include "VekListVal.h"
#include "VekUnicodeString.h"
#include "VekVar.h"

typedef VekListVal<VekBaseUnknown_var> VekListValVekBaseUnknown_var;

class VekBoxedValue : public VekBaseUnknown {
  VekDeclareClass;
  explicit VekBoxedValue(int value);
  explicit VekBoxedValue(const VekUnicodeString& value);
  // The list's elements are held (one reference each) while the box lives.
  explicit VekBoxedValue(const VekListValVekBaseUnknown_var& value);
  ~VekBoxedValue() override = default;

  // "int", "VekUnicodeString" or "VekListValVekBaseUnknown_var".
  const char* GetTypeName() const;

  // S_OK and the value when the box holds that type; E_FAIL (output untouched) otherwise.
  HRESULT Unbox(int& value) const;
  HRESULT Unbox(VekUnicodeString& value) const;
  HRESULT Unbox(VekListValVekBaseUnknown_var& value) const;

private:
  enum Kind { Int, String, ObjectList };
  Kind _kind;
  int _int = 0;
  VekUnicodeString _string;
  VekListValVekBaseUnknown_var _list;
};
VekDeclareHandler(VekBoxedValue);

/*
 * Keeps one value of three possible types with a tag set by the constructor, and gives it back
 * only through the Unbox overload that matches the tag.
 */
#include "VekBoxedValue.h"

VekImplementClass(VekBoxedValue, VekBaseUnknown)

VekBoxedValue::VekBoxedValue(int value) : _kind(Int), _int(value) {}
VekBoxedValue::VekBoxedValue(const VekUnicodeString& value) : _kind(String), _string(value) {}
VekBoxedValue::VekBoxedValue(const VekListValVekBaseUnknown_var& value) : _kind(ObjectList), _list(value) {}

const char* VekBoxedValue::GetTypeName() const {
  switch (_kind) {
    case Int: return "int";
    case String: return "VekUnicodeString";
    case ObjectList: return "VekListValVekBaseUnknown_var";
  }
  return "";
}

HRESULT VekBoxedValue::Unbox(int& value) const {
  // A mismatch fails before the output is written, so the caller's variable keeps its old value;
  // no conversion is tried.
  if (_kind != Int) return E_FAIL;
  value = _int;
  return S_OK;
}

HRESULT VekBoxedValue::Unbox(VekUnicodeString& value) const {
  if (_kind != String) return E_FAIL;
  value = _string;
  return S_OK;
}

HRESULT VekBoxedValue::Unbox(VekListValVekBaseUnknown_var& value) const {
  if (_kind != ObjectList) return E_FAIL;
  value = _list;
  return S_OK;
}

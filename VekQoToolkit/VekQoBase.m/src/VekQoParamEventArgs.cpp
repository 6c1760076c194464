#include "VekQoParamEventArgs.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoParamEventArgs, 1, VekSYPEventArgs, "VekNull")

VekQoParamEventArgs::VekQoParamEventArgs(VekSYPEvent* event) : VekSYPEventArgs(event) {}

VekQoParamEventArgs::~VekQoParamEventArgs() {
  if (_value) _value->Release();
  _value = nullptr;
}

HRESULT VekQoParamEventArgs::SetParam(const VekQoParam& value) {
  // Cloned before the held value goes: `value` may be that very value.
  // A failed clone lets the old one go too: a handler must never read the
  // previous value under the new change.
  VekQoParam* clone = nullptr;
  const HRESULT hr = value.Clone(clone);
  if (_value) _value->Release();
  _value = nullptr;
  if (FAILED(hr) || !clone) {
    if (clone) clone->Release();
    return E_FAIL;
  }
  _value = clone;
  return S_OK;
}

VekQoParam* VekQoParamEventArgs::Param(VekSYPEventArgs* args) {
  VekQoParamEventArgs* own = SYPEventDynamicCast<VekQoParamEventArgs>(args);
  return own ? own->_value : nullptr;
}

VekUnicodeString VekQoParamEventArgs::ParamName(VekSYPEventArgs* args) {
  VekQoParamEventArgs* own = SYPEventDynamicCast<VekQoParamEventArgs>(args);
  return own ? own->_name : VekUnicodeString();
}

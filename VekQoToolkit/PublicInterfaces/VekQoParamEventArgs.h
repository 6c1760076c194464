#pragma once
// Arguments of one "ValueChangedEvent": the name of the value that changed and
// a clone of the value as it was at the change (it has no dispatcher, and later
// changes of the value leave it alone).
#include "VekQoParam.h"
#include "VekSYPEventArgs.h"
#include "VekUnicodeString.h"

class VekQoParamEventArgs : public VekSYPEventArgs {
  VekDeclareClass;
  explicit VekQoParamEventArgs(VekSYPEvent* event);
  ~VekQoParamEventArgs() override;
  VekQoParamEventArgs(const VekQoParamEventArgs&) = delete;
  VekQoParamEventArgs& operator=(const VekQoParamEventArgs&) = delete;

  // Replaces the held clone by a new clone of `value`; E_FAIL when it cannot be
  // made (no clone is then held).
  HRESULT SetParam(const VekQoParam& value);
  void SetParamName(VekUnicodeString name) { _name = name; }
  VekUnicodeString ParamName() const { return _name; }
  // The held clone, null until set; no reference is added.
  VekQoParam* Param() const { return _value; }

  // The same, read from arguments of any class: null, or an empty name, for null
  // arguments and for arguments that are not VekQoParamEventArgs.
  static VekQoParam* Param(VekSYPEventArgs* args);
  static VekUnicodeString ParamName(VekSYPEventArgs* args);

private:
  VekUnicodeString _name;
  VekQoParam* _value = nullptr;
};

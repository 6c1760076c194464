#pragma once
// The sender of one value's "ValueChangedEvent": a command without father,
// named after the value when it was made. Listeners register on it with
// AddHandler(ValueChangedEvent(), handler, flag).
#include "VekQoCmd.h"

class VekQoParam;

class VekQoParamEventDispatcher : public VekQoCmd {
  VekDeclareClass;
  explicit VekQoParamEventDispatcher(const VekUnicodeString& name);
  ~VekQoParamEventDispatcher() override;

  // The process-wide event, made on first call by the toolkit's event factory.
  // Reports the failed check "pEventFactory" and answers null without factory.
  static VekSYPEvent* ValueChangedEvent();

  // Announces a change of `value`; S_OK in every case.
  HRESULT DispatchValueChanged(VekQoParam* value);
  // Dispatches `event` with the value's name and a clone of it. A failed
  // dispatch is reported as the failed check "Dispatch(pEventArgs)".
  virtual HRESULT DispatchParamEvent(VekSYPEvent* event, VekQoParam* value);
};

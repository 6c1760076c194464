/*
 * Lets a behaviour drive preactivation, activation and sleep through one abstract interface; a
 * class must implement all three before it can be instantiated.
 */
#pragma once
// What an activation behaviour asks of its manipulator.
#include "VekBaseUnknown.h"
#include "VekVar.h"

extern const IID IID_VekIQoActivationBehaviorDelegate;

class VekIQoActivationBehaviorDelegate : public VekBaseUnknown {
  VekDeclareClass;
  virtual HRESULT PreactivateDelegation(double ratio) = 0;
  virtual HRESULT ActivateDelegation() = 0;
  virtual HRESULT SleepDelegation() = 0;
};
VekDeclareHandler(VekIQoActivationBehaviorDelegate);

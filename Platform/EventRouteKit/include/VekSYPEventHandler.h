#pragma once
// Something called when a UI event is dispatched.
#include "VekBaseUnknown.h"

class VekSYPEventArgs;

class VekSYPEventHandler : public VekBaseUnknown {
  VekDeclareClass;
  VekSYPEventHandler() = default;
  ~VekSYPEventHandler() override = default;
  virtual void Invoke(VekBaseUnknown* sender, VekSYPEventArgs* args) = 0;
};

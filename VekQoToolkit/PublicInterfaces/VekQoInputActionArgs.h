#pragma once
// Arguments of the five input-action UI events: they carry the name of the
// action that dispatched.
#include "VekSYPEventArgs.h"
#include "VekString.h"

class VekQoInputActionArgs : public VekSYPEventArgs {
  VekDeclareClass;

  explicit VekQoInputActionArgs(VekSYPEvent* event);
  ~VekQoInputActionArgs() override;

  VekString GetInputActionName() const { return _inputActionName; }
  void SetInputActionName(VekString name) { _inputActionName = name; }
  // The name carried by input-action arguments; "" for null arguments and for
  // arguments of any other class.
  static VekString GetInputActionName(VekSYPEventArgs* args);

private:
  VekString _inputActionName;
};

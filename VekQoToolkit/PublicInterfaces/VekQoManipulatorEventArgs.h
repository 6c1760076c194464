#pragma once
// Arguments of every manipulator and control event: the sender's name.
#include "VekSYPEventArgs.h"
#include "VekUnicodeString.h"

class VekQoManipulatorEventArgs : public VekSYPEventArgs {
  VekDeclareClass;
  explicit VekQoManipulatorEventArgs(VekSYPEvent* event);
  ~VekQoManipulatorEventArgs() override = default;
  VekUnicodeString GetName() const { return _name; }
  void SetName(VekUnicodeString name) { _name = name; }
  // The sender's name for these arguments; empty for null or other arguments.
  static VekUnicodeString Name(VekSYPEventArgs* args);

private:
  VekUnicodeString _name;
};

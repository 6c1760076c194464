#pragma once
// Base of the manipulator state notifications: carries the name the sender
// had when it made the notification (a sender makes each kind once and sends
// the same object every time).
#include "VekNotification.h"
#include "VekUnicodeString.h"

class VekQoManipulatorNotification : public VekNotification {
  VekDeclareClass;
  VekQoManipulatorNotification() : VekNotification(0) {}
  ~VekQoManipulatorNotification() override = default;

  VekUnicodeString GetName() const { return _name; }
  void SetName(VekUnicodeString name) { _name = name; }

private:
  VekUnicodeString _name;
};

#pragma once
// Arguments of the three overlap events: one contact.
#include "VekQoPhysicsContact.h"
#include "VekSYPEventArgs.h"

class VekQoContactEventArgs : public VekSYPEventArgs {
  VekDeclareClass;
  explicit VekQoContactEventArgs(VekSYPEvent* event);
  ~VekQoContactEventArgs() override = default;
  VekQoPhysicsContact Contact() const { return _contact; }
  void SetContact(const VekQoPhysicsContact& contact) { _contact = contact; }
  // false for null arguments or arguments of another class; else copies the contact out.
  static bool Contact(VekSYPEventArgs* args, VekQoPhysicsContact& out);

private:
  VekQoPhysicsContact _contact;
};

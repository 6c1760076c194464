/*
 * Event arguments that carry a physics contact to handlers; Contact refuses arguments of another
 * kind and then leaves its output as it was.
 */
#include "VekQoContactEventArgs.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoContactEventArgs, 1, VekSYPEventArgs, "VekNull")

VekQoContactEventArgs::VekQoContactEventArgs(VekSYPEvent* event) : VekSYPEventArgs(event) {}

bool VekQoContactEventArgs::Contact(VekSYPEventArgs* args, VekQoPhysicsContact& out) {
  VekQoContactEventArgs* contactArgs = SYPEventDynamicCast<VekQoContactEventArgs>(args);
  if (!contactArgs) return false;
  out = contactArgs->_contact;
  return true;
}

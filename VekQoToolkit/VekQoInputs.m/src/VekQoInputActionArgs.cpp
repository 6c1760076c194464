#include "VekQoInputActionArgs.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoInputActionArgs, 1, VekSYPEventArgs, "VekNull")

VekQoInputActionArgs::VekQoInputActionArgs(VekSYPEvent* event) : VekSYPEventArgs(event) {}

VekQoInputActionArgs::~VekQoInputActionArgs() = default;

VekString VekQoInputActionArgs::GetInputActionName(VekSYPEventArgs* args) {
  // Handlers may be shared with other events: never read foreign arguments as ours.
  VekQoInputActionArgs* own = SYPEventDynamicCast<VekQoInputActionArgs>(args);
  return own ? own->GetInputActionName() : VekString();
}

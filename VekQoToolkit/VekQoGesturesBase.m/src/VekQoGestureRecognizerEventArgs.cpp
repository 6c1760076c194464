#include "VekQoGestureRecognizerEventArgs.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoGestureRecognizerEventArgs, 1, VekSYPEventArgs, "VekNull")

VekQoGestureRecognizerEventArgs::VekQoGestureRecognizerEventArgs(VekSYPEvent* event) : VekSYPEventArgs(event) {}

VekQoGestureRecognizerEventArgs::~VekQoGestureRecognizerEventArgs() = default;

VekString VekQoGestureRecognizerEventArgs::GetGestureName(VekSYPEventArgs* args) {
  // Handlers may be shared with other events: never read foreign arguments as ours.
  VekQoGestureRecognizerEventArgs* own = SYPEventDynamicCast<VekQoGestureRecognizerEventArgs>(args);
  return own ? own->GetGestureName() : VekString();
}

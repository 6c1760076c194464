/*
 * Turns a feedback level into a pulse strength, 0.2 or 1.0, and sends it to the current device if
 * that is an OpenVR handle.
 */
#include "VekQoHapticFeedback.h"

#include "IVIOpenVRHandle.h"
#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoHapticFeedback, 1, VekBaseUnknown, "VekNull")

HRESULT VekQoHapticFeedback::LaunchControllerFeedback(unsigned int hand, VekQoHapticFeedback_Level level) {
  switch (level) {
    case VekQoHapticFeedback_Short:
      return HapticPulse(hand, 0.2);
    case VekQoHapticFeedback_Strong:
      return HapticPulse(hand, 1.0);
    default:
      return E_FAIL;
  }
}

HRESULT VekQoHapticFeedback::HapticPulse(unsigned int hand, double value) {
  IVIDeviceHandle* handle = VekImmersiveServices::getDeviceHandle();
  // The kind check has to come before the static_cast below, which verifies nothing itself.
  if (!handle || !handle->GetMetaObject()->IsAKindOf(IVIOpenVRHandle::ClassId())) return E_FAIL;
  // The device's answer is not the caller's concern: a pulse is a hint.
  static_cast<IVIOpenVRHandle*>(handle)->HapticPulse(hand, value, 0);
  // S_OK means the pulse was requested, not that the device played it.
  return S_OK;
}

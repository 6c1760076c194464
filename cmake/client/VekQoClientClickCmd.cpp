/*
 * Builds a click recognizer bound to the command and counts its presses; Arm judges success by
 * whether a recognizer exists afterwards.
 */
#include "VekQoClientClickCmd.h"

#include <new>

#include "VekIVButtonClickGestureRecognizer.h"
#include "VekImmersiveServices.h"

VekQoClientClickCmd::VekQoClientClickCmd() : VekIVBaseCmd(VekString("VekQoClientClickCmd"), 0, 0) {}

bool VekQoClientClickCmd::Arm() {
  CreateButtonGestureRecognizerCB();
  return GetButtonGestureRecognizer() != nullptr;
}

VekIVButtonGestureRecognizer* VekQoClientClickCmd::CreateButtonGestureRecognizer() {
  auto* click = new (std::nothrow) VekIVButtonClickGestureRecognizer(this);
  // The nothrow new can give null, so the trigger is set only on a recognizer that was made.
  if (click) click->SetTriggerAtomicID(VekImmersiveServices::PrimaryTriggerButton());
  return click;
}

void VekQoClientClickCmd::ButtonOnPress(VekCommand*, VekNotification*, void*) { ++_selects; }

/*
 * Holds the steps the behaviours have in common: turning a ratio into a delegate call, turning a
 * recognizer's tracker into a world pose, and building configured recognizers.
 */
#include "VekQoBehaviorSupport.h"

#include <new>

#include "VekCommand.h"
#include "VekIVAnalogPadGestureRecognizer.h"
#include "VekIVButtonPressGestureRecognizer.h"
#include "VekIVSpatialMoveOverGestureRecognizer.h"
#include "VekImmersiveServices.h"

void VekQoBehaviorSupport::DispatchRatio(VekIQoActivationBehaviorDelegate* delegate, double ratio) {
  if (!delegate) return;
  // For example -1 sleeps, 0.5 and exactly 1.0 preactivate, and 1.2 activates. A NaN fails all
  // three comparisons and does nothing, like 0.
  if (ratio < 0.0)
    delegate->SleepDelegation();
  else if (ratio > 1.0)
    delegate->ActivateDelegation();
  else if (ratio > 0.0)
    delegate->PreactivateDelegation(ratio);
}

HRESULT VekQoBehaviorSupport::TrackerPose(void* recognizer, const VekMathTransformation& offset,
                                          VekMathTransformation& pose) {
  // The void pointer must have been made from a VekIVGestureRecognizer pointer, as the static cast
  // can't check it. The dynamic cast then turns null or another kind of recognizer into E_FAIL.
  auto* single = dynamic_cast<VekIVSingleHandedGestureRecognizer*>(static_cast<VekIVGestureRecognizer*>(recognizer));
  if (!single) return E_FAIL;
  VekMathTransformation tracker;
  if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(single->HandAtomicID(), tracker))) return E_FAIL;
  // The offset is on the right, so it applies in the tracker's own frame. On failure pose is left
  // unchanged.
  pose = tracker * offset;
  return S_OK;
}

VekIVSpatialMoveOverGestureRecognizer* VekQoBehaviorSupport::NewMoveRecognizer(VekCommand* father, unsigned int hand) {
  auto* r = new (std::nothrow) VekIVSpatialMoveOverGestureRecognizer(father);
  if (r) r->SetHandAtomicID(hand);
  return r;
}

VekIVButtonPressGestureRecognizer* VekQoBehaviorSupport::NewPressRecognizer(VekCommand* father, unsigned int button) {
  // The father must not be null, since its name is read here.
  auto* r = new (std::nothrow)
      VekIVButtonPressGestureRecognizer(father, father->GetName() + VekString("_ButtonActivationBehavior_PressGesture"));
  if (r) r->SetTriggerAtomicID(button);
  return r;
}

VekIVAnalogPadGestureRecognizer* VekQoBehaviorSupport::NewPadRecognizer(VekCommand* father, unsigned int hand) {
  auto* r = new (std::nothrow)
      VekIVAnalogPadGestureRecognizer(father, father->GetName() + VekString("_ButtonActivationBehavior_PadGesture"));
  if (!r) return nullptr;
  r->SetHandAtomicID(hand);
  r->SetListenedAxis(0);
  return r;
}

#include "VekQoBehaviorSupport.h"

#include "VekIVSingleHandedGestureRecognizer.h"
#include "VekImmersiveServices.h"

void VekQoBehaviorSupport::DispatchRatio(VekIQoActivationBehaviorDelegate* delegate, double ratio) {
  if (!delegate) return;
  if (ratio < 0.0)
    delegate->SleepDelegation();
  else if (ratio > 1.0)
    delegate->ActivateDelegation();
  else if (ratio > 0.0)
    delegate->PreactivateDelegation(ratio);
}

HRESULT VekQoBehaviorSupport::TrackerPose(void* recognizer, const VekMathTransformation& offset,
                                          VekMathTransformation& pose) {
  auto* single = dynamic_cast<VekIVSingleHandedGestureRecognizer*>(static_cast<VekIVGestureRecognizer*>(recognizer));
  if (!single) return E_FAIL;
  VekMathTransformation tracker;
  if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(single->HandAtomicID(), tracker))) return E_FAIL;
  pose = tracker * offset;
  return S_OK;
}

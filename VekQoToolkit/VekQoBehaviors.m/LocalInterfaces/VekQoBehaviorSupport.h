#pragma once
// What the behaviours share: the ratio dispatch to an activation delegate and
// the world pose of the tracker a recognizer follows.
#include "VekHResult.h"
#include "VekIQoActivationBehaviorDelegate.h"
#include "VekMathTransformation.h"

namespace VekQoBehaviorSupport {

// Below 0 sleep, up to 1 preactivate with the ratio, above 1 activate; 0 nothing.
void DispatchRatio(VekIQoActivationBehaviorDelegate* delegate, double ratio);

// The world pose of the tracker that the notifying recognizer (callback data)
// follows, times the offset. E_FAIL without such a recognizer or when the
// tracker is not reported.
HRESULT TrackerPose(void* recognizer, const VekMathTransformation& offset, VekMathTransformation& pose);

}  // namespace VekQoBehaviorSupport

#pragma once
// What the behaviours share: the ratio dispatch to an activation delegate, the
// world pose of the tracker a recognizer follows, and their recognizers.
#include "VekHResult.h"
#include "VekIQoActivationBehaviorDelegate.h"
#include "VekMathTransformation.h"
#include "VekString.h"

class VekCommand;
class VekIVAnalogPadGestureRecognizer;
class VekIVButtonPressGestureRecognizer;
class VekIVSpatialMoveOverGestureRecognizer;

namespace VekQoBehaviorSupport {

// Below 0 sleep, up to 1 preactivate with the ratio, above 1 activate; 0 nothing.
void DispatchRatio(VekIQoActivationBehaviorDelegate* delegate, double ratio);

// The world pose of the tracker that the notifying recognizer (callback data)
// follows, times the offset. E_FAIL without such a recognizer or when the
// tracker is not reported.
HRESULT TrackerPose(void* recognizer, const VekMathTransformation& offset, VekMathTransformation& pose);

// Null when allocation fails.
VekIVSpatialMoveOverGestureRecognizer* NewMoveRecognizer(VekCommand* father, unsigned int hand);
// Named after the father command: "<name>_ButtonActivationBehavior_PressGesture".
VekIVButtonPressGestureRecognizer* NewPressRecognizer(VekCommand* father, unsigned int button);
// Named "<name>_ButtonActivationBehavior_PadGesture", on both axes.
VekIVAnalogPadGestureRecognizer* NewPadRecognizer(VekCommand* father, unsigned int hand);

}  // namespace VekQoBehaviorSupport

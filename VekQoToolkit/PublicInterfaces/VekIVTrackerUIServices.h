#pragma once
// Where the physical parts of a hand controller lie (buttons, analog pad, grip,
// menu, system and trigger buttons), in the frame of the tracker that carries
// them or in the world, where a point of the analog pad lies for given pad
// values, and the key under which a rep or widget is attached to a button.
// Static functions only; every answer is asked afresh from the platform's HMD
// services on the session's device handle.
//
// Hand and button ids are those of VekImmersiveServices; a hand it does not
// know gives the button id 0xFFFFFFFF, which is asked for as it is. "In world"
// is the tracker's world transformation times the placement (in A * B, B
// applies first). The analog pad is taken as a square of 35 x 35 model units,
// whatever size the device reports.
#include "VekBaseUnknown.h"
#include "VekHResult.h"
#include "VekMathTransformation.h"
#include "VekUnicodeString.h"

class VekIVTrackerUIServices : public VekBaseUnknown {
  VekDeclareClass;
  VekIVTrackerUIServices() = default;
  ~VekIVTrackerUIServices() override = default;

  // Where a grip label goes, by the side of the hand's user interface
  // (VekImmersiveServices::TrackerPosition 1, 2, other). Other values leave the
  // grip where it is.
  enum GripPosition : unsigned int { GripPositionRightSide = 0, GripPositionLeftSide = 1, GripPositionOtherSide = 2 };

  // The button's placement in its tracker's frame, width and height. E_FAIL
  // without device handle, outputs untouched; otherwise S_OK, the outputs first
  // reset to the identity and 0 x 0, which is what a part the HMD services do
  // not know comes back as.
  static HRESULT ButtonInfo(unsigned int button, VekMathTransformation& t, float& width, float& height);
  // The hand's analog button; width and height are 35 and 35 in every case.
  static HRESULT AnalogInfo(unsigned int hand, VekMathTransformation& t, float& width, float& height);
  static HRESULT GripInfo(unsigned int hand, VekMathTransformation& t, float& width, float& height);
  static HRESULT MenuInfo(unsigned int hand, VekMathTransformation& t, float& width, float& height);
  static HRESULT SystemInfo(unsigned int hand, VekMathTransformation& t, float& width, float& height);
  static HRESULT TriggerInfo(unsigned int hand, VekMathTransformation& t, float& width, float& height);
  // ButtonInfo taken to the world with the tracker of the hand that owns the
  // button. When that tracker has no location: the identity and E_FAIL.
  static HRESULT ButtonInfoInWorld(unsigned int button, VekMathTransformation& t, float& width, float& height);

  // The hand's grip moved along the tracker's X (the offset is composed on the
  // left): by -distance for the right side, distance + 40 for the left side,
  // distance + 20 for the other side. The offset is applied even when the grip
  // cannot be asked for (then to `t` as passed in); ButtonInfo's result.
  static HRESULT GripInfo(unsigned int hand, const GripPosition& position, const double& distance,
                          VekMathTransformation& t);
  // The placed grip taken to the world with the hand's tracker. When that
  // tracker has no location: the identity and E_FAIL.
  static HRESULT GripInfoInWorld(unsigned int hand, const GripPosition& position, const double& distance,
                                 VekMathTransformation& t);

  // The pad point for pad values x, y in [-1, 1]: the pad's placement with
  // its origin moved by 17.5 x along the tracker's +X and 17.5 y along its -Z,
  // rotation kept. ButtonInfo's failure leaves `t` untouched.
  static HRESULT AnalogPosition(unsigned int hand, const double& x, const double& y, VekMathTransformation& t);
  // The same in the world; E_FAIL, `t` untouched, when a step fails.
  static HRESULT AnalogPositionInWord(unsigned int hand, const double& x, const double& y,
                                      VekMathTransformation& t);
  // The pad point for the hand's current pad values; E_FAIL when they cannot be read.
  static HRESULT CurrentAnalogPositionInWord(unsigned int hand, VekMathTransformation& t);

  // The tracker's world transformation times t; the identity when the tracker has no location.
  static VekMathTransformation FromTrackerRefToWorld(unsigned int tracker, const VekMathTransformation& t);

  // "trackerUI_Button_" and the id in decimal.
  static VekUnicodeString ButtonKey(unsigned int button);
};

#pragma once
// A press held for the hold time is a hold: Possible at the press, Recognized
// then Began when the hold time runs out, Ended then Possible at the release;
// a shorter press gives Failed then Possible at the release.
#include "VekIVButtonGestureRecognizer.h"

class VekIVButtonHoldGestureRecognizer : public VekIVButtonGestureRecognizer {
  VekDeclareClass;

  explicit VekIVButtonHoldGestureRecognizer(VekCommand* father);
  VekIVButtonHoldGestureRecognizer(VekCommand* father, const VekString& name);
  ~VekIVButtonHoldGestureRecognizer() override;

protected:
  unsigned char Debug() override;
  void OnPress() override;
  void OnRelease() override;
  void OnHold() override;
};

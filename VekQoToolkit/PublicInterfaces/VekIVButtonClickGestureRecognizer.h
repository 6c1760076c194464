#pragma once
// A press released before the hold time is a click: Possible at the press,
// Recognized then Possible at the release; Failed when the hold time runs out
// first (and Possible at the release).
#include "VekIVButtonGestureRecognizer.h"

class VekIVButtonClickGestureRecognizer : public VekIVButtonGestureRecognizer {
  VekDeclareClass;

  explicit VekIVButtonClickGestureRecognizer(VekCommand* father);
  VekIVButtonClickGestureRecognizer(VekCommand* father, const VekString& name);
  ~VekIVButtonClickGestureRecognizer() override;

protected:
  unsigned char Debug() override;
  void OnPress() override;
  void OnRelease() override;
  void OnHold() override;
};

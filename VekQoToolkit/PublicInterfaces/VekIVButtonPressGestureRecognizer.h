#pragma once
// The press itself is Recognized; the trigger's squeeze is Began, Changed (at
// every analog event while it lasts) and Ended.
#include "VekIVButtonGestureRecognizer.h"

class VekIVButtonPressGestureRecognizer : public VekIVButtonGestureRecognizer {
  VekDeclareClass;

  explicit VekIVButtonPressGestureRecognizer(VekCommand* father);
  VekIVButtonPressGestureRecognizer(VekCommand* father, const VekString& name);
  ~VekIVButtonPressGestureRecognizer() override;

  // The squeeze ratio: the new value from Began on, the previous one during
  // Changed, the last value above 0 during Ended and 0.0 after it.
  double Ratio() const { return SqueezeRatio(); }

protected:
  unsigned char Debug() override;
  void OnPress() override;
  void OnSqueezeBegan() override;
  void OnSqueezeChanged() override;
  void OnSqueezeEnded() override;
};

#pragma once
// A drag with the pad pressed: Began at the press, Changed at each move of
// the pressed pad, Ended at the release after a move (Failed without one).
#include "VekIVAnalogGestureRecognizer.h"

class VekIVAnalogDragGestureRecognizer : public VekIVAnalogGestureRecognizer {
  VekDeclareClass;

  explicit VekIVAnalogDragGestureRecognizer(VekCommand* father);
  VekIVAnalogDragGestureRecognizer(VekCommand* father, const VekString& name);
  ~VekIVAnalogDragGestureRecognizer() override;

protected:
  unsigned char Debug() override;
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;
};

/*
 * Specializes the button recognizer through its release hook and its trace switch; handling of
 * other device events, activation and router registration come from the base classes.
 */
#pragma once
// The release of an accepted press is Recognized.
#include "VekIVButtonGestureRecognizer.h"

class VekIVButtonReleaseGestureRecognizer : public VekIVButtonGestureRecognizer {
  VekDeclareClass;

  explicit VekIVButtonReleaseGestureRecognizer(VekCommand* father);
  VekIVButtonReleaseGestureRecognizer(VekCommand* father, const VekString& name);
  ~VekIVButtonReleaseGestureRecognizer() override;

protected:
  unsigned char Debug() override;
  void OnRelease() override;
};

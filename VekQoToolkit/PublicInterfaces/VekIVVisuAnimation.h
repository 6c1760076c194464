#pragma once
// Animates something over a duration (seconds) with the viewer's animation
// clock: at every step the viewer gives, a member function of the target is
// called with the progress, 0 to 100, the last call with exactly 100.
//
// Ownership: the creator deletes the animation until StartAnimation hands it
// to the viewer; from then on the viewer deletes it once it has ended or been
// cut short. Owners keep its weak reference (GetWeakRef) to tell whether it
// still runs. The animation holds no reference on the target or the viewer:
// stop it before either goes away.
#include "VekBaseUnknown.h"
#include "VekUnicodeString.h"
#include "VekVisuAnimation.h"
#include "VekVizViewer.h"

class VekIVVisuAnimation : public VekVisuAnimation {
public:
  typedef void (VekBaseUnknown::*StepFunction)(float progress);

  // The second flag has no effect.
  VekIVVisuAnimation(const VekUnicodeString& name, VekBaseUnknown* target, StepFunction step,
                     VekVizViewer*& viewer, float duration, unsigned char flag1, unsigned char flag2);
  VekIVVisuAnimation(VekBaseUnknown* target, StepFunction step, VekVizViewer*& viewer, float duration,
                     unsigned char flag1, unsigned char flag2);
  ~VekIVVisuAnimation() override;

  // Hands the animation to the viewer, once. Without a viewer or a weak
  // reference nothing happens and a later call tries again.
  void StartAnimation();
  // Cuts the animation short at once.
  void StopAnimation();

  const VekUnicodeString& Name() const { return _name; }
  void SetName(const VekUnicodeString& name) { _name = name; }

protected:
  void End() override;
  // Calls the step function on the target with the progress; a missing step
  // function is reported at every step and the step skipped.
  void GoToStep() override;

private:
  unsigned char _flag1;  // kept for the host; not read
  VekVizViewer* _viewer;
  unsigned char _started = 0;
  VekBaseUnknown* _target;
  StepFunction _StepFuncPtr;
  VekUnicodeString _name;
};

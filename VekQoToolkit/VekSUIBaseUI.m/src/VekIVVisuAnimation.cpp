/*
 * Drives an animation by calling a member function of a target with the current progress at each
 * step, once StartAnimation has handed a weak reference to the viewer.
 */
#include "VekIVVisuAnimation.h"

#include "VekCheck.h"

VekIVVisuAnimation::VekIVVisuAnimation(const VekUnicodeString& name, VekBaseUnknown* target, StepFunction step,
                                       VekVizViewer*& viewer, float duration, unsigned char flag1,
                                       unsigned char flag2)
    : VekIVVisuAnimation(target, step, viewer, duration, flag1, flag2) {
  _name = name;
}

VekIVVisuAnimation::VekIVVisuAnimation(VekBaseUnknown* target, StepFunction step, VekVizViewer*& viewer,
                                       float duration, unsigned char flag1, unsigned char)
    : VekVisuAnimation(duration, 0, 1, 0.0f, 1),
      _flag1(flag1),
      _viewer(viewer),
      _target(target),
      _StepFuncPtr(step) {}

VekIVVisuAnimation::~VekIVVisuAnimation() {
  _flag1 = 0;
  _viewer = nullptr;
  _target = nullptr;
  _StepFuncPtr = nullptr;
}

void VekIVVisuAnimation::StartAnimation() {
  // Once _started is set, later calls do nothing, so the same animation is not added to the viewer
  // twice.
  if (_started || !_viewer) return;
  VekVisuAnimationWeakRef* ref = GetWeakRef();
  if (!ref) return;
  _started = 1;
  _viewer->AddAnimation(ref);
  ref->Release();
}

void VekIVVisuAnimation::StopAnimation() { CutShortImmediately(); }

void VekIVVisuAnimation::End() {
  // Guarded so that ending twice does not run the base class's End again.
  if (!IsEnded()) VekVisuAnimation::End();
}

void VekIVVisuAnimation::GoToStep() {
  if (!_target) return;
  VEK_CHECK(_StepFuncPtr);
  if (!_StepFuncPtr) return;
  (_target->*_StepFuncPtr)(GetProgressPrevision());
}

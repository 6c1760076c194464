/*
 * Plays a transformation over time on a target, through setter methods supplied for each move. The
 * viewer's animation calls the step method with a progress up to 100; each step hands the target
 * just the increment since the last one, and the end setter receives the whole move. Finishing or
 * stopping drops the animation before the end setter runs, so that it can start another move.
 */
#include "VekQoTransformationAnimator.h"

#include <cmath>

#include "VekIVVisuAnimation.h"
#include "VekImmersiveServices.h"

VekQoTransformationAnimator::VekQoTransformationAnimator(VekBaseUnknown* target) : _target(target) {}

// Stopping a move still running calls the end setter, so the target must outlive the animator.
VekQoTransformationAnimator::~VekQoTransformationAnimator() { StopAnimation(); }

void VekQoTransformationAnimator::ReleaseAnimation() {
  if (!_pAnimation) return;
  _pAnimation->Release();
  _pAnimation = nullptr;
}

HRESULT VekQoTransformationAnimator::ApplyTransfoAnimated(float& duration, VekMathTransformation& t,
                                                          Setter stepSetter, Setter endSetter) {
  // Written this way round to refuse NaN as well as zero and negatives, before the move in
  // progress is touched.
  if (!(duration > 0.0f)) return E_FAIL;
  StopAnimation();
  _currentTransfo = VekMathTransformation();
  _startTransfo = VekMathTransformation();
  _endTransfo = t * _startTransfo;
  _moveTransfo = t;
  VekMathPoint centre;
  double factor = 0.0;
  // k^r has no real value for k <= 0: such a move is interpolated like any other.
  _isScaling = _moveTransfo.IsScaling(centre, factor) && factor > 0.0;
  _stepSetter = stepSetter;
  _endSetter = endSetter;
  VekVizViewer* viewer = VekImmersiveServices::GetCurrentVizViewer();
  if (!viewer) {
    // Nothing would ever step it: the move completes now.
    _running = 1;
    // A single step at 100 hands over the whole move as one increment, then calls the end setter.
    ApplyTransfoAnimatedStep(100.0f);
    return S_OK;
  }
  auto* animation = new (std::nothrow) VekIVVisuAnimation(
      _name, this, static_cast<VekIVVisuAnimation::StepFunction>(&VekQoTransformationAnimator::ApplyTransfoAnimatedStep),
      viewer, duration, 1, 0);
  if (!animation) return E_FAIL;
  _pAnimation = animation->GetWeakRef();
  if (!_pAnimation) {
    delete animation;  // not handed to the viewer: still ours
    return E_FAIL;
  }
  _running = 1;
  animation->StartAnimation();
  return S_OK;
}

void VekQoTransformationAnimator::ApplyTransfoAnimatedStep(float progress) {
  const double r = progress / 100.0;
  VekMathTransformation result;
  bool have = true;
  if (_isScaling) {
    VekMathPoint centre;
    double factor = 1.0;
    _moveTransfo.IsScaling(centre, factor);
    // Powers keep the growth even: for a factor of 4, progress 50 gives 2, and the step from there
    // to 100 multiplies by 4 / 2 = 2.
    result = VekMathTransformation(centre, std::pow(factor, r)) * _startTransfo;
  } else {
    have = SUCCEEDED(result.Set(r, _startTransfo, _endTransfo));
  }
  if (have) {
    VekMathTransformation inverse;
    _currentTransfo.ComputeInverse(inverse);
    // Multiplying by the inverse of what was already applied leaves just the increment, so the
    // steps together make up the move.
    if (_target && _stepSetter) (_target->*_stepSetter)(result * inverse);
    _currentTransfo = result;
  }
  if (progress != 100.0f) return;
  _stepSetter = nullptr;
  _running = 0;
  // The end setter may start the next move: nothing of this one is touched after it.
  const Setter endSetter = _endSetter;
  const VekMathTransformation end = _endTransfo;
  ReleaseAnimation();
  if (_target && endSetter) (_target->*endSetter)(end);
}

HRESULT VekQoTransformationAnimator::StopAnimation() {
  bool cutShort = false;
  if (_pAnimation) {
    VekVisuAnimation* animation = _pAnimation->GetAnimation();
    if (animation && !animation->IsEnded() && _running) {
      static_cast<VekIVVisuAnimation*>(animation)->StopAnimation();
      cutShort = true;
    }
    _running = 0;
    ReleaseAnimation();
  }
  // The end setter runs last: it may start the next move.
  const Setter endSetter = _endSetter;
  const VekMathTransformation end = _endTransfo;
  _startTransfo = _endTransfo = _moveTransfo = _currentTransfo = VekMathTransformation();
  _isScaling = 0;
  _stepSetter = _endSetter = nullptr;
  // The end setter gets the full move, although the steps have applied just the part reached so
  // far.
  if (cutShort && _target && endSetter) (_target->*endSetter)(end);
  return S_OK;
}

// StopAnimation already forgets the animation.
HRESULT VekQoTransformationAnimator::CleanAnimation() { return StopAnimation(); }

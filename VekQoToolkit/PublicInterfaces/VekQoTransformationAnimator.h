#pragma once
// Plays a transformation t over a duration through a viewer animation and
// feeds it to a target step by step: each step hands the change since the
// previous one (their product is t), the end hands t itself. Pure scalings
// by a positive factor change sizes geometrically about their centre; every
// other move follows VekMathTransformation::Set. The target is not referenced:
// stop the animator before the target goes away. The viewer owns the
// animation once started; the animator keeps only its weak reference.
#include "VekBaseUnknown.h"
#include "VekMathTransformation.h"
#include "VekUnicodeString.h"

class VekIVVisuAnimation;
class VekVisuAnimationWeakRef;

class VekQoTransformationAnimator : public VekBaseUnknown {
public:
  typedef void (VekBaseUnknown::*Setter)(VekMathTransformation t);

  explicit VekQoTransformationAnimator(VekBaseUnknown* target);
  ~VekQoTransformationAnimator() override;
  VekQoTransformationAnimator(const VekQoTransformationAnimator&) = delete;
  VekQoTransformationAnimator& operator=(const VekQoTransformationAnimator&) = delete;

  // The name of the next viewer animation.
  void SetName(const VekUnicodeString& name) { _name = name; }
  // E_FAIL unless duration > 0 (a running move is then untouched). Otherwise
  // a running move ends at once (its end setter gets its destination) and the
  // new one starts; without a current viewer it completes at once.
  HRESULT ApplyTransfoAnimated(float& duration, VekMathTransformation& t, Setter stepSetter, Setter endSetter);
  // A running move ends at once, its end setter given the destination. S_OK.
  HRESULT StopAnimation();
  unsigned char IsRunning() const { return _running; }

protected:
  // progress: 0 to 100 percent, the last step exactly 100.
  void ApplyTransfoAnimatedStep(float progress);
  HRESULT CleanAnimation();
  HRESULT InitAnimation() { return E_FAIL; }

private:
  void ReleaseAnimation();

  unsigned char _running = 0;
  VekVisuAnimationWeakRef* _pAnimation = nullptr;
  unsigned char _isScaling = 0;
  VekMathTransformation _startTransfo;
  VekMathTransformation _endTransfo;
  VekMathTransformation _moveTransfo;
  VekMathTransformation _currentTransfo;
  VekBaseUnknown* _target;
  Setter _stepSetter = nullptr;
  Setter _endSetter = nullptr;
  VekUnicodeString _name;
};

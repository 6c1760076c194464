#pragma once
// Moves and animates the interaction context (the user's placement in the
// world): sets it, moves it by a relative transformation, animates a move,
// glides with a decaying velocity, and reframes the user in front of an
// object. Each immersive command makes one lazily and releases it when it dies.
//
// The interaction context is fetched on first need and kept until the
// controller dies. At most one animation runs: starting one, or destroying
// the controller, stops the previous one. The viewer owns a started
// animation; the controller keeps only its weak reference. Without a current
// viewer an animated move completes at once with its last step.
#include "VekBaseUnknown.h"
#include "VekMathPoint.h"
#include "VekMathTransformation.h"
#include "VekMathVector.h"

class IVISUIInteractionContext;
class Vek3DBagRep;
class Vek3DRep;
class VekVisuAnimationWeakRef;

class VekIVInteractiveContextController : public VekBaseUnknown {
  VekDeclareClass;
  // One reference, identity transformations, no velocity.
  VekIVInteractiveContextController() = default;
  // Stops a running animation, releases the interaction context.
  ~VekIVInteractiveContextController() override;
  VekIVInteractiveContextController(const VekIVInteractiveContextController&) = delete;
  VekIVInteractiveContextController& operator=(const VekIVInteractiveContextController&) = delete;

  // The context's transformation becomes t: the platform's result, E_FAIL
  // without interaction context.
  HRESULT SetInteractiveContextLocation(VekMathTransformation& t);
  // The context's transformation becomes t x current: the platform's result,
  // E_FAIL without interaction context.
  HRESULT MoveInteractiveContextLocation(VekMathTransformation& t);
  // Animates the context from its current transformation to move x current
  // over the duration (seconds). E_FAIL, a running animation untouched,
  // unless duration > 0; E_FAIL without interaction context or when the
  // animation cannot be made. A finished animation's weak reference stays
  // until the next animation.
  HRESULT AnimateInteractiveContext(float& duration, VekMathTransformation& move);
  // Glides for 1.5 s from base along the velocity (model units a second),
  // slowing down: a quarter of the velocity in all, most of it early. The
  // glide forgets its animation at its last step. E_FAIL without interaction
  // context or when the animation cannot be made.
  HRESULT AnimateInteractiveWithInertia(VekMathTransformation& base, VekMathVector& velocity);
  // Brings the user, in the horizontal plane, along the line from the head
  // to the object's bounding-sphere centre, to the sphere's radius plus a
  // margin from that centre (the margin grows with the object's size; a null
  // object is a point at the world origin), and adds UserHeight - head height
  // vertically. E_FAIL, nothing moved, when the head's location or the
  // interaction context is missing; else the platform's result.
  HRESULT ReframeOn(Vek3DBagRep* object);

protected:
  // The cached interaction context (borrowed), fetched on first call; null
  // when there is none.
  IVISUIInteractionContext* GetInteractionContext();
  // E_FAIL when no animation is recorded; else stops it when it still runs
  // and forgets it. S_OK.
  HRESULT StopAnimation();
  // The same, S_OK even without animation.
  HRESULT CleanAnimation();
  // Frame steps; progress from 0 to 100, the last step exactly 100.
  void AnimationStepForTransfo(float progress);
  void AnimationStepForInertia(float progress);
  // The rep's bounding sphere and its axis-aligned box in its own frame: box
  // centre, the larger of its X and Y extents, its lowest Z. Nothing is
  // written for a null rep.
  void GetModelBoundings(Vek3DRep* rep, VekMathPoint& sphereCentre, float& sphereRadius, VekMathPoint& boxCentre,
                         double& boxSize, double& boxBottom);

private:
  typedef void (VekIVInteractiveContextController::*Step)(float progress);
  // Starts an animation with the step (none may run), or, without a current
  // viewer, runs the last step at once.
  HRESULT StartAnimation(Step step, float duration);

  VekMathTransformation _animationStart;
  VekMathTransformation _animationEnd;
  VekMathTransformation _inertiaBase;
  VekMathVector _inertiaVelocity;
  double _inertiaDuration = 0.0;
  VekVisuAnimationWeakRef* _pAnimation = nullptr;
  IVISUIInteractionContext* _pInteractionContext = nullptr;
};

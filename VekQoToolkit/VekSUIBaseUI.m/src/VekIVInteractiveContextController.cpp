/*
 * Places the interaction context: at once, by an interpolated animation, by a glide that slows
 * down, or so that the user faces an object. An animated move first cleans up the previous one,
 * stores its data in members and passes a step method to StartAnimation(), which hands it to the
 * viewer or, without a viewer, runs it once at 100 percent. The steps read those members later, so
 * one animation at a time can use them. The direct moves leave a running animation alone, and its
 * next step writes over them.
 */
#include "VekIVInteractiveContextController.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "IVISUIInteractionContext.h"
#include "Vek3DBagRep.h"
#include "Vek3DBoundingBoxRender.h"
#include "VekIVVisuAnimation.h"
#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"
#include "VekSupport.h"

VekQoImplementClass(VekIVInteractiveContextController, 1, VekBaseUnknown, "VekNull")

namespace {
const double kInertiaDuration = 1.5;  // seconds
// The glide's decay rate (per second) and the share of the velocity it covers.
const double kInertiaDecay = 4.0;
// This is 1 / kInertiaDecay, which makes the glide start at exactly the given velocity; change the
// two together.
const double kInertiaShare = 0.25;

// Room left between the user and an object's bounding sphere: bigger objects
// are seen from farther. Sizes from 1000 up to 2000 take the band below, since
// no margin would put the user on the object's sphere.
double ReframeMargin(double size) {
  // Tested upwards with exclusive bounds: 99 gives 100, 100 gives 500, 2000 gives 800 and 10000
  // gives 5000.
  if (size < 100.0) return 100.0;
  if (size < 2000.0) return 500.0;
  if (size < 10000.0) return 800.0;
  return 5000.0;
}
}  // namespace

VekIVInteractiveContextController::~VekIVInteractiveContextController() {
  // Comes first: a running animation was given this object and would go on stepping it.
  CleanAnimation();
  if (_pInteractionContext) _pInteractionContext->Release();
  _pInteractionContext = nullptr;
}

IVISUIInteractionContext* VekIVInteractiveContextController::GetInteractionContext() {
  // getInteractionContext hands out a new reference: the cache keeps it.
  if (!_pInteractionContext) _pInteractionContext = VekImmersiveServices::getInteractionContext();
  // Borrowed by the callers, who must not release it. While it is null, the next call asks again.
  return _pInteractionContext;
}

HRESULT VekIVInteractiveContextController::SetInteractiveContextLocation(VekMathTransformation& t) {
  IVISUIInteractionContext* context = GetInteractionContext();
  if (!context) return E_FAIL;
  return context->SetTransformation(t);
}

HRESULT VekIVInteractiveContextController::MoveInteractiveContextLocation(VekMathTransformation& t) {
  IVISUIInteractionContext* context = GetInteractionContext();
  if (!context) return E_FAIL;
  VekMathTransformation current;
  const HRESULT hr = context->GetTransformation(current);
  if (FAILED(hr)) return hr;
  // Multiplied on the left, so the move is expressed in the frame the context is placed in, as
  // ReframeOn() needs for its translation.
  return context->SetTransformation(t * current);
}

HRESULT VekIVInteractiveContextController::AnimateInteractiveContext(float& duration, VekMathTransformation& move) {
  // Written as a negation so that NaN is refused along with zero and negative values, and placed
  // before the clean-up so that a refused call leaves the running animation alone.
  if (!(duration > 0.0f)) return E_FAIL;
  CleanAnimation();
  IVISUIInteractionContext* context = GetInteractionContext();
  if (!context) return E_FAIL;
  VekMathTransformation current;
  const HRESULT hr = context->GetTransformation(current);
  if (FAILED(hr)) return hr;
  _animationStart = current;
  _animationEnd = move * _animationStart;
  return StartAnimation(&VekIVInteractiveContextController::AnimationStepForTransfo, duration);
}

HRESULT VekIVInteractiveContextController::AnimateInteractiveWithInertia(VekMathTransformation& base,
                                                                      VekMathVector& velocity) {
  CleanAnimation();
  // A glide with nothing to move would report a move that never happens.
  if (!GetInteractionContext()) return E_FAIL;
  // The glide starts from the caller's placement, not from where the context stands now.
  _inertiaBase = base;
  _inertiaVelocity = velocity;
  _inertiaDuration = kInertiaDuration;
  return StartAnimation(&VekIVInteractiveContextController::AnimationStepForInertia,
                        static_cast<float>(_inertiaDuration));
}

HRESULT VekIVInteractiveContextController::StartAnimation(Step step, float duration) {
  VekVizViewer* viewer = VekImmersiveServices::GetCurrentVizViewer();
  if (!viewer) {
    // Nothing would ever step it: the move completes now.
    (this->*step)(100.0f);
    return S_OK;
  }
  auto* animation =
      new (std::nothrow) VekIVVisuAnimation(this, static_cast<VekIVVisuAnimation::StepFunction>(step), viewer,
                                            duration, 1, 0);
  if (!animation) return E_FAIL;
  // Taken before the start, because StopAnimation() can reach the animation only through this weak
  // reference.
  _pAnimation = animation->GetWeakRef();
  if (!_pAnimation) {
    delete animation;  // never handed to the viewer: still ours
    return E_FAIL;
  }
  animation->StartAnimation();  // from here on the viewer's
  return S_OK;
}

HRESULT VekIVInteractiveContextController::StopAnimation() {
  if (!_pAnimation) return E_FAIL;
  VekVisuAnimation* animation = _pAnimation->GetAnimation();
  // The animation may be gone already (null) or have ended; only a live one is stopped. The cast
  // holds because StartAnimation() alone fills _pAnimation, with this type.
  if (animation && !animation->IsEnded()) static_cast<VekIVVisuAnimation*>(animation)->StopAnimation();
  _pAnimation->Release();
  _pAnimation = nullptr;
  return S_OK;
}

// Having nothing to stop counts as success here, unlike in StopAnimation().
HRESULT VekIVInteractiveContextController::CleanAnimation() {
  StopAnimation();
  return S_OK;
}

void VekIVInteractiveContextController::AnimationStepForTransfo(float progress) {
  // Progress is a percentage; anything above 100, or NaN, is ignored, so the move never overshoots
  // its end.
  if (!(progress <= 100.0f)) return;
  VekMathTransformation t;
  if (FAILED(t.Set(progress / 100.0, _animationStart, _animationEnd))) return;
  if (IVISUIInteractionContext* context = GetInteractionContext()) context->SetTransformation(t);
}

void VekIVInteractiveContextController::AnimationStepForInertia(float progress) {
  // Halfway, t = 0.75 s and k = (1 - e^-3) * 0.25, about 0.238; at the end, t = 1.5 s and k is
  // about 0.249. Nearly all the way is covered in the first half.
  const double t = (progress / 100.0) * _inertiaDuration;
  const double k = (1.0 - std::exp(-kInertiaDecay * t)) * kInertiaShare;
  // Computed from the base each time, so skipped steps add no error; the base's rotation is kept.
  VekMathTransformation placed = _inertiaBase;
  placed.SetVector(_inertiaBase.GetVector() + _inertiaVelocity * k);
  if (IVISUIInteractionContext* context = GetInteractionContext()) context->SetTransformation(placed);
  if (progress >= 100.0f) CleanAnimation();
}

void VekIVInteractiveContextController::GetModelBoundings(Vek3DRep* rep, VekMathPoint& sphereCentre,
                                                          float& sphereRadius, VekMathPoint& boxCentre,
                                                          double& boxSize, double& boxBottom) {
  // Nothing is written for null, so the caller must initialise the results, as ReframeOn() does.
  if (!rep) return;
  const Vek3DBoundingSphere& sphere = rep->GetBoundingElement();
  const VekMathPointf c = sphere.GetCenter();
  sphereCentre = VekMathPoint(c.GetX(), c.GetY(), c.GetZ());
  sphereRadius = sphere.GetRadius();
  Vek3DBoundingBoxRender render(VekSupport(100, 100), VekMathTransformation(), 1, 0);
  render.Draw(rep, 1);
  VekMathPointf min, max;
  render.GetBoundingBox(min, max);
  boxCentre = VekMathPoint((min.GetX() + max.GetX()) / 2.0, (min.GetY() + max.GetY()) / 2.0,
                           (min.GetZ() + max.GetZ()) / 2.0);
  // Only the horizontal extents count; the height has no say in the margin.
  boxSize = std::max(max.GetX() - min.GetX(), max.GetY() - min.GetY());
  boxBottom = min.GetZ();
}

HRESULT VekIVInteractiveContextController::ReframeOn(Vek3DBagRep* object) {
  // A head that is not reported gives no place to start from: nothing moves.
  VekMathTransformation head;
  if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(VekImmersiveServices::HeadID(), head))) return E_FAIL;
  const VekMathVector h = head.GetVector();
  VekMathPoint centre, boxCentre;
  float radius = 0.0f;
  double size = 0.0, bottom = 0.0;
  GetModelBoundings(object, centre, radius, boxCentre, size, bottom);
  VekMathVector d(centre.GetX() - h.GetX(), centre.GetY() - h.GetY(), 0.0);
  const double dist = d.Norm();
  d.Normalize();  // a head right above the centre leaves the zero vector: only the height changes
  // With the centre 3000 away, radius 400 and size 600, the margin is 500 and the user advances
  // 2100. From 600 away, s is -300 and the user backs off.
  const double s = dist - radius - ReframeMargin(size);
  VekMathTransformation move(
      VekMathVector(d.GetX() * s, d.GetY() * s, VekImmersiveServices::UserHeight() - h.GetZ()));
  return MoveInteractiveContextLocation(move);
}

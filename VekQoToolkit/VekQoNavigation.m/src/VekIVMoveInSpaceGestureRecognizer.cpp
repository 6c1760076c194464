/*
 * Turns one hand's pointing at the ground into a teleport, a translation or a turn about the
 * vertical through the head. The first successful computation stores the ground point as the
 * anchor, and later ones measure against it until ResetGestureData drops it. Callers must test the
 * HRESULT, since a failed computation can leave its outputs unset.
 */
#include "VekIVMoveInSpaceGestureRecognizer.h"

#include <new>

#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"
#include "VekQoMathServices.h"
#include "VekTolerance.h"

VekQoImplementClass(VekIVMoveInSpaceGestureRecognizer, 1, VekIVSingleHandedGestureRecognizer, "VekNull")

namespace {
// Ground points farther from the user are out of reach.
const double kMaxGroundDistance = 10000.0;
// Moves this short are the hand's tremor, not a move.
const double kMinMove = 10.0;

// Moves up to and including 10 become zero; longer ones pass whole, so 12 stays 12 and is not cut
// to 2.
VekMathVector WithoutTremor(const VekMathVector& move) {
  return move.Norm() <= kMinMove ? VekMathVector() : move;
}
}  // namespace

VekIVMoveInSpaceGestureRecognizer::VekIVMoveInSpaceGestureRecognizer(VekCommand* father)
    : VekIVMoveInSpaceGestureRecognizer(father, VekString("VekIVMoveInSpaceGestureRecognizer")) {}

VekIVMoveInSpaceGestureRecognizer::VekIVMoveInSpaceGestureRecognizer(VekCommand* father, const VekString& name)
    : VekIVSingleHandedGestureRecognizer(father, name) {}

VekIVMoveInSpaceGestureRecognizer::~VekIVMoveInSpaceGestureRecognizer() {
  delete _pAnchor;
  _pAnchor = nullptr;
}

// Without dropping the anchor, the next gesture would be measured from the previous one's ground
// point.
void VekIVMoveInSpaceGestureRecognizer::ResetGestureData() {
  delete _pAnchor;
  _pAnchor = nullptr;
  VekIVSingleHandedGestureRecognizer::ResetGestureData();
}

// Keeps the first point it is given: while an anchor exists, the argument is ignored and the call
// succeeds.
HRESULT VekIVMoveInSpaceGestureRecognizer::Anchor(const VekMathPoint& point) {
  if (!_pAnchor) _pAnchor = new (std::nothrow) VekMathPoint(point);
  return _pAnchor ? S_OK : E_FAIL;
}

HRESULT VekIVMoveInSpaceGestureRecognizer::ComputeIntersectionWithGround(const VekMathTransformation& hand,
                                                                        unsigned char& hit, VekMathPoint& point) {
  // The return value is S_OK even on a miss, so callers test hit; the point is then a default one,
  // not a ground point.
  static const VekMathPlane floor(VekMathPoint(), VekMathVector(0.0, 0.0, 1.0));
  VekMathPoint p;
  hit = SUCCEEDED(VekQoMathServices::IntersectionWithGround(hand, floor, p)) ? 1 : 0;
  point = hit ? p : VekMathPoint();
  return S_OK;
}

// E_FAIL means only that the head could not be located. A ray that misses the ground or lands
// beyond reach returns S_OK with usable at 0, so both answers need testing.
HRESULT VekIVMoveInSpaceGestureRecognizer::GroundHit(VekMathPoint& hit, VekMathPoint& headOnGround,
                                                    unsigned char& usable) {
  VekMathTransformation head;
  if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(VekImmersiveServices::HeadID(), head))) return E_FAIL;
  headOnGround = _groundPlane.Project(VekQoMathServices::Point(head));
  // The anchor always comes from the sample that began the gesture.
  const VekMathTransformation hand = _pAnchor ? GestureLocation() : GestureBeganLocation();
  double distance = 0.0;
  usable = SUCCEEDED(VekQoMathServices::DistanceFromHeadToIntersectionWithGround(hand, head, _groundPlane, hit,
                                                                                  distance)) &&
                   distance <= kMaxGroundDistance
               ? 1
               : 0;
  return S_OK;
}

HRESULT VekIVMoveInSpaceGestureRecognizer::ComputeTeleportTransfo(VekMathTransformation& transformation,
                                                                 VekMathPoint& target) {
  VekMathPoint hit, foot;
  unsigned char usable = 0;
  // The order of the tests matters: Anchor keeps what it gets first, so an unusable hit must be
  // rejected before reaching it.
  if (FAILED(GroundHit(hit, foot, usable)) || !usable || FAILED(Anchor(hit))) return E_FAIL;
  target = *_pAnchor;
  // With the anchor at (2000, 0, 0) and the head above (500, 0, 0), the translation is (1500, 0,
  // 0).
  transformation = VekMathTransformation(WithoutTremor(*_pAnchor - foot));
  return S_OK;
}

HRESULT VekIVMoveInSpaceGestureRecognizer::ComputeTranslationAbovePlane(VekMathVector& move, VekMathPoint& anchor) {
  VekMathPoint hit, foot;
  unsigned char usable = 0;
  if (FAILED(GroundHit(hit, foot, usable)) || !usable || FAILED(Anchor(hit))) return E_FAIL;
  // The first call has just made hit the anchor, so its move is zero. Later, an anchor at x = 1000
  // and a hit at x = 1300 give -300, while a hit at x = 1006 gives zero.
  move = WithoutTremor(*_pAnchor - hit);
  anchor = *_pAnchor;
  return S_OK;
}

HRESULT VekIVMoveInSpaceGestureRecognizer::ComputeTranslationAbovePlane(VekMathVector& move, VekMathPoint& anchor,
                                                                       VekMathVector& speed) {
  VekMathVector m;
  VekMathPoint a;
  if (FAILED(ComputeTranslationAbovePlane(m, a))) return E_FAIL;
  move = m;
  anchor = a;
  const double dt = static_cast<double>(getDt()) / 1000.0;  // seconds
  // A zero interval would divide by zero. The call then fails although move and anchor are already
  // written; only speed is untouched. A move of 300 in 20 ms gives 15000 units per second.
  if (!(dt > 0.0)) return E_FAIL;
  speed = m * (1.0 / dt);
  return S_OK;
}

HRESULT VekIVMoveInSpaceGestureRecognizer::ComputeRotationAbovePlane(VekMathTransformation& transformation,
                                                                    VekMathPoint& anchor) {
  unsigned char hit = 0;
  VekMathPoint began, current;
  if (_pAnchor) {
    began = *_pAnchor;
  } else {
    ComputeIntersectionWithGround(GestureBeganLocation(), hit, began);
    if (!hit) return E_FAIL;
  }
  ComputeIntersectionWithGround(GestureLocation(), hit, current);
  if (!hit) return E_FAIL;
  VekMathTransformation head;
  if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(VekImmersiveServices::HeadID(), head))) return E_FAIL;
  const VekMathPoint h = VekQoMathServices::Point(head);
  const VekMathPoint foot = _groundPlane.Project(h);
  // A head on the ground gives no vertical; a hit at the head's foot no direction: no turn to measure.
  const double tolerance = VekGetDefaultTolerance().EpsgForLengthTest();
  VekMathVector up = h - foot;
  const VekMathVector a = current - foot, b = began - foot;
  if (up.Norm() < tolerance || a.Norm() < tolerance || b.Norm() < tolerance || FAILED(up.Normalize())) return E_FAIL;
  // Stored only after the checks above, so a rejected sample cannot fix the anchor for the rest of
  // the gesture.
  if (FAILED(Anchor(began))) return E_FAIL;
  // The angle runs from the current direction back to the first one. With the foot at the origin,
  // a start at (1000, 0, 0) and a hand now at (0, 1000, 0), it is a quarter turn clockwise seen
  // from above.
  transformation = VekMathTransformation(a.GetAngleTo(b, up), VekMathLine(foot, up));
  anchor = *_pAnchor;
  return S_OK;
}

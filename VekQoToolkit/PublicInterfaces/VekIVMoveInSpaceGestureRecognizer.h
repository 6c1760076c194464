#pragma once
// A one-hand recognizer (it recognizes exactly as its base) with the geometry
// a command needs to move the user over the ground with one hand: where the
// hand's ray meets the ground, the teleport move onto a pointed ground point,
// the translation that keeps a grabbed ground point under the pointer, and
// the turn about the user's vertical that does the same for a rotation.
//
// The ray leaves the hand's origin along the stylus picking direction turned
// by the hand. The ground point grabbed at the gesture's start (the anchor)
// comes from the sample that began it and is made by the first successful
// computation; ResetGestureData forgets it. Ground hits farther than 10000
// from the user's place (the head projected on the ground) are refused, and
// moves of 10 or less are given as zero. Every computation fails when the
// head's location is not reported.
#include "VekIVSingleHandedGestureRecognizer.h"
#include "VekMathPlane.h"
#include "VekMathPoint.h"
#include "VekMathTransformation.h"
#include "VekMathVector.h"

class VekIVMoveInSpaceGestureRecognizer : public VekIVSingleHandedGestureRecognizer {
  VekDeclareClass;

  // Named "VekIVMoveInSpaceGestureRecognizer"; no anchor, the default ground plane.
  explicit VekIVMoveInSpaceGestureRecognizer(VekCommand* father);
  VekIVMoveInSpaceGestureRecognizer(VekCommand* father, const VekString& name);
  ~VekIVMoveInSpaceGestureRecognizer() override;
  VekIVMoveInSpaceGestureRecognizer(const VekIVMoveInSpaceGestureRecognizer&) = delete;
  VekIVMoveInSpaceGestureRecognizer& operator=(const VekIVMoveInSpaceGestureRecognizer&) = delete;

  // The hand's ray against the plane z = 0 (not the ground plane): hit 1 and
  // the point for one intersection in front of the hand, else hit 0 and
  // (0, 0, 0). S_OK.
  HRESULT ComputeIntersectionWithGround(const VekMathTransformation& hand, unsigned char& hit, VekMathPoint& point);
  // The translation that brings the user's place onto the anchor, and the
  // anchor as target. E_FAIL, outputs untouched, without head, for a missing
  // or too far ground hit.
  HRESULT ComputeTeleportTransfo(VekMathTransformation& transformation, VekMathPoint& target);
  // The move from the current ground hit to the anchor, and the anchor.
  // E_FAIL, outputs untouched, as for the teleport.
  HRESULT ComputeTranslationAbovePlane(VekMathVector& move, VekMathPoint& anchor);
  // The same, and the speed of the move over the time between the last two
  // samples: E_FAIL, speed untouched, unless that time is above 0 (the move
  // and anchor are still given); E_FAIL, nothing given, when the move fails.
  HRESULT ComputeTranslationAbovePlane(VekMathVector& move, VekMathPoint& anchor, VekMathVector& speed);
  // The turn about the user's vertical (through the head's foot on the
  // ground plane) that brings the current hit's direction onto the anchor's;
  // hits are taken on the plane z = 0. E_FAIL, outputs untouched and no
  // anchor made, when a hit misses, without head, or when the head lies on
  // the ground plane or either hit at its foot (no turn to measure).
  HRESULT ComputeRotationAbovePlane(VekMathTransformation& transformation, VekMathPoint& anchor);

  VekMathPlane GroundPlane() const { return _groundPlane; }
  void SetGroundPlane(const VekMathPlane& plane) { _groundPlane = plane; }

protected:
  // Forgets the anchor, then the base's reset.
  void ResetGestureData() override;

private:
  // The ground hit of the hand used for a move (the current sample once
  // anchored, else the one that began the gesture), with the head's place:
  // E_FAIL without head; `usable` 0 when the hit misses or is too far.
  HRESULT GroundHit(VekMathPoint& hit, VekMathPoint& headOnGround, unsigned char& usable);
  // Makes the anchor at `point` when there is none; E_FAIL when it cannot be allocated.
  HRESULT Anchor(const VekMathPoint& point);

  VekMathPoint* _pAnchor = nullptr;
  VekMathPlane _groundPlane;
};

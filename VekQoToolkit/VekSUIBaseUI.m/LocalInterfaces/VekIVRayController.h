#pragma once
// The controller ray of one hand in the tracker UI: a beam that leaves the
// hand along its picking direction, 15000 long; bent to end at a locked
// point; or stopped at the foot of an impact point on its straight line (the
// impact point wins over the lock point). A sphere marks a locked end (radius
// 12) or an impact end (radius 5). The hand controller of that hand makes it
// and forwards the display, hide, lock and impact requests to it.
//
// Redraws follow the hand: the ray's drag recognizer has no button, so it
// only reports a possible drag at each tracker event of the hand, and each
// report redraws. Lock and impact points change only what the next redraw
// draws. A redraw without a tracker location fails and leaves the last
// drawing; one with a picking direction too short to point anywhere (no
// viewer, or no stylus device on it) hides the beam and the marker and fails.
//
// Reps in the command's own rep displayer: the curve rep "curveid_" + hand
// and the sphere rep "raypointid_" + hand (the hand in decimal).
#include <optional>

#include "VekIVBaseCmd.h"
#include "VekMathPoint.h"
#include "VekMathVector.h"

class VekIVRayController : public VekIVBaseCmd {
  VekDeclareClass;
  friend class VekIVPointerTestPeer;  // unit tests reach the rep displayer

  // The drag recognizer is made and wired here.
  explicit VekIVRayController(unsigned int hand);
  // Hides both reps.
  ~VekIVRayController() override;

  // Shown or hidden, then Update: its result.
  HRESULT DisplayRay();
  HRESULT HideRay();
  // Keep (or forget) the end point; no redraw. S_OK.
  HRESULT LockPoint(const VekMathPoint& point);
  HRESULT UnlockPoint();
  HRESULT ImpactPoint(const VekMathPoint& point);
  HRESULT RemoveImpactPoint();

  // Shown: draws from the hand's location in the world (E_FAIL, nothing
  // drawn, without one); E_FAIL when the marker or the beam failed. Hidden:
  // both reps hidden (S_OK; E_FAIL without rep displayer).
  HRESULT Update();

protected:
  // The hand's drag recognizer, without a button.
  VekIVSpatialDragGestureRecognizer* CreateDragGestureRecognizer() override;
  // Each redraws.
  void DragPossibleCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void DragBeganCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void DragChangedCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void DragEndedCB(VekCommand* sender, VekNotification* notification, void* data) override;

private:
  // The beam from start to end (shown); E_FAIL without rep displayer or rep.
  HRESULT DisplayCurve(unsigned int hand, const VekMathPoint& start, const VekMathVector& startDirection,
                       const VekMathPoint& end, const VekMathVector& endDirection);
  // The end marker at the point (shown): SetData's result; E_FAIL without rep
  // displayer or rep.
  HRESULT DisplayRayPoint(unsigned int hand, const VekMathPoint& point);

  unsigned char _shown = 0;
  unsigned int _hand;
  std::optional<VekMathPoint> _lockPoint;
  std::optional<VekMathPoint> _impactPoint;
};

// Creation by name: a ray for no hand (0xFFFFFFFF), null when allocation fails.
extern "C" VekBaseUnknown* fctCreateVekIVRayController();

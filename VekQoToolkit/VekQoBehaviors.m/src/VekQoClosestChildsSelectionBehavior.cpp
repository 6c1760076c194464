/*
 * Selects the child closest to a tracked pointer each time the pointer moves, and draws a rubber
 * band from the pointer to that child. The move recognizer lives from activation to deactivation,
 * and MoveCB does the rest: pose, closest child, delegate call, band. The band is kept in the
 * displayer under a key and reused from one move to the next.
 */
#include "VekQoClosestChildsSelectionBehavior.h"

#include <new>

#include "VekIVRepDisplayer.h"
#include "VekIVSpatialMoveOverGestureRecognizer.h"
#include "VekQoBehaviorSupport.h"
#include "VekQoClassMacros.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulator.h"
#include "VekQoManipulatorsServices.h"
#include "VekQoMathServices.h"
#include "VekSUIElasticRep.h"

VekQoImplementClass(VekQoClosestChildsSelectionBehavior, 1, VekQoChildsSelectionBehavior, "VekNull")

VekQoClosestChildsSelectionBehavior::VekQoClosestChildsSelectionBehavior(const VekUnicodeString& name)
    : VekQoChildsSelectionBehavior(name) {}

VekQoClosestChildsSelectionBehavior::~VekQoClosestChildsSelectionBehavior() = default;

// Read when the move recognizer is created, so a recognizer that already exists keeps its old
// hand.
HRESULT VekQoClosestChildsSelectionBehavior::SetAtomicID(unsigned int id) {
  _atomicID = id;
  return S_OK;
}

HRESULT VekQoClosestChildsSelectionBehavior::ActivateInternal() {
  CreateMoveGestureRecognizerCB();
  return S_OK;
}

HRESULT VekQoClosestChildsSelectionBehavior::DesactivateInternal() {
  DestroyMoveGestureRecognizer();
  DestroySecMoveGestureRecognizer();
  // The band is destroyed with the recognizers; otherwise it would stay on screen with nothing to
  // move it.
  RepDisplayer()->RemoveAndDestroyAllReps();
  return S_OK;
}

VekIVSpatialMoveOverGestureRecognizer* VekQoClosestChildsSelectionBehavior::CreateMoveGestureRecognizer() {
  return VekQoBehaviorSupport::NewMoveRecognizer(this, _atomicID);
}

void VekQoClosestChildsSelectionBehavior::MoveCB(VekCommand*, VekNotification*, void* data) {
  VekIQoChildsSelectionBehaviorDelegate_var delegate = Delegate();
  if (!delegate) return;
  VekMathTransformation pointer;
  if (FAILED(VekQoBehaviorSupport::TrackerPose(data, _pointerOffsetTransfoInLocalRef, pointer))) return;
  VekQoManipulator* closest = VekQoManipulatorsServices::GetClosestManipulator(pointer, ManipList());
  if (!closest) return;
  // Called on every move, even when the closest child is the same as before, so the delegate must
  // cope with repeats.
  delegate->SelectDelegation(closest);

  // The rubber band from the pointer to the selected child.
  VekMathPoint from = VekQoMathServices::Point(pointer), to;
  if (VekQoGeometricalArea* area = closest->GeometricalArea(1)) to = area->LayoutingBoundingBoxInWorldRef().Center();
  VekIVRepDisplayer* displayer = RepDisplayer();
  // The key contains the behaviour's name, which keeps the bands of differently named behaviours
  // apart in one displayer.
  VekUnicodeString key = GetName().CastToCharPtr();
  key += "_VekQoClosestChildsSelectionBehavior";
  // Null both when there is no rep under the key and when it is of another type; either way a new
  // band is made.
  auto* band = dynamic_cast<VekSUIElasticRep*>(displayer->Rep(key));
  if (!band) {
    band = new (std::nothrow) VekSUIElasticRep(from, to);
    if (!band) return;
    // Added, the rep is the displayer's; refused, it is ours to free.
    if (FAILED(displayer->AddRep(key, band))) {
      band->Release();
      return;
    }
  }
  band->SetMatrix(Vek4x4Matrix());
  // Both ends are set again on each move, because a reused band still holds the previous points.
  band->SetPoint1(from, 0);
  band->SetPoint2(to, 0);
  band->SetSphereColor1(66, 162, 218, 50, 0);
  band->SetSphereColor2(66, 162, 218, 50, 0);
  band->SetSphereRadius1(2.0f, 0);
  band->SetSphereRadius2(2.0f, 0);
  band->SetCylinderColor(255, 255, 255, 10, 0);
  band->SetCylinderRadius(1.0f, 0);
  band->SetCylinderVisibility(1, 0);
  band->Update();
  displayer->SetRepVisibility(key, 1);
}

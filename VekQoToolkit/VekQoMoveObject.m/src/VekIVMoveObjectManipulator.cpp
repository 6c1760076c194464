/*
 * Turns three hand gestures, a drag, a two-handed turn and a thumb on the analog pad, into small
 * transformation steps announced to the father command. Each callback computes a step and passes
 * it to BeginMove, Move or EndMove, which store it and then send the matching notification. The
 * step covers only the motion since the previous sample, so the father has to accumulate them.
 * Nothing here moves the target rep: it is followed weakly, and serves for the pick test and as
 * the centre of turns.
 */
#include "VekIVMoveObjectManipulator.h"

#include <new>

#include "IVMoveBeganNotification.h"
#include "IVMoveChangedNotification.h"
#include "IVMoveEndedNotification.h"
#include "Vek3DRep.h"
#include "VekIVAnalogPadGestureRecognizer.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekIVSpatialRotateGestureRecognizer.h"
#include "VekIVUIController.h"
#include "VekImmersiveServices.h"
#include "VekMathConstants.h"
#include "VekMathLine.h"
#include "VekQoClassMacros.h"
#include "VekQoMathServices.h"
#include "VekSysWeakRef.h"

VekQoImplementClass(IVMoveBeganNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(IVMoveChangedNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(IVMoveEndedNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(VekIVMoveObjectManipulator, 1, VekIVBaseCmd, "VekNull")

VekIVMoveObjectManipulator::VekIVMoveObjectManipulator() : VekIVBaseCmd("VekIVMoveObjectManipulator", 0, 3) {
  CreateAnalogGestureRecognizerCB();
  CreateDragGestureRecognizerCB();
  CreateRotateGestureRecognizerCB();
  // There may be no UI controller, for instance without an immersive session; the manipulator is
  // then built without a ray.
  if (VekIVUIController* ui = IVUIController()) ui->DisplayControllerRay(VekImmersiveServices::PrimaryHandID());
}

// The notifications are made on first use, so any of them may still be null here.
VekIVMoveObjectManipulator::~VekIVMoveObjectManipulator() {
  ResetMovableBagRep();
  if (_began) _began->Release();
  if (_changed) _changed->Release();
  if (_ended) _ended->Release();
}

// Null just clears the target. Setting the same rep again swaps one weak reference for another and
// leaves the rep's own count unchanged.
HRESULT VekIVMoveObjectManipulator::SetMovableRep(Vek3DRep* rep) {
  ResetMovableBagRep();
  // The weak reference comes with its own reference, the only one held: a
  // second one would keep it alive for ever.
  if (rep) _movableRep = rep->GetComponentWeakRef();
  return S_OK;
}

HRESULT VekIVMoveObjectManipulator::ResetMovableBagRep() {
  if (_movableRep) _movableRep->Release();
  // Cleared after the release so that a second reset, such as the destructor's, does not release
  // it twice.
  _movableRep = nullptr;
  return S_OK;
}

// Asks the weak reference on each call, because the rep may have died since it was set; the answer
// is then null. The cast holds because SetMovableRep is what fills the reference, from a Vek3DRep.
Vek3DRep* VekIVMoveObjectManipulator::GetMovableRep() const {
  VekBaseUnknown* target = _movableRep ? _movableRep->GetComponent() : nullptr;
  return target ? static_cast<Vek3DRep*>(target) : nullptr;
}

// Returns false and leaves centre untouched when there is no living rep, so callers must test the
// result before using it.
bool VekIVMoveObjectManipulator::RepCentre(VekMathPoint& centre) const {
  Vek3DRep* rep = GetMovableRep();
  if (!rep) return false;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  rep->GetBoundingElement().GetCenter(x, y, z);
  centre = VekMathPoint(x, y, z);
  return true;
}

namespace {
template <class N>
N* Lazy(N*& held) {
  // Fills the member through the reference, so one object per kind is reused for all sends. A
  // failed allocation gives null, and the senders then skip the notification.
  if (!held) held = new (std::nothrow) N();
  return held;
}
}  // namespace

IVMoveBeganNotification* VekIVMoveObjectManipulator::GetMoveBeganNotification() { return Lazy(_began); }
IVMoveChangedNotification* VekIVMoveObjectManipulator::GetMoveChangedNotification() { return Lazy(_changed); }
IVMoveEndedNotification* VekIVMoveObjectManipulator::GetMoveEndedNotification() { return Lazy(_ended); }

HRESULT VekIVMoveObjectManipulator::BeginMove(VekMathTransformation& t) {
  // Stored before the send: the notification carries no step, and the father reads it from the
  // manipulator while handling the call.
  _transformation = t;
  if (VekNotification* n = GetMoveBeganNotification()) SendNotification(GetFather(), n);
  return S_OK;
}

HRESULT VekIVMoveObjectManipulator::Move(VekMathTransformation& t) {
  _transformation = t;
  if (VekNotification* n = GetMoveChangedNotification()) SendNotification(GetFather(), n);
  return S_OK;
}

HRESULT VekIVMoveObjectManipulator::EndMove(VekMathTransformation& t) {
  _transformation = t;
  if (VekNotification* n = GetMoveEndedNotification()) SendNotification(GetFather(), n);
  return S_OK;
}

HRESULT VekIVMoveObjectManipulator::ResetData() { return S_OK; }

void VekIVMoveObjectManipulator::DragBeganCB(VekCommand*, VekNotification*, void* data) {
  // Raised before the checks below, so it tells that the gesture is running, not that the rep was
  // hit.
  _dragging = 1;
  auto* drag = static_cast<VekIVSpatialDragGestureRecognizer*>(data);
  if (!drag) return;
  VekMathVector direction = VekImmersiveServices::GetStylusPickingDirection();
  Vek3DRep* rep = GetMovableRep();
  // A drag that starts off the rep sends no began notification, yet its changes and its end are
  // still sent. The father can therefore hear a change without a beginning.
  if (rep && VekImmersiveServices::IsPickedAtDistance(drag->GestureLocation(), direction, rep)) {
    VekMathTransformation identity;
    BeginMove(identity);
  }
}

void VekIVMoveObjectManipulator::DragChangedCB(VekCommand*, VekNotification*, void* data) {
  auto* drag = static_cast<VekIVSpatialDragGestureRecognizer*>(data);
  VekMathTransformation step;
  // From the previous location to the present one: a hand going from X = 100 to 110 gives a step
  // of 10, and the next sample starts again from 110.
  if (drag) step = VekQoMathServices::ComputeTransformation(drag->PreviousGestureLocation(), drag->GestureLocation());
  Move(step);
}

void VekIVMoveObjectManipulator::DragEndedCB(VekCommand*, VekNotification*, void*) {
  _dragging = 0;
  // The end carries the identity, so a father that applies the step at each notification does not
  // apply the last change twice.
  VekMathTransformation identity;
  EndMove(identity);
}

// Unlike a drag, a turn needs no pick: it begins wherever the hands are.
void VekIVMoveObjectManipulator::RotateBeganCB(VekCommand*, VekNotification*, void*) {
  _rotating = 1;
  VekMathTransformation identity;
  BeginMove(identity);
}

void VekIVMoveObjectManipulator::RotateChangedCB(VekCommand*, VekNotification*, void* data) {
  VekMathTransformation step;
  VekMathPoint centre;
  auto* rotate = static_cast<VekIVSpatialRotateGestureRecognizer*>(data);
  if (rotate && RepCentre(centre)) {
    // Parallel levers leave both outputs as they are: start from no turn
    // about a real axis, so that the step is the identity and never garbage.
    VekMathLine axis(centre, VekMathVector(0, 0, 1));
    double angle = 0.0;
    VekQoMathServices::Rotation(axis, angle, rotate->GetPreviousTracker1Transf(), rotate->GetPreviousTracker2Transf(),
                                rotate->GetTracker1Transf(), rotate->GetTracker2Transf());
    // Only the direction is taken from the computed axis; the line is put back through the rep's
    // centre, so that the rep turns in place. With one hand fixed at (-10, 0, 0) and the other
    // going from (20, 0, 0) to (20, 15, 0), the lever turns by atan2(15, 30), about 26.6 degrees.
    step = VekMathTransformation(angle, VekMathLine(centre, axis.GetDirection()));
  }
  Move(step);
}

void VekIVMoveObjectManipulator::RotateEndedCB(VekCommand*, VekNotification*, void*) {
  _rotating = 0;
  VekMathTransformation identity;
  EndMove(identity);
}

// Sends nothing: for the pad, the first thing the father hears is a change.
void VekIVMoveObjectManipulator::AnalogBeganCB(VekCommand*, VekNotification*, void*) { _analog = 1; }

void VekIVMoveObjectManipulator::AnalogChangedCB(VekCommand*, VekNotification*, void* data) {
  auto* pad = static_cast<VekIVAnalogPadGestureRecognizer*>(data);
  // Only the movement along X counts; a thumb moving along Y alone gives 0 and so an identity
  // step.
  const double dx = pad ? pad->GetXAxisValue() - pad->GetXAxisPreviousValue() : 0.0;
  VekMathTransformation step;
  VekMathPoint centre;
  // A full slide from -1 to +1 gives dx = 2, thus 2 * pi / 6, or 60 degrees about the vertical
  // through the centre. Without a rep the step stays the identity, but is still sent.
  if (RepCentre(centre)) step = VekMathTransformation(dx * VekPI / 6.0, VekMathLine(centre, VekMathVector(0, 0, 1)));
  Move(step);
}

void VekIVMoveObjectManipulator::AnalogEndedCB(VekCommand*, VekNotification*, void*) {
  _analog = 0;
  VekMathTransformation identity;
  EndMove(identity);
}

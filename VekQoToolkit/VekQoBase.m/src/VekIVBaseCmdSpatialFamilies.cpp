// The single-handed spatial families of VekIVBaseCmd: drag (both hands), move
// (both hands), cut and multi-directional.
#include <new>

#include "VekIVBaseCmd.h"
#include "VekIVBaseCmdFamilies.h"
#include "VekIVMultiDirectionalGestureRecognizer.h"
#include "VekIVSpatialCutGestureRecognizer.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekIVSpatialMoveOverGestureRecognizer.h"
#include "VekImmersiveServices.h"

using namespace VekIVBaseCmdFamilies;

namespace {

// The drag families follow a hand with its own trigger.
VekIVSpatialDragGestureRecognizer* NewDrag(VekCommand* father, unsigned int hand, unsigned int trigger) {
  // A failed allocation gives null instead of an exception, and the setters run only on a real
  // object. Hand and trigger are passed in as plain ids at creation, so nothing here updates a
  // recognizer built earlier when the primary hand changes later.
  auto* r = new (std::nothrow) VekIVSpatialDragGestureRecognizer(father);
  if (!r) return nullptr;
  r->SetHandAtomicID(hand);
  r->SetTriggerAtomicID(trigger);
  return r;
}

// Unlike NewDrag, this sets no trigger, only the hand to follow. The null test guards the setter,
// and a failed allocation is returned to the caller as null.
VekIVSpatialMoveOverGestureRecognizer* NewMove(VekCommand* father, unsigned int hand) {
  auto* r = new (std::nothrow) VekIVSpatialMoveOverGestureRecognizer(father);
  if (r) r->SetHandAtomicID(hand);
  return r;
}

}  // namespace

// While the stylus default mapping is off, the pair is hand 1 with trigger 4. When the stylus is
// the primary hand, it is hand 5 with trigger 21.
VekIVSpatialDragGestureRecognizer* VekIVBaseCmd::CreateDragGestureRecognizer() {
  return NewDrag(this, VekImmersiveServices::PrimaryHandID(), VekImmersiveServices::PrimaryTriggerButton());
}

// The pair is normally hand 2 with trigger 12. While there is no secondary hand, both ids are NoID
// and a recognizer is still returned, so a non-null result does not prove that a second hand
// exists.
VekIVSpatialDragGestureRecognizer* VekIVBaseCmd::CreateSecoundaryDragGestureRecognizer() {
  return NewDrag(this, VekImmersiveServices::SecondaryHandID(), VekImmersiveServices::SecondaryTriggerButton());
}

VekIVSpatialMoveOverGestureRecognizer* VekIVBaseCmd::CreateMoveGestureRecognizer() {
  return NewMove(this, VekImmersiveServices::PrimaryHandID());
}

VekIVSpatialMoveOverGestureRecognizer* VekIVBaseCmd::CreateSecMoveGestureRecognizer() {
  return NewMove(this, VekImmersiveServices::SecondaryHandID());
}

// The cut and multi-directional families use the right trigger whatever the primary hand.
VekIVSpatialCutGestureRecognizer* VekIVBaseCmd::CreatetCutGestureRecognizer() {
  // Hand and trigger are chosen independently here, so a matched pair such as hand 5 with trigger
  // 21 from NewDrag must not be assumed for this family.
  auto* r = new (std::nothrow) VekIVSpatialCutGestureRecognizer(this);
  if (!r) return nullptr;
  r->SetHandAtomicID(VekImmersiveServices::PrimaryHandID());
  r->SetTriggerAtomicID(VekImmersiveServices::RightTriggerButton());
  return r;
}

VekIVMultiDirectionalGestureRecognizer* VekIVBaseCmd::CreateMultiDirectionalGestureRecognizer() {
  auto* r = new (std::nothrow) VekIVMultiDirectionalGestureRecognizer(this);
  if (!r) return nullptr;
  r->SetHandAtomicID(VekImmersiveServices::PrimaryHandID());
  r->SetTriggerAtomicID(VekImmersiveServices::RightTriggerButton());
  return r;
}

// Each getter of this group hands its own member and the matching creator to the shared Get
// helper. The two must belong to the same family and hand, because the Destroy methods work on
// these same members.
VekIVSpatialDragGestureRecognizer* VekIVBaseCmd::GetDragGestureRecognizer() {
  return Get(*this, _pDragGestureRecognizer, &VekIVBaseCmd::CreateDragGestureRecognizer);
}

VekIVSpatialDragGestureRecognizer* VekIVBaseCmd::GetSecoundaryDragGestureRecognizer() {
  return Get(*this, _pSecoundaryDragGestureRecognizer, &VekIVBaseCmd::CreateSecoundaryDragGestureRecognizer);
}

VekIVSpatialMoveOverGestureRecognizer* VekIVBaseCmd::GetMoveGestureRecognizer() {
  return Get(*this, _pMoveGestureRecognizer, &VekIVBaseCmd::CreateMoveGestureRecognizer);
}

VekIVSpatialMoveOverGestureRecognizer* VekIVBaseCmd::GetSecMoveGestureRecognizer() {
  return Get(*this, _pSecMoveGestureRecognizer, &VekIVBaseCmd::CreateSecMoveGestureRecognizer);
}

VekIVSpatialCutGestureRecognizer* VekIVBaseCmd::GetCutGestureRecognizer() {
  return Get(*this, _pCutGestureRecognizer, &VekIVBaseCmd::CreatetCutGestureRecognizer);
}

VekIVMultiDirectionalGestureRecognizer* VekIVBaseCmd::GetMultiDirectionalGestureRecognizer() {
  return Get(*this, _pMultiDirectionalGestureRecognizer, &VekIVBaseCmd::CreateMultiDirectionalGestureRecognizer);
}

// The callbacks stand in the order spelled by the state constant: possible, began, changed, ended.
// All are cast to the same method type, so swapping two would still compile but tie a callback to
// the wrong state.
void VekIVBaseCmd::CreateDragGestureRecognizerCB() {
  Wire(*this, GetDragGestureRecognizer(), kPossibleBeganChangedEnded,
       {static_cast<VekCommandMethod>(&VekIVBaseCmd::DragPossibleCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::DragBeganCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::DragChangedCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::DragEndedCB)});
}

void VekIVBaseCmd::CreateSecoundaryDragGestureRecognizerCB() {
  Wire(*this, GetSecoundaryDragGestureRecognizer(), kPossibleBeganChangedEnded,
       {static_cast<VekCommandMethod>(&VekIVBaseCmd::SecDragPossibleCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::SecDragBeganCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::SecDragChangedCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::SecDragEndedCB)});
}

void VekIVBaseCmd::CreateMoveGestureRecognizerCB() {
  Wire(*this, GetMoveGestureRecognizer(), kRecognized, {static_cast<VekCommandMethod>(&VekIVBaseCmd::MoveCB)});
}

// Both hands lead to the same MoveCB, so the callback that runs does not by itself tell which hand
// moved; only the recognizer differs.
void VekIVBaseCmd::CreateSecMoveGestureRecognizerCB() {
  Wire(*this, GetSecMoveGestureRecognizer(), kRecognized, {static_cast<VekCommandMethod>(&VekIVBaseCmd::MoveCB)});
}

// The possible state is not wired for this family, hence three callbacks instead of the four of a
// drag. The state constant and the length of the list have to change together.
void VekIVBaseCmd::CreateCutGestureRecognizerCB() {
  Wire(*this, GetCutGestureRecognizer(), kBeganChangedEnded,
       {static_cast<VekCommandMethod>(&VekIVBaseCmd::CutBeganCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::CutChangedCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::CutEndedCB)});
}

void VekIVBaseCmd::CreateMultiDirectionalGestureRecognizerCB() {
  Wire(*this, GetMultiDirectionalGestureRecognizer(), kBeganChangedEnded,
       {static_cast<VekCommandMethod>(&VekIVBaseCmd::MultiDirectionalBeganCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::MultiDirectionalChangedCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::MultiDirectionalEndedCB)});
}

// One call takes down the drag recognizers of both hands, whereas the move hands have a method
// each. The state constant repeats the one given to Wire for the same member; a state added there
// has to be added here too.
void VekIVBaseCmd::DestroyDragGestureRecognizer() {
  Destroy(*this, _pDragGestureRecognizer, kPossibleBeganChangedEnded);
  Destroy(*this, _pSecoundaryDragGestureRecognizer, kPossibleBeganChangedEnded);
}

void VekIVBaseCmd::DestroyMoveGestureRecognizer() { Destroy(*this, _pMoveGestureRecognizer, kRecognized); }

void VekIVBaseCmd::DestroySecMoveGestureRecognizer() { Destroy(*this, _pSecMoveGestureRecognizer, kRecognized); }

void VekIVBaseCmd::DestroyCutGestureRecognizer() { Destroy(*this, _pCutGestureRecognizer, kBeganChangedEnded); }

void VekIVBaseCmd::DestroyMultiDirectionalGestureRecognizer() {
  Destroy(*this, _pMultiDirectionalGestureRecognizer, kBeganChangedEnded);
}

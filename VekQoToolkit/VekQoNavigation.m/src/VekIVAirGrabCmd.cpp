/*
 * Moves the interaction context against the motion of the gripping hands, so that the world seems
 * held by them, and keeps the display in step. The recognizer callbacks set three flags from which
 * DisplayAndUpdateUI works out what to draw: _oneHandDrag wins, then _dragPossible means idle, and
 * with both clear the two-hand display is drawn. The drag callbacks and Stop also report through
 * SetIsUserInteracting, which the pinch callbacks leave alone. Construction creates the
 * recognizers before Start activates them, and destruction stops the command before releasing what
 * stopping still uses.
 */
#include "VekIVAirGrabCmd.h"

#include <new>

#include "UserStartsAirGrabNotification.h"
#include "UserStopsAirGrabNotification.h"
#include "VekIVGestureServices.h"
#include "VekIVInteractiveContextController.h"
#include "VekIVRepDisplayer.h"
#include "VekIVRepServices.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekIVSpatialPinchGestureRecognizer.h"
#include "VekIVTrackerUIServices.h"
#include "VekIVUIController.h"
#include "VekImmersiveServices.h"
#include "VekMsgCatalog.h"
#include "VekQoClassMacros.h"
#include "VekQoMathServices.h"
#include "VekQoPositionAnchorToTrackerBehavior.h"
#include "VekQoRepManipulator.h"
#include "VekQoVarEnv.h"
#include "VekSUIElasticRep.h"
#include "VekSUISphereRep.h"

VekQoImplementClass(VekIVAirGrabCmd, 1, VekIVBaseCmd, "VekNull")
VekQoImplementClass(UserStartsAirGrabNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(UserStopsAirGrabNotification, 1, VekNotification, "VekNull")

namespace {

const char kElasticKey[] = "elastic";

// One recognizer follows one hand, so the two overrides below each make their own. The result is
// null when memory runs out.
VekIVSpatialDragGestureRecognizer* NewGripDrag(VekCommand* father, unsigned int hand, unsigned int grip) {
  auto* r = new (std::nothrow) VekIVSpatialDragGestureRecognizer(father);
  if (!r) return nullptr;
  r->SetHandAtomicID(hand);
  r->SetTriggerAtomicID(grip);  // also listens to the grip
  return r;
}

// The point 85 units ahead of the controller, where the hand holds the air.
VekMathPoint HeldPoint(const VekMathTransformation& tracker) {
  // The offset multiplies on the right, so it is measured along the controller's own axes: turning
  // the wrist without moving the hand already moves the held point.
  return VekQoMathServices::Point(tracker * VekMathTransformation(VekMathVector(0, 0, 85)));
}

template <class N>
N* Lazy(N*& held) {
  // A failed allocation leaves the pointer null, so callers test the result and the next call
  // tries again.
  if (!held) held = new (std::nothrow) N();
  return held;
}

}  // namespace

// Start activates the recognizers it finds, so all three are created first; one that is absent is
// skipped there.
VekIVAirGrabCmd::VekIVAirGrabCmd() : VekIVBaseCmd("VekIVAirGrabCmd", 0, 3) {
  CreateDragGestureRecognizerCB();
  CreateSecoundaryDragGestureRecognizerCB();
  CreatePinchGestureRecognizerCB();
  Start();
}

// Stop must run while the recognizers and notifications still exist: it silences the former and
// may send the stop notification, creating it if needed. The rings can go first because Stop never
// asks for one; a call to Ring after DestroyRings would build a new one.
VekIVAirGrabCmd::~VekIVAirGrabCmd() {
  DestroyRings();
  Stop();
  DestroyDragGestureRecognizer();
  DestroyPinchGestureRecognizer();
  if (_starts) _starts->Release();
  if (_stops) _stops->Release();
}

// Index 0 names this class and higher indexes walk up the bases: index 1 asks VekIVBaseCmd for its
// index 0.
VekString VekIVAirGrabCmd::GetResourceFilename(int index) const {
  return index <= 0 ? VekString("VekIVAirGrabCmd") : VekIVBaseCmd::GetResourceFilename(index - 1);
}

VekIVSpatialDragGestureRecognizer* VekIVAirGrabCmd::CreateDragGestureRecognizer() {
  return NewGripDrag(this, VekImmersiveServices::PrimaryHandID(), VekImmersiveServices::PrimaryGripButton());
}

VekIVSpatialDragGestureRecognizer* VekIVAirGrabCmd::CreateSecoundaryDragGestureRecognizer() {
  return NewGripDrag(this, VekImmersiveServices::SecondaryHandID(), VekImmersiveServices::SecondaryGripButton());
}

// The grips, not the base's triggers: hand 1 is the secondary hand, hand 2 the primary one.
VekIVSpatialPinchGestureRecognizer* VekIVAirGrabCmd::CreatetPinchGestureRecognizer() {
  auto* r = new (std::nothrow) VekIVSpatialPinchGestureRecognizer(this);
  if (!r) return nullptr;
  r->SetHand1AtomicID(VekImmersiveServices::SecondaryHandID());
  r->SetButton1AtomicID(VekImmersiveServices::SecondaryGripButton());
  r->SetHand2AtomicID(VekImmersiveServices::PrimaryHandID());
  r->SetButton2AtomicID(VekImmersiveServices::PrimaryGripButton());
  return r;
}

// The flags are put into the idle state before the refresh, since DisplayAndUpdateUI reads them to
// decide that both grips get the navigation hint.
HRESULT VekIVAirGrabCmd::Start() {
  if (_activity) return S_FALSE;
  _activity = 1;
  _pinching = 0;
  _oneHandDrag = 0;
  _dragPossible = 1;
  if (auto* r = GetDragGestureRecognizer()) r->Activate();
  if (auto* r = GetSecoundaryDragGestureRecognizer()) r->Activate();
  if (auto* r = GetPinchGestureRecognizer()) r->Activate();
  DisplayAndUpdateUI();
  return S_OK;
}

// With every flag cleared, DisplayAndUpdateUI would take its two-hand branch and draw rings and
// band, so the labels are removed through HideUI instead. The notification goes last, when
// Activity() already answers 0 to a father that asks.
HRESULT VekIVAirGrabCmd::Stop() {
  if (!_activity) return S_FALSE;
  _activity = 0;
  _pinching = 0;
  _oneHandDrag = 0;
  _dragPossible = 0;
  HideUI();
  if (auto* r = GetDragGestureRecognizer()) r->Desactivate();
  if (auto* r = GetSecoundaryDragGestureRecognizer()) r->Desactivate();
  if (auto* r = GetPinchGestureRecognizer()) r->Desactivate();
  SetIsUserInteracting(0, 0);
  return S_OK;
}

HRESULT VekIVAirGrabCmd::HideUI() {
  RemoveTextOnGrip(VekImmersiveServices::PrimaryHandID());
  RemoveTextOnGrip(VekImmersiveServices::SecondaryHandID());
  return S_OK;
}

// Safe to call repeatedly, as the changed callbacks do on each sample: it rebuilds the display
// from the flags alone. The order of the tests matters, because _dragPossible normally stays set
// during a one-hand drag and would otherwise select the idle display.
HRESULT VekIVAirGrabCmd::DisplayAndUpdateUI() {
  const unsigned int primary = VekImmersiveServices::PrimaryHandID();
  const unsigned int secondary = VekImmersiveServices::SecondaryHandID();
  if (_oneHandDrag) {
    // Without a hand there is nothing to attach a ring or hint to, and casting -1 to unsigned
    // would give a huge, meaningless identifier.
    if (_interactingHand < 0) return S_OK;  // a drag whose hand was not told
    const unsigned int hand = static_cast<unsigned int>(_interactingHand);
    RemoveTextOnGrip(hand);
    DisplayTextOnGrip(VekImmersiveServices::OtherHandID(hand), "SuggestRotation.Message", 0);
    ShowRing(hand);
  } else if (_dragPossible) {
    // Idle also has to undo what either kind of grab drew, hence the band and both rings are
    // removed here and not only when a pinch ends.
    DisplayTextOnGrip(primary, "SuggestNavigation.Message", 0);
    DisplayTextOnGrip(secondary, "SuggestNavigation.Message", 0);
    RemoveElastic();
    HideRing(primary);
    HideRing(secondary);
  } else {
    // Both hands grab: neither hint may stay, whichever hand (if any) began.
    HideUI();
    ShowRing(primary);
    ShowRing(secondary);
    CreateElastic();
  }
  return S_OK;
}

UserStartsAirGrabNotification* VekIVAirGrabCmd::GetUserStartsAirGrabNotification() { return Lazy(_starts); }
UserStopsAirGrabNotification* VekIVAirGrabCmd::GetUserStopsAirGrabNotification() { return Lazy(_stops); }

// Only a change of state acts, so the two hands may both report a start and the father still hears
// one. The flag is set before anything is called, so a nested call with the same value does
// nothing. A missing UI controller does not hold back the notification.
void VekIVAirGrabCmd::SetIsUserInteracting(const unsigned char& on, const unsigned char&) {
  if (on && !_userInteracting) {
    _userInteracting = 1;
    if (VekIVUIController* ui = IVUIController()) ui->HideUI();
    if (VekNotification* n = GetUserStartsAirGrabNotification()) SendNotification(GetFather(), n);
  } else if (!on && _userInteracting) {
    _userInteracting = 0;
    if (VekIVUIController* ui = IVUIController()) ui->DisplayUI();
    if (VekNotification* n = GetUserStopsAirGrabNotification()) SendNotification(GetFather(), n);
  }
}

// Both hands share the handlers below. They are told apart only in AirDragBeganCB, which asks the
// recognizer passed as data for its hand.
void VekIVAirGrabCmd::DragPossibleCB(VekCommand* s, VekNotification* n, void* d) { AirDragPossibleCB(s, n, d); }
void VekIVAirGrabCmd::DragBeganCB(VekCommand* s, VekNotification* n, void* d) { AirDragBeganCB(s, n, d); }
void VekIVAirGrabCmd::DragChangedCB(VekCommand* s, VekNotification* n, void* d) { AirDragChangedCB(s, n, d); }
void VekIVAirGrabCmd::DragEndedCB(VekCommand* s, VekNotification* n, void* d) { AirDragEndedCB(s, n, d); }
void VekIVAirGrabCmd::SecDragPossibleCB(VekCommand* s, VekNotification* n, void* d) { AirDragPossibleCB(s, n, d); }
void VekIVAirGrabCmd::SecDragBeganCB(VekCommand* s, VekNotification* n, void* d) { AirDragBeganCB(s, n, d); }
void VekIVAirGrabCmd::SecDragChangedCB(VekCommand* s, VekNotification* n, void* d) { AirDragChangedCB(s, n, d); }
void VekIVAirGrabCmd::SecDragEndedCB(VekCommand* s, VekNotification* n, void* d) { AirDragEndedCB(s, n, d); }

// Raises the flag without redrawing; the next refresh takes it into account.
void VekIVAirGrabCmd::AirDragPossibleCB(VekCommand*, VekNotification*, void*) { _dragPossible = 1; }

// If both hands begin in turn, the later one becomes the interacting hand. Null data leaves the
// previous hand in place, which is -1 after a finished drag.
void VekIVAirGrabCmd::AirDragBeganCB(VekCommand*, VekNotification*, void* data) {
  SetIsUserInteracting(1, 0);
  _oneHandDrag = 1;
  if (auto* drag = static_cast<VekIVSpatialDragGestureRecognizer*>(data))
    _interactingHand = static_cast<int>(drag->HandAtomicID());
  DisplayAndUpdateUI();
}

void VekIVAirGrabCmd::AirDragChangedCB(VekCommand*, VekNotification*, void* data) {
  // During a two-hand grab the drags may still report, and moving the context for them too would
  // add a second movement to the pinch's own. The _dragPossible test also rejects samples that
  // arrive after Stop.
  if (_pinching || !_dragPossible) return;
  if (auto* drag = static_cast<VekIVSpatialDragGestureRecognizer*>(data)) {
    // Both poses are world samples: moving the context by the hand's offset
    // from its began pose brings the grabbed point back under the hand.
    VekMathTransformation back =
        VekQoMathServices::ComputeTranslationTransformation(drag->GestureLocation(), drag->GestureBeganLocation());
    if (VekIVInteractiveContextController* context = InteractiveContextController())
      context->MoveInteractiveContextLocation(back);
  }
  DisplayAndUpdateUI();
}

// Flag and hand are cleared before the refresh, so that it cannot draw the one-hand display again.
// If a pinch still holds _dragPossible at 0, the refresh keeps the two-hand display.
void VekIVAirGrabCmd::AirDragEndedCB(VekCommand*, VekNotification*, void*) {
  _oneHandDrag = 0;
  _interactingHand = -1;
  DisplayAndUpdateUI();
  SetIsUserInteracting(0, 0);
}

// Clearing both other flags is what selects the two-hand display, and it also blocks
// AirDragChangedCB until the pinch ends. The interacting hand is left as it was, since that
// display does not use it.
void VekIVAirGrabCmd::PinchBeganCB(VekCommand*, VekNotification*, void*) {
  _pinching = 1;
  _oneHandDrag = 0;
  _dragPossible = 0;
  DisplayAndUpdateUI();
}

void VekIVAirGrabCmd::PinchChangedCB(VekCommand*, VekNotification*, void* data) {
  if (!_pinching) return;
  auto* pinch = static_cast<VekIVSpatialPinchGestureRecognizer*>(data);
  if (pinch) {
    // p is where the hands are now and q where they began. Each index must stand for the same hand
    // in both pairs, as swapped hands would read as a half turn.
    const VekMathPoint p1 = HeldPoint(pinch->GetTracker1Transf());
    const VekMathPoint p2 = HeldPoint(pinch->GetTracker2Transf());
    const VekMathPoint q1 = HeldPoint(pinch->GetInitialTracker1Transf());
    const VekMathPoint q2 = HeldPoint(pinch->GetInitialTracker2Transf());
    double angle = 0.0, scale = 1.0;
    VekMathVector shift;
    const VekMathTransformation turn = VekIVGestureServices::GetPrecessionTransformation(q1, q2, p1, p2, angle);
    const VekMathTransformation scaling = VekQoVarEnv::QO_AIRGRAB_SCALING()
                                              ? VekIVGestureServices::GetScalingTransformation(q1, q2, p1, p2, scale)
                                              : VekMathTransformation();
    const VekMathTransformation move = VekIVGestureServices::GetTranslationTransformation(q1, q2, p1, p2, shift);
    // Read from right to left: the turn comes first, then the scaling, then the shift. Changing
    // the order would change the result, as turns and scalings do not commute with shifts in
    // general.
    const VekMathTransformation hands = move * (scaling * turn);
    VekMathTransformation inverse;
    // The context moves by the inverse of the hands' motion: if hands is a pure shift of 100 along
    // x, the context is shifted by -100. A transformation without inverse, such as a scaling by
    // zero, leaves the context where it is, though the display is still refreshed.
    if (hands.ComputeInverse(inverse) == S_OK)
      if (VekIVInteractiveContextController* context = InteractiveContextController())
        context->MoveInteractiveContextLocation(inverse);
  }
  DisplayAndUpdateUI();
}

// Setting _dragPossible again returns the display to idle and lets AirDragChangedCB move the
// context once more. The end of the interaction is not announced here but by the drag callbacks.
void VekIVAirGrabCmd::PinchEndedCB(VekCommand*, VekNotification*, void*) {
  _pinching = 0;
  _dragPossible = 1;
  RemoveElastic();
  DisplayAndUpdateUI();
}

// Finds the ring of a hand, building it on first request, even when the request is to hide it. An
// identifier that is neither hand gives null, which ShowRing and HideRing ignore.
VekQoRepManipulator* VekIVAirGrabCmd::Ring(unsigned int hand) {
  VekQoRepManipulator** held = nullptr;
  if (hand == VekImmersiveServices::PrimaryHandID())
    held = &_primaryRing;
  else if (hand == VekImmersiveServices::SecondaryHandID())
    held = &_secondaryRing;
  if (!held) return nullptr;
  if (*held) return *held;
  auto* ring = new (std::nothrow) VekQoRepManipulator("RightRing", 3);
  if (!ring) return nullptr;
  // The name "torus" links the next calls: the model is added, sized and coloured under the same
  // key.
  ring->AddKvxRep("torus", "I3D_torus_tenmm.kvx", 0);
  VekIVRepServices::ApplyTransfoOnBagRep(ring->Rep("torus"), VekMathTransformation(VekMathPoint(), 4.5));
  if (Vek3DRep* model = ring->KvxRep("torus")) VekIVRepServices::SetColor(model, 32, 212, 211, 30);
  if (auto* anchor = new (std::nothrow) VekQoPositionAnchorToTrackerBehavior("PaletteAnchorBehavior")) {
    // The ring follows its hand at the same 85 units ahead as HeldPoint, shifted by -15 along the
    // controller's y axis.
    anchor->SetAtomicID(hand);
    anchor->SetOffsetTransfoInLocalRef(VekMathTransformation(VekMathVector(0, -15, 85)));
    ring->SetPositionBehavior(anchor);
    anchor->Release();
  }
  // A new ring starts asleep, so creating it from HideRing shows nothing; ShowRing displays it.
  ring->Sleep(1, 1);
  *held = ring;
  return ring;
}

void VekIVAirGrabCmd::ShowRing(unsigned int hand) {
  if (VekQoRepManipulator* ring = Ring(hand)) ring->Display(1);
}

void VekIVAirGrabCmd::HideRing(unsigned int hand) {
  if (VekQoRepManipulator* ring = Ring(hand)) ring->Hide(1);
}

// Clearing the pointers makes a second call harmless and lets Ring build afresh.
void VekIVAirGrabCmd::DestroyRings() {
  for (VekQoRepManipulator** ring : {&_primaryRing, &_secondaryRing}) {
    if (*ring) (*ring)->Release();
    *ring = nullptr;
  }
}

HRESULT VekIVAirGrabCmd::DisplayTextOnGrip(unsigned int hand, const VekString& textKey,
                                           const unsigned char& highlighted) {
  // A key such as "SuggestNavigation.Message" is looked up as
  // "VekIVAirGrabCmd.SuggestNavigation.Message". An empty text is not passed on and still counts
  // as success, so the grip keeps whatever label it had; only a missing UI controller gives
  // E_FAIL.
  VekIVUIController* ui = IVUIController();
  if (!ui) return E_FAIL;
  if (textKey.GetLengthInChar() == 0) return S_OK;
  const VekString key = VekString("VekIVAirGrabCmd.") + textKey;
  const VekUnicodeString text = VekMsgCatalog::BuildMessage("VekIVAirGrabCmd", key, nullptr, 0, VekUnicodeString());
  if (text.GetLengthInChar() == 0) return S_OK;
  ui->DisplayGripName(hand, text, highlighted);
  return S_OK;
}

HRESULT VekIVAirGrabCmd::RemoveTextOnGrip(unsigned int hand) {
  VekIVUIController* ui = IVUIController();
  return ui ? ui->RemoveGripName(hand) : E_FAIL;
}

void VekIVAirGrabCmd::RemoveElastic() {
  if (VekIVRepDisplayer* displayer = RepDisplayer()) displayer->RemoveAndDestroyRep(kElasticKey);
}

// Runs on each refresh of a two-hand grab, replacing the band so that it follows the grips. The
// old band goes before the grips are located, so a failed lookup leaves no band rather than one at
// outdated positions.
void VekIVAirGrabCmd::CreateElastic() {
  VekIVRepDisplayer* displayer = RepDisplayer();
  if (!displayer) return;
  displayer->RemoveAndDestroyRep(kElasticKey);
  displayer->RemoveAndDestroyRep("ring");
  VekMathPoint grips[2];
  const unsigned int hands[2] = {VekImmersiveServices::PrimaryHandID(), VekImmersiveServices::SecondaryHandID()};
  for (int i = 0; i < 2; ++i) {
    const int side = VekImmersiveServices::TrackerPosition(hands[i]);
    const VekIVTrackerUIServices::GripPosition position = side == 1   ? VekIVTrackerUIServices::GripPositionRightSide
                                                          : side == 2 ? VekIVTrackerUIServices::GripPositionLeftSide
                                                                      : VekIVTrackerUIServices::GripPositionOtherSide;
    VekMathTransformation grip;
    // A grip without location would stretch the band to the world's origin.
    if (VekIVTrackerUIServices::GripInfoInWorld(hands[i], position, 40, grip) != S_OK) return;
    grips[i] = VekQoMathServices::Point(grip);
  }
  auto* band = new (std::nothrow) VekSUIElasticRep(grips[0], grips[1]);
  if (!band) return;
  band->SetCylinderRadius(0.6f, 0);
  band->SetSphereRadius1(1.0f, 0);
  band->SetSphereRadius2(1.0f, 0);
  band->SetCylinderColor(32, 212, 211, 30, 0);
  band->SetSphereColor1(255, 255, 255, 20, 0);
  band->SetSphereColor2(255, 255, 255, 30, 0);
  band->SetCylinderVisibility(1, 0);
  band->SetSphereVisibility(0, 0);
  band->Update();
  // Once added, the band is left to the displayer and goes through RemoveAndDestroyRep; if adding
  // fails, it is still ours to release.
  if (FAILED(displayer->AddRep(kElasticKey, band))) band->Release();
}

// A name holds one point at a time: a second call with the same name replaces the first sphere. As
// with the band, the sphere is released here only when the displayer refuses it.
HRESULT VekIVAirGrabCmd::CreatePoint(const VekUnicodeString& name, const VekMathPoint& point, int r, int g, int b) {
  VekIVRepDisplayer* displayer = RepDisplayer();
  if (!displayer) return E_FAIL;
  displayer->RemoveAndDestroyRep(name);
  auto* sphere = new (std::nothrow) VekSUISphereRep(point, 5.0f);
  if (!sphere) return E_FAIL;
  sphere->SetColor(r, g, b, 50, 0);
  sphere->SetZBufferBehavior(1, 1);
  const HRESULT hr = displayer->AddRep(name, sphere);
  if (FAILED(hr)) sphere->Release();
  return hr;
}

// The constructor has already called Start, so the command is returned running without a status
// request; null means it could not be allocated.
extern "C" VekBaseUnknown* fctCreateVekIVAirGrabCmd() { return new (std::nothrow) VekIVAirGrabCmd(); }

VekQoRegisterCreation("VekIVAirGrabCmd", &fctCreateVekIVAirGrabCmd)

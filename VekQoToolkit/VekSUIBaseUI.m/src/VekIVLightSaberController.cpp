/*
 * Draws one hand's beam, from the hand's origin along its picking direction, and makes it longer,
 * thicker and blue during a drag. The drag callbacks set the dragging flag and call Update(),
 * which hides the beam or takes the aim from HandAim() and passes it to DisplayCurve(). The rep is
 * made at the first drawing and found again by its name afterwards.
 */
#include "VekIVLightSaberController.h"

#include <new>

#include "VekIVPointerSupport.h"
#include "VekIVRepDisplayer.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"
#include "VekSUIElasticRep.h"

using namespace VekIVPointerSupport;

VekQoImplementClass(VekIVLightSaberController, 1, VekIVBaseCmd, "VekNull")
VekQoImplementDefaultFctCreate(VekIVLightSaberController)
VekQoRegisterCreation("VekIVLightSaberController", fctCreateVekIVLightSaberController)

namespace {
const double kLength = 800.0, kDraggingLength = 1000.0;
const float kRadius = 4.0f, kDraggingRadius = 6.0f;
const int kWhite[3] = {255, 255, 255};
// The toolkit's highlight colour.
const int kBlue[3] = {66, 162, 218};
}  // namespace

VekIVLightSaberController::VekIVLightSaberController(unsigned int hand)
    : VekIVBaseCmd(VekString("VekIVLightSaberController"), 0, 3), _hand(hand) {
  // Has to come after _hand is set, since the recognizer is configured with it.
  CreateDragGestureRecognizerCB();
}

VekIVLightSaberController::VekIVLightSaberController() : VekIVLightSaberController(VekImmersiveServices::NoID) {}

VekIVLightSaberController::~VekIVLightSaberController() { _shown = 0; }

HRESULT VekIVLightSaberController::Show() {
  _shown = 1;
  return Update();
}

HRESULT VekIVLightSaberController::Hide() {
  _shown = 0;
  return E_FAIL;
}

VekUnicodeString VekIVLightSaberController::CurveID(unsigned int hand) { return RepName("curveid_", hand); }

HRESULT VekIVLightSaberController::DisplayCurve(unsigned int hand, VekMathPoint& origin, VekMathVector& direction,
                                                unsigned char& dragging) {
  // The direction is scaled as it comes, so the lengths are exact only for a unit vector.
  const VekMathPoint end = origin + direction * (dragging == 1 ? kDraggingLength : kLength);
  VekIVRepDisplayer* displayer = RepDisplayer();
  if (!displayer) return E_FAIL;
  const VekUnicodeString name = CurveID(hand);
  // Null when the name is unknown, but also when the rep found there is of another type.
  auto* beam = dynamic_cast<VekSUIElasticRep*>(displayer->Rep(name));
  if (!beam) {
    beam = new (std::nothrow) VekSUIElasticRep(origin, end);
    if (!beam) return E_FAIL;
    // Added, the rep is the displayer's; refused, it is ours to free.
    if (FAILED(displayer->AddRep(name, beam))) {
      beam->Release();
      return E_FAIL;
    }
  }
  // Ends, sizes and colours are all set at each drawing, because a reused beam still has those of
  // its previous state.
  const float radius = dragging != 0 ? kDraggingRadius : kRadius;
  const int* c = dragging != 0 ? kBlue : kWhite;
  beam->SetPoint1(origin, 0);
  beam->SetPoint2(end, 0);
  beam->SetCylinderRadius(radius, 0);
  beam->SetSphereRadius1(radius, 0);
  beam->SetSphereRadius2(radius, 0);
  beam->SetCylinderColor(c[0], c[1], c[2], 255, 0);
  beam->SetSphereColor1(c[0], c[1], c[2], 255, 0);
  beam->SetSphereColor2(c[0], c[1], c[2], 255, 0);
  beam->Update();
  // Needed at each drawing: Update() may have hidden the rep since the last one.
  displayer->SetRepVisibility(name, 1);
  return S_OK;
}

HRESULT VekIVLightSaberController::Update() {
  if (_shown != 1) return HideRep(RepDisplayer(), CurveID(_hand));
  VekMathPoint origin;
  VekMathVector direction;
  switch (HandAim(_hand, origin, direction)) {
    case Aim::Missing: return E_FAIL;  // the last drawing stays
    // The hand has a location but no usable direction, so the beam is hidden and the call still
    // fails.
    case Aim::NoDirection:
      HideRep(RepDisplayer(), CurveID(_hand));
      return E_FAIL;
    case Aim::Found: break;
  }
  // DisplayCurve() takes the flag by reference; the copy keeps the member out of its reach.
  unsigned char dragging = _dragging;
  return FAILED(DisplayCurve(_hand, origin, direction, dragging)) ? E_FAIL : S_OK;
}

// Hand and trigger both derive from _hand, so the drags reported belong to the hand the beam
// leaves from. Null when allocation fails.
VekIVSpatialDragGestureRecognizer* VekIVLightSaberController::CreateDragGestureRecognizer() {
  auto* recognizer = new (std::nothrow) VekIVSpatialDragGestureRecognizer(this);
  if (!recognizer) return nullptr;
  recognizer->SetHandAtomicID(_hand);
  recognizer->SetTriggerAtomicID(VekImmersiveServices::TriggerButton(_hand));  // and listens to it
  return recognizer;
}

// No drag yet: the beam is redrawn white and 800 long.
void VekIVLightSaberController::DragPossibleCB(VekCommand*, VekNotification*, void*) {
  _dragging = 0;
  Update();
}

void VekIVLightSaberController::DragBeganCB(VekCommand*, VekNotification*, void*) {
  _dragging = 1;
  Update();
}

// Sets the flag again, so the drag look does not depend on DragBeganCB() having run.
void VekIVLightSaberController::DragChangedCB(VekCommand*, VekNotification*, void*) {
  _dragging = 1;
  Update();
}

// Redraws at once, so the beam returns to its idle look without waiting for the next report.
void VekIVLightSaberController::DragEndedCB(VekCommand*, VekNotification*, void*) {
  _dragging = 0;
  Update();
}

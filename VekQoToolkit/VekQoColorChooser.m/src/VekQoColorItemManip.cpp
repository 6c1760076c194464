/*
 * Shows one colour as a swatch and reports it to the father when the primary hand's trigger is
 * clicked. The constructor adds the rep, a contact behaviour for that hand and a click recognizer
 * whose callback sends the colour notification. Activation and sleep set the rep's angle, and the
 * animation hooks move that same angle between 0 and a full turn. The colour is held both in the
 * members and in the rep, so changes go through SetColor.
 */
#include "VekQoColorItemManip.h"

#include <new>

#include "VekIVButtonClickGestureRecognizer.h"
#include "VekImmersiveServices.h"
#include "VekMathConstants.h"
#include "VekQoClassMacros.h"
#include "VekQoColorChangeNotification.h"
#include "VekQoColorItemRep.h"
#include "VekQoContactActivationBehavior.h"
#include "VekQoGeometricalArea.h"
#include "VekQoHapticFeedback.h"

VekQoImplementClass(VekQoColorItemManip, 1, VekQoRepManipulator, "VekNull")

VekQoColorItemManip::VekQoColorItemManip(const VekUnicodeString& name, VekPixelImage* colorMask,
                                         VekPixelImage* border, const double& size, const int& r, const int& g,
                                         const int& b, VekCommandMode mode)
    : VekQoRepManipulator(name, mode), _red(r), _green(g), _blue(b), _size(size) {
  // The size is half an edge, so the rep gets twice that: 5 gives 10. A rep that AddRep refuses is
  // released here.
  if (auto* rep = new (std::nothrow)
          VekQoColorItemRep(colorMask, border, static_cast<float>(2.0 * size), r, g, b);
      rep && FAILED(AddRep(name, rep, 0)))
    rep->Release();
  const unsigned int hand = VekImmersiveServices::PrimaryHandID();
  if (auto* contact = new (std::nothrow) VekQoContactActivationBehavior(name)) {
    contact->SetAtomicID(hand);
    SetActivationBehavior(contact);
    contact->Release();
  }
  _pClickRecognizer = new (std::nothrow) VekIVButtonClickGestureRecognizer(this, "ColorItemTriggerClick");
  if (_pClickRecognizer) {
    _pClickRecognizer->SetTriggerAtomicID(VekImmersiveServices::TriggerButton(hand));
    AddGestureRecognizer(_pClickRecognizer);
    AddAnalyseNotificationCB(_pClickRecognizer, _pClickRecognizer->GetGestureRecognizedNotification(),
                             static_cast<VekCommandMethod>(&VekQoColorItemManip::OnTriggerClickEvent), nullptr);
  }
}

VekQoColorItemManip::~VekQoColorItemManip() {
  DestroyGestureRecognizer();
  if (_pNotification) {
    _pNotification->Release();
    _pNotification = nullptr;
  }
}

namespace {
// The swatch's rep when it is a colour-item rep.
VekQoColorItemRep* ItemRep(Vek3DBagRep* rep) {
  return rep && rep->IsAKindOf("VekQoColorItemRep") ? static_cast<VekQoColorItemRep*>(rep) : nullptr;
}
}  // namespace

void VekQoColorItemManip::SetColor(const int& r, const int& g, const int& b) {
  // The members take the colour even without a rep, so GetColor and the next notification still
  // report it.
  if (VekQoColorItemRep* rep = ItemRep(Rep(Name()))) rep->SetColor(r, g, b);
  _red = r;
  _green = g;
  _blue = b;
}

void VekQoColorItemManip::GetColor(int& r, int& g, int& b) const {
  r = _red;
  g = _green;
  b = _blue;
}

VekQoColorChangeNotification* VekQoColorItemManip::GetColorChangeNotification() {
  // One notification object serves every click and is refilled each time, so a receiver that keeps
  // the pointer sees later colours. It stays owned here; callers must not release it.
  if (!_pNotification) _pNotification = new (std::nothrow) VekQoColorChangeNotification();
  if (_pNotification) _pNotification->SetColor(_red, _green, _blue);
  return _pNotification;
}

VekQoGeometricalArea* VekQoColorItemManip::CreateGeometricalArea() {
  VekQoGeometricalArea* area = VekQoManipulator::CreateGeometricalArea();
  if (!area) return nullptr;
  const double edge = 2.0 * _size;
  area->SetLayoutingBoundingBox(VekQoBox(_centre - VekMathVector(_size, _size, _size), VekMathVector(edge, 0, 0),
                                         VekMathVector(0, edge, 0), VekMathVector(0, 0, edge)));
  area->ScaleActivationArea(1.0, 3.0, 1.0);
  return area;
}

HRESULT VekQoColorItemManip::ActivateInternal(int mode, unsigned char& notify) {
  VekQoRepManipulator::ActivateInternal(mode, notify);
  // Read after the base call: the full turn is set only if the state is still Sleeping, while the
  // pulse below goes out either way. SetAngle must follow StopAnimation, which sets 0.
  if (State() == VekQoManipulatorSleeping) {
    StopAnimation();
    SetAngle(2.0f * VekPIf);
  }
  VekQoHapticFeedback::LaunchControllerFeedback(VekImmersiveServices::PrimaryHandID(), VekQoHapticFeedback_Short);
  return S_OK;
}

HRESULT VekQoColorItemManip::SleepInternal(int mode, unsigned char& notify) {
  VekQoRepManipulator::SleepInternal(mode, notify);
  if (State() == VekQoManipulatorActivated) StopAnimation();
  return S_OK;
}

void VekQoColorItemManip::SetAngle(float angle) {
  if (VekQoColorItemRep* rep = ItemRep(Rep(Name()))) rep->SetAngle(angle);
}

void VekQoColorItemManip::StartAnimation(const float&) { SetAngle(2.0f * VekPIf); }
// At 25 percent the angle is pi / 2; the percentage is not clamped here.
void VekQoColorItemManip::ManageAnimation(float percent) { SetAngle(2.0f * VekPIf * percent / 100.0f); }
void VekQoColorItemManip::StopAnimation() { SetAngle(0.0f); }

void VekQoColorItemManip::OnTriggerClickEvent(VekCommand*, VekNotification*, void*) {
  VekQoHapticFeedback::LaunchControllerFeedback(VekImmersiveServices::PrimaryHandID(), VekQoHapticFeedback_Strong);
  SendNotification(GetFather(), GetColorChangeNotification());
}

void VekQoColorItemManip::DestroyGestureRecognizer() {
  // The callback goes first, while the recognizer still exists to name its notification; the null
  // set at the end lets a second call skip this step.
  if (_pClickRecognizer)
    RemoveAnalyseNotificationCB(_pClickRecognizer, _pClickRecognizer->GetGestureRecognizedNotification());
  RemoveAndDestroyAllGestureRecognizers();
  _pClickRecognizer = nullptr;
}

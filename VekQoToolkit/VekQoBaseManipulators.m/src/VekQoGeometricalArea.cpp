/*
 * Holds a box, a position and three scale factors, and computes from them the box in world
 * coordinates and the activation box used for distance and containment tests. A changed box or a
 * new list of directions is announced to the father with a notification object that is made on
 * first use and then sent again each time. Debug display puts both boxes into a displayer, also
 * made on demand and released with the area.
 */
#include "VekQoGeometricalArea.h"

#include "IVGeomAreaUpdatedNotification.h"
#include "VekIVRepDisplayer.h"
#include "VekQoClassMacros.h"
#include "VekQoMathServices.h"
#include "VekSUIBoxRep.h"

VekQoImplementClass(VekQoGeometricalArea, 1, VekBaseUnknown, "VekNull")

VekQoGeometricalArea::VekQoGeometricalArea(const VekUnicodeString& name)
    : VekCommand(nullptr, VekString(name.ConvertToChar())), _name(name) {}

VekQoGeometricalArea::~VekQoGeometricalArea() {
  DestroyRepDisplayer();
  if (_pUpdateNotification) _pUpdateNotification->Release();
}

HRESULT VekQoGeometricalArea::SetPosition(const VekMathTransformation& t) {
  // The world and activation boxes are computed from _position at each call, so nothing needs
  // refreshing here. A move sends no notification.
  _position = t;
  return S_OK;
}

VekNotification* VekQoGeometricalArea::GetGeomAreaUpdatedNotification() {
  if (!_pUpdateNotification) _pUpdateNotification = new (std::nothrow) IVGeomAreaUpdatedNotification();
  return _pUpdateNotification;
}

void VekQoGeometricalArea::Notify() {
  // If the notification cannot be allocated, the change stands but is not announced.
  if (VekNotification* n = GetGeomAreaUpdatedNotification()) SendNotification(GetFather(), n);
}

HRESULT VekQoGeometricalArea::SetLayoutingBoundingBox(const VekQoBox& box) {
  // An equal box is answered with S_FALSE and no notification, which spares the father needless
  // work.
  if (!(box != _box)) return S_FALSE;
  _box = box;
  Notify();
  return S_OK;
}

HRESULT VekQoGeometricalArea::SetPrivilegedDirectionListV(const VekListValVekMathVector& directions) {
  // Directions are not compared with the old ones, so setting the same list again is announced
  // again.
  _directions = directions;
  Notify();
  return S_OK;
}

VekQoBox VekQoGeometricalArea::BoxInWorldRef(const VekQoBox& box) const {
  VekQoBox world(box);
  world.Apply(_position);
  return world;
}

VekQoBox VekQoGeometricalArea::LayoutingBoundingBoxInWorldRef() const { return BoxInWorldRef(_box); }

VekQoBox VekQoGeometricalArea::ActivationBox() const {
  VekQoBox box = LayoutingBoundingBoxInWorldRef();
  // Scaling follows the move to world coordinates and is skipped while all three factors are 1.
  if (_su != 1.0 || _sv != 1.0 || _sw != 1.0) box.ScaleFromCenter(_su, _sv, _sw);
  return box;
}

HRESULT VekQoGeometricalArea::ScaleActivationArea(const double& su, const double& sv, const double& sw) {
  // The test is written in the positive so that NaN is refused along with zero and negative
  // factors. All three are checked before one is stored, so a failure leaves the old set whole.
  if (!(su > 0.0 && sv > 0.0 && sw > 0.0)) return E_FAIL;
  _su = su;
  _sv = sv;
  _sw = sw;
  return S_OK;
}

double VekQoGeometricalArea::DistanceToPreactivationArea(const VekMathTransformation& t) {
  // Only the point taken from t is measured, against the scaled box in world coordinates.
  return ActivationBox().Distance(VekQoMathServices::Point(t));
}

double VekQoGeometricalArea::DistanceToActivationArea(const VekMathTransformation& t) {
  return DistanceToPreactivationArea(t);
}

double VekQoGeometricalArea::DistanceActivationRatio(const VekMathTransformation& t) {
  // There are just two answers, 2.0 for a point in the activation box and -1.0 otherwise, with no
  // values in between.
  return ActivationBox().IsContaining(VekQoMathServices::Point(t)) ? 2.0 : -1.0;
}

VekIVRepDisplayer* VekQoGeometricalArea::RepDisplayer() {
  if (!_pDebugDisplayer) _pDebugDisplayer = new (std::nothrow) VekIVRepDisplayer();
  return _pDebugDisplayer;
}

void VekQoGeometricalArea::DestroyRepDisplayer() {
  if (_pDebugDisplayer) {
    _pDebugDisplayer->Release();
    _pDebugDisplayer = nullptr;
  }
}

HRESULT VekQoGeometricalArea::ShowDebugBox(const VekUnicodeString& suffix, const VekQoBox& box, int r, int g, int b) {
  VekIVRepDisplayer* d = RepDisplayer();
  VekUnicodeString key = _name + suffix;
  Vek3DBagRep* found = d->Rep(key);
  // A rep of another class under this key counts as not found, which keeps the cast valid.
  VekSUIBoxRep* rep = found && found->IsAKindOf("VekSUIBoxRep") ? static_cast<VekSUIBoxRep*>(found) : nullptr;
  if (!rep) {
    rep = new (std::nothrow) VekSUIBoxRep(box);
    if (!rep) return S_OK;
    if (FAILED(d->AddRep(key, rep))) {
      // The displayer did not take the rep, so the reference from its creation is given up here.
      rep->Release();
      return S_OK;
    }
  }
  rep->SetColor(r, g, b, 75, 1);
  // A rep found from an earlier call still has its old box, so colour and data are set again each
  // time.
  rep->SetData(box, 1);
  d->SetRepVisibility(key, 1);
  return S_OK;
}

HRESULT VekQoGeometricalArea::DisplayDebug(const GeomAreaDebugElem& elem, int mode) {
  // ShowDebugBox uses the displayer without a test, so its creation is checked here first. Debug
  // display is optional and a failure still answers S_OK.
  if (!RepDisplayer()) return S_OK;
  if (elem == DebugLayoutBox || elem == DebugBoth) {
    // Mode 1 stresses the layout box in red and leaves the activation box grey; other modes keep
    // the layout box grey and show the activation box in blue.
    if (mode == 1)
      ShowDebugBox("_Debug_LayoutBox", LayoutingBoundingBoxInWorldRef(), 200, 100, 100);
    else
      ShowDebugBox("_Debug_LayoutBox", LayoutingBoundingBoxInWorldRef(), 100, 100, 100);
  }
  if (elem == DebugActivationBox || elem == DebugBoth) {
    if (mode == 1)
      ShowDebugBox("_Debug_ActivationBox", ActivationBox(), 100, 100, 100);
    else
      ShowDebugBox("_Debug_ActivationBox", ActivationBox(), 100, 100, 200);
  }
  return S_OK;
}

HRESULT VekQoGeometricalArea::HideDebug() {
  VekIVRepDisplayer* d = RepDisplayer();
  if (!d) return S_OK;
  // The suffixes must match those in DisplayDebug. The reps are only hidden, so the next display
  // finds and reuses them.
  d->SetRepVisibility(_name + VekUnicodeString("_Debug_LayoutBox"), 0);
  d->SetRepVisibility(_name + VekUnicodeString("_Debug_ActivationBox"), 0);
  return S_OK;
}

/*
 * Holds a manipulator's reps by name in a displayer and moves them together, by putting the
 * position times a view offset on the displayer's local bag. The state hooks only switch the
 * visibility of all reps. Adding and removing go through AfterChange, which decides whether Update
 * runs and whose result is answered. The view offset is set directly or by an animator that calls
 * back into this class for each step. Without a displayer, changing reps answers E_FAIL, while
 * showing and hiding still answer S_OK.
 */
#include "VekQoRepManipulator.h"

#include <new>

#include "Vek3DBagRep.h"
#include "VekIVRepDisplayer.h"
#include "VekIVRepServices.h"
#include "VekQoBagRep.h"
#include "VekQoClassMacros.h"
#include "VekQoGeometricalArea.h"
#include "VekQoTransformationAnimator.h"

VekQoImplementClass(VekQoRepManipulator, 1, VekQoManipulator, "VekNull")

VekQoRepManipulator::VekQoRepManipulator(const VekUnicodeString& name, VekCommandMode mode)
    : VekQoManipulator(name, mode) {}

VekQoRepManipulator::~VekQoRepManipulator() {
  // The animator works on this object through member callbacks, so it has to be stopped while the
  // object is still whole.
  DestroyTransfoAnimator();
  _viewOffset = VekMathTransformation();
}

HRESULT VekQoRepManipulator::Update() { return S_OK; }

HRESULT VekQoRepManipulator::SetPositionInternal(const VekMathTransformation& t, VekMathTransformation& out) {
  // The output is written only after the bag has moved; on failure the caller's value stays as it
  // was.
  if (FAILED(UpdateRepDisplayerPosition(t))) return E_FAIL;
  out = t;
  return S_OK;
}

HRESULT VekQoRepManipulator::DisplayInternal(int) {
  if (VekIVRepDisplayer* d = RepDisplayer()) d->SetAllRepsVisibility(1);
  return S_OK;
}

HRESULT VekQoRepManipulator::HideInternal(int) {
  if (VekIVRepDisplayer* d = RepDisplayer()) d->SetAllRepsVisibility(0);
  return S_OK;
}

HRESULT VekQoRepManipulator::PreactivateInternal(double, unsigned char&) {
  DisplayInternal(1);
  return S_OK;
}

HRESULT VekQoRepManipulator::ActivateInternal(int mode, unsigned char&) {
  DisplayInternal(mode);
  return S_OK;
}

HRESULT VekQoRepManipulator::DesactivateInternal(int mode, unsigned char&) {
  HideInternal(mode);
  return S_OK;
}

HRESULT VekQoRepManipulator::SleepInternal(int mode, unsigned char&) {
  // A sleeping manipulator stays visible; desactivation is the state change that hides it.
  DisplayInternal(mode);
  return S_OK;
}

HRESULT VekQoRepManipulator::UpdateRepDisplayerPosition(const VekMathTransformation& position) {
  VekIVRepDisplayer* d = RepDisplayer();
  Vek3DBagRep* bag = d ? d->GetLocalBagRep(1) : nullptr;
  if (!bag) return E_FAIL;
  return FAILED(VekIVRepServices::SetTransfoOnBagRep(bag, position * _viewOffset)) ? E_FAIL : S_OK;
}

// A failure is reported as such; a success with update 1 answers Update's result.
HRESULT VekQoRepManipulator::AfterChange(HRESULT result, unsigned char update) {
  if (FAILED(result)) return result;
  // Any value other than 1 skips Update. With 1, a success such as S_FALSE is replaced by what
  // Update answers.
  return update == 1 ? Update() : result;
}

HRESULT VekQoRepManipulator::AddRep(const VekUnicodeString& name, Vek3DBagRep* rep, unsigned char update) {
  VekIVRepDisplayer* d = RepDisplayer();
  // A name in use is refused, never replaced, and the rep passed in then still belongs to the
  // caller.
  if (!d || d->Rep(name)) return E_FAIL;
  return AfterChange(d->AddRep(name, rep), update);
}

HRESULT VekQoRepManipulator::AddKvxRep(const VekUnicodeString& name, const VekUnicodeString& path,
                                       unsigned char update) {
  VekIVRepDisplayer* d = RepDisplayer();
  if (!d || d->Rep(name)) return E_FAIL;
  auto* bag = new (std::nothrow) VekQoBagRep(name);
  if (!bag) return E_FAIL;
  // The bag and the model inside it get the same name, which lets KvxRep find both with one key.
  bag->AddKvx(name, path);  // an unreadable file still leaves an empty model rep
  const HRESULT hr = AddRep(name, bag, update);
  // AddRep can also fail through Update, after the displayer has taken the bag. The name is then
  // present and releasing here would take away a reference that is no longer ours.
  if (FAILED(hr) && !d->Rep(name)) bag->Release();  // not taken: it was ours
  return hr;
}

Vek3DBagRep* VekQoRepManipulator::Rep(const VekUnicodeString& name) {
  VekIVRepDisplayer* d = RepDisplayer();
  return d ? d->Rep(name) : nullptr;
}

Vek3DRep* VekQoRepManipulator::KvxRep(const VekUnicodeString& name) {
  Vek3DBagRep* rep = Rep(name);
  if (!rep || !rep->IsAKindOf("VekQoBagRep")) return nullptr;
  return static_cast<VekQoBagRep*>(rep)->KvxRep(name);
}

HRESULT VekQoRepManipulator::RemoveRep(const VekUnicodeString& name, unsigned char update) {
  VekIVRepDisplayer* d = RepDisplayer();
  if (!d) return E_FAIL;
  return AfterChange(d->RemoveAndDestroyRep(name), update);
}

HRESULT VekQoRepManipulator::RemoveReps(const VekListValVekUnicodeString& names, unsigned char update) {
  VekIVRepDisplayer* d = RepDisplayer();
  if (!d) return E_FAIL;
  HRESULT result = S_OK;
  // The list counts from 1. A failure does not end the loop: if the second of three names fails,
  // the first and third are still removed, that failure is answered and Update does not run. With
  // several failures the last one is answered.
  for (int i = 1; i <= names.Size(); ++i) {
    const HRESULT hr = d->RemoveAndDestroyRep(names[i]);
    if (FAILED(hr)) result = hr;
  }
  return AfterChange(result, update);
}

HRESULT VekQoRepManipulator::RemoveAllReps(unsigned char update) {
  VekIVRepDisplayer* d = RepDisplayer();
  if (!d) return E_FAIL;
  return AfterChange(d->RemoveAndDestroyAllReps(), update);
}

namespace {
HRESULT FitArea(VekQoGeometricalArea* area, Vek3DBagRep* rep) {
  if (!area || !rep) return E_FAIL;
  return area->SetLayoutingBoundingBox(VekIVRepServices::GetRepBox(rep));
}
}  // namespace

HRESULT VekQoRepManipulator::SetGeometricalAreaToRepBoundingBox(const VekUnicodeString& name) {
  if (!RepDisplayer()) return E_FAIL;
  Vek3DBagRep* rep = Rep(name);
  return rep ? FitArea(GeometricalArea(1), rep) : E_FAIL;
}

HRESULT VekQoRepManipulator::SetGeometricalAreaToRepBoundingBox() {
  VekIVRepDisplayer* d = RepDisplayer();
  Vek3DBagRep* bag = d ? d->GetLocalBagRep(1) : nullptr;
  return bag ? FitArea(GeometricalArea(1), bag) : E_FAIL;
}

HRESULT VekQoRepManipulator::SetViewMode(int mode) {
  VekIVRepDisplayer* d = RepDisplayer();
  return d ? d->SetViewMode(mode) : E_FAIL;
}

HRESULT VekQoRepManipulator::SetViewOffset(const VekMathTransformation& offset) {
  // Stored before the move is tried, so an offset set without a displayer answers E_FAIL but still
  // applies at the next position update.
  _viewOffset = offset;
  return UpdateRepDisplayerPosition(Position());
}

VekQoTransformationAnimator* VekQoRepManipulator::TransfoAnimator(unsigned char create) {
  if (!_pAnimator && create == 1) _pAnimator = new (std::nothrow) VekQoTransformationAnimator(this);
  return _pAnimator;
}

void VekQoRepManipulator::DestroyTransfoAnimator() {
  if (!_pAnimator) return;
  _pAnimator->StopAnimation();
  _pAnimator->Release();
  _pAnimator = nullptr;
}

HRESULT VekQoRepManipulator::AnimateViewOffset(float duration, VekMathTransformation move,
                                               const VekUnicodeString& name) {
  VekQoTransformationAnimator* animator = TransfoAnimator(1);
  if (!animator) return E_FAIL;
  // One animator serves all animations, so a running one is stopped before it gets a new name and
  // target. The new move starts from the offset reached so far.
  animator->StopAnimation();
  animator->SetName(name);
  return animator->ApplyTransfoAnimated(
      duration, move,
      static_cast<VekQoTransformationAnimator::Setter>(&VekQoRepManipulator::ApplyTransfoOnViewOffsetHandler),
      static_cast<VekQoTransformationAnimator::Setter>(&VekQoRepManipulator::AnimationOnViewOffsetEndedHandler));
}

HRESULT VekQoRepManipulator::StopAnimation() {
  VekQoTransformationAnimator* animator = TransfoAnimator(1);
  if (!animator) return S_FALSE;
  animator->StopAnimation();
  return S_OK;
}

void VekQoRepManipulator::ApplyTransfoOnViewOffsetHandler(VekMathTransformation step) {
  // Each step is an increment on the current offset, not a final value: steps s1 and s2 on offset
  // v give s2 * s1 * v, and the bag then gets position * s2 * s1 * v.
  SetViewOffset(step * _viewOffset);
}

// The offset stays where the last step left it.
void VekQoRepManipulator::AnimationOnViewOffsetEndedHandler(VekMathTransformation) {}

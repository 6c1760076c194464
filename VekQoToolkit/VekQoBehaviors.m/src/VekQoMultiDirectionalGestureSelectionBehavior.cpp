/*
 * Selects the child whose linked vector matches the direction a gesture recognizer reports. A link
 * lives in two places that have to agree: the dictionary stores the vector under the child's name,
 * and the recognizer holds the same vector as a candidate direction. Linking and removing
 * therefore update both. On a change of direction the callback searches the children for the
 * stored vector equal to the detected one and gives that child to the delegate.
 */
#include "VekQoMultiDirectionalGestureSelectionBehavior.h"

#include <cmath>
#include <new>

#include "VekIVMultiDirectionalGestureRecognizer.h"
#include "VekQoClassMacros.h"
#include "VekQoDictionary.h"
#include "VekQoManipulator.h"
#include "VekTolerance.h"

VekQoImplementClass(VekQoMultiDirectionalGestureSelectionBehavior, 1, VekQoChildsSelectionBehavior, "VekNull")

namespace {
// Compares axis by axis, so the vectors may differ by up to eps on X, Y and Z at once.
bool SameWithinTolerance(const VekMathVector& a, const VekMathVector& b) {
  const double eps = VekGetDefaultTolerance().EpsgForLengthTest();
  return std::fabs(a.GetX() - b.GetX()) <= eps && std::fabs(a.GetY() - b.GetY()) <= eps &&
         std::fabs(a.GetZ() - b.GetZ()) <= eps;
}
}  // namespace

VekQoMultiDirectionalGestureSelectionBehavior::VekQoMultiDirectionalGestureSelectionBehavior(
    const VekUnicodeString& name, unsigned int hand, unsigned int button)
    : VekQoChildsSelectionBehavior(name), _handID(hand), _buttonID(button) {
  // The hand and button ids are already set by the initializer list, because the recognizer is
  // configured from them when it is made.
  CreateMultiDirectionalGestureRecognizerCB();
  // Fetched once and kept. If no recognizer exists at this point, the getters below answer zero,
  // the setters drop their value, and linking fails for the life of the object.
  _pRecognizer = GetMultiDirectionalGestureRecognizer();
  _pVectorDictionary = new (std::nothrow) VekQoDictionary();
}

VekQoMultiDirectionalGestureSelectionBehavior::~VekQoMultiDirectionalGestureSelectionBehavior() {
  if (_pVectorDictionary) {
    _pVectorDictionary->RemoveAllParamsValue();
    _pVectorDictionary->Release();
  }
}

VekMathVector VekQoMultiDirectionalGestureSelectionBehavior::Plane() const {
  return _pRecognizer ? _pRecognizer->Plane() : VekMathVector(0, 0, 0);
}
void VekQoMultiDirectionalGestureSelectionBehavior::SetPlane(const VekMathVector& normal) {
  if (_pRecognizer) _pRecognizer->SetPlane(normal);
}
double VekQoMultiDirectionalGestureSelectionBehavior::DetectionRadius() const {
  return _pRecognizer ? _pRecognizer->DetectionRadius() : 0.0;
}
void VekQoMultiDirectionalGestureSelectionBehavior::SetDetectionRadius(double radius) {
  if (_pRecognizer) _pRecognizer->SetDetectionRadius(radius);
}
double VekQoMultiDirectionalGestureSelectionBehavior::DetectionThreshold() const {
  return _pRecognizer ? _pRecognizer->DetectionThreshold() : 0.0;
}
void VekQoMultiDirectionalGestureSelectionBehavior::SetDetectionThreshold(double cosine) {
  if (_pRecognizer) _pRecognizer->SetDetectionThreshold(cosine);
}
double VekQoMultiDirectionalGestureSelectionBehavior::DetectionSpeed() const {
  return _pRecognizer ? _pRecognizer->DetectionSpeed() : 0.0;
}
void VekQoMultiDirectionalGestureSelectionBehavior::SetDetectionSpeed(double speed) {
  if (_pRecognizer) _pRecognizer->SetDetectionSpeed(speed);
}
double VekQoMultiDirectionalGestureSelectionBehavior::ProjectionMax() const {
  return _pRecognizer ? _pRecognizer->ProjectionMax() : 0.0;
}
void VekQoMultiDirectionalGestureSelectionBehavior::SetProjectionMax(double distance) {
  if (_pRecognizer) _pRecognizer->SetProjectionMax(distance);
}

VekIVMultiDirectionalGestureRecognizer* VekQoMultiDirectionalGestureSelectionBehavior::
    CreateMultiDirectionalGestureRecognizer() {
  auto* r = new (std::nothrow) VekIVMultiDirectionalGestureRecognizer(this);
  if (!r) return nullptr;
  r->SetHandAtomicID(_handID);
  r->SetTriggerAtomicID(_buttonID);  // also listens to the button
  return r;
}

HRESULT VekQoMultiDirectionalGestureSelectionBehavior::ActivateInternal() {
  if (!_pRecognizer) return E_FAIL;
  _pRecognizer->Activate();
  return S_OK;
}

HRESULT VekQoMultiDirectionalGestureSelectionBehavior::DesactivateInternal() {
  if (!_pRecognizer) return E_FAIL;
  _pRecognizer->Desactivate();
  return S_OK;
}

VekMathVector VekQoMultiDirectionalGestureSelectionBehavior::Linked(const VekUnicodeString& name) const {
  // The zero start value is the answer when there is no dictionary to ask.
  VekMathVector v(0, 0, 0);
  if (_pVectorDictionary) _pVectorDictionary->GetParam(name, v);
  return v;
}

HRESULT VekQoMultiDirectionalGestureSelectionBehavior::LinkVectorToManip(VekQoManipulator* child,
                                                                        VekMathVector& vector) {
  if (!_pVectorDictionary || !child) return E_FAIL;
  // A relinked child's old direction leaves the recognizer: it would still be
  // detected and then match no child.
  if (_pRecognizer && _pVectorDictionary->Contains(child->Name())) {
    // Read before SetParam overwrites the entry, since the recognizer drops a candidate by its
    // vector and not by the child.
    VekMathVector old = Linked(child->Name());
    _pRecognizer->RemoveDirection(old);
  }
  _pVectorDictionary->SetParam(child->Name(), vector);
  // Without a recognizer the call fails, but the vector has already been stored in the dictionary.
  if (!_pRecognizer) return E_FAIL;
  _pRecognizer->AddDirection(vector);
  return S_OK;
}

HRESULT VekQoMultiDirectionalGestureSelectionBehavior::LinkVectorsToManips(VekListPtrVekQoManipulator& children,
                                                                          VekListValVekMathVector& vectors) {
  // Both lists count from 1 and are paired by index. Empty lists or lists of unequal length link
  // nothing, and the answer is S_OK in either case; the results of the single links are not passed
  // on.
  if (children.Size() >= 1 && children.Size() == vectors.Size())
    for (int i = 1; i <= children.Size(); ++i) LinkVectorToManip(children[i], vectors[i]);
  return S_OK;
}

HRESULT VekQoMultiDirectionalGestureSelectionBehavior::Remove(VekQoManipulator* child, unsigned char update) {
  if (child) {
    // The vector has to be looked up while the dictionary still has the entry; the recognizer
    // needs it to find its candidate.
    VekMathVector linked = Linked(child->Name());
    if (_pRecognizer) _pRecognizer->RemoveDirection(linked);
    if (_pVectorDictionary) _pVectorDictionary->RemoveParamValue(child->Name());
  }
  return VekQoChildsSelectionBehavior::Remove(child, update);
}

HRESULT VekQoMultiDirectionalGestureSelectionBehavior::RemoveAll(unsigned char update) {
  if (_pVectorDictionary) _pVectorDictionary->RemoveAllParamsValue();
  if (_pRecognizer) _pRecognizer->RemoveAll();
  return VekQoChildsSelectionBehavior::RemoveAll(update);
}

void VekQoMultiDirectionalGestureSelectionBehavior::MultiDirectionalChangedCB(VekCommand*, VekNotification*,
                                                                             void* data) {
  VekIQoChildsSelectionBehaviorDelegate_var delegate = Delegate();
  auto* recognizer =
      dynamic_cast<VekIVMultiDirectionalGestureRecognizer*>(static_cast<VekIVGestureRecognizer*>(data));
  if (!delegate || !recognizer) return;
  VekMathVector detected = recognizer->Direction();
  // A zero direction means that no candidate fits, and the delegate is told so with null.
  // Returning here also keeps a child without a link, whose Linked vector is zero, from being
  // taken as a match.
  if (SameWithinTolerance(detected, VekMathVector(0, 0, 0))) {
    delegate->SelectDelegation(nullptr);
    return;
  }
  VekListPtrVekQoManipulator children = ManipList();
  for (int i = 1; i <= children.Size(); ++i)
    if (children[i] && SameWithinTolerance(Linked(children[i]->Name()), detected)) {
      delegate->SelectDelegation(children[i]);
      return;
    }
}

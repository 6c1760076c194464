/*
 * Lays out up to five children as a cross, one in the centre and four on a circle around it. A
 * dictionary made on first use maps each position to a child's name and not to the child, so a
 * name can be stored before its child is added; UpdateInternal looks the names up again each time
 * it runs. Removing a child also drops its entry, and removing all children drops the whole
 * dictionary.
 */
#include "VekQoCrossManipulatorLayout.h"

#include "VekMathConstants.h"
#include "VekQoCirclePlacement.h"
#include "VekQoClassMacros.h"
#include "VekQoDictionary.h"
#include "VekQoManipulator.h"

VekQoImplementClass(VekQoCrossManipulatorLayout, 1, VekQoManipulatorLayout, "VekNull")

VekQoCrossManipulatorLayout::VekQoCrossManipulatorLayout(const VekUnicodeString& name)
    : VekQoManipulatorLayout(name) {}

VekQoCrossManipulatorLayout::~VekQoCrossManipulatorLayout() { EmptyUIDictionary(); }

QoPosition VekQoCrossManipulatorLayout::AsQoPosition(PositionOnController p) {
  // The cast needs both enumerations to use the same numbers for the five positions. Values
  // outside that range become QoPositionNone.
  return p >= Position1 && p <= Position5 ? static_cast<QoPosition>(p) : QoPositionNone;
}

HRESULT VekQoCrossManipulatorLayout::SetAlignment(UIAlignment a, unsigned char) {
  // The current alignment is refused, so Update runs only on a real change.
  if (a == _alignment) return E_FAIL;
  _alignment = a;
  return Update();
}

HRESULT VekQoCrossManipulatorLayout::SetRadius(const double& r, const unsigned char& update) {
  _radius = r;
  if (update == 1) Update();
  return S_OK;
}

HRESULT VekQoCrossManipulatorLayout::SetPlane(const VekMathVector& n, const unsigned char& update) {
  // A vector without direction stops here: the old normal stays and no update is made.
  if (FAILED(VekQoStoreUnit(_plane, n))) return E_FAIL;
  if (update == 1) Update();
  return S_OK;
}

HRESULT VekQoCrossManipulatorLayout::SetRefDirection(const VekMathVector& v, const unsigned char& update) {
  if (FAILED(VekQoStoreUnit(_refDirection, v))) return E_FAIL;
  if (update == 1) Update();
  return S_OK;
}

VekQoDictionary* VekQoCrossManipulatorLayout::UIDictionary() {
  if (!_pUIDictionary) _pUIDictionary = new (std::nothrow) VekQoDictionary();
  return _pUIDictionary;
}

void VekQoCrossManipulatorLayout::EmptyUIDictionary() {
  if (!_pUIDictionary) return;
  // Release alone would leave the values in place if another holder kept the dictionary alive.
  _pUIDictionary->RemoveAllParamsValue();
  _pUIDictionary->Release();
  _pUIDictionary = nullptr;
}

// Builds the one key form shared by storing, reading and removing: a position with the number 3
// gives "3_Position".
VekUnicodeString VekQoCrossManipulatorLayout::KeyForPosition(QoPosition position) {
  VekUnicodeString digits;
  digits.BuildFromNum(static_cast<int>(position));
  return digits + VekUnicodeString("_Position");
}

// The centre has rank 0, followed by positions 3, 2, 4 and 1. Anything else gives -1, so test the
// rank before using it as an index.
int VekQoCrossManipulatorLayout::OrderForPosition(QoPosition position) {
  switch (position) {
    case QoPosition5: return 0;
    case QoPosition3: return 1;
    case QoPosition2: return 2;
    case QoPosition4: return 3;
    case QoPosition1: return 4;
    default: return -1;
  }
}

HRESULT VekQoCrossManipulatorLayout::SetPosition(const VekUnicodeString& name, QoPosition position,
                                                 unsigned char update) {
  VekQoDictionary* dictionary = UIDictionary();
  if (!dictionary) return E_FAIL;
  // The name is not checked against the children here; a name without a child is passed over when
  // the layout is computed.
  const HRESULT stored = dictionary->SetParam(KeyForPosition(position), name);
  return update == 1 ? Update() : stored;
}

HRESULT VekQoCrossManipulatorLayout::SetPosition(const VekUnicodeString& name, PositionOnController position,
                                                 unsigned char update) {
  return SetPosition(name, AsQoPosition(position), update);
}

VekUnicodeString VekQoCrossManipulatorLayout::GetManipulatorForPosition(QoPosition position) {
  VekUnicodeString name;
  // Asking for a name creates the dictionary when there is none yet.
  if (VekQoDictionary* dictionary = UIDictionary()) dictionary->GetParam(KeyForPosition(position), name);
  return name;
}

VekUnicodeString VekQoCrossManipulatorLayout::GetManipulatorForPosition(PositionOnController position) {
  return GetManipulatorForPosition(AsQoPosition(position));
}

HRESULT VekQoCrossManipulatorLayout::Remove(VekQoManipulator* child, unsigned char update) {
  if (child && _pUIDictionary) {
    // The name is read and its entry dropped before the base class removes the child, which may
    // not survive that call. The member is used directly so that a removal does not create a
    // dictionary.
    const VekUnicodeString name = child->Name();
    for (int position : _placementOrder) {
      const VekUnicodeString key = KeyForPosition(static_cast<QoPosition>(position));
      VekUnicodeString stored;
      if (SUCCEEDED(_pUIDictionary->GetParam(key, stored)) && stored == name) {
        _pUIDictionary->RemoveParamValue(key);
        break;
      }
    }
  }
  return VekQoManipulatorLayout::Remove(child, update);
}

HRESULT VekQoCrossManipulatorLayout::RemoveAll(unsigned char update) {
  EmptyUIDictionary();
  return VekQoManipulatorLayout::RemoveAll(update);
}

HRESULT VekQoCrossManipulatorLayout::UpdateInternal() {
  const double step = VekPI / 2.0;
  for (int k = 0; k < 5; ++k) {
    const QoPosition position = static_cast<QoPosition>(_placementOrder[k]);
    VekQoManipulator* child = Manip(GetManipulatorForPosition(position));
    // The angle comes from k and not from a count of placed children, so an empty position leaves
    // a gap and the others stay where they are.
    if (!child) continue;
    // The centre child gets the identity transformation. For the others k = 1 gives the angle 0, k
    // = 2 gives pi/2, k = 3 gives pi and k = 4 gives 3pi/2.
    if (position == QoPosition5)
      child->SetPositionInFatherRef(VekMathTransformation(), 0);
    else  // k is 1 to 4 here: slot 3 along the reference direction, then quarter turns
      VekQoPlaceOnCircle(child, _plane, _refDirection, _radius, _alignment != AlignOrigin, (k - 1) * step);
  }
  return S_OK;
}

void VekQoCrossManipulatorLayout::OnChildGeomAreaUpdatedCB(VekBaseUnknown*, VekSYPEventArgs*) {
  // With AlignOrigin the placement does not use the child's box, so a changed area moves nothing.
  if (_alignment != AlignOrigin) Update();
}

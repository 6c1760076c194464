/*
 * Holds a set of child manipulators for a subclass to place, and listens for changes of their
 * areas. Update runs Place, which calls the subclass's UpdateInternal while the owner's area is on
 * hold, and hands the result to NotifyAfter, which tells the father only on success. For a child
 * the layout keeps a reference and, in _handlers, the event handler that leads to
 * OnChildGeomAreaUpdatedCB; Add sets both up and Drop takes both down.
 */
#include "VekQoManipulatorLayout.h"

#include "IVLayoutUpdatedNotification.h"
#include "VekCheck.h"
#include "VekQoClassMacros.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulator.h"
#include "VekSYPWRefMethEventHandler.h"

VekQoImplementClass(VekQoManipulatorLayout, 1, VekCommand, "VekNull")

VekQoImplementClass(IVLayoutUpdatedNotification, 1, VekNotification, "VekNull")

VekQoManipulatorLayout::VekQoManipulatorLayout(const VekUnicodeString& name)
    : VekCommand(nullptr, VekString(name.ConvertToChar())), _name(name) {}

VekQoManipulatorLayout::~VekQoManipulatorLayout() {
  while (_children.Size() > 0) Drop(_children[_children.Size()]);
  if (_pUpdatedNotification) _pUpdatedNotification->Release();
}

VekNotification* VekQoManipulatorLayout::GetLayoutUpdatedNotification() {
  // Created at first use and sent again for later updates; the layout keeps the reference, which
  // its destructor releases.
  if (!_pUpdatedNotification) _pUpdatedNotification = new (std::nothrow) IVLayoutUpdatedNotification();
  return _pUpdatedNotification;
}

HRESULT VekQoManipulatorLayout::Activate() {
  _active = 1;
  return Update();
}

HRESULT VekQoManipulatorLayout::Desactivate() {
  _active = 0;
  return S_OK;
}

HRESULT VekQoManipulatorLayout::NotifyAfter(HRESULT internal) {
  // Any failure code is reduced to E_FAIL, and nothing is sent.
  if (FAILED(internal)) return E_FAIL;
  if (VekNotification* n = GetLayoutUpdatedNotification()) SendNotification(GetFather(), n);
  return S_OK;
}

HRESULT VekQoManipulatorLayout::Place() {
  // The owner's area follows the children once they are all placed, not at
  // every move: one update costs the number of children, not its square.
  VekCommand* father = GetFather();
  // An owner already on its way out (no reference left) is not touched.
  VekQoManipulator* owner = father && father->GetRefCount() > 0 && father->IsAKindOf("VekQoManipulator")
                                ? static_cast<VekQoManipulator*>(father)
                                : nullptr;
  if (owner) {
    owner->AddRef();
    owner->HoldArea();
  }
  const HRESULT hr = UpdateInternal();
  if (owner) {
    // The area is released before the reference, because that Release may be the last one on the
    // owner. Keeping hr aside lets both run when UpdateInternal fails too.
    owner->ReleaseArea();
    owner->Release();
  }
  return hr;
}

HRESULT VekQoManipulatorLayout::Update() { return NotifyAfter(Place()); }

HRESULT VekQoManipulatorLayout::Add(VekQoManipulator* child, unsigned char update) {
  // Null and repeated children are refused, so a child has one reference and at most one handler
  // here, and a single Drop undoes both.
  if (!child || _children.Locate(child)) return E_FAIL;
  child->AddRef();
  _children.Append(child);
  VekSYPEvent* i_pEvent = VekQoManipulator::GeomAreaUpdatedEvent();
  VEK_CHECK(i_pEvent);
  if (i_pEvent) {
    auto* handler = new (std::nothrow) VekSYPWRefMethEventHandler<VekQoManipulatorLayout>(
        this, &VekQoManipulatorLayout::OnChildGeomAreaUpdatedCB);
    if (handler) {
      child->AddHandler(i_pEvent, handler, 0);
      _handlers[child] = handler;
    }
  }
  return update == 1 ? Update() : S_OK;
}

HRESULT VekQoManipulatorLayout::Add(const VekListPtrVekQoManipulator& list, unsigned char update) {
  // Single results are ignored: null or already held entries are passed over, and a list of five
  // costs one placement, not five.
  for (int i = 1; i <= list.Size(); ++i) Add(list[i], 0);
  return update == 1 ? NotifyAfter(Place()) : S_OK;
}

void VekQoManipulatorLayout::Unsubscribe(VekQoManipulator* child) {
  auto it = _handlers.find(child);
  if (it == _handlers.end()) return;
  child->RemoveHandler(VekQoManipulator::GeomAreaUpdatedEvent(), it->second);
  it->second->Release();
  _handlers.erase(it);
}

void VekQoManipulatorLayout::Drop(VekQoManipulator* child) {
  _children.RemoveValue(child);
  // A child that leaves is no longer listened to (handlers grew at every re-add).
  Unsubscribe(child);
  // Comes last, since Unsubscribe still calls the child and this may be the final reference.
  child->Release();
}

HRESULT VekQoManipulatorLayout::Remove(VekQoManipulator* child, unsigned char update) {
  if (!child || !_children.Locate(child)) return E_FAIL;
  Drop(child);
  return update == 1 ? Update() : S_OK;
}

HRESULT VekQoManipulatorLayout::Remove(const VekUnicodeString& name, unsigned char update) {
  // An unknown name gives a null child, which the other overload refuses with E_FAIL.
  return Remove(Manip(name), update);
}

HRESULT VekQoManipulatorLayout::RemoveList(const VekListValVekUnicodeString& names, unsigned char update) {
  HRESULT result = S_OK;
  // Every name is tried even after a failure. The last failure is returned, unless update is 1 and
  // the placement decides the result.
  for (int i = 1; i <= names.Size(); ++i)
    if (HRESULT hr = Remove(names[i], 0); FAILED(hr)) result = hr;
  return update == 1 ? NotifyAfter(Place()) : result;
}

HRESULT VekQoManipulatorLayout::RemoveAll(unsigned char update) {
  while (_children.Size() > 0) Drop(_children[_children.Size()]);
  return update == 1 ? NotifyAfter(Place()) : S_OK;
}

VekQoManipulator* VekQoManipulatorLayout::Manip(const VekUnicodeString& name) const {
  for (int i = 1; i <= _children.Size(); ++i)
    if (_children[i] && _children[i]->Name() == name) return _children[i];
  return nullptr;
}

HRESULT VekQoManipulatorLayout::SetPosition(const VekMathTransformation& t) {
  _position = t;
  return DidSetPosition(t);
}

VekQoBox VekQoManipulatorLayout::LayoutingBoundingBox() {
  VekQoBox result;
  VekMathTransformation toLocal;
  // Children answer in world coordinates, so each box is brought into the layout's frame before it
  // is absorbed: with _position shifted by 10 in x, a world x of 12 becomes 2.
  _position.ComputeInverse(toLocal);
  for (int i = 1; i <= _children.Size(); ++i) {
    VekQoGeometricalArea* area = _children[i] ? _children[i]->GeometricalArea(1) : nullptr;
    if (!area) continue;
    VekQoBox box = area->LayoutingBoundingBoxInWorldRef();
    box.Apply(toLocal);
    result.Absorb(box);
  }
  return result;
}

// A layout that does not override this gets E_NOTIMPL here, hence E_FAIL from Update and no
// notification.
HRESULT VekQoManipulatorLayout::UpdateInternal() { return E_NOTIMPL; }
HRESULT VekQoManipulatorLayout::DidSetPosition(const VekMathTransformation&) { return E_NOTIMPL; }
void VekQoManipulatorLayout::OnChildGeomAreaUpdatedCB(VekBaseUnknown*, VekSYPEventArgs*) {}

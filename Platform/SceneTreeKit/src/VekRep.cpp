/*
 * Builds and takes down the scene tree: a bag lists its children and each child lists its parents,
 * and the two sides must change together. A rep's first parent takes over its creator's reference
 * and further parents add their own, so a linked rep has one reference per parent besides those of
 * other holders. Weak references are cut before a rep goes. Leaf reps own their primitives, and
 * bounding spheres grow by merging.
 */
#include "VekRep.h"

#include <algorithm>
#include <cmath>

#include "Vek3DBagRep.h"
#include "Vek3DBoundingSphere.h"
#include "Vek3DCustomRep.h"
#include "Vek3DFinalBagRep.h"
#include "Vek3DRep.h"
#include "VekMappingOperator.h"
#include "VekMaterialApplication.h"
#include "VekRepWeakRef.h"
#include "VekSurfacicRep.h"

VekImplementClass(VekRep, VekBaseUnknown)
VekImplementClass(Vek3DRep, VekRep)
VekImplementClass(Vek3DBagRep, Vek3DRep)
VekImplementClass(Vek3DFinalBagRep, Vek3DBagRep)
VekImplementClass(VekSurfacicRep, Vek3DRep)
VekImplementClass(Vek3DCustomRep, Vek3DRep)
VekImplementClass(VekRepWeakRef, VekBaseUnknown)

VekRep::~VekRep() { ForgetWeakRef(); }

Vek3DRep::~Vek3DRep() { SetMaterialApplication(nullptr); }

void Vek3DRep::SetMaterialApplication(VekMaterialApplication* application) {
  if (application) application->AddRef();
  if (_material) _material->Release();
  _material = application;
}

void VekRep::ForgetWeakRef() {
  // Holders may keep the weak reference longer than the rep lives, so its pointer is cleared
  // before the rep's own reference is dropped.
  if (!_weakRef) return;
  _weakRef->_rep = nullptr;
  _weakRef->Release();
  _weakRef = nullptr;
}

VekRepWeakRef* VekRep::GetRepWeakRef() const {
  if (_destroyed) return nullptr;
  if (!_weakRef) {
    _weakRef = new (std::nothrow) VekRepWeakRef(const_cast<VekRep*>(this));
    if (!_weakRef) return nullptr;
  }
  // The same object serves later callers too: the rep keeps the first reference and the caller
  // gets another to release.
  _weakRef->AddRef();
  return _weakRef;
}

HRESULT VekRep::SetShowMode(int mode, int) {
  if (mode != 0 && mode != 1) return E_INVALIDARG;
  _showMode = mode;
  return S_OK;
}

void VekRep::Destroy() {
  if (_destroyed) return;
  _destroyed = true;
  ForgetWeakRef();
  AddRef();  // alive until the last parent has let go
  // Read before the loop empties the list. With two parents and no other holder the count goes
  // from 2 to 3 with the AddRef, to 1 after both unlink, then to 0; without a parent it goes 1, 2,
  // 1, 0.
  const bool hadParent = !_parents.empty();
  while (!_parents.empty()) _parents.back()->UnlinkChild(this);
  if (!hadParent) Release();  // the holder's reference
  Release();
}

Vek3DBagRep::~Vek3DBagRep() {
  while (_children.Size() > 0) UnlinkChild(_children[_children.Size()]);
}

HRESULT Vek3DBagRep::AddChild(VekRep* child) {
  if (!child || child == this || _children.Locate(child)) return E_FAIL;
  // Refuse a cycle: the child must not be this bag or one of its ancestors.
  std::vector<const VekRep*> pending{this};
  // Walks up through all parents, since a rep can sit in several bags; it ends because no cycle
  // was let in earlier.
  while (!pending.empty()) {
    const VekRep* r = pending.back();
    pending.pop_back();
    if (r == child) return E_FAIL;
    for (const Vek3DBagRep* p : r->_parents) pending.push_back(p);
  }
  // The first parent adopts the caller's reference, so the caller must not release it after a
  // successful add; after a refusal it is still the caller's.
  if (!child->_parents.empty()) child->AddRef();
  child->_parents.push_back(this);
  _children.Append(child);
  return S_OK;
}

HRESULT Vek3DBagRep::RemoveChild(VekRep* child) {
  if (!child || !_children.RemoveValue(child)) return E_FAIL;
  auto& parents = child->_parents;
  parents.erase(std::find(parents.begin(), parents.end(), this));
  if (!parents.empty()) child->Release();  // otherwise the reference goes back to the caller
  return S_OK;
}

// Unlike RemoveChild, this drops the bag's reference even for the last parent, so the child may be
// deleted here.
void Vek3DBagRep::UnlinkChild(VekRep* child) {
  _children.RemoveValue(child);
  auto& parents = child->_parents;
  auto it = std::find(parents.begin(), parents.end(), this);
  if (it != parents.end()) parents.erase(it);
  child->Release();
}

Vek3DFinalBagRep* Vek3DFinalBagRep::CreateRep() { return new (std::nothrow) Vek3DFinalBagRep(); }

namespace {
int g_surfacicCreated = 0;
int g_customCreated = 0;
}  // namespace

VekSurfacicRep* VekSurfacicRep::CreateRep() {
  VekSurfacicRep* rep = new (std::nothrow) VekSurfacicRep();
  if (rep) ++g_surfacicCreated;
  return rep;
}

int VekSurfacicRep::CreatedCount() { return g_surfacicCreated; }

VekSurfacicRep::~VekSurfacicRep() { SetMappingOperator(nullptr); }

void VekSurfacicRep::SetMappingOperator(VekMappingOperator* mapping) {
  if (mapping) mapping->AddRef();
  if (_mapping) _mapping->Release();
  _mapping = mapping;
}

// Uses up both arguments on either outcome: a refused face is released, an accepted one is kept
// with the caller's reference, and the attribute set is deleted.
HRESULT VekSurfacicRep::AddFace(Vek3DFaceGP* face, VekGraphicAttributeSet* attributes) {
  if (!face || !attributes) {
    if (face) face->Release();
    delete attributes;
    return E_FAIL;
  }
  _primitives.Append(face, *attributes);
  delete attributes;
  return S_OK;
}

Vek3DCustomRep* Vek3DCustomRep::CreateRep() {
  Vek3DCustomRep* rep = new (std::nothrow) Vek3DCustomRep();
  if (rep) ++g_customCreated;
  return rep;
}

int Vek3DCustomRep::CreatedCount() { return g_customCreated; }

HRESULT Vek3DCustomRep::AddPrimitive(VekGraphicPrimitive* primitive, const VekGraphicAttributeSet& attributes) {
  if (!primitive) return E_FAIL;
  _primitives.Append(primitive, attributes);
  return S_OK;
}

VekRepPrimitives::~VekRepPrimitives() {
  for (Item& item : _items) item.primitive->Release();
}

void VekRepPrimitives::Append(VekGraphicPrimitive* primitive, const VekGraphicAttributeSet& attributes) {
  _items.push_back({primitive, attributes});
}

VekGraphicPrimitive* VekRepPrimitives::Get(int position) const {
  return position >= 1 && position <= Count() ? _items[static_cast<std::size_t>(position - 1)].primitive : nullptr;
}

const VekGraphicAttributeSet* VekRepPrimitives::Attributes(int position) const {
  return position >= 1 && position <= Count() ? &_items[static_cast<std::size_t>(position - 1)].attributes
                                              : nullptr;
}

void Vek3DBoundingSphere::Merge(const Vek3DBoundingSphere& other) {
  if (other.IsEmpty()) return;
  if (IsEmpty()) {
    // An empty sphere takes over the other's geometry whole, so its own state bits are saved first
    // and joined with the other's.
    const int state = _state & ~EmptyState;
    *this = other;
    _state = state | (other._state & ~EmptyState);
    return;
  }
  const double dx = double(other._centre[0]) - _centre[0];
  const double dy = double(other._centre[1]) - _centre[1];
  const double dz = double(other._centre[2]) - _centre[2];
  const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
  const double r1 = _radius, r2 = other._radius;
  _second = std::max(_second, other._second);
  if (d + r2 <= r1) return;
  if (d + r1 <= r2) {
    for (int i = 0; i < 3; ++i) _centre[i] = other._centre[i];
    _radius = other._radius;
    return;
  }
  // Neither holds the other, so d > 0: the new centre lies on the line of centres.
  const double r = (d + r1 + r2) / 2.0;
  // Example on one axis: radii 1 at 0 and 2 at 4 give d = 4, r = 3.5 and k = 0.625, so the centre
  // moves to 2.5 and the sphere spans -1 to 6.
  const double k = (r - r1) / d;
  _centre[0] = static_cast<float>(_centre[0] + k * dx);
  _centre[1] = static_cast<float>(_centre[1] + k * dy);
  _centre[2] = static_cast<float>(_centre[2] + k * dz);
  _radius = static_cast<float>(r);
}

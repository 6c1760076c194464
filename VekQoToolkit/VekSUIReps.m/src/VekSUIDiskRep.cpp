/*
 * Draws a filled disk around an origin, across a normal. As the setters only hand their value and
 * a callback to the shared Store helpers, Create is the one place where geometry is made: it drops
 * the old child, then builds a new one from the stored members.
 */
#include "VekSUIDiskRep.h"

#include "VekQoClassMacros.h"
#include "VekRepWeakRef.h"
#include "VekSUIGeometryBuilder.h"
#include "VekSUIRepPattern.h"
#include "VekSurfacicRep.h"

using namespace VekSUIRepPattern;

VekQoImplementClass(VekSUIDiskRep, 1, Vek3DFinalBagRep, "VekNull")

VekSUIDiskRep::VekSUIDiskRep(const VekMathPoint& origin, const VekMathVector& normal, const double& radius)
    : _origin(origin), _normal(normal), _radius(radius) {
  Create();
}

VekSUIDiskRep::~VekSUIDiskRep() { DropChild(_child); }

HRESULT VekSUIDiskRep::Update() { return Create(); }

HRESULT VekSUIDiskRep::SetColor(int r, int g, int b, int a, unsigned char update) {
  return StoreColor(_colour, r, g, b, a, update, [this] { return Create(); });
}

HRESULT VekSUIDiskRep::SetOrigin(const VekMathPoint& origin, unsigned char update) {
  return Store(_origin, origin, update, [this] { return Create(); });
}

HRESULT VekSUIDiskRep::SetNormal(const VekMathVector& normal, unsigned char update) {
  return Store(_normal, normal, update, [this] { return Create(); });
}

HRESULT VekSUIDiskRep::SetRadius(float radius, unsigned char update) {
  // Widened to double to match the member that the helper writes to.
  return StorePositive(_radius, static_cast<double>(radius), update, [this] { return Create(); });
}

HRESULT VekSUIDiskRep::SetVisibility(unsigned char visible, unsigned char update) {
  return StoreVisibility(_visible, visible, update, [this] { return Create(); });
}

HRESULT VekSUIDiskRep::SetZBufferBehavior(unsigned char flag, unsigned char update) {
  return StoreDepthFlag(_depth, flag, update, [this] { return Create(); });
}

HRESULT VekSUIDiskRep::Create() {
  DropChild(_child);
  VekSurfacicRep* child = VekSurfacicRep::CreateRep();
  // The old child is already gone here, so after a failure nothing of the disk remains.
  if (!child) return E_FAIL;
  // Hiding leaves out the face only; the child is still made, bounded and attached, and the next
  // visible build replaces it.
  if (_visible) {
    VekGraphicAttributeSet set =
        MakeAttributeSet(_colour[0], _colour[1], _colour[2], _colour[3], ShadedBit | DepthMode(_depth ? 3 : 0));
    ApplyTransparency(set, _colour[3]);
    AddFace(*child, VekSUIGeometryBuilder::CreateDisk(_origin, _normal, _radius), set);
  }
  // The default sphere in state 2 stands for the disk's bounds.
  Vek3DBoundingSphere bounds;
  bounds.SetState(2);
  SetBoundingElement(bounds);
  child->SetBoundingElement(bounds);
  return AttachChild(*this, child, _child);
}

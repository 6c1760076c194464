/*
 * Draws a sphere as a single face inside a surfacic child rep. The setters store a value through
 * the shared Store helpers and pass Create as the rebuild step, along with the caller's update
 * flag. Create replaces the whole child from the stored centre, radius, colour and depth flag, so
 * nothing is patched in place.
 */
#include "VekSUISphereRep.h"

#include "VekQoClassMacros.h"
#include "VekRepWeakRef.h"
#include "VekSUIGeometryBuilder.h"
#include "VekSUIRepPattern.h"
#include "VekSurfacicRep.h"

using namespace VekSUIRepPattern;

VekQoImplementClass(VekSUISphereRep, 1, Vek3DFinalBagRep, "VekNull")

VekSUISphereRep::VekSUISphereRep(const VekMathPoint& centre, float radius) : _centre(centre), _radius(radius) {
  Create();
}

VekSUISphereRep::VekSUISphereRep() { Create(); }

VekSUISphereRep::~VekSUISphereRep() { DropChild(_child); }

HRESULT VekSUISphereRep::Update() { return Create(); }

HRESULT VekSUISphereRep::SetColor(int r, int g, int b, int a, unsigned char update) {
  return StoreColor(_colour, r, g, b, a, update, [this] { return Create(); });
}

HRESULT VekSUISphereRep::SetData(const VekMathPoint& centre, float radius, unsigned char update) {
  // Written as a negated comparison so that NaN is refused along with zero and negative radii,
  // before the centre changes.
  if (!(radius > 0.0f)) return E_FAIL;
  _centre = centre;
  return Store(_radius, radius, update, [this] { return Create(); });
}

HRESULT VekSUISphereRep::SetRadius(float radius, unsigned char update) {
  return StorePositive(_radius, radius, update, [this] { return Create(); });
}

HRESULT VekSUISphereRep::SetZBufferBehavior(unsigned char flag, unsigned char update) {
  return StoreDepthFlag(_depth, flag, update, [this] { return Create(); });
}

HRESULT VekSUISphereRep::Create() {
  // The old child goes first, so a failed CreateRep leaves the rep with no child.
  DropChild(_child);
  VekSurfacicRep* child = VekSurfacicRep::CreateRep();
  if (!child) return E_FAIL;
  // Without a sphere the child is still bounded and attached, just empty.
  if (Vek3DFaceGP* sphere = VekSUIGeometryBuilder::CreateSphere(_centre, _radius, 13, 0)) {
    VekGraphicAttributeSet set =
        MakeAttributeSet(_colour[0], _colour[1], _colour[2], _colour[3], ShadedBit | DepthMode(_depth ? 3 : 0));
    if (ApplyTransparency(set, _colour[3])) {
      SetTransparentMode(1);
      child->SetTransparentMode(1);
    }
    AddFace(*child, sphere, set);
  }
  // The bounds reach 50 beyond the surface: a radius of 10 gives 60. Child and rep get the same
  // sphere.
  const Vek3DBoundingSphere bounds = BoundingSphere(_centre, _radius + 50.0f);
  child->SetBoundingElement(bounds);
  SetBoundingElement(bounds);
  return AttachChild(*this, child, _child);
}

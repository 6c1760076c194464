/*
 * Draws a flat ring around an origin, across a normal, between two radii. The setters hand the new
 * value, the update flag and Create as a callback to the shared Store helpers. Create does not
 * alter an existing face: it drops the old child and builds a new one from all the stored members,
 * so these must be set before it runs.
 */
#include "VekSUI2DRingRep.h"

#include "VekQoClassMacros.h"
#include "VekRepWeakRef.h"
#include "VekSUIGeometryBuilder.h"
#include "VekSUIRepPattern.h"
#include "VekSurfacicRep.h"

using namespace VekSUIRepPattern;

VekQoImplementClass(VekSUI2DRingRep, 1, Vek3DFinalBagRep, "VekNull")

VekSUI2DRingRep::VekSUI2DRingRep(const VekMathPoint& origin, const VekMathVector& normal, const double& innerRadius,
                                 const double& outerRadius)
    : _origin(origin), _normal(normal), _innerRadius(innerRadius), _outerRadius(outerRadius) {
  Create();
}

VekSUI2DRingRep::~VekSUI2DRingRep() { DropChild(_child); }

HRESULT VekSUI2DRingRep::Update() { return Create(); }

HRESULT VekSUI2DRingRep::SetColor(int r, int g, int b, int a, unsigned char update) {
  return StoreColor(_colour, r, g, b, a, update, [this] { return Create(); });
}

HRESULT VekSUI2DRingRep::SetOrigin(const VekMathPoint& origin, unsigned char update) {
  return Store(_origin, origin, update, [this] { return Create(); });
}

HRESULT VekSUI2DRingRep::SetNormal(const VekMathVector& normal, unsigned char update) {
  return Store(_normal, normal, update, [this] { return Create(); });
}

HRESULT VekSUI2DRingRep::SetInnerRadius(float radius, unsigned char update) {
  // The member is a double, so the float is widened to let both arguments of the helper have one
  // type.
  return StorePositive(_innerRadius, static_cast<double>(radius), update, [this] { return Create(); });
}

HRESULT VekSUI2DRingRep::SetOuterRadius(float radius, unsigned char update) {
  return StorePositive(_outerRadius, static_cast<double>(radius), update, [this] { return Create(); });
}

HRESULT VekSUI2DRingRep::SetVisibility(unsigned char visible, unsigned char update) {
  return StoreVisibility(_visible, visible, update, [this] { return Create(); });
}

HRESULT VekSUI2DRingRep::SetZBufferBehavior(unsigned char flag, unsigned char update) {
  return StoreDepthFlag(_depth, flag, update, [this] { return Create(); });
}

HRESULT VekSUI2DRingRep::Create() {
  // The old child goes first, so a failure to make the new one leaves the rep with no ring rather
  // than an outdated one.
  DropChild(_child);
  VekSurfacicRep* child = VekSurfacicRep::CreateRep();
  if (!child) return E_FAIL;
  // A hidden ring still gets a child and bounds, only without a face.
  if (_visible) {
    // The builder returns null when the face cannot be allocated; the child is then attached
    // empty.
    if (Vek3DFaceGP* ring = VekSUIGeometryBuilder::CreateRing(_origin, _normal, _innerRadius, _outerRadius)) {
      // The ring's depth mode is 2 where the other reps write 3.
      VekGraphicAttributeSet set =
          MakeAttributeSet(_colour[0], _colour[1], _colour[2], _colour[3], ShadedBit | DepthMode(_depth ? 2 : 0));
      ApplyTransparency(set, _colour[3]);
      AddFace(*child, ring, set);
    }
  }
  // Centred on the origin, the outer radius alone reaches every point of the ring.
  const Vek3DBoundingSphere bounds = BoundingSphere(_origin, static_cast<float>(_outerRadius));
  child->SetBoundingElement(bounds);
  SetBoundingElement(bounds);
  return AttachChild(*this, child, _child);
}

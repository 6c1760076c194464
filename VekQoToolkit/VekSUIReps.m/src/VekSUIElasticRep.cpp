/*
 * Draws a band between two points: a cylinder with a sphere at each end. The cylinder and the pair
 * of spheres are separate children with their own visibility, and every Create drops both and
 * rebuilds them from the stored points, radii and colours. The setters reach Create as a callback
 * through the shared Store helpers.
 */
#include "VekSUIElasticRep.h"

#include "Vek3DCustomRep.h"
#include "Vek3DCylinderGP.h"
#include "VekQoClassMacros.h"
#include "VekRepWeakRef.h"
#include "VekSUIGeometryBuilder.h"
#include "VekSUIRepPattern.h"
#include "VekSurfacicRep.h"

using namespace VekSUIRepPattern;

VekQoImplementClass(VekSUIElasticRep, 1, Vek3DFinalBagRep, "VekNull")

VekSUIElasticRep::VekSUIElasticRep(const VekMathPoint& first, const VekMathPoint& second)
    : _first(first), _second(second) {
  Create();
}

VekSUIElasticRep::~VekSUIElasticRep() {
  DropChild(_spheresChild);
  DropChild(_cylinderChild);
}

HRESULT VekSUIElasticRep::Update() { return Create(); }

HRESULT VekSUIElasticRep::SetPoint1(const VekMathPoint& point, unsigned char update) {
  return Store(_first, point, update, [this] { return Create(); });
}

HRESULT VekSUIElasticRep::SetPoint2(const VekMathPoint& point, unsigned char update) {
  return Store(_second, point, update, [this] { return Create(); });
}

HRESULT VekSUIElasticRep::SetSphereColor1(int r, int g, int b, int a, unsigned char update) {
  return StoreColor(_sphereColour1, r, g, b, a, update, [this] { return Create(); });
}

HRESULT VekSUIElasticRep::SetSphereColor2(int r, int g, int b, int a, unsigned char update) {
  return StoreColor(_sphereColour2, r, g, b, a, update, [this] { return Create(); });
}

HRESULT VekSUIElasticRep::SetCylinderColor(int r, int g, int b, int a, unsigned char update) {
  return StoreColor(_cylinderColour, r, g, b, a, update, [this] { return Create(); });
}

HRESULT VekSUIElasticRep::SetSphereRadius1(float radius, unsigned char update) {
  return StorePositive(_sphereRadius1, radius, update, [this] { return Create(); });
}

HRESULT VekSUIElasticRep::SetSphereRadius2(float radius, unsigned char update) {
  return StorePositive(_sphereRadius2, radius, update, [this] { return Create(); });
}

HRESULT VekSUIElasticRep::SetCylinderRadius(float radius, unsigned char update) {
  return StorePositive(_cylinderRadius, radius, update, [this] { return Create(); });
}

HRESULT VekSUIElasticRep::SetSphereVisibility(unsigned char visible, unsigned char update) {
  return StoreVisibility(_spheresVisible, visible, update, [this] { return Create(); });
}

HRESULT VekSUIElasticRep::SetCylinderVisibility(unsigned char visible, unsigned char update) {
  return StoreVisibility(_cylinderVisible, visible, update, [this] { return Create(); });
}

HRESULT VekSUIElasticRep::SetZBufferBehavior(unsigned char flag, unsigned char update) {
  return StoreDepthFlag(_depth, flag, update, [this] { return Create(); });
}

HRESULT VekSUIElasticRep::Create() {
  DropChild(_spheresChild);
  DropChild(_cylinderChild);
  // The band's parts never take the transparency bit: the alpha only goes into the colour word.
  const std::uint32_t flags = ShadedBit | DepthMode(_depth ? 3 : 0);
  // Taking the array by reference keeps its length in the type, so only a colour of exactly four
  // ints is accepted.
  auto attributes = [flags](const int (&c)[4]) { return MakeAttributeSet(c[0], c[1], c[2], c[3], flags); };

  // Becomes S_OK as soon as one of the two children is attached.
  HRESULT status = E_FAIL;
  // A hidden cylinder gets no child at all, unlike hidden spheres, whose child is still made,
  // empty.
  Vek3DCustomRep* cylinderChild = _cylinderVisible ? Vek3DCustomRep::CreateRep() : nullptr;
  if (cylinderChild) {
    if (Vek3DCylinderGP* cylinder = MakeCylinder(_first, _second, _cylinderRadius))
      cylinderChild->AddPrimitive(cylinder, attributes(_cylinderColour));
    // Centred halfway, so half the length reaches both ends: points 10 apart give a radius of 5.
    const VekMathPoint middle = _first + (_second - _first) * 0.5;
    cylinderChild->SetBoundingElement(BoundingSphere(middle, (_second - _first).Norm() / 2.0));
    if (SUCCEEDED(AttachChild(*this, cylinderChild, _cylinderChild))) status = S_OK;
  }

  VekSurfacicRep* spheresChild = VekSurfacicRep::CreateRep();
  // The cylinder may already be attached, so its result is returned rather than a plain failure.
  if (!spheresChild) return status;
  if (_spheresVisible) {
    // 13 steps each way, with mode 0 for a full turn, so each sphere is closed.
    AddFace(*spheresChild, VekSUIGeometryBuilder::CreateSphere(_first, _sphereRadius1, 13, 0),
            attributes(_sphereColour1));
    AddFace(*spheresChild, VekSUIGeometryBuilder::CreateSphere(_second, _sphereRadius2, 13, 0),
            attributes(_sphereColour2));
  }
  // The bag's bounds come from the two end spheres joined, and they are set even when the spheres
  // are hidden.
  Vek3DBoundingSphere bounds = BoundingSphere(_first, _sphereRadius1);
  bounds.Merge(BoundingSphere(_second, _sphereRadius2));
  SetBoundingElement(bounds);
  spheresChild->SetBoundingElement(bounds);
  return SUCCEEDED(AttachChild(*this, spheresChild, _spheresChild)) ? S_OK : status;
}

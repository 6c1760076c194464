/*
 * Draws a cylinder between two points. The single setters pass their value to the shared Store
 * helpers with Create as the callback, while SetData stores and builds by itself. Create replaces
 * the child with a new one made from the current points, radius, colour and depth flag.
 */
#include "VekSUICylinderRep.h"

#include "Vek3DCustomRep.h"
#include "Vek3DCylinderGP.h"
#include "VekQoClassMacros.h"
#include "VekRepWeakRef.h"
#include "VekSUIRepPattern.h"

using namespace VekSUIRepPattern;

VekQoImplementClass(VekSUICylinderRep, 1, Vek3DFinalBagRep, "VekNull")

VekSUICylinderRep::VekSUICylinderRep(const VekMathPoint& first, const VekMathPoint& second, const float& radius)
    : _first(first), _second(second), _radius(radius) {
  Create();
}

VekSUICylinderRep::VekSUICylinderRep() { Create(); }

VekSUICylinderRep::~VekSUICylinderRep() { DropChild(_child); }

HRESULT VekSUICylinderRep::Update() { return Create(); }

HRESULT VekSUICylinderRep::SetColor(const int& r, const int& g, const int& b, const int& a,
                                    const unsigned char& update) {
  return StoreColor(_colour, r, g, b, a, update, [this] { return Create(); });
}

HRESULT VekSUICylinderRep::SetFirstPoint(const VekMathPoint& point, const unsigned char& update) {
  return Store(_first, point, update, [this] { return Create(); });
}

HRESULT VekSUICylinderRep::SetSecPoint(const VekMathPoint& point, const unsigned char& update) {
  return Store(_second, point, update, [this] { return Create(); });
}

HRESULT VekSUICylinderRep::SetRadius(const float& radius, const unsigned char& update) {
  return StorePositive(_radius, radius, update, [this] { return Create(); });
}

HRESULT VekSUICylinderRep::SetZBufferBehavior(const unsigned char& flag, const unsigned char& update) {
  return StoreDepthFlag(_depth, flag, update, [this] { return Create(); });
}

HRESULT VekSUICylinderRep::SetData(const VekMathPoint& first, const VekMathPoint& second, const float& radius,
                                   const unsigned char& update) {
  // Each value is drawn as it is stored, whatever the update flag says.
  _first = first;
  Create();
  // A radius that is not positive is skipped and the old one kept, while both points are still
  // taken.
  if (radius > 0.0f) {
    _radius = radius;
    Create();
  }
  _second = second;
  Create();
  // With update zero the answer is S_OK, without regard to the builds above; otherwise it is the
  // result of one more build.
  return update ? Create() : S_OK;
}

HRESULT VekSUICylinderRep::Create() {
  DropChild(_child);
  Vek3DCustomRep* child = Vek3DCustomRep::CreateRep();
  if (!child) return E_FAIL;
  // If no cylinder can be made, the child is still attached, empty but with bounds.
  if (Vek3DCylinderGP* cylinder = MakeCylinder(_first, _second, _radius)) {
    VekGraphicAttributeSet set =
        MakeAttributeSet(_colour[0], _colour[1], _colour[2], _colour[3], ShadedBit | DepthMode(_depth ? 3 : 0));
    if (ApplyTransparency(set, _colour[3])) {
      // Both the bag and the child that holds the primitive are switched.
      SetTransparentMode(1);
      child->SetTransparentMode(1);
    }
    child->AddPrimitive(cylinder, set);
  }
  // The centre is the first point, not the middle, so the radius has to be the full length: points
  // 10 apart give 10, not 5.
  const Vek3DBoundingSphere bounds = BoundingSphere(_first, (_second - _first).Norm());
  child->SetBoundingElement(bounds);
  SetBoundingElement(bounds);
  return AttachChild(*this, child, _child);
}

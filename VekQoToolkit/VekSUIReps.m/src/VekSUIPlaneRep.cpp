/*
 * Shows a translucent rectangle laid along the first two directions of an axis system. The sizes
 * and location are stored by the constructor, and Create builds the face from them; SetLocation
 * stores a new axis and rebuilds, while the getters only copy the stored values out.
 */
#include "VekSUIPlaneRep.h"

#include <algorithm>

#include "VekQoClassMacros.h"
#include "VekRepWeakRef.h"
#include "VekSUIGeometryBuilder.h"
#include "VekSUIRepPattern.h"
#include "VekSurfacicRep.h"

using namespace VekSUIRepPattern;

VekQoImplementClass(VekSUIPlaneRep, 1, Vek3DFinalBagRep, "VekNull")

VekSUIPlaneRep::VekSUIPlaneRep(const VekMathAxis& location, const float& uDim, const float& vDim)
    : _location(location), _uDim(uDim), _vDim(vDim) {
  Create();
}

VekSUIPlaneRep::~VekSUIPlaneRep() { DropChild(_child); }

HRESULT VekSUIPlaneRep::SetLocation(const VekMathAxis& location) {
  _location = location;
  Create();
  return S_OK;
}

HRESULT VekSUIPlaneRep::GetLocation(VekMathAxis& location) const {
  location = _location;
  return S_OK;
}

HRESULT VekSUIPlaneRep::GetUDim(float& uDim) const {
  uDim = _uDim;
  return S_OK;
}

HRESULT VekSUIPlaneRep::GetVDim(float& vDim) const {
  vDim = _vDim;
  return S_OK;
}

HRESULT VekSUIPlaneRep::Create() {
  DropChild(_child);
  VekSurfacicRep* child = VekSurfacicRep::CreateRep();
  if (!child) return E_FAIL;
  const VekMathPoint& o = _location.GetOrigin();
  // The two directions are stretched by the sizes, so their lengths carry the extent into
  // CreatePlane. If it returns null, the child is still attached, without a face.
  if (Vek3DPlanarFaceGP* plane =
          VekSUIGeometryBuilder::CreatePlane(o, _location.GetFirstDirection() * _uDim,
                                             _location.GetSecondDirection() * _vDim, _location.GetThirdDirection())) {
    // Always translucent blue.
    AddFace(*child, plane, MakeAttributeSet(0, 128, 255, 30, ShadedBit | DepthMode(2) | TransparencyBit));
  }
  // Centred on the axis origin with the larger size as radius: 30 by 20 gives 30.
  const Vek3DBoundingSphere bounds = BoundingSphere(o, std::max(_uDim, _vDim));
  child->SetBoundingElement(bounds);
  SetBoundingElement(bounds);
  return AttachChild(*this, child, _child);
}

/*
 * Shows each sample of a gesture data set as a small sphere at its position. The setters store a
 * value and rebuild only when asked, so several changes can be made with update 0 and then drawn
 * by one Update. Create throws the old child away and builds all spheres anew from the stored
 * data, colour and radius.
 */
#include "VekIVGestureDataSetRep.h"

#include "VekQoClassMacros.h"
#include "VekQoMathServices.h"
#include "VekRepWeakRef.h"
#include "VekSUIGeometryBuilder.h"
#include "VekSUIRepPattern.h"
#include "VekSurfacicRep.h"

using namespace VekSUIRepPattern;

VekQoImplementClass(VekIVGestureDataSetRep, 1, Vek3DFinalBagRep, "VekNull")

VekIVGestureDataSetRep::VekIVGestureDataSetRep(const VekIVGestureDataSet& data) {
  _data = data;
  Create();
}

VekIVGestureDataSetRep::~VekIVGestureDataSetRep() { DropChild(_child); }

HRESULT VekIVGestureDataSetRep::SetData(const VekIVGestureDataSet& data, unsigned char update) {
  _data = data;
  // With update 0 the old spheres stay on display until the next rebuild.
  return update ? Create() : S_OK;
}

HRESULT VekIVGestureDataSetRep::SetColor(int r, int g, int b, int a, unsigned char update) {
  return StoreColor(_colour, r, g, b, a, update, [this] { return Create(); });
}

HRESULT VekIVGestureDataSetRep::SetRadius(float radius, unsigned char update) {
  return StorePositive(_radius, radius, update, [this] { return Create(); });
}

HRESULT VekIVGestureDataSetRep::Update() { return Create(); }

HRESULT VekIVGestureDataSetRep::Create() {
  DropChild(_child);
  VekSurfacicRep* child = VekSurfacicRep::CreateRep();
  if (!child) return E_FAIL;
  Vek3DBoundingSphere childBounds;
  for (int i = 1; i <= _data.Length(); ++i) {
    const VekMathPoint p = VekQoMathServices::Point(_data[i]->Position());
    // A full sphere (mode 0) of 13 strips. One that can't be allocated is skipped and adds nothing
    // to the bounds.
    Vek3DFaceGP* sphere = VekSUIGeometryBuilder::CreateSphere(p, _radius, 13, 0);
    if (!sphere) continue;
    // Depth mode 0 and never transparent, whatever the alpha.
    AddFace(*child, sphere, MakeAttributeSet(_colour[0], _colour[1], _colour[2], _colour[3], ShadedBit));
    // The bounds reach 50 beyond the sphere drawn: radius 10 gives a bounding radius of 60.
    const Vek3DBoundingSphere sample = BoundingSphere(p, _radius + 50.0f);
    childBounds.Merge(sample);
    // The rep's own bounds are never reset: they only grow.
    Vek3DBoundingSphere own = GetBoundingElement();
    own.Merge(sample);
    SetBoundingElement(own);
  }
  child->SetBoundingElement(childBounds);
  return AttachChild(*this, child, _child);
}

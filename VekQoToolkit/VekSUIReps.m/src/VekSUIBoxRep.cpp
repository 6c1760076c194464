/*
 * Draws a box as six flat faces in one child. The constructors, Update and the setters' callback
 * lead to Create, which drops the old child and rebuilds it from the stored box and colour.
 */
#include "VekSUIBoxRep.h"

#include "VekQoClassMacros.h"
#include "VekRepWeakRef.h"
#include "VekSUIGeometryBuilder.h"
#include "VekSUIRepPattern.h"
#include "VekSurfacicRep.h"

using namespace VekSUIRepPattern;

VekQoImplementClass(VekSUIBoxRep, 1, Vek3DFinalBagRep, "VekNull")

VekSUIBoxRep::VekSUIBoxRep(const VekQoBox& box) : _box(box) { Create(); }

VekSUIBoxRep::VekSUIBoxRep() { Create(); }

VekSUIBoxRep::~VekSUIBoxRep() { DropChild(_child); }

HRESULT VekSUIBoxRep::Update() { return Create(); }

HRESULT VekSUIBoxRep::SetColor(int r, int g, int b, int a, unsigned char update) {
  return StoreColor(_colour, r, g, b, a, update, [this] { return Create(); });
}

HRESULT VekSUIBoxRep::SetData(const VekQoBox& box, unsigned char update) {
  return Store(_box, box, update, [this] { return Create(); });
}

HRESULT VekSUIBoxRep::Create() {
  DropChild(_child);
  // Half the diagonal, so that the sphere holds the whole box (half the
  // longest edge would cut its corners off whatever culls by it).
  const Vek3DBoundingSphere bounds = BoundingSphere(_box.Center(), _box.BoundingSphereRadius());
  // Set before the child is made, so the bounds fit the current box even if Create then fails.
  SetBoundingElement(bounds);
  if (_colour[3] < 255) SetTransparentMode(1);
  VekSurfacicRep* child = VekSurfacicRep::CreateRep();
  if (!child) return E_FAIL;
  auto floats = [](const VekMathVector& v) {
    return VekMathVectorf(static_cast<float>(v.GetX()), static_cast<float>(v.GetY()), static_cast<float>(v.GetZ()));
  };
  // The builder takes one corner and the three edges leaving it, in floats, while the box keeps
  // doubles.
  const VekMathPoint c = _box.Corner();
  VekListPtrVekBaseUnknown* faces = nullptr;
  VekSUIGeometryBuilder::CreateBox(
      faces, VekMathPointf(static_cast<float>(c.GetX()), static_cast<float>(c.GetY()), static_cast<float>(c.GetZ())),
      floats(_box.U()), floats(_box.V()), floats(_box.W()));
  // CreateBox always allocates the list, so it can be read without a null check. It counts from 1
  // and is this method's to delete.
  for (int i = 1; i <= faces->Size(); ++i) {
    VekGraphicAttributeSet set =
        MakeAttributeSet(_colour[0], _colour[1], _colour[2], _colour[3], ShadedBit | DepthMode(3));
    if (ApplyTransparency(set, _colour[3])) child->SetTransparentMode(1);
    AddFace(*child, (*faces)[i], set);
  }
  delete faces;
  child->SetBoundingElement(bounds);
  return AttachChild(*this, child, _child);
}

/*
 * Converts between transformations and the float matrices of bag reps, and uses them to place and
 * measure bags; it also colours reps. Matrices act on row vectors, so the left factor of a product
 * applies first. The methods working in the world reference search down from the world bag to the
 * target, multiply the matrices met on the way, and use that path to pass between world and
 * father. The path leaves out the target's own matrix, which callers must add when they need it.
 */
#include "VekIVRepServices.h"

#include "Vek3DBagRep.h"
#include "Vek3DBoundingBoxRender.h"
#include "Vek3DRep.h"
#include "VekGraphicMaterial.h"
#include "VekI3DGeoVisu.h"
#include "VekImmersiveServices.h"
#include "VekMaterialApplication.h"
#include "VekMathAxis.h"
#include "VekQoClassMacros.h"
#include "VekQoMathServices.h"
#include "VekSUIRepPattern.h"
#include "VekVizViewer.h"
#include "VisMaterialPropertiesHelper.h"

VekQoImplementClass(VekIVRepServices, 1, VekBaseUnknown, "VekNull")

Vek4x4Matrix VekIVRepServices::MatrixFromTransfo(const VekMathTransformation& t) {
  double c[16];
  if (t.GetCoefficients(c, 16) != S_OK) return Vek4x4Matrix();
  // Rows 0 to 2 are the axes and row 3 the origin, c[12] to c[14]. The fourth value of each row is
  // not carried over.
  auto row = [&](int r) {
    return VekMathVectorf(static_cast<float>(c[4 * r]), static_cast<float>(c[4 * r + 1]),
                          static_cast<float>(c[4 * r + 2]));
  };
  return Vek4x4Matrix(row(0), row(1), row(2), row(3));
}

VekMathTransformation VekIVRepServices::TransfoFromMatrix(const Vek4x4Matrix& m) {
  // The matrix holds floats, so a transformation sent through it and back keeps only float
  // precision.
  float values[16];
  m.GetMatrix(values);
  double c[16];
  for (int i = 0; i < 16; ++i) c[i] = values[i];
  VekMathTransformation t;
  t.SetCoefficients(c, 16);
  return t;
}

HRESULT VekIVRepServices::SetMatrixOnBagRep(Vek3DBagRep* bag, const Vek4x4Matrix& m) {
  if (!bag) return E_FAIL;
  bag->SetMatrix(m);
  return S_OK;
}

HRESULT VekIVRepServices::SetTransfoOnBagRep(Vek3DBagRep* bag, const VekMathTransformation& t) {
  return SetMatrixOnBagRep(bag, MatrixFromTransfo(t));
}

HRESULT VekIVRepServices::ApplyMatrixOnBagRep(Vek3DBagRep* bag, const Vek4x4Matrix& m) {
  if (!bag) return E_FAIL;
  const Vek4x4Matrix current = bag->GetMatrix() ? *bag->GetMatrix() : Vek4x4Matrix();
  // The current matrix is on the left and applies first; m then acts in the father's reference. A
  // bag at x = 10 given a half turn about the father's z axis ends at x = -10 instead of turning
  // in place.
  bag->SetMatrix(current * m);
  return S_OK;
}

HRESULT VekIVRepServices::ApplyTransfoOnBagRep(Vek3DBagRep* bag, const VekMathTransformation& t) {
  return ApplyMatrixOnBagRep(bag, MatrixFromTransfo(t));
}

HRESULT VekIVRepServices::ApplyMatrixOnElemBagRep(VekBaseUnknown* element, const Vek4x4Matrix& m) {
  Vek3DBagRep* bag = GetElemVisu3DRep(element);
  return bag ? ApplyMatrixOnBagRep(bag, m) : E_FAIL;
}

HRESULT VekIVRepServices::ApplyMatrixOnElemBagRep(const VekListPtrVekBaseUnknown& elements,
                                                  const Vek4x4Matrix& m) {
  // One element that takes the matrix is enough for S_OK. An empty list, or one without any bag,
  // gives E_FAIL.
  HRESULT result = E_FAIL;
  for (int i = 1; i <= elements.Size(); ++i)
    if (ApplyMatrixOnElemBagRep(elements[i], m) == S_OK) result = S_OK;
  return result;
}

HRESULT VekIVRepServices::GetBagRepTransfo(Vek3DBagRep* bag, VekMathTransformation& t) {
  // t is overwritten in every case. A bag without a matrix is a success with the default
  // transformation; a null bag gives the same value but E_FAIL.
  t = bag && bag->GetMatrix() ? TransfoFromMatrix(*bag->GetMatrix()) : VekMathTransformation();
  return bag ? S_OK : E_FAIL;
}

// Searches depth first, and the first path found counts. If W holds A and A holds B, the search
// from W to B stops at B with m unchanged, makes it A one level up and A * W at the top. B's own
// matrix is not included.
HRESULT VekIVRepServices::ComputeFromRepToRepMatrix(Vek3DBagRep* from, Vek3DBagRep* to, Vek4x4Matrix& m) {
  if (!from || !to) return E_FAIL;
  // m is left as passed in and the factors are multiplied onto it, so callers must start from a
  // neutral matrix.
  if (from == to) return S_OK;
  const VekListPtr<VekRep>* children = from->GetChildren();
  HRESULT result = E_FAIL;
  for (int i = 1; children && i <= children->Size(); ++i) {
    VekRep* child = (*children)[i];
    if (!child->IsAKindOf(Vek3DBagRep::ClassName())) continue;
    result = ComputeFromRepToRepMatrix(static_cast<Vek3DBagRep*>(child), to, m);
    if (result == S_OK) {
      // The deeper factors apply first (row vectors), from's own matrix last.
      if (from->GetMatrix()) m = m * *from->GetMatrix();
      break;
    }
  }
  return result;
}

HRESULT VekIVRepServices::ComputeFromRepToRepTransfo(Vek3DBagRep* from, Vek3DBagRep* to,
                                                     VekMathTransformation& t) {
  Vek4x4Matrix m;
  const HRESULT result = ComputeFromRepToRepMatrix(from, to, m);
  // t changes only when a path was found.
  if (result >= 0) t = TransfoFromMatrix(m);
  return result;
}

HRESULT VekIVRepServices::GetBagRepTransfoInWorldRef(Vek3DBagRep* world, Vek3DBagRep* bag,
                                                     VekMathTransformation& t) {
  if (!world || !bag) return E_FAIL;
  VekMathTransformation path, own;
  if (ComputeFromRepToRepTransfo(world, bag, path) != S_OK || GetBagRepTransfo(bag, own) != S_OK) return E_FAIL;
  // The path ends at the bag's father, so the bag's own transformation is added here. The order is
  // the reverse of the matrix product: the bag's own factor stands on the right.
  t = path * own;
  return S_OK;
}

HRESULT VekIVRepServices::GetTransfoInFatherRef(Vek3DBagRep* world, Vek3DBagRep* bag,
                                                const VekMathTransformation& t, VekMathTransformation& out) {
  VekMathTransformation path;
  if (!bag || ComputeFromRepToRepTransfo(world, bag, path) != S_OK) return E_FAIL;
  // The path is the father's placement in the world. With translations only, a father at x = 100
  // and t at x = 130 give x = 30.
  out = VekQoMathServices::TransfoInRef2FromRef2InRef1(t, path);
  return S_OK;
}

HRESULT VekIVRepServices::SetTransfoOnBagRepInWorldRef(Vek3DBagRep* world, Vek3DBagRep* bag,
                                                       const VekMathTransformation& t) {
  VekMathTransformation inFather;
  if (GetTransfoInFatherRef(world, bag, t, inFather) != S_OK) return E_FAIL;
  return SetTransfoOnBagRep(bag, inFather);
}

HRESULT VekIVRepServices::ApplyTransfoOnBagRepInWorldRef(Vek3DBagRep* world, Vek3DBagRep* bag,
                                                         const VekMathTransformation& t) {
  VekMathTransformation inFather;
  if (GetTransfoInFatherRef(world, bag, t, inFather) != S_OK) return E_FAIL;
  return ApplyMatrixOnBagRep(bag, MatrixFromTransfo(inFather));
}

Vek3DBagRep* VekIVRepServices::GetElemVisu3DRep(VekBaseUnknown* element) {
  if (!element) return nullptr;
  void* out = nullptr;
  if (element->QueryInterface(IID_VekI3DGeoVisu, &out) != S_OK || !out) return nullptr;
  VekI3DGeoVisu* visu = static_cast<VekI3DGeoVisu*>(static_cast<VekBaseUnknown*>(out));
  VekRep* rep = visu->GiveRep();
  Vek3DBagRep* bag = rep && rep->IsAKindOf(Vek3DBagRep::ClassName()) ? static_cast<Vek3DBagRep*>(rep) : nullptr;
  // Ends the reference obtained from QueryInterface, once the rep has been read through it.
  visu->Release();
  return bag;
}

VekQoBox VekIVRepServices::GetRepBox(Vek3DBagRep* bag) {
  VekVizViewer* viewer = bag ? VekImmersiveServices::GetCurrentVizViewer() : nullptr;
  if (!viewer) return VekQoBox();
  Vek3DBoundingBoxRender render(viewer->GetSupport(), VekMathTransformation(), 1, 0);
  render.SetFiltersApply(1);
  render.Draw(bag, 0);
  VekMathPointf min, max;
  render.GetBoundingBox(min, max);
  // The box is a corner and three edges along the axes: x from 2 to 5 gives a corner at 2 and an
  // edge of 3.
  return VekQoBox(VekMathPoint(min.GetX(), min.GetY(), min.GetZ()),
                  VekMathVector(max.GetX() - min.GetX(), 0, 0), VekMathVector(0, max.GetY() - min.GetY(), 0),
                  VekMathVector(0, 0, max.GetZ() - min.GetZ()));
}

VekMathBox VekIVRepServices::ComputeBoundingBox(Vek3DBagRep* bag, const Vek4x4Matrix* m) {
  VekMathBox box;
  if (!bag) return box;
  VekMathTransformation t;
  if (m) {
    VekMathVectorf i, j, k, o;
    m->GetComponents(i, j, k, o);
    auto vector = [](const VekMathVectorf& v) { return VekMathVector(v.GetX(), v.GetY(), v.GetZ()); };
    // The matrix rows become the axes and origin of the reference used for measuring. Without a
    // matrix, t keeps its default.
    t.SetFromAxisToOIJK(VekMathAxis(VekMathPoint(o.GetX(), o.GetY(), o.GetZ()), vector(i), vector(j), vector(k)));
  }
  // The support is made here, so unlike GetRepBox this needs no current viewer.
  Vek3DBoundingBoxRender render(VekSupport(100, 100), t, 1, 0);
  render.Draw(bag, 1);
  VekMathPointf min, max;
  render.GetBoundingBox(min, max);
  box.SetExtremities(min.GetX(), max.GetX(), min.GetY(), max.GetY(), min.GetZ(), max.GetZ());
  return box;
}

HRESULT VekIVRepServices::SetColor(Vek3DRep* rep, const int& r, const int& g, const int& b, const int& a) {
  if (!rep) return E_FAIL;
  VekMaterialApplication* application = rep->GetMaterialApplication();
  VekGraphicMaterial* material = application ? application->GetGraphicMaterial() : nullptr;
  if (material) {
    VisMaterialPropertiesHelper helper;
    // The helper takes fractions, so 255 becomes 1.0 and 51 becomes 0.2. If it refuses, or there
    // is no material, the colour goes into the graphic attributes below.
    if (helper.SetMaterial(material) == S_OK &&
        helper.SetDiffuseColor(r / 255.0f, g / 255.0f, b / 255.0f) == S_OK)
      return S_OK;
  }
  VekGraphicAttributeSet set = rep->GetGraphicAttributeSet();
  // Keeps the low 24 bits and fills the top byte: 0x12345678 becomes 0xFF345678.
  std::uint32_t flags = (set.GetFlagWord() & 0x00FFFFFFu) | 0xFF000000u;
  // Opaque again at 255: a rep once translucent must not stay so.
  const std::uint32_t transparency = VekSUIRepPattern::TransparencyBit;
  set.SetFlagWord(a < 255 ? (flags | transparency) : (flags & ~transparency));
  set.SetColorWord(VekSUIRepPattern::ColorWord(r, g, b, a));
  rep->SetInheritanceMode(4100);
  // The set is a local copy, so the new flags and colour reach the rep only through this call.
  rep->SetGraphicAttributeSet(set);
  return S_OK;
}

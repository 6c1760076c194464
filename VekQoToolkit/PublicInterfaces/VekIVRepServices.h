#pragma once
// Moving and measuring scene-graph bags: conversions between transformations
// and the scene graph's 4x4 matrices, setting and composing a bag's matrix,
// the matrix product along the path from one bag down to another (so that a
// transformation given in a world bag's frame can be set on a bag below it),
// a rep's bounding box, and colouring a rep. Static functions only.
//
// A bag without a matrix counts as the identity. Matrices follow the scene
// graph's row-vector convention (Vek4x4Matrix.h): in A * B, A applies first.
#include "Vek4x4Matrix.h"
#include "VekBaseUnknown.h"
#include "VekHResult.h"
#include "VekListPtrVekBaseUnknown.h"
#include "VekMathBox.h"
#include "VekMathTransformation.h"
#include "VekQoBox.h"

class Vek3DBagRep;
class Vek3DRep;

class VekIVRepServices : public VekBaseUnknown {
  VekDeclareClass;
  VekIVRepServices() = default;
  ~VekIVRepServices() override = default;

  // The same sixteen values there and back: a transformation converted to a
  // matrix and back is unchanged (scale and shear included).
  static Vek4x4Matrix MatrixFromTransfo(const VekMathTransformation& t);
  static VekMathTransformation TransfoFromMatrix(const Vek4x4Matrix& m);

  // E_FAIL for a null bag, else S_OK.
  static HRESULT SetMatrixOnBagRep(Vek3DBagRep* bag, const Vek4x4Matrix& m);
  static HRESULT SetTransfoOnBagRep(Vek3DBagRep* bag, const VekMathTransformation& t);
  // The bag's matrix becomes its matrix times m: m applies after the bag's
  // own matrix, in the parent's frame.
  static HRESULT ApplyMatrixOnBagRep(Vek3DBagRep* bag, const Vek4x4Matrix& m);
  static HRESULT ApplyTransfoOnBagRep(Vek3DBagRep* bag, const VekMathTransformation& t);
  // On the element's bag (GetElemVisu3DRep); E_FAIL for a null element or one without bag.
  static HRESULT ApplyMatrixOnElemBagRep(VekBaseUnknown* element, const Vek4x4Matrix& m);
  // On every element's bag in order; S_OK when at least one bag changed.
  static HRESULT ApplyMatrixOnElemBagRep(const VekListPtrVekBaseUnknown& elements, const Vek4x4Matrix& m);

  // The bag's own matrix; `t` is written in every case (the identity for a
  // null bag or one without matrix). E_FAIL for a null bag.
  static HRESULT GetBagRepTransfo(Vek3DBagRep* bag, VekMathTransformation& t);
  // The product of the matrices met on the way down from `from` to `to`
  // (from's own included, to's not), multiplied into `m`, which the caller
  // initialises: on success m becomes m x m(k) x ... x m(0), m(0) being
  // from's matrix and m(k) that of the bag just above `to`.
  // S_OK with m untouched when from is to; E_FAIL when to is not found below
  // from through bags only.
  static HRESULT ComputeFromRepToRepMatrix(Vek3DBagRep* from, Vek3DBagRep* to, Vek4x4Matrix& m);
  // The same from the identity; `t` untouched on failure.
  static HRESULT ComputeFromRepToRepTransfo(Vek3DBagRep* from, Vek3DBagRep* to, VekMathTransformation& t);
  static HRESULT GetBagRepTransfoInWorldRef(Vek3DBagRep* world, Vek3DBagRep* bag, VekMathTransformation& t);
  // With R the path transformation from `world` to `bag`:
  // out = TransfoInRef2FromRef2InRef1(t, R). E_FAIL for a null bag or no path.
  static HRESULT GetTransfoInFatherRef(Vek3DBagRep* world, Vek3DBagRep* bag, const VekMathTransformation& t,
                                       VekMathTransformation& out);
  static HRESULT SetTransfoOnBagRepInWorldRef(Vek3DBagRep* world, Vek3DBagRep* bag,
                                              const VekMathTransformation& t);
  static HRESULT ApplyTransfoOnBagRepInWorldRef(Vek3DBagRep* world, Vek3DBagRep* bag,
                                                const VekMathTransformation& t);

  // The bag of the element's 3-D geometry visualisation; null for a null
  // element, one without that interface, or a rep that is not a bag.
  static Vek3DBagRep* GetElemVisu3DRep(VekBaseUnknown* element);
  // The axis-aligned box of the bag in its own frame, measured on the current
  // viewer; the all-zero box for a null bag or without a current viewer.
  static VekQoBox GetRepBox(Vek3DBagRep* bag);
  // The bag's bounding box, in the frame of the matrix's axis system when
  // one is given; the empty box for a null bag.
  static VekMathBox ComputeBoundingBox(Vek3DBagRep* bag, const Vek4x4Matrix* m = nullptr);

  // Through the rep's material when it has one (alpha unused there), else
  // through its graphic attribute set. E_FAIL for a null rep, else S_OK.
  static HRESULT SetColor(Vek3DRep* rep, const int& r, const int& g, const int& b, const int& a);
};

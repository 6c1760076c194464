#pragma once
// A render that draws nothing but measures: every vertex of the primitives it
// is given (faces' vertices; a cylinder's two end points grown by its radius
// along every axis) is carried through the matrices of the bags between the
// drawn rep and the primitive, then through the render's transformation, and
// the axis-aligned box of the results is kept. The drawn rep's own matrix is
// not applied: a rep is measured in its own frame.
//
// With its filters applied (SetFiltersApply(1)) hidden reps and what hangs
// below them are skipped; without, everything counts. The two construction
// values and Draw's mode are kept for the record only.
#include "VekMathPointf.h"
#include "VekMathTransformation.h"
#include "VekSupport.h"

class VekRep;

class Vek3DBoundingBoxRender {
public:
  Vek3DBoundingBoxRender(const VekSupport& support, const VekMathTransformation& transformation, int first,
                         int second);
  Vek3DBoundingBoxRender(const Vek3DBoundingBoxRender&) = delete;
  Vek3DBoundingBoxRender& operator=(const Vek3DBoundingBoxRender&) = delete;

  void SetFiltersApply(int apply) { _filters = apply; }
  // Adds the rep's geometry to the box; a null rep adds nothing.
  void Draw(const VekRep* rep, int mode);

  // The two corners of the box; both (0, 0, 0) while nothing was measured.
  void GetBoundingBox(VekMathPointf& min, VekMathPointf& max) const;
  unsigned char IsEmpty() const { return _empty ? 1 : 0; }
  const VekSupport& GetSupport() const { return _support; }

private:
  void Add(float x, float y, float z);
  VekSupport _support;
  VekMathTransformation _transformation;
  int _filters = 0;
  bool _empty = true;
  float _min[3] = {0, 0, 0};
  float _max[3] = {0, 0, 0};
};

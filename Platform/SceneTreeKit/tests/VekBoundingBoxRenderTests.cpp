/*
 * Tests the render that measures a rep tree: which bag matrices count, what it reports before
 * drawing, and how filters and cylinder radii affect the box. Segment makes leaves of known extent
 * and ExpectBox compares both corners exactly. Bags take over the references of added children, so
 * releasing the top bag drops the tree.
 */
#include <gtest/gtest.h>

#include "Vek3DBagRep.h"
#include "Vek3DBoundingBoxRender.h"
#include "Vek3DCustomRep.h"
#include "Vek3DCylinderGP.h"
#include "Vek3DFaceGP.h"

namespace {
// A leaf whose two vertices span (x0 y0 z0) to (x1 y1 z1).
Vek3DCustomRep* Segment(float x0, float y0, float z0, float x1, float y1, float z1) {
  const float v[] = {x0, y0, z0, x1, y1, z1};
  const float n[] = {0, 0, 1, 0, 0, 1};
  Vek3DCustomRep* rep = Vek3DCustomRep::CreateRep();
  // The sizes count floats, so 6 means two vertices; with no index data given, the box can only
  // come from the vertices.
  rep->AddPrimitive(new Vek3DFaceGP(v, 6, n, 6, nullptr, 0, nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr, 0, 0),
                    VekGraphicAttributeSet());
  return rep;
}

void ExpectBox(const Vek3DBoundingBoxRender& render, VekMathPointf min, VekMathPointf max) {
  VekMathPointf a, b;
  render.GetBoundingBox(a, b);
  EXPECT_EQ(a, min);
  EXPECT_EQ(b, max);
}
}  // namespace

// Matrices of the bags below the drawn one apply (the inner one first); the
// drawn bag's own does not; the render's transformation applies last.
TEST(Vek3DBoundingBoxRender, MeasuresThroughTheBagMatricesBelowTheDrawnRep) {
  Vek3DBagRep* top = new Vek3DBagRep();
  // A shift of 100 would show at once in the expected boxes if the drawn bag's own matrix were
  // applied.
  top->SetMatrix(Vek4x4Matrix(VekMathVectorf(1, 0, 0), VekMathVectorf(0, 1, 0), VekMathVectorf(0, 0, 1),
                              VekMathVectorf(100, 0, 0)));
  Vek3DBagRep* scaled = new Vek3DBagRep();
  scaled->SetMatrix(Vek4x4Matrix(VekMathVectorf(2, 0, 0), VekMathVectorf(0, 2, 0), VekMathVectorf(0, 0, 2),
                                 VekMathVectorf(0, 0, 0)));
  Vek3DBagRep* moved = new Vek3DBagRep();
  moved->SetMatrix(Vek4x4Matrix(VekMathVectorf(1, 0, 0), VekMathVectorf(0, 1, 0), VekMathVectorf(0, 0, 1),
                                VekMathVectorf(1, 0, 0)));
  top->AddChild(scaled);
  scaled->AddChild(moved);
  moved->AddChild(Segment(0, 0, 0, 1, 1, 1));  // moved: (1 0 0)-(2 1 1); scaled: (2 0 0)-(4 2 2)

  Vek3DBoundingBoxRender plain(VekSupport(100, 100), VekMathTransformation(), 1, 0);
  EXPECT_EQ(plain.IsEmpty(), 1);
  // Before a Draw both corners read as the origin, so IsEmpty is what tells this from a real box
  // there.
  ExpectBox(plain, VekMathPointf(0, 0, 0), VekMathPointf(0, 0, 0));
  plain.Draw(top, 0);
  EXPECT_EQ(plain.IsEmpty(), 0);
  ExpectBox(plain, VekMathPointf(2, 0, 0), VekMathPointf(4, 2, 2));

  Vek3DBoundingBoxRender shifted(VekSupport(100, 100), VekMathTransformation(VekMathVector(0, 0, -2)), 1, 0);
  shifted.Draw(top, 0);
  // Only z moves: 0 to 2 becomes -2 to 0.
  ExpectBox(shifted, VekMathPointf(2, 0, -2), VekMathPointf(4, 2, 0));
  top->Release();
}

TEST(Vek3DBoundingBoxRender, FiltersSkipHiddenRepsAndCylindersCountTheirRadius) {
  Vek3DBagRep* bag = new Vek3DBagRep();
  Vek3DCustomRep* hidden = Segment(-10, -10, -10, 10, 10, 10);
  hidden->SetShowMode(1);
  bag->AddChild(hidden);
  Vek3DCustomRep* cylinder = Vek3DCustomRep::CreateRep();
  const float base[] = {0, 0, 0}, axis[] = {0, 0, 3};
  cylinder->AddPrimitive(new Vek3DCylinderGP(base, axis, 0.5f, 0), VekGraphicAttributeSet());
  bag->AddChild(cylinder);

  Vek3DBoundingBoxRender filtered(VekSupport(100, 100), VekMathTransformation(), 1, 0);
  filtered.SetFiltersApply(1);
  filtered.Draw(bag, 0);
  // The axis runs from z = 0 to 3 and the radius 0.5 widens the box on each side, along the axis
  // too, hence -0.5 to 3.5.
  ExpectBox(filtered, VekMathPointf(-0.5f, -0.5f, -0.5f), VekMathPointf(0.5f, 0.5f, 3.5f));

  Vek3DBoundingBoxRender all(VekSupport(100, 100), VekMathTransformation(), 1, 0);
  all.Draw(bag, 0);
  // Without filters the hidden segment counts, and its box contains the cylinder's.
  ExpectBox(all, VekMathPointf(-10, -10, -10), VekMathPointf(10, 10, 10));
  bag->Release();
}

/*
 * Measures a rep tree by walking it from the drawn rep down and widening one box around the points
 * it meets. Each point goes through the matrices of the bags below the drawn rep, then through the
 * render's transformation, and only then meets the bounds. The box belongs to the render, so a
 * second Draw widens it further.
 */
#include "Vek3DBoundingBoxRender.h"

#include <algorithm>

#include "Vek3DBagRep.h"
#include "Vek3DCustomRep.h"
#include "Vek3DCylinderGP.h"
#include "Vek3DFaceGP.h"
#include "Vek4x4Matrix.h"
#include "VekSurfacicRep.h"

Vek3DBoundingBoxRender::Vek3DBoundingBoxRender(const VekSupport& support,
                                               const VekMathTransformation& transformation, int, int)
    : _support(support), _transformation(transformation) {}

void Vek3DBoundingBoxRender::Add(float x, float y, float z) {
  const VekMathPoint p = _transformation * VekMathPoint(x, y, z);
  const float v[3] = {static_cast<float>(p.GetX()), static_cast<float>(p.GetY()), static_cast<float>(p.GetZ())};
  for (int i = 0; i < 3; ++i) {
    // The first point sets both bounds, whatever they held before: 5 and then 7 give 5 to 7.
    _min[i] = _empty ? v[i] : std::min(_min[i], v[i]);
    _max[i] = _empty ? v[i] : std::max(_max[i], v[i]);
  }
  _empty = false;
}

namespace {
struct Walker {
  Vek3DBoundingBoxRender& render;
  int filters;
  void (Vek3DBoundingBoxRender::*add)(float, float, float);

  void Point(const Vek4x4Matrix& m, float x, float y, float z) {
    const VekMathPointf p = m.Apply(VekMathPointf(x, y, z));
    (render.*add)(p.GetX(), p.GetY(), p.GetZ());
  }

  void Primitive(const VekGraphicPrimitive* primitive, const Vek4x4Matrix& m) {
    if (auto* face = dynamic_cast<const Vek3DFaceGP*>(primitive)) {
      const std::vector<float>& v = face->GetVertices();
      // An incomplete triple at the end is dropped: 7 floats give 2 points.
      for (size_t i = 0; i + 2 < v.size(); i += 3) Point(m, v[i], v[i + 1], v[i + 2]);
    } else if (auto* cylinder = dynamic_cast<const Vek3DCylinderGP*>(primitive)) {
      const float* b = cylinder->GetBase();
      const float* a = cylinder->GetAxis();
      const float r = cylinder->GetRadius();
      // Takes the corners of a cube of half-side r around each end, which enclose the cylinder
      // whatever its direction. Base (0, 0, 0), axis (0, 0, 10) and r 2 give z from -2 to 12.
      for (int end = 0; end < 2; ++end)
        for (int corner = 0; corner < 8; ++corner)
          Point(m, b[0] + end * a[0] + ((corner & 1) ? r : -r), b[1] + end * a[1] + ((corner & 2) ? r : -r),
                b[2] + end * a[2] + ((corner & 4) ? r : -r));
    }
  }

  // `m` carries the rep's frame into the drawn rep's frame.
  void Rep(const VekRep* rep, const Vek4x4Matrix& m) {
    // Returning here skips a hidden bag's whole subtree; with filters 0, hidden reps are measured
    // too.
    if (filters && rep->IsHidden()) return;
    if (auto* surfacic = dynamic_cast<const VekSurfacicRep*>(rep)) {
      for (int i = 1; i <= surfacic->GetPrimitiveCount(); ++i) Primitive(surfacic->GetPrimitive(i), m);
    } else if (auto* custom = dynamic_cast<const Vek3DCustomRep*>(rep)) {
      for (int i = 1; i <= custom->GetPrimitiveCount(); ++i) Primitive(custom->GetPrimitive(i), m);
    } else if (auto* bag = dynamic_cast<const Vek3DBagRep*>(rep)) {
      const VekListPtr<VekRep>* children = bag->GetChildren();
      for (int i = 1; i <= children->Size(); ++i) {
        const VekRep* child = (*children)[i];
        auto* childBag = dynamic_cast<const Vek3DBagRep*>(child);
        // Row vectors: the child's own matrix applies first.
        Rep(child, childBag && childBag->GetMatrix() ? *childBag->GetMatrix() * m : m);
      }
    }
  }
};
}  // namespace

void Vek3DBoundingBoxRender::Draw(const VekRep* rep, int) {
  if (!rep) return;
  // The address of Add is taken inside a member, so the walker can call it whatever its access.
  Walker walker{*this, _filters, &Vek3DBoundingBoxRender::Add};
  // If the drawn rep is a bag, its own matrix is not applied, only those of bags below it.
  walker.Rep(rep, Vek4x4Matrix());
}

void Vek3DBoundingBoxRender::GetBoundingBox(VekMathPointf& min, VekMathPointf& max) const {
  min = VekMathPointf(_min[0], _min[1], _min[2]);
  max = VekMathPointf(_max[0], _max[1], _max[2]);
}

#pragma once
// The tessellator of the reps: a few points, vectors and sizes in, ready-made
// face primitives out. The caller owns what comes back: each primitive with
// the reference it was made with, and the lists (made by the operation, to be
// deleted by the caller). A primitive that cannot be allocated is null (in a
// list, a null entry).
#include "Vek3DFaceGP.h"
#include "Vek3DPlanarFaceGP.h"
#include "VekListPtrVekBaseUnknown.h"
#include "VekMathPoint.h"
#include "VekMathPointf.h"
#include "VekMathVector.h"
#include "VekMathVectorf.h"

namespace VekSUIGeometryBuilder {

// The two format values the faces are made with.
constexpr int SolidTextureDimension = 3;
constexpr char SolidFaceType = 21;
constexpr int FlatTextureDimension = 0;
constexpr char FlatFaceType = 5;

// Six planar faces of the box (O; U, V, W), each a strip of four vertices,
// normals outward for a right-handed U, V, W.
VekListPtrVekBaseUnknown* CreateBox(VekListPtrVekBaseUnknown*& list, const VekMathPointf& origin,
                                    const VekMathVectorf& u, const VekMathVectorf& v, const VekMathVectorf& w);

// A band of width *width along the polyline of `count` points (x y z each),
// facing the current 3-D viewer's viewpoint, with mitred joins. The list is
// empty without a current 3-D viewer or viewpoint, for fewer than two points,
// or for null pointers.
VekListPtrVekBaseUnknown* CreateScreenRibbon(VekListPtrVekBaseUnknown*& list, const float* points, int count,
                                             const float* width);

// A fan of 40 triangles around the centre, normal N on every vertex.
Vek3DFaceGP* CreateDisk(const VekMathPoint& origin, const VekMathVector& normal, const double& radius);

// The rectangle O +- U/2 +- V/2 as one fan, normal N.
Vek3DPlanarFaceGP* CreatePlane(const VekMathPoint& origin, const VekMathVector& u, const VekMathVector& v,
                               const VekMathVector& normal);

// The quadrilateral P0 P1 P2 P3 and the four sides meeting at the apex P4;
// null when P3 is out of the plane of P0, P1, P2.
Vek3DFaceGP* CreateFlatArrow(const VekMathPoint& p0, const VekMathPoint& p1, const VekMathPoint& p2,
                             const VekMathPoint& p3, const VekMathPoint& p4);

// A flat annulus of 20 segments, normal N on every vertex.
Vek3DFaceGP* CreateRing(const VekMathPoint& origin, const VekMathVector& normal, const double& innerRadius,
                        const double& outerRadius);

// The background of a label whose top-left corner is *corner: one rectangle
// for style 0, nine faces (five rectangles, four rounded corners) for any
// other style. Empty for null pointers.
VekListPtrVekBaseUnknown* CreateLabelBackground(VekListPtrVekBaseUnknown*& list, const float* corner,
                                                const float* width, const float* height, const float* style);

// A longitude-latitude sphere of n meridian strips: the full sphere for mode
// 0, a half for a positive or a negative mode. Null for n below 1.
Vek3DFaceGP* CreateSphere(const VekMathPoint& centre, float radius, int n, int mode);

}  // namespace VekSUIGeometryBuilder

/*
 * Computes the vertices, normals and indices of simple shapes and wraps them in face primitives
 * for the reps. Each function fills a FaceArrays by vertex number and ends in Face or PlanarFace,
 * which turn the arrays into one primitive. Shapes of one face are returned directly and may be
 * null; shapes of several faces go into a newly allocated list that the caller must delete. Only
 * the ribbon depends on the current viewer, so its result fits the view at the time of the call.
 */
#include "VekSUIGeometryBuilder.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "Vek3DViewer.h"
#include "Vek3DViewpoint.h"
#include "VekImmersiveServices.h"
#include "VekMathConstants.h"
#include "VekMathPlane.h"

namespace VekSUIGeometryBuilder {

namespace {

// The arrays of one face as the builder fills them; index values are offsets
// into the vertex floats.
struct FaceArrays {
  std::vector<float> vertices;
  std::vector<float> normals;
  std::vector<int> triangles;
  // Runs lie end to end in the first vector, and the second holds the length of each, in order.
  std::vector<int> strips, perStrip;
  std::vector<int> fans, perFan;

  void Vertex(double x, double y, double z) {
    vertices.push_back(static_cast<float>(x));
    vertices.push_back(static_cast<float>(y));
    vertices.push_back(static_cast<float>(z));
  }
  void Vertex(const VekMathPoint& p) { Vertex(p.GetX(), p.GetY(), p.GetZ()); }
  void Normal(const VekMathVector& n) {
    normals.push_back(static_cast<float>(n.GetX()));
    normals.push_back(static_cast<float>(n.GetY()));
    normals.push_back(static_cast<float>(n.GetZ()));
  }
  // Takes vertex numbers and stores float offsets, so vertex 5 becomes 15.
  void Triangle(int a, int b, int c) {
    triangles.push_back(3 * a);
    triangles.push_back(3 * b);
    triangles.push_back(3 * c);
  }
  // One strip or fan over vertices first, first + 1, ..., first + count - 1.
  static void Run(std::vector<int>& runs, std::vector<int>& per, int first, int count) {
    // With first 0 and count 4 this adds 0, 3, 6, 9 and the length 4. It only works for vertices
    // that were added one after another.
    for (int k = 0; k < count; ++k) runs.push_back(3 * (first + k));
    per.push_back(count);
  }

  template <class T>
  static const T* Data(const std::vector<T>& a) {
    // An empty vector's data() need not be null, so absent arrays are passed as an explicit null.
    return a.empty() ? nullptr : a.data();
  }
  int Length() const { return static_cast<int>(vertices.size()); }

  // Vertices and normals are counted in floats, triangles in whole triangles, strips and fans in
  // runs. Null if the allocation fails.
  Vek3DFaceGP* Face(int textureDimension, char faceType) const {
    return new (std::nothrow) Vek3DFaceGP(
        Data(vertices), Length(), Data(normals), static_cast<int>(normals.size()), Data(triangles),
        static_cast<int>(triangles.size() / 3), Data(strips), static_cast<int>(perStrip.size()), Data(perStrip),
        Data(fans), static_cast<int>(perFan.size()), Data(perFan), nullptr, textureDimension, faceType);
  }
  // One normal serves the whole face, so the normals vector is not used here.
  Vek3DPlanarFaceGP* PlanarFace(const float normal[3]) const {
    return new (std::nothrow) Vek3DPlanarFaceGP(Data(vertices), Length(), normal, Data(triangles),
                                                static_cast<int>(triangles.size() / 3), Data(strips),
                                                static_cast<int>(perStrip.size()), Data(perStrip), Data(fans),
                                                static_cast<int>(perFan.size()), Data(perFan), nullptr,
                                                SolidTextureDimension, SolidFaceType);
  }
};

VekMathVector Unit(VekMathVector v) {
  v.Normalize();  // a zero vector stays zero
  return v;
}

VekMathVector FromFloats(const VekMathVectorf& v) { return VekMathVector(v.GetX(), v.GetY(), v.GetZ()); }

// The two unit directions of the platform's plane through O with normal N.
void PlaneDirections(const VekMathPoint& origin, const VekMathVector& normal, VekMathVector& d1,
                     VekMathVector& d2) {
  VekMathPlane plane(origin, normal);
  d1 = Unit(plane.GetFirstDirection());
  d2 = Unit(plane.GetSecondDirection());
}

VekListPtrVekBaseUnknown* NewList(VekListPtrVekBaseUnknown*& list) {
  // Overwrites the caller's pointer without deleting what it held, so a list from an earlier call
  // must be freed first.
  list = new VekListPtrVekBaseUnknown();
  return list;
}

// The viewing direction at a point, away from the eye: the line of sight
// through the point's screen image. A point the viewpoint cannot project
// (behind the eye) takes the sight itself.
VekMathVector ViewingDirection(const Vek3DViewpoint& viewpoint, const VekMathPoint& p, const float size[2],
                               float mmPerUnit) {
  float screen[2];
  VekMathPoint nearPoint, farPoint;
  if (SUCCEEDED(viewpoint.ComputeScreenPoint(p, size, mmPerUnit, screen)) &&
      SUCCEEDED(viewpoint.ComputeSightLine(screen, size, mmPerUnit, nearPoint, farPoint)))
    return Unit(farPoint - nearPoint);
  float sight[3];
  viewpoint.GetSight(sight);
  return Unit(VekMathVector(sight[0], sight[1], sight[2]));
}

// t without its part along the unit d, normalised.
VekMathVector Across(const VekMathVector& t, const VekMathVector& d) { return Unit(t - d * t.Dot(d)); }

}  // namespace

VekListPtrVekBaseUnknown* CreateBox(VekListPtrVekBaseUnknown*& list, const VekMathPointf& origin,
                                    const VekMathVectorf& uf, const VekMathVectorf& vf, const VekMathVectorf& wf) {
  NewList(list);
  const VekMathPoint o(origin.GetX(), origin.GetY(), origin.GetZ());
  const VekMathVector u = FromFloats(uf), v = FromFloats(vf), w = FromFloats(wf);
  const VekMathPoint far = o + (u + v + w);
  struct Side {
    VekMathPoint c;
    VekMathVector d1, d2;
  };
  // Three sides start at the origin and three at the opposite corner. The order of d1 and d2 makes
  // their cross product point outwards when u, v, w are right-handed: the first side gives w x v =
  // -u.
  const Side sides[6] = {{o, w, v}, {o, u, w}, {o, v, u}, {far, -v, -w}, {far, -w, -u}, {far, -u, -v}};
  for (const Side& s : sides) {
    FaceArrays a;
    a.Vertex(s.c);
    a.Vertex(s.c + s.d1);
    a.Vertex(s.c + s.d2);
    // The strip needs the corners in zigzag order; walking round the outline would make its two
    // triangles overlap.
    a.Vertex(s.c + s.d1 + s.d2);
    FaceArrays::Run(a.strips, a.perStrip, 0, 4);
    const VekMathVector n = Unit(s.d1.Cross(s.d2));
    const float normal[3] = {static_cast<float>(n.GetX()), static_cast<float>(n.GetY()),
                             static_cast<float>(n.GetZ())};
    list->Append(a.PlanarFace(normal));
  }
  return list;
}

VekListPtrVekBaseUnknown* CreateScreenRibbon(VekListPtrVekBaseUnknown*& list, const float* points, int count,
                                             const float* widthPtr) {
  // Made before the checks, so each early return still gives the caller a valid, empty list.
  NewList(list);
  if (!points || !widthPtr || count < 2) return list;
  Vek3DViewer* viewer = VekImmersiveServices::GetCurrent3DViewer();
  Vek3DViewpoint* viewpoint = viewer ? VekImmersiveServices::Get3DViewpoint(viewer) : nullptr;
  if (!viewpoint) return list;
  float size[2];
  viewer->GetGraphicSize(size);
  const float mmPerUnit = viewer->GetMMBySupportUnit();
  const double w = *widthPtr;

  std::vector<VekMathPoint> p(count);
  for (int i = 0; i < count; ++i) p[i] = VekMathPoint(points[3 * i], points[3 * i + 1], points[3 * i + 2]);

  FaceArrays a;
  VekMathVector previousSide;
  for (int i = 0; i < count; ++i) {
    // Worked out for each point, since in perspective the line of sight differs along the ribbon.
    const VekMathVector d = ViewingDirection(*viewpoint, p[i], size, mmPerUnit);
    VekMathVector side;
    double wi = w;
    if (i == 0) {
      // An end point has only one segment, so the band is cut square to it as seen from the eye.
      side = Unit((p[1] - p[0]).Cross(d));
    } else if (i == count - 1) {
      side = Unit((p[i] - p[i - 1]).Cross(d));
    } else {
      // Unit directions to both neighbours, flattened across the line of sight so that the bend is
      // measured as it appears on screen.
      const VekMathVector t1 = Across(p[i + 1] - p[i], d), t0 = Across(p[i - 1] - p[i], d);
      // 0.99 is the cosine of about 8 degrees. Nearly straight, t1 + t0 almost vanishes and gives
      // no usable direction; nearly folded, the sine below gets close to zero.
      if (std::fabs(t0.Dot(t1)) >= 0.99) {
        side = Unit((p[i + 1] - p[i - 1]).Cross(d));  // nearly straight or folded back
      } else {
        side = Unit(t1 + t0);
        // The joint is widened along the bisector to keep the band's width through the bend: at 90
        // degrees it is w / sin 45 = 1.41 w. Below about 29 degrees the limit of 4 w applies, so
        // that sharp bends do not grow long spikes.
        wi = std::min(w / std::sin(t1.GetAngleTo(t0) / 2.0), 4.0 * w);
      }
    }
    if (i > 0) {
      // Keep the band from twisting: the side stays on the side the previous one took.
      const VekMathVector k = (p[i - 1] - p[i]).Cross(d);
      const double now = side.Dot(k), before = previousSide.Dot(k);
      // Flips only when both products are clearly beyond 0.05 with opposite signs; values near
      // zero say too little about the side.
      if ((now > 0.05 && before < -0.05) || (now < -0.05 && before > 0.05)) side = -side;
    }
    previousSide = side;
    // Point i owns vertices 2i and 2i + 1, which the triangles below rely on.
    a.Vertex(p[i] + side * (wi / 2.0));
    a.Vertex(p[i] - side * (wi / 2.0));
    a.Normal(-d);
    a.Normal(-d);
    if (i > 0) {
      // The pair of the previous point and the first of this one: for i = 1 these are 0, 1 and 2,
      // and the quad is completed by 3.
      const int x = 2 * i - 2, y = 2 * i - 1, z = 2 * i;
      auto at = [&](int k) {
        return VekMathPoint(a.vertices[3 * k], a.vertices[3 * k + 1], a.vertices[3 * k + 2]);
      };
      // Either way round, the triangles turn counter-clockwise about -D, like the normals.
      if ((at(x) - at(y)).Cross(at(z) - at(y)).Dot(d) < 0.0) {
        a.Triangle(x, z, y);
        a.Triangle(y, z, 2 * i + 1);
      } else {
        a.Triangle(x, y, z);
        a.Triangle(y, 2 * i + 1, z);
      }
    }
  }
  list->Append(a.Face(SolidTextureDimension, SolidFaceType));
  return list;
}

Vek3DFaceGP* CreateDisk(const VekMathPoint& origin, const VekMathVector& normal, const double& radius) {
  VekMathVector d1, d2;
  PlaneDirections(origin, normal, d1, d2);
  FaceArrays a;
  // Vertex 0 is the centre and 1 to 40 the rim, 9 degrees apart, so k = 11 lies at 90 degrees.
  a.Vertex(origin);
  // Stored as given; only the plane's two directions are brought to unit length here.
  a.Normal(normal);
  for (int k = 1; k <= 40; ++k) {
    const double angle = (k - 1) * 2.0 * VekPI / 40.0;
    a.Vertex(origin + (d1 * std::cos(angle) + d2 * std::sin(angle)) * radius);
    a.Normal(normal);
  }
  for (int k = 1; k <= 39; ++k) a.Triangle(0, k, k + 1);
  // Closes the circle from the last rim vertex back to the first.
  a.Triangle(0, 40, 1);
  return a.Face(FlatTextureDimension, FlatFaceType);
}

Vek3DPlanarFaceGP* CreatePlane(const VekMathPoint& origin, const VekMathVector& u, const VekMathVector& v,
                               const VekMathVector& normal) {
  // The origin is the middle and u and v are full edges, so a u of length 10 reaches 5 to each
  // side.
  const VekMathVector hu = u * 0.5, hv = v * 0.5;
  FaceArrays a;
  a.Vertex(origin + hu + hv);
  a.Vertex(origin - hu + hv);
  a.Vertex(origin - hu - hv);
  a.Vertex(origin + hu - hv);
  // The corners go round the outline, which suits a fan; a strip would need them in zigzag order.
  FaceArrays::Run(a.fans, a.perFan, 0, 4);
  const float n[3] = {static_cast<float>(normal.GetX()), static_cast<float>(normal.GetY()),
                      static_cast<float>(normal.GetZ())};
  return a.PlanarFace(n);
}

Vek3DFaceGP* CreateFlatArrow(const VekMathPoint& p0, const VekMathPoint& p1, const VekMathPoint& p2,
                             const VekMathPoint& p3, const VekMathPoint& p4) {
  const VekMathVector n = Unit((p1 - p0).Cross(p2 - p0));
  // The first three points fix the base plane; a p3 outside it gives no face, so callers must
  // allow for null.
  if (!n.IsOrthogonal(p3 - p0)) return nullptr;
  const VekMathPoint corners[4] = {p0, p1, p2, p3};
  FaceArrays a;
  for (int i = 0; i < 4; ++i) {
    a.Vertex(corners[i]);
    // The modulo pairs the last corner with the first. Each corner takes the normal of the side
    // between itself, the next corner and p4.
    a.Normal(Unit((corners[i] - p4).Cross(corners[i] - corners[(i + 1) % 4])));
  }
  a.Vertex(p4);
  a.Normal(n);
  // Four triangles join the base edges to p4, and the last two close the base along its diagonal
  // from p0 to p2.
  a.Triangle(0, 1, 4);
  a.Triangle(1, 2, 4);
  a.Triangle(2, 3, 4);
  a.Triangle(3, 0, 4);
  a.Triangle(0, 1, 2);
  a.Triangle(2, 3, 0);
  return a.Face(FlatTextureDimension, FlatFaceType);
}

Vek3DFaceGP* CreateRing(const VekMathPoint& origin, const VekMathVector& normal, const double& innerRadius,
                        const double& outerRadius) {
  VekMathVector d1, d2;
  PlaneDirections(origin, normal, d1, d2);
  FaceArrays a;
  for (int i = 0; i < 20; ++i) {
    // Steps of 18 degrees: i = 5 lies at 90. Even vertices are on the inner circle, odd ones on
    // the outer.
    const double angle = i * 2.0 * (2.0 * VekPI / 40.0);
    const VekMathVector radial = d1 * std::cos(angle) + d2 * std::sin(angle);
    a.Vertex(origin + radial * innerRadius);
    a.Vertex(origin + radial * outerRadius);
    a.Normal(normal);
    a.Normal(normal);
  }
  for (int i = 0; i < 20; ++i) {
    // Wraps the last segment: i = 19 joins vertices 38 and 39 to 0 and 1.
    const int j = (i + 1) % 20;
    a.Triangle(2 * i, 2 * j + 1, 2 * i + 1);
    a.Triangle(2 * i, 2 * j, 2 * j + 1);
  }
  return a.Face(FlatTextureDimension, FlatFaceType);
}

VekListPtrVekBaseUnknown* CreateLabelBackground(VekListPtrVekBaseUnknown*& list, const float* corner,
                                                const float* width, const float* height, const float* style) {
  NewList(list);
  if (!corner || !width || !height || !style) return list;
  // The corner is the upper left one, so the centre lies half a width right and half a height
  // down.
  const double hw = *width / 2.0, hh = *height / 2.0;
  const double cx = corner[0] + hw, cy = corner[1] - hh, cz = corner[2];
  // For a height of 12, hh is 6, top is 4 and mid is 1.5, all measured from the centre.
  const double top = hh / 1.5, mid = 0.25 * hh;
  const float normal[3] = {0.0f, 0.0f, 1.0f};
  using XY = std::pair<double, double>;
  // Points are offsets from the centre. Strips expect them in zigzag order, fans in order round
  // the outline.
  auto face = [&](const std::vector<XY>& xy, bool fan) {
    FaceArrays a;
    for (const XY& q : xy) a.Vertex(cx + q.first, cy + q.second, cz);
    FaceArrays::Run(fan ? a.fans : a.strips, fan ? a.perFan : a.perStrip, 0, static_cast<int>(xy.size()));
    list->Append(a.PlanarFace(normal));
  };
  if (*style == 0.0f) {
    face({{-hw - 4, -hh - 6}, {-hw - 4, top}, {hw + 3, -hh - 6}, {hw + 3, top}}, false);
    return list;
  }
  // The rounded shape has a centre, a lower, an upper, a left and a right strip, with a fan in
  // each corner. It reaches 4 beyond the width on the left and 3 on the right, and the fans use
  // the same amounts so that their edges meet the strips.
  face({{-hw, -hh}, {-hw, mid}, {hw, -hh}, {hw, mid}}, false);
  face({{-hw, -hh - 4}, {-hw, -hh}, {hw, -hh - 4}, {hw, -hh}}, false);
  face({{-hw, mid}, {-hw, top}, {hw, mid}, {hw, top}}, false);
  face({{-hw - 4, -hh}, {-hw - 4, mid}, {-hw, -hh}, {-hw, mid}}, false);
  face({{hw, -hh}, {hw, mid}, {hw + 3, -hh}, {hw + 3, mid}}, false);
  // The rounded corners: fans through five points of a quarter circle or ellipse.
  static const XY cs[5] = {{0.97, 0.26}, {0.87, 0.5}, {0.71, 0.71}, {0.5, 0.87}, {0.26, 0.97}};
  auto fan = [&](std::vector<XY> before, auto arc, std::vector<XY> after) {
    // The pairs are cosine and sine at 15, 30, 45, 60 and 75 degrees. The ends at 0 and 90 come
    // from the before and after lists, which also supply the corner's inner point.
    for (const XY& f : cs) before.push_back(arc(f.first, f.second));
    before.insert(before.end(), after.begin(), after.end());
    face(before, true);
  };
  fan({{-hw, -hh}, {-hw, -hh - 4}}, [&](double c, double s) { return XY{-hw - 4 * s, -hh - 4 * c}; },
      {{-hw - 4, -hh}});
  // Here the fan turns about a point on the rim and the inner corner comes last, whereas the lower
  // left fan starts from its inner corner.
  fan({{hw + 3, -hh}}, [&](double c, double s) { return XY{hw + 3 * c, -hh - 4 * s}; }, {{hw, -hh - 4}, {hw, -hh}});
  fan({{-hw - 4, mid}}, [&](double c, double s) { return XY{-hw - 4 * c, s * top}; }, {{-hw, top}, {-hw, mid}});
  fan({{hw, mid}, {hw, top}}, [&](double c, double s) { return XY{hw + 3 * s, c * top}; }, {{hw + 3, mid}});
  return list;
}

Vek3DFaceGP* CreateSphere(const VekMathPoint& centre, float radius, int n, int mode) {
  // Also keeps the divisions by n below from dividing by zero.
  if (n < 1) return nullptr;
  const float pi = VekPIf;
  const float cx = static_cast<float>(centre.GetX()), cy = static_cast<float>(centre.GetY()),
              cz = static_cast<float>(centre.GetZ());
  FaceArrays a;
  for (int i = 0; i <= n; ++i) {
    // Mode 0 makes a full turn, a positive mode the half from pi to 2 pi and a negative one the
    // half from 0 to pi.
    const float theta = mode == 0 ? 2.0f * pi * i / n : (mode > 0 ? pi + pi * i / n : pi * i / n);
    for (int j = 0; j <= n; ++j) {
      const float phi = pi * j / n;
      // The poles lie on the y axis. This unit direction serves as the normal and, scaled by the
      // radius, as the offset from the centre.
      const float nx = std::sin(phi) * std::cos(theta), ny = std::cos(phi), nz = std::sin(phi) * std::sin(theta);
      a.vertices.insert(a.vertices.end(), {cx + radius * nx, cy + radius * ny, cz + radius * nz});
      a.normals.insert(a.normals.end(), {nx, ny, nz});
    }
  }
  // Each meridian holds n + 1 vertices, poles included: with n = 13, vertex(1, 2) is number 16, at
  // offset 48.
  auto vertex = [n](int i, int j) { return 3 * (i * (n + 1) + j); };
  for (int s = 0; s < n; ++s) {
    a.strips.push_back(vertex(s, 0));
    for (int j = 1; j < n; ++j) {
      a.strips.push_back(vertex(s + 1, j));
      a.strips.push_back(vertex(s, j));
    }
    a.strips.push_back(vertex(s, n));
    // One strip per slice: a pole, two vertices for each of the n - 1 rings between, and the other
    // pole, 2n in all, or 26 for n = 13.
    a.perStrip.push_back(2 * n);
  }
  return a.Face(SolidTextureDimension, SolidFaceType);
}

}  // namespace VekSUIGeometryBuilder

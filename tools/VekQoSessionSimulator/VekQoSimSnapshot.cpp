/*
 * Draws a scene in software in two stages that share one list of camera-space triangles. First the
 * rep trees are walked: bag matrices are combined on the way down, and faces and cylinders are
 * broken into triangles expressed relative to the eye. Then the list is reordered, opaque before
 * translucent, and each triangle is clipped, projected and filled into the image against a buffer
 * of inverse depths. The reordering must come before any drawing, because translucent pixels blend
 * with what is already there and leave no depth behind.
 */
#include "VekQoSimSnapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Vek3DBagRep.h"
#include "Vek3DCustomRep.h"
#include "Vek3DCylinderGP.h"
#include "Vek3DFaceGP.h"
#include "Vek4x4Matrix.h"
#include "VekMathConstants.h"
#include "VekMathTransformation.h"
#include "VekPixelImage.h"
#include "VekQoMathServices.h"
#include "VekSurfacicRep.h"

namespace {

struct V3 {
  double x = 0, y = 0, z = 0;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A zero vector comes back unchanged instead of being divided by zero, so callers can detect it by
// its zero length.
V3 Unit(V3 a) {
  const double n = std::sqrt(Dot(a, a));
  return n > 0 ? a * (1.0 / n) : a;
}
V3 Of(const VekMathVector& v) { return {v.GetX(), v.GetY(), v.GetZ()}; }

// A point of a rep through its bags' matrices.
V3 Apply(const Vek4x4Matrix& m, V3 p) {
  const VekMathPointf q =
      m.Apply(VekMathPointf(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)));
  return {q.GetX(), q.GetY(), q.GetZ()};
}

// A triangle in the camera's frame: x right, y up, z along the sight.
struct Triangle {
  V3 p[3];
  std::uint32_t color;  // red << 24 | green << 16 | blue << 8 | alpha
};

class Scene {
public:
  explicit Scene(const VekMathTransformation& head) {
    const VekMathPoint eye = VekQoMathServices::Point(head);
    _eye = {eye.GetX(), eye.GetY(), eye.GetZ()};
    // Sight and right are unit and perpendicular, so their cross product needs no Unit. With W =
    // (0,0,1) and V = (0,1,0), sight is (0,0,-1), right (1,0,0) and up (0,1,0).
    _sight = Unit(Of(VekQoMathServices::AxisW(head)) * -1.0);
    _right = Unit(Cross(_sight, Of(VekQoMathServices::AxisV(head))));
    _up = Cross(_right, _sight);
  }

  // Recursive: each level hands its combined matrix down by reference and leaves the parent's
  // untouched, so siblings don't affect each other. A hidden bag returns before its children are
  // visited, which drops the whole subtree.
  void Walk(const VekRep* rep, const Vek4x4Matrix& toWorld, VekQoSimSnapshotCounts& counts) {
    if (!rep || rep->IsHidden()) return;
    if (auto* bag = dynamic_cast<const Vek3DBagRep*>(rep)) {
      // The bag's matrix applies first, then its parents'.
      const Vek4x4Matrix m = bag->GetMatrix() ? *bag->GetMatrix() * toWorld : toWorld;
      const VekListPtr<VekRep>* children = bag->GetChildren();
      for (int i = 1; i <= children->Size(); ++i) Walk((*children)[i], m, counts);
    } else if (auto* surfacic = dynamic_cast<const VekSurfacicRep*>(rep)) {
      Leaf(*surfacic, toWorld, counts);
    } else if (auto* custom = dynamic_cast<const Vek3DCustomRep*>(rep)) {
      Leaf(*custom, toWorld, counts);
    }
  }

  std::vector<Triangle>& Triangles() { return _triangles; }

private:
  template <class R>
  void Leaf(const R& rep, const Vek4x4Matrix& toWorld, VekQoSimSnapshotCounts& counts) {
    if (rep.GetPrimitiveCount() > 0) ++counts.reps;
    // Counting by the growth of the list leaves out triangles that were dropped for a bad index.
    const size_t before = _triangles.size();
    for (int i = 1; i <= rep.GetPrimitiveCount(); ++i) {
      const std::uint32_t color = rep.GetPrimitiveAttributes(i)->GetColorWord();
      if (auto* face = dynamic_cast<const Vek3DFaceGP*>(rep.GetPrimitive(i)))
        Face(*face, toWorld, color);
      else if (auto* cylinder = dynamic_cast<const Vek3DCylinderGP*>(rep.GetPrimitive(i)))
        Cylinder(*cylinder, toWorld, color);
    }
    counts.triangles += static_cast<int>(_triangles.size() - before);
  }

  // Index values are offsets into the vertex array (three floats a vertex).
  void Face(const Vek3DFaceGP& face, const Vek4x4Matrix& toWorld, std::uint32_t color) {
    const std::vector<float>& v = face.GetVertices();
    auto vertex = [&](int offset, V3& out) {
      // The negative test has to come first: -1 cast to size_t wraps round to 1 once 2 is added
      // and would pass the size test. Offset 6 reads floats 6, 7 and 8, so it needs at least 9 in
      // the array.
      if (offset < 0 || static_cast<size_t>(offset) + 2 >= v.size()) return false;
      out = Apply(toWorld, {v[offset], v[offset + 1], v[offset + 2]});
      return true;
    };
    // One bad offset drops the whole triangle, and the rest of the face is still drawn.
    auto add = [&](int a, int b, int c) {
      V3 p[3];
      if (vertex(a, p[0]) && vertex(b, p[1]) && vertex(c, p[2])) Add(p, color);
    };
    const std::vector<int>& t = face.GetTriangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) add(t[i], t[i + 1], t[i + 2]);
    // Strips lie end to end in one array, and `at` is where the current one starts. A strip of 5
    // gives 3 triangles; their winding alternates, which does no harm because Fill turns them and
    // the lighting ignores the normal's sign.
    size_t at = 0;
    for (int n : face.GetVerticesPerStrip()) {
      const std::vector<int>& s = face.GetStrips();
      for (int k = 0; k + 2 < n; ++k) add(s[at + k], s[at + k + 1], s[at + k + 2]);
      at += std::max(n, 0);
    }
    at = 0;
    for (int n : face.GetVerticesPerFan()) {
      const std::vector<int>& f = face.GetFans();
      // The first index is the hub shared by the whole fan: 5 indices give (0,1,2), (0,2,3) and
      // (0,3,4).
      for (int k = 1; k + 1 < n; ++k) add(f[at], f[at + k], f[at + k + 1]);
      at += std::max(n, 0);
    }
  }

  // Sixteen sides and the two caps.
  void Cylinder(const Vek3DCylinderGP& cylinder, const Vek4x4Matrix& toWorld, std::uint32_t color) {
    const V3 base{cylinder.GetBase()[0], cylinder.GetBase()[1], cylinder.GetBase()[2]};
    const V3 axis{cylinder.GetAxis()[0], cylinder.GetAxis()[1], cylinder.GetAxis()[2]};
    // The axis carries both direction and height, so base + axis is the centre of the far cap. A
    // zero axis has no direction to build a circle around and draws nothing.
    const V3 w = Unit(axis);
    if (Dot(w, w) == 0.0) return;
    // The helper must not be parallel to the axis, or the cross product vanishes: an axis along x
    // has |w.x| = 1 and takes y instead.
    const V3 other = std::fabs(w.x) < 0.9 ? V3{1, 0, 0} : V3{0, 1, 0};
    const V3 u = Unit(Cross(w, other)) * cylinder.GetRadius();
    const V3 v = Unit(Cross(w, u)) * cylinder.GetRadius();
    const int sides = 16;
    for (int i = 0; i < sides; ++i) {
      const double a0 = 2.0 * VekPI * i / sides, a1 = 2.0 * VekPI * (i + 1) / sides;
      const V3 r0 = u * std::cos(a0) + v * std::sin(a0), r1 = u * std::cos(a1) + v * std::sin(a1);
      const V3 quad[4] = {base + r0, base + r1, base + axis + r1, base + axis + r0};
      // Points are built in the rep's own space and transformed last, so a scaling matrix also
      // shapes the circle. Each side adds 4 triangles, 64 for the cylinder.
      V3 p[3] = {Apply(toWorld, quad[0]), Apply(toWorld, quad[1]), Apply(toWorld, quad[2])};
      Add(p, color);
      V3 q[3] = {Apply(toWorld, quad[0]), Apply(toWorld, quad[2]), Apply(toWorld, quad[3])};
      Add(q, color);
      V3 bottom[3] = {Apply(toWorld, base), Apply(toWorld, quad[1]), Apply(toWorld, quad[0])};
      Add(bottom, color);
      V3 top[3] = {Apply(toWorld, base + axis), Apply(toWorld, quad[3]), Apply(toWorld, quad[2])};
      Add(top, color);
    }
  }

  void Add(const V3 world[3], std::uint32_t color) {
    Triangle t;
    for (int k = 0; k < 3; ++k) {
      const V3 d = world[k] - _eye;
      t.p[k] = {Dot(d, _right), Dot(d, _up), Dot(d, _sight)};
    }
    t.color = color;
    _triangles.push_back(t);
  }

  V3 _eye, _sight, _right, _up;
  std::vector<Triangle> _triangles;
};

class Raster {
public:
  explicit Raster(VekPixelImage& image)
      : _image(image), _depth(static_cast<size_t>(SnapshotWidth) * SnapshotHeight, 0.0) {
    for (int y = 0; y < SnapshotHeight; ++y)
      for (int x = 0; x < SnapshotWidth; ++x) {
        std::uint8_t* p = image.Pixel(x, y);
        p[0] = p[1] = p[2] = 32;
        p[3] = 255;
      }
    // Pixels per unit of x/z or y/z. With 60 degrees over 240 rows this is 120 / tan(30°), about
    // 207.8, and the same value serves both axes, so pixels are square.
    _focal = 1.0 / std::tan(SnapshotFieldOfView * VekPI / 360.0) * SnapshotHeight / 2.0;
  }

  // Cut at the near plane, projected, cut at the picture's edges, then drawn
  // as a fan: every coordinate is on the picture before it becomes a pixel
  // index, however large the triangle.
  void Draw(const Triangle& t) {
    for (const V3& p : t.p)
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
    // Cutting a triangle by one plane leaves at most four corners.
    V3 in[4];
    int n = 0;
    for (int k = 0; k < 3; ++k) {
      const V3 a = t.p[k], b = t.p[(k + 1) % 3];
      const bool aIn = a.z >= SnapshotNear, bIn = b.z >= SnapshotNear;
      if (aIn) in[n++] = a;
      // Exactly one end is inside here, so the two depths differ and the divisor is not zero. From
      // z = -0.99 to z = 1.01 the near plane at 0.01 is met at 0.5.
      if (aIn != bIn) in[n++] = a + (b - a) * ((SnapshotNear - a.z) / (b.z - a.z));
    }
    if (n < 3) return;
    // Each cut by a side adds at most one corner: 4 + 4.
    S poly[8];
    // Projection divides by z, so it must follow the near cut.
    for (int k = 0; k < n; ++k) poly[k] = Screen(in[k]);
    n = Cut(poly, n, 0, 0.0, false);
    n = Cut(poly, n, 0, SnapshotWidth, true);
    n = Cut(poly, n, 1, 0.0, false);
    n = Cut(poly, n, 1, SnapshotHeight, true);
    if (n < 3) return;
    // Lit from the eye: a triangle seen face on is brightest.
    const V3 normal = Unit(Cross(t.p[1] - t.p[0], t.p[2] - t.p[0]));
    const V3 toward = Unit(t.p[0] + t.p[1] + t.p[2]);
    const double light = 0.35 + 0.65 * std::fabs(Dot(normal, toward));
    for (int k = 1; k + 1 < n; ++k) Fill(poly[0], poly[k], poly[k + 1], t.color, light);
  }

private:
  struct S {
    double x, y, w;  // pixel position and 1 / depth, which is linear on the picture
  };
  S Screen(V3 p) const {
    // Rows count downwards, hence the minus on y. The point (1, 1, 2) lands near x = 263.9, y =
    // 16.1 with w = 0.5.
    return S{SnapshotWidth / 2.0 + p.x / p.z * _focal, SnapshotHeight / 2.0 - p.y / p.z * _focal, 1.0 / p.z};
  }
  // Keeps the part of the polygon on one side of x (axis 0) or y (axis 1) = bound.
  static int Cut(S* poly, int n, int axis, double bound, bool below) {
    auto value = [axis](const S& s) { return axis == 0 ? s.x : s.y; };
    auto inside = [&](const S& s) { return below ? value(s) <= bound : value(s) >= bound; };
    S out[8];
    int m = 0;
    for (int k = 0; k < n; ++k) {
      const S& a = poly[k];
      const S& b = poly[(k + 1) % n];
      const bool aIn = inside(a), bIn = inside(b);
      if (aIn) out[m++] = a;
      if (aIn != bIn) {
        const double f = (bound - value(a)) / (value(b) - value(a));
        // Linear interpolation is right for w because it is 1 / depth. The cut coordinate is then
        // set to the bound itself, so rounding cannot leave it just outside.
        S c{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.w + (b.w - a.w) * f};
        (axis == 0 ? c.x : c.y) = bound;
        out[m++] = c;
      }
    }
    for (int k = 0; k < m; ++k) poly[k] = out[k];
    return m;
  }

  void Fill(S s0, S s1, S s2, std::uint32_t color, double light) {
    // Edge functions: positive inside a triangle turned this way.
    auto edge = [](const S& from, const S& to, double x, double y) {
      return (to.x - from.x) * (y - from.y) - (to.y - from.y) * (x - from.x);
    };
    double area = edge(s0, s1, s2.x, s2.y);
    if (area < 0) {
      std::swap(s1, s2);
      area = -area;
    }
    // Written as a negation so that a NaN area is rejected along with a zero one.
    if (!(area > 0.0) || !std::isfinite(area)) return;
    // A pixel centre on an edge belongs to one side only, so that triangles
    // sharing the edge do not both blend it.
    auto owns = [](const S& from, const S& to) { return to.y > from.y || (to.y == from.y && to.x < from.x); };
    // Two neighbours turned the same way run along their shared edge in opposite directions, so
    // exactly one owns it: going from y = 10 to 50 owns, 50 to 10 does not. The same rule keeps
    // the fan pieces of one clipped polygon from blending twice.
    const bool own0 = owns(s1, s2), own1 = owns(s2, s0), own2 = owns(s0, s1);
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s0.x, s1.x, s2.x}))));
    const int x1 = std::min(SnapshotWidth - 1, static_cast<int>(std::ceil(std::max({s0.x, s1.x, s2.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s0.y, s1.y, s2.y}))));
    const int y1 = std::min(SnapshotHeight - 1, static_cast<int>(std::ceil(std::max({s0.y, s1.y, s2.y}))));
    const double alpha = (color & 0xFFu) / 255.0;
    // Light is at most 1, so a channel stays within 255 and fits its byte.
    const double rgb[3] = {((color >> 24) & 0xFFu) * light, ((color >> 16) & 0xFFu) * light,
                           ((color >> 8) & 0xFFu) * light};
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        const double e0 = edge(s1, s2, px, py), e1 = edge(s2, s0, px, py), e2 = edge(s0, s1, px, py);
        if (e0 < 0 || e1 < 0 || e2 < 0 || (e0 == 0 && !own0) || (e1 == 0 && !own1) || (e2 == 0 && !own2)) continue;
        // Each edge value weights the corner opposite that edge, and the three add up to the area.
        const double w = (e0 * s0.w + e1 * s1.w + e2 * s2.w) / area;
        double& depth = _depth[static_cast<size_t>(y) * SnapshotWidth + x];
        // Larger w is nearer. On a tie the triangle drawn first stays.
        if (w <= depth) continue;
        std::uint8_t* p = _image.Pixel(x, y);
        if (alpha >= 1.0) {
          // Only opaque pixels record depth. Translucent ones are tested against it but don't
          // write it, so several layers can blend over each other.
          depth = w;
          for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::lround(rgb[k]));
        } else {
          // At alpha 128, a lit value of 200 over the background's 32 gives about 116.
          for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::lround(rgb[k] * alpha + p[k] * (1 - alpha)));
        }
      }
  }

  VekPixelImage& _image;
  std::vector<double> _depth;  // 1 / depth of the nearest opaque triangle, 0 for none
  double _focal;
};

// Three times the depth of the triangle's centre; left undivided since it is only compared.
double Depth(const Triangle& t) { return t.p[0].z + t.p[1].z + t.p[2].z; }

}  // namespace

// Adds to `counts` without resetting them, and leaves them untouched when the image cannot be
// created.
VekPixelImage* VekQoSimDrawScene(const std::vector<const VekRep*>& roots, const VekMathTransformation& head,
                                 VekQoSimSnapshotCounts& counts) {
  VekPixelImage* image = VekPixelImage::Create(SnapshotWidth, SnapshotHeight);
  if (!image) return nullptr;
  Scene scene(head);
  for (const VekRep* root : roots) scene.Walk(root, Vek4x4Matrix(), counts);
  std::vector<Triangle>& all = scene.Triangles();
  // Opaque first, in scene order; then the translucent ones from the farthest.
  auto translucent = std::stable_partition(all.begin(), all.end(), [](const Triangle& t) { return (t.color & 0xFFu) == 0xFFu; });
  // Orders whole triangles by their centres, not pixel by pixel; equal depths keep scene order.
  std::stable_sort(translucent, all.end(),
                   [](const Triangle& a, const Triangle& b) { return Depth(a) > Depth(b); });
  Raster raster(*image);
  for (const Triangle& t : all) raster.Draw(t);
  return image;
}

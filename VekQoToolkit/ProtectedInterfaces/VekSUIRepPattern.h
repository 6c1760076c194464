#pragma once
// What every rep of the toolkit does the same way: fill attribute sets from
// four colour ints, drop and attach its child reps, and answer its setters.
// The reps derive from Vek3DFinalBagRep and call these; nothing here is a
// class of their chain.
#include <cstdint>

#include "Vek3DBagRep.h"
#include "VekGraphicAttributeSet.h"
#include "VekHResult.h"
#include "VekMathPoint.h"

class Vek3DCylinderGP;
class Vek3DRep;
class VekBaseUnknown;
class VekGraphicMaterial;
class VekRepWeakRef;
class VekSurfacicRep;

namespace VekSUIRepPattern {

// Flag bits of the attribute sets.
constexpr std::uint32_t ShadedBit = 0x01;
constexpr std::uint32_t TransparencyBit = 0x80;
// The two-bit depth mode (0 to 3) in its place in the flag word.
constexpr std::uint32_t DepthMode(int mode) { return (static_cast<std::uint32_t>(mode) & 3u) << 4; }

// Red, green and blue below 256 give their low byte, 256 or more give 0;
// alpha below 256 gives its low byte, 256 or more gives 255.
std::uint32_t ColorWord(int r, int g, int b, int a);

// A new attribute set with that colour, the top byte 0xFF and the flag bits.
VekGraphicAttributeSet MakeAttributeSet(int r, int g, int b, int a, std::uint32_t flagBits);

// The transparency rule: an alpha below 255 sets the transparency bit, and an
// alpha byte that then reads 255 (a negative alpha ending in 0xFF) becomes 179.
// Answers 1 when the set was made transparent.
int ApplyTransparency(VekGraphicAttributeSet& set, int alpha);

// The bounding sphere of a rebuild: centre as floats, that radius, second size 0.
inline Vek3DBoundingSphere BoundingSphere(const VekMathPoint& centre, double radius) {
  return Vek3DBoundingSphere(static_cast<float>(centre.GetX()), static_cast<float>(centre.GetY()),
                             static_cast<float>(centre.GetZ()), static_cast<float>(radius), 0.0f);
}

// A cylinder primitive from the first point along the axis to the second
// (computed in doubles, kept as floats), second value 0; null when it cannot
// be allocated.
Vek3DCylinderGP* MakeCylinder(const VekMathPoint& first, const VekMathPoint& second, float radius);

// Hands a face primitive of the geometry builder to a surfacic child with a
// heap copy of the set made for it. A null primitive is skipped, one that is
// not a face is released.
void AddFace(VekSurfacicRep& child, VekBaseUnknown* primitive, const VekGraphicAttributeSet& set);

// Makes the material the rep's graphic material, through a material
// application with that inheritance value and mask.
void SetMaterial(Vek3DRep& rep, VekGraphicMaterial* material, int inheritance, std::uint32_t mask = 0xFFFFFFFFu);

// Drops a child: destroys the rep the weak reference still reaches, releases
// the weak reference and clears it.
void DropChild(VekRepWeakRef*& childRef);

// Attaches a new child to the rep and keeps its weak reference in childRef:
// S_OK, or E_FAIL when the weak reference cannot be had (the child stays
// attached) or the child cannot be attached (it is destroyed).
HRESULT AttachChild(Vek3DBagRep& rep, Vek3DRep* child, VekRepWeakRef*& childRef);

// The setter rules. `rebuild` is the rep's rebuild, run only when update is
// not 0; its result is the setter's.
template <class T, class Rebuild>
HRESULT Store(T& member, const T& value, unsigned char update, Rebuild rebuild) {
  member = value;
  return update ? rebuild() : S_OK;
}

// Radii and sizes: only a value greater than 0 (not NaN) is taken; otherwise
// E_FAIL, nothing stored or rebuilt.
template <class T, class Rebuild>
HRESULT StorePositive(T& member, const T& value, unsigned char update, Rebuild rebuild) {
  if (!(value > T(0))) return E_FAIL;
  return Store(member, value, update, rebuild);
}

// Visibility: an unchanged value answers S_FALSE and rebuilds nothing.
template <class Rebuild>
HRESULT StoreVisibility(unsigned char& member, unsigned char value, unsigned char update, Rebuild rebuild) {
  if (member == value) return S_FALSE;
  return Store(member, value, update, rebuild);
}

// Depth flag: an unchanged value answers E_FAIL.
template <class Rebuild>
HRESULT StoreDepthFlag(unsigned char& member, unsigned char value, unsigned char update, Rebuild rebuild) {
  if (member == value) return E_FAIL;
  return Store(member, value, update, rebuild);
}

// Colours are stored unchecked.
template <class Rebuild>
HRESULT StoreColor(int (&colour)[4], int r, int g, int b, int a, unsigned char update, Rebuild rebuild) {
  colour[0] = r;
  colour[1] = g;
  colour[2] = b;
  colour[3] = a;
  return update ? rebuild() : S_OK;
}

}  // namespace VekSUIRepPattern

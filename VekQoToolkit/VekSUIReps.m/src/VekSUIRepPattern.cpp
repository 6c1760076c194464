/*
 * Helpers for a rep that draws itself through one child. They pack colours and flags into
 * attribute sets, make primitives and materials, and manage the child's lifetime. A rebuild calls
 * DropChild, fills a new child through AddFace and passes it to AttachChild, which stores the weak
 * reference that the next DropChild uses up.
 */
#include "VekSUIRepPattern.h"

#include <new>

#include "Vek3DCylinderGP.h"
#include "Vek3DRep.h"
#include "VekMaterialApplication.h"
#include "VekRepWeakRef.h"
#include "VekSurfacicRep.h"

namespace VekSUIRepPattern {

// Values of 256 and up become 0 in a colour channel but 0xFF in alpha. Lower ones, negatives
// included, keep their low byte, so (300, -1, 20, 255) packs to 0x00FF14FF.
std::uint32_t ColorWord(int r, int g, int b, int a) {
  auto channel = [](int v) { return v < 256 ? static_cast<std::uint32_t>(v) & 0xFFu : 0u; };
  const std::uint32_t alpha = a < 256 ? static_cast<std::uint32_t>(a) & 0xFFu : 0xFFu;
  return channel(r) << 24 | channel(g) << 16 | channel(b) << 8 | alpha;
}

VekGraphicAttributeSet MakeAttributeSet(int r, int g, int b, int a, std::uint32_t flagBits) {
  VekGraphicAttributeSet set;
  set.SetColorWord(ColorWord(r, g, b, a));
  set.SetFlagWord((set.GetFlagWord() & 0x00FFFFFFu) | 0xFF000000u | flagBits);
  return set;
}

int ApplyTransparency(VekGraphicAttributeSet& set, int alpha) {
  if (alpha >= 255) return 0;
  set.SetFlagWord(set.GetFlagWord() | TransparencyBit);
  // An alpha below 255 can still pack to 0xFF, as -1 does. The byte 179 then stands in, so a set
  // flagged transparent does not carry an opaque alpha.
  if ((set.GetColorWord() & 0xFFu) == 0xFFu) set.SetColorWord((set.GetColorWord() & ~0xFFu) | 179u);
  return 1;
}

Vek3DCylinderGP* MakeCylinder(const VekMathPoint& first, const VekMathPoint& second, float radius) {
  const VekMathVector axis = second - first;
  const float b[3] = {static_cast<float>(first.GetX()), static_cast<float>(first.GetY()),
                      static_cast<float>(first.GetZ())};
  const float a[3] = {static_cast<float>(axis.GetX()), static_cast<float>(axis.GetY()),
                      static_cast<float>(axis.GetZ())};
  return new (std::nothrow) Vek3DCylinderGP(b, a, radius, 0.0f);
}

void AddFace(VekSurfacicRep& child, VekBaseUnknown* primitive, const VekGraphicAttributeSet& set) {
  if (!primitive) return;
  // This check is what makes the static_cast below valid. Another kind of primitive is released
  // here, so the caller must not use it afterwards.
  if (!primitive->IsAKindOf(Vek3DFaceGP::ClassName())) {
    primitive->Release();
    return;
  }
  child.AddFace(static_cast<Vek3DFaceGP*>(primitive), new (std::nothrow) VekGraphicAttributeSet(set));
}

void SetMaterial(Vek3DRep& rep, VekGraphicMaterial* material, int inheritance, std::uint32_t mask) {
  VekMaterialApplication* application = new (std::nothrow) VekMaterialApplication();
  if (!application) return;
  application->SetGraphicMaterial(material);
  application->SetInheritance(inheritance, mask);
  rep.SetMaterialApplication(application);
  application->Release();
}

void DropChild(VekRepWeakRef*& childRef) {
  if (!childRef) return;
  // The child may already have been destroyed elsewhere, in which case only the reference is left
  // to release.
  if (VekRep* child = childRef->GetRep()) child->Destroy();
  childRef->Release();
  childRef = nullptr;
}

HRESULT AttachChild(Vek3DBagRep& rep, Vek3DRep* child, VekRepWeakRef*& childRef) {
  if (!child) return E_FAIL;
  // A refused child is destroyed here and childRef stays untouched. On success childRef is
  // overwritten without a release, so it must have been dropped before.
  if (FAILED(rep.AddChild(child))) {
    child->Destroy();
    return E_FAIL;
  }
  childRef = child->GetRepWeakRef();
  return childRef ? S_OK : E_FAIL;
}

}  // namespace VekSUIRepPattern

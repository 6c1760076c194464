/*
 * Draws an arrow from two children: a surfacic body holding a sphere at the origin and a flat tail
 * below it, and a loaded kvx model as the tip at the tail's base. The setters pass their field,
 * the new value, the update flag and a rebuild through Create to shared helpers, while Update
 * rebuilds at once. Create drops both children and makes them anew from the stored fields, so
 * nothing set directly on a child outlasts a rebuild.
 */
#include "VekSUINavigationArrowRep.h"

#include "Vek4x4Matrix.h"
#include "VekGraphicMaterial.h"
#include "VekMaterialApplication.h"
#include "VekQoClassMacros.h"
#include "VekRepWeakRef.h"
#include "VekSUIGeometryBuilder.h"
#include "VekSUIKvxRep.h"
#include "VekSUIRepPattern.h"
#include "VekSurfacicRep.h"
#include "VisMaterialFactory.h"
#include "VisMaterialPropertiesHelper.h"

using namespace VekSUIRepPattern;

VekQoImplementClass(VekSUINavigationArrowRep, 1, Vek3DFinalBagRep, "VekNull")

VekSUINavigationArrowRep::VekSUINavigationArrowRep(const VekMathPoint& origin, float tailLength, float sphereRadius)
    : _origin(origin), _sphereRadius(sphereRadius), _tailLength(tailLength) {
  Create();
}

VekSUINavigationArrowRep::~VekSUINavigationArrowRep() {
  DropChild(_body);
  DropChild(_tip);
}

HRESULT VekSUINavigationArrowRep::Update() { return Create(); }

HRESULT VekSUINavigationArrowRep::SetOrigin(const VekMathPoint& origin, unsigned char update) {
  return Store(_origin, origin, update, [this] { return Create(); });
}

HRESULT VekSUINavigationArrowRep::SetSphereColor(int r, int g, int b, int a, unsigned char update) {
  return StoreColor(_sphereColour, r, g, b, a, update, [this] { return Create(); });
}

HRESULT VekSUINavigationArrowRep::SetTailColor(int r, int g, int b, int a, unsigned char update) {
  return StoreColor(_tailColour, r, g, b, a, update, [this] { return Create(); });
}

// Channels are meant as 0 to 255, since ApplyTipMaterial divides them by 255.
HRESULT VekSUINavigationArrowRep::SetTipColor(int r, int g, int b, int a, unsigned char update) {
  return StoreColor(_tipColour, r, g, b, a, update, [this] { return Create(); });
}

HRESULT VekSUINavigationArrowRep::SetSphereRadius(float radius, unsigned char update) {
  return StorePositive(_sphereRadius, radius, update, [this] { return Create(); });
}

HRESULT VekSUINavigationArrowRep::SetTailLength(float length, unsigned char update) {
  return StorePositive(_tailLength, length, update, [this] { return Create(); });
}

HRESULT VekSUINavigationArrowRep::SetSphereVisibility(unsigned char visible, unsigned char update) {
  return StoreVisibility(_sphereVisible, visible, update, [this] { return Create(); });
}

HRESULT VekSUINavigationArrowRep::SetTailVisibility(unsigned char visible, unsigned char update) {
  return StoreVisibility(_tailVisible, visible, update, [this] { return Create(); });
}

HRESULT VekSUINavigationArrowRep::SetTipVisibility(unsigned char visible, unsigned char update) {
  return StoreVisibility(_tipVisible, visible, update, [this] { return Create(); });
}

namespace {
// Shaded, depth mode 1, never transparent.
VekGraphicAttributeSet ArrowSet(const int (&c)[4]) {
  return MakeAttributeSet(c[0], c[1], c[2], c[3], ShadedBit | DepthMode(1));
}
}  // namespace

// Gives the tip a basic material of its own, then colours whichever material the tip reports
// afterwards. That second look also covers a factory that returned null, as the tip may already
// have a material; without one the colour is left out.
void VekSUINavigationArrowRep::ApplyTipMaterial(Vek3DRep& tip) const {
  if (VekGraphicMaterial* material = VisMaterialFactory::CreateBasicGraphicMaterial()) {
    SetMaterial(tip, material, 1, 0xFFFFFFFEu);
    material->Release();
  }
  VekMaterialApplication* application = tip.GetMaterialApplication();
  if (!application || !application->GetGraphicMaterial()) return;
  VisMaterialPropertiesHelper helper;
  helper.SetMaterial(application->GetGraphicMaterial());
  helper.SetDiffuseColor(_tipColour[0] / 255.0f, _tipColour[1] / 255.0f, _tipColour[2] / 255.0f);
  // Alpha counts opacity and the helper wants the reverse: 255 gives 0, 51 gives 0.8.
  helper.SetTransparency(1.0f - _tipColour[3] / 255.0f);
}

HRESULT VekSUINavigationArrowRep::Create() {
  DropChild(_body);
  DropChild(_tip);
  VekSurfacicRep* body = VekSurfacicRep::CreateRep();
  if (!body) return E_FAIL;
  // The arrow points up along world Z: with the origin at z = 10 and a tail length of 4, base is
  // 6.
  const double x = _origin.GetX(), y = _origin.GetY(), z = _origin.GetZ(), base = z - _tailLength;
  if (_sphereVisible)
    AddFace(*body, VekSUIGeometryBuilder::CreateSphere(_origin, _sphereRadius, 13, 0), ArrowSet(_sphereColour));
  // The base is a diamond 7 wide in x and 1.75 deep in y whatever the tail length, and the origin
  // is passed as the last point.
  if (_tailVisible) {
    AddFace(*body,
            VekSUIGeometryBuilder::CreateFlatArrow(VekMathPoint(x - 3.5, y, base), VekMathPoint(x, y - 0.875, base),
                                                   VekMathPoint(x + 3.5, y, base), VekMathPoint(x, y + 0.875, base),
                                                   _origin),
            ArrowSet(_tailColour));
  }
  // No centre or radius is worked out here, unlike in the image and plane reps; body and bag share
  // the same sphere settings.
  Vek3DBoundingSphere bounds;
  bounds.SetState(2);
  SetBoundingElement(bounds);
  body->SetBoundingElement(bounds);
  AttachChild(*this, body, _body);

  if (_tipVisible) {
    if (auto* tip = new (std::nothrow) VekSUIKvxRep("controller_move_arrow.kvx")) {
      ApplyTipMaterial(*tip);
      // At the tail's base, below the origin wherever the origin is.
      const Vek4x4Matrix to(VekMathVectorf(1, 0, 0), VekMathVectorf(0, 1, 0), VekMathVectorf(0, 0, 1),
                            VekMathVectorf(static_cast<float>(x), static_cast<float>(y), static_cast<float>(base)));
      // Row vectors: the tip's own matrix applies first and the shift last. The other way round, a
      // scale or turn in the tip's matrix would also act on the shift and move the tip off the
      // base.
      tip->SetMatrix(tip->GetMatrix() ? *tip->GetMatrix() * to : to);
      AttachChild(*this, tip, _tip);
    }
  }
  // Looks at both children, not just the last step: a tip that could not be allocated does not
  // undo the body already attached.
  return _body && _tip ? S_OK : E_FAIL;
}

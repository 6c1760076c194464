/*
 * Spreads a hand's analog buttons around a full circle on the pad, in the toolbar's XY plane, with
 * +Y as the reference direction. The constructor runs Init, so InitLayout reads the pad of the
 * hand given there.
 */
#include "VekQoRadialAnalogToolbar.h"

#include "VekMathConstants.h"
#include "VekQoClassMacros.h"
#include "VekQoRadialManipulatorLayout.h"

VekQoImplementClass(VekQoRadialAnalogToolbar, 1, VekQoAbstractAnalogToolbar, "VekNull")

VekQoRadialAnalogToolbar::VekQoRadialAnalogToolbar(const VekUnicodeString& name, const unsigned int& hand,
                                                   VekCommandMode mode)
    : VekQoAbstractAnalogToolbar(name, hand, mode) {
  Init();
}

VekQoRadialAnalogToolbar::~VekQoRadialAnalogToolbar() = default;

HRESULT VekQoRadialAnalogToolbar::InitLayout() {
  auto* layout = new (std::nothrow) VekQoRadialManipulatorLayout("RadialLayout");
  if (!layout) return E_FAIL;
  // 0 when the pad cannot be read; the layout is installed all the same.
  layout->SetRadius(PadRadius(), 0);
  layout->SetPlane(VekMathVector(0.0, 0.0, 1.0), 0);
  layout->SetRefDirection(VekMathVector(0.0, 1.0, 0.0), 0);
  layout->SetBeginningAngle(0.0, 0);
  // Exactly a full turn: the layout then keeps the last button off the first.
  layout->SetEndAngle(2.0 * VekPI, 0);
  SetManipulatorLayout(layout);
  layout->Release();
  return S_OK;
}

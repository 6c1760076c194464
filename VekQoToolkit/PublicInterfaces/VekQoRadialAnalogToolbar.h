#pragma once
// An analog toolbar whose buttons are spread evenly over the pad's whole
// circle (a radial layout named "RadialLayout", from the tracker's Y round
// a full turn). Places mean nothing here: SetPosition and the positioned
// AddItemInternal answer E_FAIL, and AddButton with a position adds the
// button without one.
#include "VekQoAbstractAnalogToolbar.h"

class VekQoRadialAnalogToolbar : public VekQoAbstractAnalogToolbar {
  VekDeclareClass;
  VekQoRadialAnalogToolbar(const VekUnicodeString& name, const unsigned int& hand, VekCommandMode mode);
  ~VekQoRadialAnalogToolbar() override;

protected:
  HRESULT InitLayout() override;
};

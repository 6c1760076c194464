#pragma once
// Shows one box. The all-zero box draws nothing; a flat box is drawn.
#include "VekQoBox.h"
#include "VekQoRepManipulator.h"

class VekQoBoxManipulator : public VekQoRepManipulator {
  VekDeclareClass;
  // Fits the area to the box's rep when one was made.
  VekQoBoxManipulator(const VekUnicodeString& name, const VekQoBox& box, VekCommandMode mode);
  ~VekQoBoxManipulator() override;

  VekQoBox Box() const { return _box; }
  VekUnicodeString BoxRepKey() const { return _boxRepKey; }
  // S_FALSE when unchanged; the area is not refitted.
  HRESULT SetBox(const VekQoBox& box);

private:
  HRESULT UpdateView();

  VekQoBox _box;
  VekUnicodeString _boxRepKey;
};

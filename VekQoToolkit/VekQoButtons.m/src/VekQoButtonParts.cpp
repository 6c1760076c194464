/*
 * Pieces shared by several button classes: wiring a press and release pair to one button id,
 * making an icon-only child, and setting a header's two icons.
 */
#include "VekQoButtonParts.h"

#include "VekIVButtonPressGestureRecognizer.h"
#include "VekIVButtonReleaseGestureRecognizer.h"

namespace VekQoButtonParts {

void WirePressAndRelease(VekQoManipulator* button, unsigned int id, VekCommandMethod press,
                         VekCommandMethod release) {
  Wire<VekIVButtonPressGestureRecognizer>(button, "_AnalogButton_internalPress", id, press);
  Wire<VekIVButtonReleaseGestureRecognizer>(button, "_AnalogButton_internalRelease", id, release);
}

// Returns a new child, or null when the allocation fails, so callers must test it.
VekQoIconWithLabel* IconOnlyChild(const VekUnicodeString& name, bool centred) {
  auto* child = new (std::nothrow) VekQoIconWithLabel(VekQoIconWithLabel::IconOnly, name, 3);
  if (child) child->SetAlignment(centred ? VekQoIconWithLabel::Centered : VekQoIconWithLabel::TopLeft, 1);
  return child;
}

// The two file names come from one stem: "I_IV_CheckBox" gives "I_IV_CheckBox.png" for state 2 and
// "I_IV_CheckBox_Active.png" for state 4.
void SetHeaderIcons(VekQoAbstractButton* button, const VekUnicodeString& icon) {
  button->SetGraphicalContent(2, VekQoAbstractButton::ImageContent, icon + VekUnicodeString(".png"), 8);
  button->SetGraphicalContent(4, VekQoAbstractButton::ImageContent, icon + VekUnicodeString("_Active.png"), 8);
}

}  // namespace VekQoButtonParts

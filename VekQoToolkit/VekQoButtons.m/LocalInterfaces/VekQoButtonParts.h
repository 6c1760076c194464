#pragma once
// What the button families share: their controller-button recognizers, made
// on the button and wired to one of its callbacks, and the icon-only child of
// the buttons drawn on a controller.
#include <new>

#include "VekQoAbstractButton.h"
#include "VekQoIconWithLabel.h"
#include "VekQoManipulator.h"
#include "VekString.h"

namespace VekQoButtonParts {

// The recognizer of that kind named after the button followed by `suffix`,
// made anew (one of that name goes first), watching the controller button
// `id`, registered with the button and calling `callback` when it recognizes.
template <class R>
void Wire(VekQoManipulator* button, const char* suffix, unsigned int id, VekCommandMethod callback) {
  const VekString full((button->Name() + VekUnicodeString(suffix)).ConvertToChar());
  button->RemoveGestureRecognizer(full);  // a missing one is no error
  auto* r = new (std::nothrow) R(button, full);
  if (!r) return;
  r->SetTriggerAtomicID(id);
  if (FAILED(button->AddGestureRecognizer(r))) {
    r->Release();
    return;
  }
  button->AddAnalyseNotificationCB(r, r->GetGestureRecognizedNotification(), callback, nullptr);
}

// The press and release recognizers of the analog-pad and controller buttons.
void WirePressAndRelease(VekQoManipulator* button, unsigned int id, VekCommandMethod press,
                         VekCommandMethod release);

// The child of the analog-pad and controller buttons: the icon only, centred
// when `centred`, else from its top-left corner; null when it cannot be made.
VekQoIconWithLabel* IconOnlyChild(const VekUnicodeString& name, bool centred);

// A header's icon file name as the image of Normal ("<icon>.png") and of
// Selected ("<icon>_Active.png").
void SetHeaderIcons(VekQoAbstractButton* button, const VekUnicodeString& icon);

}  // namespace VekQoButtonParts

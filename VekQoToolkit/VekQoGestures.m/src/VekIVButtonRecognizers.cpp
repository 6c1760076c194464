// The four concrete button recognizers: each only sets states in the hooks of
// the button base.
#include "VekIVButtonClickGestureRecognizer.h"
#include "VekIVButtonHoldGestureRecognizer.h"
#include "VekIVButtonPressGestureRecognizer.h"
#include "VekIVButtonReleaseGestureRecognizer.h"
#include "VekQoClassMacros.h"

VekQoImplementClass(VekIVButtonClickGestureRecognizer, 1, VekIVButtonGestureRecognizer, "VekNull")
VekQoImplementClass(VekIVButtonHoldGestureRecognizer, 1, VekIVButtonGestureRecognizer, "VekNull")
VekQoImplementClass(VekIVButtonPressGestureRecognizer, 1, VekIVButtonGestureRecognizer, "VekNull")
VekQoImplementClass(VekIVButtonReleaseGestureRecognizer, 1, VekIVButtonGestureRecognizer, "VekNull")

#define VEKQO_BUTTON_RECOGNIZER_CONSTRUCTORS(cls)                                                       \
  cls::cls(VekCommand* father) : cls(father, VekString(#cls)) {}                                        \
  cls::cls(VekCommand* father, const VekString& name) : VekIVButtonGestureRecognizer(father, name) {}    \
  cls::~cls() = default;                                                                                \
  unsigned char cls::Debug() { return 0; }

VEKQO_BUTTON_RECOGNIZER_CONSTRUCTORS(VekIVButtonClickGestureRecognizer)
VEKQO_BUTTON_RECOGNIZER_CONSTRUCTORS(VekIVButtonHoldGestureRecognizer)
VEKQO_BUTTON_RECOGNIZER_CONSTRUCTORS(VekIVButtonPressGestureRecognizer)
VEKQO_BUTTON_RECOGNIZER_CONSTRUCTORS(VekIVButtonReleaseGestureRecognizer)

void VekIVButtonClickGestureRecognizer::OnPress() { SetState(IVGestureRecognizerStatePossible); }
// A short press passes through Recognized and is back in Possible when this hook returns, so
// Recognized shows only during its SetState. After a hold the state is already Failed, and the
// release just makes the recognizer ready again.
void VekIVButtonClickGestureRecognizer::OnRelease() {
  if (!Held()) SetState(IVGestureRecognizerStateRecognized);
  SetState(IVGestureRecognizerStatePossible);
}
// The click is given up as soon as the hold time is over, without waiting for the release.
void VekIVButtonClickGestureRecognizer::OnHold() { SetState(IVGestureRecognizerStateFailed); }

void VekIVButtonHoldGestureRecognizer::OnPress() { SetState(IVGestureRecognizerStatePossible); }
// A short press runs Possible, Failed, Possible. A long one runs Possible, Recognized, Began,
// Ended, Possible.
void VekIVButtonHoldGestureRecognizer::OnRelease() {
  SetState(Held() ? IVGestureRecognizerStateEnded : IVGestureRecognizerStateFailed);
  SetState(IVGestureRecognizerStatePossible);
}
// Recognized is only passed through; the state rests in Began until the release.
void VekIVButtonHoldGestureRecognizer::OnHold() {
  SetState(IVGestureRecognizerStateRecognized);
  SetState(IVGestureRecognizerStateBegan);
}

// Button and trigger share one state here: the button gives Recognized at once, and the squeeze
// hooks give Began, Changed and Ended. State() shows whichever came last, and no hook goes back to
// Possible.
void VekIVButtonPressGestureRecognizer::OnPress() { SetState(IVGestureRecognizerStateRecognized); }
void VekIVButtonPressGestureRecognizer::OnSqueezeBegan() { SetState(IVGestureRecognizerStateBegan); }
void VekIVButtonPressGestureRecognizer::OnSqueezeChanged() { SetState(IVGestureRecognizerStateChanged); }
void VekIVButtonPressGestureRecognizer::OnSqueezeEnded() { SetState(IVGestureRecognizerStateEnded); }

// The held flag is not asked, so a release counts after a short press and a long one alike.
void VekIVButtonReleaseGestureRecognizer::OnRelease() { SetState(IVGestureRecognizerStateRecognized); }

// The analog families of VekIVBaseCmd, each with a primary and a secondary
// twin: the pad (both axes), the pressed-pad drag and the touched-pad move-over.
#include <new>

#include "VekIVAnalogDragGestureRecognizer.h"
#include "VekIVAnalogMoveOverGestureRecognizer.h"
#include "VekIVAnalogPadGestureRecognizer.h"
#include "VekIVBaseCmd.h"
#include "VekIVBaseCmdFamilies.h"
#include "VekImmersiveServices.h"

using namespace VekIVBaseCmdFamilies;

namespace {

// Apart from NewOnHand because the pad also needs its listened axis, 0 standing for both axes.
// Hand and axis are set here, before Get registers and activates the recognizer.
VekIVAnalogPadGestureRecognizer* NewPad(VekCommand* father, unsigned int hand) {
  auto* r = new (std::nothrow) VekIVAnalogPadGestureRecognizer(father);
  if (!r) return nullptr;
  r->SetHandAtomicID(hand);
  r->SetListenedAxis(0);
  return r;
}

// Serves the drag and move-over recognizers, which need nothing but a hand. R must have a
// constructor taking the father command and a SetHandAtomicID method. Null when memory runs out,
// which Get passes on without registering anything.
template <class R>
R* NewOnHand(VekCommand* father, unsigned int hand) {
  auto* r = new (std::nothrow) R(father);
  if (r) r->SetHandAtomicID(hand);
  return r;
}

}  // namespace

// The hand's id is read once, when the recognizer is made. Get then returns the held recognizer,
// so a later change of the primary hand is not followed until the family is destroyed and made
// again. The button families differ: they name the right and left triggers directly.
VekIVAnalogPadGestureRecognizer* VekIVBaseCmd::CreateAnalogGestureRecognizer() {
  return NewPad(this, VekImmersiveServices::PrimaryHandID());
}

// The twin differs from the primary factory by its hand alone.
VekIVAnalogPadGestureRecognizer* VekIVBaseCmd::CreateSecondaryAnalogGestureRecognizer() {
  return NewPad(this, VekImmersiveServices::SecondaryHandID());
}

VekIVAnalogDragGestureRecognizer* VekIVBaseCmd::CreateAnalogDragGestureRecognizer() {
  // R appears only in the return type of NewOnHand, so it cannot be deduced from the arguments and
  // has to be written out.
  return NewOnHand<VekIVAnalogDragGestureRecognizer>(this, VekImmersiveServices::PrimaryHandID());
}

VekIVAnalogDragGestureRecognizer* VekIVBaseCmd::CreateSecondaryAnalogDragGestureRecognizer() {
  return NewOnHand<VekIVAnalogDragGestureRecognizer>(this, VekImmersiveServices::SecondaryHandID());
}

VekIVAnalogMoveOverGestureRecognizer* VekIVBaseCmd::CreateAnalogMoveOverGestureRecognizer() {
  return NewOnHand<VekIVAnalogMoveOverGestureRecognizer>(this, VekImmersiveServices::PrimaryHandID());
}

VekIVAnalogMoveOverGestureRecognizer* VekIVBaseCmd::CreateSecondaryAnalogMoveOverGestureRecognizer() {
  return NewOnHand<VekIVAnalogMoveOverGestureRecognizer>(this, VekImmersiveServices::SecondaryHandID());
}

VekIVAnalogPadGestureRecognizer* VekIVBaseCmd::GetAnalogGestureRecognizer() {
  // Null while no router exists; the factory is not called then, and a later call tries again.
  return Get(*this, _pAnalogGestureRecognizer, &VekIVBaseCmd::CreateAnalogGestureRecognizer);
}

VekIVAnalogPadGestureRecognizer* VekIVBaseCmd::GetSecondaryAnalogGestureRecognizer() {
  // The twins have separate members, so a command can use one hand's pad without ever making a
  // recognizer for the other.
  return Get(*this, _pSecondaryAnalogGestureRecognizer, &VekIVBaseCmd::CreateSecondaryAnalogGestureRecognizer);
}

VekIVAnalogDragGestureRecognizer* VekIVBaseCmd::GetAnalogDragGestureRecognizer() {
  return Get(*this, _pAnalogDragGestureRecognizer, &VekIVBaseCmd::CreateAnalogDragGestureRecognizer);
}

VekIVAnalogDragGestureRecognizer* VekIVBaseCmd::GetSecondaryAnalogDragGestureRecognizer() {
  return Get(*this, _pSecondaryAnalogDragGestureRecognizer, &VekIVBaseCmd::CreateSecondaryAnalogDragGestureRecognizer);
}

VekIVAnalogMoveOverGestureRecognizer* VekIVBaseCmd::GetAnalogMoveOverGestureRecognizer() {
  return Get(*this, _pAnalogMoveOverGestureRecognizer, &VekIVBaseCmd::CreateAnalogMoveOverGestureRecognizer);
}

VekIVAnalogMoveOverGestureRecognizer* VekIVBaseCmd::GetSecondaryAnalogMoveOverGestureRecognizer() {
  return Get(*this, _pSecondaryAnalogMoveOverGestureRecognizer,
             &VekIVBaseCmd::CreateSecondaryAnalogMoveOverGestureRecognizer);
}

// Getting the recognizer also makes and registers it when needed, so this one call sets up the
// primary pad. The callbacks follow the order of kBeganChangedEnded: AnalogBeganCB for began,
// AnalogChangedCB for changed, AnalogEndedCB for ended.
void VekIVBaseCmd::CreateAnalogGestureRecognizerCB() {
  Wire(*this, GetAnalogGestureRecognizer(), kBeganChangedEnded,
       {static_cast<VekCommandMethod>(&VekIVBaseCmd::AnalogBeganCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::AnalogChangedCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::AnalogEndedCB)});
}

// Wires the secondary hand only. A command that wants both hands calls this and
// CreateAnalogGestureRecognizerCB, and each hand then reports to its own callbacks.
void VekIVBaseCmd::CreateSecondaryAnalogGestureRecognizerCB() {
  Wire(*this, GetSecondaryAnalogGestureRecognizer(), kBeganChangedEnded,
       {static_cast<VekCommandMethod>(&VekIVBaseCmd::SecAnalogBeganCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::SecAnalogChangedCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::SecAnalogEndedCB)});
}

void VekIVBaseCmd::CreateAnalogDragGestureRecognizerCB() {
  // Drag callbacks are distinct from the pad's, so a command may wire both families and still tell
  // a pressed-pad drag from a plain pad movement.
  Wire(*this, GetAnalogDragGestureRecognizer(), kBeganChangedEnded,
       {static_cast<VekCommandMethod>(&VekIVBaseCmd::AnalogDragBeganCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::AnalogDragChangedCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::AnalogDragEndedCB)});
}

void VekIVBaseCmd::CreateSecondaryAnalogDragGestureRecognizerCB() {
  Wire(*this, GetSecondaryAnalogDragGestureRecognizer(), kBeganChangedEnded,
       {static_cast<VekCommandMethod>(&VekIVBaseCmd::SecAnalogDragBeganCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::SecAnalogDragChangedCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::SecAnalogDragEndedCB)});
}

void VekIVBaseCmd::CreateAnalogMoveOverGestureRecognizerCB() {
  // Nothing is wired when the getter gives null, since Wire returns at once; the call can be
  // repeated once the router exists.
  Wire(*this, GetAnalogMoveOverGestureRecognizer(), kBeganChangedEnded,
       {static_cast<VekCommandMethod>(&VekIVBaseCmd::AnalogMoveOverBeganCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::AnalogMoveOverChangedCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::AnalogMoveOverEndedCB)});
}

void VekIVBaseCmd::CreateSecondaryAnalogMoveOverGestureRecognizerCB() {
  Wire(*this, GetSecondaryAnalogMoveOverGestureRecognizer(), kBeganChangedEnded,
       {static_cast<VekCommandMethod>(&VekIVBaseCmd::SecAnalogMoveOverBeganCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::SecAnalogMoveOverChangedCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::SecAnalogMoveOverEndedCB)});
}

// Ends both hands at once, though they are made and wired separately. A twin that was never made
// is null and skipped, so a command that used one hand can call this too. A getter called
// afterwards makes a fresh recognizer without callbacks, which has to be wired again.
void VekIVBaseCmd::DestroyAnalogGestureRecognizer() {
  Destroy(*this, _pAnalogGestureRecognizer, kBeganChangedEnded);
  Destroy(*this, _pSecondaryAnalogGestureRecognizer, kBeganChangedEnded);
}

// Both twins were wired with kBeganChangedEnded, so both are unwired with it; a state added to the
// wiring of one must be added here as well.
void VekIVBaseCmd::DestroyAnalogDragGestureRecognizer() {
  Destroy(*this, _pAnalogDragGestureRecognizer, kBeganChangedEnded);
  Destroy(*this, _pSecondaryAnalogDragGestureRecognizer, kBeganChangedEnded);
}

// Safe to repeat: Destroy clears each member, so a second call, such as the destructor's, finds
// null and does nothing.
void VekIVBaseCmd::DestroyAnalogMoveOverGestureRecognizer() {
  Destroy(*this, _pAnalogMoveOverGestureRecognizer, kBeganChangedEnded);
  Destroy(*this, _pSecondaryAnalogMoveOverGestureRecognizer, kBeganChangedEnded);
}

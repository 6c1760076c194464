#include "VekIVSceneGrabCmd.h"

#include <new>

#include "VekIVInteractiveContextController.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekIVSpatialMoveOverGestureRecognizer.h"
#include "VekIVUIController.h"
#include "VekImmersiveServices.h"
#include "VekMathPlane.h"
#include "VekQoClassMacros.h"
#include "VekQoMathServices.h"

VekQoImplementClass(VekIVSceneGrabCmd, 1, VekIVBaseCmd, "VekNull")

VekIVSceneGrabCmd::VekIVSceneGrabCmd() : VekIVBaseCmd("VekIVSceneGrabCmd", 0, 0) {}

VekIVSceneGrabCmd::~VekIVSceneGrabCmd() {
  DestroyDragGestureRecognizer();
  DestroyMoveGestureRecognizer();
}

VekIVSceneGrabCmd* VekIVSceneGrabCmd::Create() {
  VekIVSceneGrabCmd* command = new (std::nothrow) VekIVSceneGrabCmd();
  if (!command) return nullptr;
  command->RequestStatusChange(1, nullptr);
  command->CreateDragGestureRecognizerCB();
  command->CreateMoveGestureRecognizerCB();
  return command;
}

HRESULT VekIVSceneGrabCmd::Activate(VekCommand* from, VekNotification* notification) {
  if (VekIVUIController* ui = IVUIController()) ui->DisplayControllerRay(VekImmersiveServices::PrimaryHandID());
  return VekQoBaseStateCmd::Activate(from, notification);
}

void VekIVSceneGrabCmd::DesactivateorCancel(VekCommand* from, VekNotification* notification) {
  if (VekIVUIController* ui = IVUIController()) {
    const unsigned int hand = VekImmersiveServices::PrimaryHandID();
    ui->HideControllerRay(hand);
    // A ray left locked would stay bent on the ground after the grab.
    ui->UnlockPoint(hand);
  }
  VekIVBaseCmd::DesactivateorCancel(from, notification);
}

VekString VekIVSceneGrabCmd::GetResourceFilename(int index) const {
  return index <= 0 ? VekString("VekIVSceneGrabCmd") : VekIVBaseCmd::GetResourceFilename(index - 1);
}

void VekIVSceneGrabCmd::DragChangedCB(VekCommand*, VekNotification*, void* data) {
  auto* drag = static_cast<VekIVSpatialDragGestureRecognizer*>(data);
  if (!drag) return;
  const VekMathPlane ground;
  // The point grabbed when the drag began, against the hand's point now: both
  // are world samples, and each move brings the hand's sample back onto the
  // grabbed point, so an earlier sample (taken before the last move) would
  // throw the world back. A sample off the ground gives no move at all.
  VekMathPoint grabbed, current;
  if (VekQoMathServices::IntersectionWithGround(drag->GestureBeganLocation(), ground, grabbed) != S_OK) return;
  if (VekQoMathServices::IntersectionWithGround(drag->GestureLocation(), ground, current) != S_OK) return;
  VekIVInteractiveContextController* context = InteractiveContextController();
  if (!context) return;
  VekMathTransformation move(grabbed - current);
  context->MoveInteractiveContextLocation(move);
}

void VekIVSceneGrabCmd::MoveCB(VekCommand*, VekNotification*, void* data) {
  auto* move = static_cast<VekIVSpatialMoveOverGestureRecognizer*>(data);
  if (!move) return;
  const unsigned int hand = move->HandAtomicID();
  if (hand != VekImmersiveServices::PrimaryHandID()) return;
  VekIVUIController* ui = IVUIController();
  if (!ui) return;
  VekMathPoint point;
  if (VekQoMathServices::IntersectionWithGround(move->GestureLocation(), VekMathPlane(), point) == S_OK)
    ui->LockPoint(hand, point);
  else
    ui->UnlockPoint(hand);
}

extern "C" VekBaseUnknown* fctCreateVekIVSceneGrabCmd() { return VekIVSceneGrabCmd::Create(); }

VekQoRegisterCreation("VekIVSceneGrabCmd", &fctCreateVekIVSceneGrabCmd)

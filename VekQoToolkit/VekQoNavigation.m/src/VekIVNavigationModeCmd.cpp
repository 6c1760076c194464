/*
 * Puts the running session into fly, walk or teleport navigation when the matching command becomes
 * active. A creation function builds the command and requests its activation; Activate then runs
 * the base activation and calls the mode's setter through SwitchNavigation. The mode lives in the
 * session controller, not in the commands, so it can outlast them.
 */
#include "VekIVNavigationModeCmd.h"

#include <new>

#include "VekImmersiveSessionController.h"
#include "VekQoClassMacros.h"

VekQoImplementClass(VekIVFlyCmd, 1, VekStateCommand, "VekNull")
VekQoImplementClass(VekIVWalkCmd, 1, VekStateCommand, "VekNull")
VekQoImplementClass(VekIVTeleportCmd, 1, VekStateCommand, "VekNull")

namespace {

// The mode switch goes through an existing session controller only: a command
// started outside a session must not make one.
void SwitchNavigation(HRESULT (VekImmersiveSessionController::*set)(unsigned char), unsigned char on) {
  // Without a controller the switch is silently skipped, and the calling command carries on as
  // usual. The setter comes in as a member pointer, so this rule is written once for the three
  // modes.
  const unsigned char dontCreate = 0;
  if (VekImmersiveSessionController* controller = VekImmersiveSessionController::GetInstance(dontCreate))
    (controller->*set)(on);
}

template <class Cmd>
VekBaseUnknown* MakeAskedActive() {
  // The request comes after construction, when the object is complete and its own Activate
  // override can be reached. Null is returned if allocation fails.
  Cmd* command = new (std::nothrow) Cmd();
  if (command) command->RequestStatusChange(1, nullptr);
  return command;
}

}  // namespace

VekIVFlyCmd::VekIVFlyCmd() : VekStateCommand("VekIVFlyCmd", 0, 0) { GetInitialState("InitialState"); }

// The mode is switched after the base activation, whatever that answered, and the caller gets the
// base's result.
HRESULT VekIVFlyCmd::Activate(VekCommand* from, VekNotification* notification) {
  HRESULT hr = VekCommand::Activate(from, notification);
  SwitchNavigation(&VekImmersiveSessionController::SetFlyActivity, 1);
  return hr;
}

// Fly is switched off before the base class leaves the state. Cancel repeats the switch because it
// goes straight to the base's Cancel and not through here.
HRESULT VekIVFlyCmd::Desactivate(VekCommand* from, VekNotification* notification) {
  SwitchNavigation(&VekImmersiveSessionController::SetFlyActivity, 0);
  return VekStateCommand::Desactivate(from, notification);
}

HRESULT VekIVFlyCmd::Cancel(VekCommand* from, VekNotification* notification) {
  SwitchNavigation(&VekImmersiveSessionController::SetFlyActivity, 0);
  return VekStateCommand::Cancel(from, notification);
}

// Index 0 gives this command's own name; index 1 becomes index 0 of VekStateCommand, and so on up
// the bases.
VekString VekIVFlyCmd::GetResourceFilename(int index) const {
  return index <= 0 ? VekString("VekIVFlyCmd") : VekStateCommand::GetResourceFilename(index - 1);
}

VekIVWalkCmd::VekIVWalkCmd() : VekStateCommand("VekIVWalkCmd", 0, 0) { GetInitialState("InitialState"); }

// Same order as fly, but this class has no counterpart passing 0 when the command ends.
HRESULT VekIVWalkCmd::Activate(VekCommand* from, VekNotification* notification) {
  HRESULT hr = VekCommand::Activate(from, notification);
  SwitchNavigation(&VekImmersiveSessionController::SetWalkActivity, 1);
  return hr;
}

VekString VekIVWalkCmd::GetResourceFilename(int index) const {
  return index <= 0 ? VekString("VekIVWalkCmd") : VekStateCommand::GetResourceFilename(index - 1);
}

VekIVTeleportCmd::VekIVTeleportCmd() : VekStateCommand("VekIVTeleportCmd", 0, 0) { GetInitialState("InitialState"); }

// As with walk, the mode is set once here and not reset by this class.
HRESULT VekIVTeleportCmd::Activate(VekCommand* from, VekNotification* notification) {
  HRESULT hr = VekCommand::Activate(from, notification);
  SwitchNavigation(&VekImmersiveSessionController::SetTeleportActivity, 1);
  return hr;
}

VekString VekIVTeleportCmd::GetResourceFilename(int index) const {
  return index <= 0 ? VekString("VekIVTeleportCmd") : VekStateCommand::GetResourceFilename(index - 1);
}

extern "C" VekBaseUnknown* fctCreateVekIVFlyCmd() { return MakeAskedActive<VekIVFlyCmd>(); }
extern "C" VekBaseUnknown* fctCreateVekIVWalkCmd() { return MakeAskedActive<VekIVWalkCmd>(); }
extern "C" VekBaseUnknown* fctCreateVekIVTeleportCmd() { return MakeAskedActive<VekIVTeleportCmd>(); }

VekQoRegisterCreation("VekIVFlyCmd", &fctCreateVekIVFlyCmd)
VekQoRegisterCreation("VekIVWalkCmd", &fctCreateVekIVWalkCmd)
VekQoRegisterCreation("VekIVTeleportCmd", &fctCreateVekIVTeleportCmd)

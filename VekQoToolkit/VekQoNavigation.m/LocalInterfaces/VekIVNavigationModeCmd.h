#pragma once
// The fly, walk and teleport commands: each switches the scenario's navigation
// behaviour into its mode through the session controller when activated (the
// controller is never created for it). Only fly switches navigation off again
// on deactivation or cancellation; walk and teleport leave it on in its mode.
// None is exported: each is made by its creation function, registered by
// class name, which asks the command tree to activate it.
#include "VekStateCommand.h"

class VekIVFlyCmd : public VekStateCommand {
  VekDeclareClass;
  VekIVFlyCmd();
  HRESULT Activate(VekCommand* from, VekNotification* notification) override;
  HRESULT Desactivate(VekCommand* from, VekNotification* notification) override;
  HRESULT Cancel(VekCommand* from, VekNotification* notification) override;
  VekString GetResourceFilename(int index) const override;
};

class VekIVWalkCmd : public VekStateCommand {
  VekDeclareClass;
  VekIVWalkCmd();
  HRESULT Activate(VekCommand* from, VekNotification* notification) override;
  VekString GetResourceFilename(int index) const override;
};

class VekIVTeleportCmd : public VekStateCommand {
  VekDeclareClass;
  VekIVTeleportCmd();
  HRESULT Activate(VekCommand* from, VekNotification* notification) override;
  VekString GetResourceFilename(int index) const override;
};

extern "C" VekBaseUnknown* fctCreateVekIVFlyCmd();
extern "C" VekBaseUnknown* fctCreateVekIVWalkCmd();
extern "C" VekBaseUnknown* fctCreateVekIVTeleportCmd();

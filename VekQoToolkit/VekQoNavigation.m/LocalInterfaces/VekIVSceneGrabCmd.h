#pragma once
// Scene grab: while the primary hand drags, the interaction context slides by
// the hand's movement on the ground, so that the ground point grabbed when the
// drag began stays under the hand's ray. While the hand only points, its ray
// is locked on the ground point it meets. The recognizers run from creation.
// Not exported: made by its creation function, registered by class name.
#include "VekIVBaseCmd.h"

class VekIVSceneGrabCmd : public VekIVBaseCmd {
  VekDeclareClass;
  VekIVSceneGrabCmd();
  // Destroys the drag and move recognizers.
  ~VekIVSceneGrabCmd() override;
  // The creation function's work: the command, asked active, its drag and move recognizers wired.
  static VekIVSceneGrabCmd* Create();

  // Shows the primary hand's ray, when there is a UI controller.
  HRESULT Activate(VekCommand* from, VekNotification* notification) override;
  // Hides the primary hand's ray and lets it go straight again.
  void DesactivateorCancel(VekCommand* from, VekNotification* notification) override;
  VekString GetResourceFilename(int index) const override;

protected:
  void DragChangedCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void MoveCB(VekCommand* sender, VekNotification* notification, void* data) override;
};

extern "C" VekBaseUnknown* fctCreateVekIVSceneGrabCmd();

#pragma once
// The controller of a hand on a Windows Mixed Reality system: the base's labels, no own model.
#include "VekQoController.h"

class VekQoWMRController : public VekQoController {
  VekDeclareClass;
  VekQoWMRController(const VekString& name, const unsigned int& hand, unsigned char showCustomModel);
  ~VekQoWMRController() override;

  HRESULT RemoveMenuName() override;
  HRESULT RemoveTriggerName() override;
  HRESULT RemoveGripName() override;
};

#pragma once
// The stylus controller: the Logitech VR Ink model as its own.
#include "VekQoController.h"

class VekQoVRInkController : public VekQoController {
  VekDeclareClass;
  VekQoVRInkController(const VekString& name, const unsigned int& hand, unsigned char showCustomModel);
  ~VekQoVRInkController() override;

protected:
  VekQoControllerRep* CreateCustomControllerRep() override;

public:
  HRESULT RemoveMenuName() override;
  HRESULT RemoveTriggerName() override;
  HRESULT RemoveGripName() override;
};

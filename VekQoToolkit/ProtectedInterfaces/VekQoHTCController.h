#pragma once
// The controller of a hand on an HTC (lighthouse) system: the Vive model as its own.
#include "VekQoController.h"

class VekQoHTCController : public VekQoController {
  VekDeclareClass;
  VekQoHTCController(const VekString& name, const unsigned int& hand, unsigned char showCustomModel);
  ~VekQoHTCController() override;

protected:
  VekQoControllerRep* CreateCustomControllerRep() override;

public:
  HRESULT RemoveMenuName() override;
  HRESULT RemoveTriggerName() override;
  HRESULT RemoveGripName() override;
};

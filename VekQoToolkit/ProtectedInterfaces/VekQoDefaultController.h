#pragma once
// The controller of a hand on no known headset: no own model, labels with no offset.
#include "VekQoController.h"

class VekQoDefaultController : public VekQoController {
  VekDeclareClass;
  VekQoDefaultController(const VekString& name, const unsigned int& hand, unsigned char showCustomModel);
  ~VekQoDefaultController() override;

  HRESULT DisplayTriggerName(const VekUnicodeString& text, unsigned char highlighted) override;
  HRESULT DisplayGripName(const VekUnicodeString& text, unsigned char highlighted) override;
  HRESULT DisplayMenuName(const VekUnicodeString& text) override;
  HRESULT RemoveMenuName() override;
  HRESULT RemoveTriggerName() override;
  HRESULT RemoveGripName() override;
};

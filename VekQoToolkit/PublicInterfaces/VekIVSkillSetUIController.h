#pragma once
// The user-interface controller of every VR session, a command named
// "VekIVSkillSetUIController": the hand controllers, the application's skill
// sets and their switching. It starts with no skill set and no tracker UI.
#include "VekIVUIController.h"

class VekIVSkillSetUIController : public VekIVUIController {
  VekDeclareClass;
  explicit VekIVSkillSetUIController(VekCommand* father);
  ~VekIVSkillSetUIController() override = default;

  HRESULT Start() override;
  HRESULT Stop() override;
};

#pragma once
// An abstract base for the commands of a skill set: a command without father
// or name that a skill set starts, stops, pauses and resumes.
#include "VekCommand.h"
#include "VekHResult.h"

class VekQoSkillSetCmd : public VekCommand {
  VekDeclareClass;
  VekQoSkillSetCmd() = default;
  ~VekQoSkillSetCmd() override = default;

  virtual HRESULT StartSkill() = 0;
  virtual HRESULT StopSkill() = 0;
  virtual HRESULT PauseSkill() = 0;
  virtual HRESULT ResumeSkill() = 0;
};

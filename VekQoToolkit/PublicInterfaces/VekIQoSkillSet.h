#pragma once
// A skill set: a named, coloured tool palette that is active on the hands
// while the user works, and paused while a menu, the chooser or air grab takes
// them. The application adds its own as classes creatable by name.
#include "VekBaseUnknown.h"
#include "VekHResult.h"
#include "VekListValVekString.h"
#include "VekUnicodeString.h"
#include "VekVar.h"

extern const IID IID_VekIQoSkillSet;

enum SkillSetState : int {
  SkillSetStateInitial = 0,  // never activated
  SkillSetStateDeactivated = 1,
  SkillSetStateResumed = 2,
  SkillSetStatePaused = 3
};

class VekIQoSkillSet : public VekBaseUnknown {
  VekDeclareClass;
  // The display name, also the key by which a skill set is found by name.
  virtual HRESULT Name(VekUnicodeString& out) const = 0;
  // The icon name; the chooser's item content is this name with ".kvx".
  virtual HRESULT IconName(VekUnicodeString& out) const = 0;
  // The colour of the name shown on the controller, each 0 to 255.
  virtual HRESULT TintColor(int& r, int& g, int& b, int& a) const = 0;
  virtual HRESULT Activate() = 0;
  virtual HRESULT Deactivate() = 0;
  // Gives the hands up for a while, and takes them back.
  virtual HRESULT Pause() = 0;
  virtual HRESULT Resume() = 0;
  virtual HRESULT State(SkillSetState& out) const = 0;
  // The command-header ids of the skill set's own functions.
  virtual HRESULT FunctionsHeaders(VekListValVekString& out) const = 0;
};
VekDeclareHandler(VekIQoSkillSet);

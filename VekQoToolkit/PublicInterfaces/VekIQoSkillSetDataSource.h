#pragma once
// What the UI controller offers to the chooser, the smart menu and the watch:
// its skill sets, the active one and the application's functions.
#include "VekBaseUnknown.h"
#include "VekIQoSkillSet.h"
#include "VekListPtrVekIQoSkillSet.h"
#include "VekListValVekString.h"
#include "VekVar.h"

extern const IID IID_VekIQoSkillSetDataSource;

class VekIQoSkillSetDataSource : public VekBaseUnknown {
  VekDeclareClass;
  // A copy of the list (no references added).
  virtual VekListPtrVekIQoSkillSet SkillSetListDataSource() = 0;
  // Borrowed; null when none is active.
  virtual VekIQoSkillSet* ActivatedSkillSetDataSource() = 0;
  // The function command-header ids, a copy.
  virtual VekListValVekString GetGenericFunctionsDataSource() = 0;
};
VekDeclareHandler(VekIQoSkillSetDataSource);

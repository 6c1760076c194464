#pragma once
// The hook through which an application adds its own behaviours to an
// immersive scenario. The scenario creates the manager by class name
// (VekInstantiateComponent with IID_IVIApplicativeCommandManager), asks it
// whether it manages a command name and, when it does, has it create that
// command as a behaviour of the scenario. Implemented by the application
// (basic object adapter).
#include "IVISUIBehaviour.h"
#include "VekBaseUnknown.h"
#include "VekUnicodeString.h"
#include "VekVar.h"

class IVISUIScenario;

extern const IID IID_IVIApplicativeCommandManager;

class IVIApplicativeCommandManager : public VekBaseUnknown {
  VekDeclareClass;
  // The behaviour for a managed command name, made for `scenario`; a null handle otherwise.
  virtual IVISUIBehaviour_var CreateCommand(const VekUnicodeString& name, IVISUIScenario* scenario) = 0;
  virtual bool IsCommandManaged(const VekUnicodeString& name) = 0;
};
VekDeclareHandler(IVIApplicativeCommandManager);

#pragma once
// The spatial-UI manager: the scenarios registered with the application and
// the current (last activated, still active) one. The first manager
// constructed becomes the manager (GetManager), until it is destroyed; there
// is none before. Registered scenarios are held with one reference each.
// Getters hand out borrowed pointers; indices count from 0.
#include <vector>

#include "IVISUIScenarioMultipipe.h"

class IVIDeviceHandle;
class IVISUIInteractionContext;

class IVISUIManager : public VekBaseUnknown {
  VekDeclareClass;
  IVISUIManager();
  ~IVISUIManager() override;
  IVISUIManager(const IVISUIManager&) = delete;
  IVISUIManager& operator=(const IVISUIManager&) = delete;

  static IVISUIManager* GetManager();

  virtual IVISUIScenario* GetCurrentScenario();
  // A new multi-pipe scenario (a new reference for the caller), registered.
  // The file is the application's: the stand-in only requires that it can be
  // opened. Null for an empty path or a file that cannot be read.
  virtual IVISUIScenarioMultipipe* CreateScenarioFromFile(const VekUnicodeString& path);
  // E_FAIL for null or an already registered scenario.
  virtual HRESULT RegisterScenario(IVISUIScenario* scenario);
  // E_FAIL when not registered; else forgets it (and its reference).
  virtual HRESULT RemoveScenario(IVISUIScenario* scenario);
  virtual int GetScenarioCount();
  virtual IVISUIScenario* GetScenario(int index);

  // Kept up to date by the scenarios themselves.
  void ScenarioActivated(IVISUIScenario* scenario);
  void ScenarioStopped(IVISUIScenario* scenario);
  // What the platform gives every scenario made from here on (from a file, or
  // by the holographic factory): these device handles, in order, and this
  // interaction context. Both held with one reference.
  void AddNewScenarioDeviceHandle(IVIDeviceHandle* handle);
  void SetNewScenarioInteractionContext(IVISUIInteractionContext* context);
  void EquipNewScenario(IVISUIScenario* scenario) const;

  // Files the manager was asked to create scenarios from, in order.
  const std::vector<VekUnicodeString>& ScenarioFiles() const { return _files; }

private:
  std::vector<IVISUIScenario*> _scenarios;
  IVISUIScenario* _current = nullptr;
  std::vector<VekUnicodeString> _files;
  std::vector<IVIDeviceHandle*> _newScenarioHandles;
  IVISUIInteractionContext* _newScenarioContext = nullptr;
};

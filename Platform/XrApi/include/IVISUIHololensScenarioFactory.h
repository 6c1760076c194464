#pragma once
// Makes the scenario of a remote holographic headset. The stand-in does no
// remoting: it records the viewer, the remote address and the two boolean
// settings (in call order, as "viewer", "address:<text>", "setting1:<0|1>",
// "setting2:<0|1>") and hands them to the scenario it creates.
#include <string>
#include <vector>

#include "IVISUIHololensScenario.h"
#include "VekUnicodeString.h"

class VekVizViewer;

class IVISUIHololensScenarioFactory : public VekBaseUnknown {
  VekDeclareClass;
  IVISUIHololensScenarioFactory() = default;
  ~IVISUIHololensScenarioFactory() override;
  IVISUIHololensScenarioFactory(const IVISUIHololensScenarioFactory&) = delete;
  IVISUIHololensScenarioFactory& operator=(const IVISUIHololensScenarioFactory&) = delete;

  virtual HRESULT SetViewer(VekVizViewer* viewer);
  virtual HRESULT SetRemoteAddress(const VekUnicodeString& address);
  virtual HRESULT SetBooleanSetting1(unsigned char on);
  virtual HRESULT SetBooleanSetting2(unsigned char on);
  // A new scenario (a new reference for the caller), not registered anywhere.
  virtual IVISUIHololensScenario* CreateScenario();

  const std::vector<std::string>& SettingsLog() const { return _log; }
  // Factories made since the process started (for tests and the simulator).
  static int CreatedCount();
  // The next factory creation answers null (once).
  static void FailNextCreation();

private:
  VekVizViewer* _viewer = nullptr;  // one reference
  VekUnicodeString _address;
  unsigned char _setting1 = 0;
  unsigned char _setting2 = 0;
  std::vector<std::string> _log;
};

// A new factory (a new reference for the caller), or null.
IVISUIHololensScenarioFactory* IVISUIHololensScenarioFactory_Create();

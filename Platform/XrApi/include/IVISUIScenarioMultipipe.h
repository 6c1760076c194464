#pragma once
// The multi-pipe (head-mounted display) scenario. Its integer and double
// settings are kept as given and, with the default-controller display, logged
// in call order as "int:<v>", "double:<v>" and "controllers:<0|1>".
#include <string>
#include <vector>

#include "IVISUIScenario.h"

extern const IID IID_IVISUIScenarioMultipipe;

class IVISUIScenarioMultipipe : public IVISUIScenario {
  VekDeclareClass;
  IVISUIScenarioMultipipe() = default;
  ~IVISUIScenarioMultipipe() override = default;

  virtual HRESULT SetIntegerSetting(int value);
  virtual HRESULT SetDoubleSetting(double value);
  // Shows (1) or hides (0) the platform's default controller models.
  virtual HRESULT DisplayDefaultControllers(unsigned char on);

  int GetIntegerSetting() const { return _intSetting; }
  double GetDoubleSetting() const { return _doubleSetting; }
  unsigned char IsDisplayingDefaultControllers() const { return _controllers; }
  const std::vector<std::string>& SettingsLog() const { return _log; }

private:
  int _intSetting = 0;
  double _doubleSetting = 0.0;
  unsigned char _controllers = 0;
  std::vector<std::string> _log;
};
VekDeclareHandler(IVISUIScenarioMultipipe);

/*
 * Activate and Deactivate switch one activity flag, which a scenario reads through IsActivated
 * before it steps the behaviour; the navigation mode is kept apart from it, so the mode can be
 * changed while inactive and survives deactivation.
 */
#pragma once
// The stand-in's navigation behaviour "IVSUINavigationBehaviour": a plain
// behaviour (see VekXrSimBehaviour) with a navigation mode, "Examine" at first.
#include "IVISUINavigationBehaviour.h"

class VekXrSimNavigationBehaviour : public IVISUINavigationBehaviour {
  VekDeclareClass;
  VekXrSimNavigationBehaviour();
  ~VekXrSimNavigationBehaviour() override = default;

  VekUnicodeString GetName() override { return "IVSUINavigationBehaviour"; }
  HRESULT Activate() override;
  HRESULT Deactivate() override;
  bool IsActivated() override { return _active == 1; }
  void Step(double dt) override;
  HRESULT SetNavigationMode(const VekUnicodeString& mode) override;
  VekUnicodeString GetNavigationMode() override { return _mode; }

  // Consulted by Activate alone: a failure code set while the behaviour is active doesn't switch
  // it off.
  void SetActivationResult(HRESULT hr) { _activationResult = hr; }
  int ActivationCount() const { return _activations; }
  int ModeChangeCount() const { return _modeChanges; }
  int StepCount() const { return _steps; }

private:
  unsigned char _active = 0;
  HRESULT _activationResult = S_OK;
  VekUnicodeString _mode;
  int _activations = 0;
  int _modeChanges = 0;
  int _steps = 0;
};

#pragma once
// The stand-in's plain scenario behaviour (selection, select-examine and the
// like): a name, an activity flag and counters that tests read.
// Activate answers S_FALSE when already active, Deactivate S_FALSE when already
// inactive; SetActivationResult makes the next activations fail on purpose.
#include "IVISUIBehaviour.h"

class VekXrSimBehaviour : public IVISUIBehaviour {
  VekDeclareClass;
  explicit VekXrSimBehaviour(const VekUnicodeString& name);
  ~VekXrSimBehaviour() override = default;

  VekUnicodeString GetName() override { return _name; }
  HRESULT Activate() override;
  HRESULT Deactivate() override;
  bool IsActivated() override { return _active == 1; }
  void Step(double dt) override;

  // A failure code here makes Activate answer it and stay inactive; S_OK restores.
  void SetActivationResult(HRESULT hr) { _activationResult = hr; }
  int ActivationCount() const { return _activations; }
  int DeactivationCount() const { return _deactivations; }
  int StepCount() const { return _steps; }
  double LastStepTime() const { return _lastDt; }

private:
  VekUnicodeString _name;
  unsigned char _active = 0;
  HRESULT _activationResult = S_OK;
  int _activations = 0;
  int _deactivations = 0;
  int _steps = 0;
  double _lastDt = 0.0;
};

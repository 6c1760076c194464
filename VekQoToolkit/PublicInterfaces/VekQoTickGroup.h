#pragma once
// The components ticked for one execution step, in subscription order
// (duplicates allowed), held by weak reference: a component that has died is
// dropped at the next tick without being ticked.
#include <vector>

#include "VekQoSceneController.h"

class VekSysWeakRef;

class VekQoTickGroup : public VekBaseUnknown {
  VekDeclareClass;
  explicit VekQoTickGroup(const VekQoSceneController::QoExecutionStep& step);
  ~VekQoTickGroup() override;
  VekQoTickGroup(const VekQoTickGroup&) = delete;
  VekQoTickGroup& operator=(const VekQoTickGroup&) = delete;

  // E_FAIL for a null component or one without weak reference; else appends it, S_OK.
  HRESULT Add(VekQoManipulatorComponent* component);
  // Tick(dt, step) on every live component in order; dead ones are dropped in the same pass.
  // A component subscribed during the walk is ticked in the same walk.
  void ExecuteTick(float dt);
  int Count() const { return static_cast<int>(_components.size()); }

private:
  std::vector<VekSysWeakRef*> _components;  // one reference on each weak reference
  VekQoSceneController::QoExecutionStep _step;
};

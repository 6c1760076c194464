#pragma once
// A small command attached to a manipulator that can take part in the
// per-frame tick of the scene controller (subscribed through
// VekQoSceneController::Subscribe, held there by weak reference). Its last
// Release hands it to delayed destruction: it dies on the next idle pass.
#include "VekIVBaseCmd.h"
#include "VekQoSceneController.h"
#include "VekUnicodeString.h"

class VekQoManipulatorComponent : public VekIVBaseCmd {
  VekDeclareClass;
  explicit VekQoManipulatorComponent(const VekUnicodeString& name);
  ~VekQoManipulatorComponent() override = default;

  // Per-frame hook: nothing here; components that follow a tracker override it.
  virtual void Tick(float dt, const VekQoSceneController::QoExecutionStep& step);
};

#pragma once
// The per-session heartbeat: the render loop hands it each frame's time; it
// accumulates it, ticks the physics world and then the manipulator components
// subscribed to its tick group. Only execution step 3 has a tick group.
#include <cstdint>
#include <map>
#include <vector>

#include "VekBaseUnknown.h"
#include "VekHResult.h"
#include "VekUnicodeString.h"

class VekQoManipulatorComponent;
class VekQoPhysicsWorld;
class VekQoTickGroup;

class VekQoSceneController : public VekBaseUnknown {
  VekDeclareClass;

  // Execution steps of a frame (32-bit). Step 0 is refused by Subscribe; only
  // step 3, which runs after the physics world, has a tick group.
  enum QoExecutionStep : std::int32_t {
    QoExecutionStep0 = 0,
    QoExecutionStep1 = 1,
    QoExecutionStep2 = 2,
    QoExecutionStep3 = 3,
  };

  explicit VekQoSceneController(const VekUnicodeString& name);
  ~VekQoSceneController() override;
  VekQoSceneController(const VekQoSceneController&) = delete;
  VekQoSceneController& operator=(const VekQoSceneController&) = delete;

  // Made on first call, named "DefaultPhysicsWorld", and kept; null only when it cannot be made.
  VekQoPhysicsWorld* PhysicsWorld();
  // One frame: elapsed time += dt, the physics world, then the tick group of step 3. S_OK.
  HRESULT ProcessAnimationStep(const double& dt);
  // E_FAIL for step 0, a null component, a component without weak reference or
  // a step without tick group; otherwise the group's Add.
  HRESULT Subscribe(VekQoManipulatorComponent* component, QoExecutionStep step);
  // Every step in order; E_FAIL when any failed (the others stay subscribed),
  // S_OK when all succeeded (also for an empty list).
  HRESULT Subscribe(VekQoManipulatorComponent* component, const std::vector<QoExecutionStep>& steps);

protected:
  VekQoTickGroup* GetTickGroup(QoExecutionStep step);
  void InitTickGroups();
  void CleanTickGroups();
  HRESULT DestroyPhysicsWorld();

private:
  VekUnicodeString _name;
  VekQoPhysicsWorld* _pPhysicsWorld = nullptr;
  double _elapsedTime = -1.0;
  std::map<QoExecutionStep, VekQoTickGroup*> _tickGroups;
};

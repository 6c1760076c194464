/*
 * Advances a scene step by step: the physics world ticks first, then the group of components
 * subscribed to QoExecutionStep3. The controller owns the world, made on first use, and the tick
 * groups, made in the constructor.
 */
#include "VekQoSceneController.h"

#include "VekQoClassMacros.h"
#include "VekQoManipulatorComponent.h"
#include "VekQoPhysicsWorld.h"
#include "VekQoTickGroup.h"
#include "VekSysWeakRef.h"

VekQoImplementClass(VekQoSceneController, 1, VekBaseUnknown, "VekNull")

VekQoSceneController::VekQoSceneController(const VekUnicodeString& name) : _name(name) { InitTickGroups(); }

VekQoSceneController::~VekQoSceneController() {
  DestroyPhysicsWorld();
  CleanTickGroups();
}

VekQoPhysicsWorld* VekQoSceneController::PhysicsWorld() {
  if (!_pPhysicsWorld) _pPhysicsWorld = new (std::nothrow) VekQoPhysicsWorld("DefaultPhysicsWorld");
  return _pPhysicsWorld;
}

HRESULT VekQoSceneController::ProcessAnimationStep(const double& dt) {
  // Time is summed in double; only the per-frame value is narrowed to float.
  _elapsedTime += dt;
  const float frameTime = static_cast<float>(dt);
  if (VekQoPhysicsWorld* world = PhysicsWorld()) world->Tick(frameTime);
  if (VekQoTickGroup* group = GetTickGroup(QoExecutionStep3)) group->ExecuteTick(frameTime);
  return S_OK;
}

HRESULT VekQoSceneController::Subscribe(VekQoManipulatorComponent* component, QoExecutionStep step) {
  if (step == QoExecutionStep0 || !component) return E_FAIL;
  // Only a probe: a component that cannot give a weak reference is refused, and the reference is
  // released at once.
  VekSysWeakRef* weak = component->GetComponentWeakRef();
  if (!weak) return E_FAIL;
  weak->Release();
  VekQoTickGroup* group = GetTickGroup(step);
  // InitTickGroups makes only the QoExecutionStep3 group, so other steps fail here.
  if (!group) return E_FAIL;
  return group->Add(component);
}

HRESULT VekQoSceneController::Subscribe(VekQoManipulatorComponent* component,
                                        const std::vector<QoExecutionStep>& steps) {
  HRESULT result = S_OK;
  // One failure does not stop the rest, and subscriptions already made are kept.
  for (QoExecutionStep step : steps)
    if (FAILED(Subscribe(component, step))) result = E_FAIL;
  return result;
}

VekQoTickGroup* VekQoSceneController::GetTickGroup(QoExecutionStep step) {
  auto it = _tickGroups.find(step);
  return it == _tickGroups.end() ? nullptr : it->second;
}

void VekQoSceneController::InitTickGroups() {
  if (_tickGroups.count(QoExecutionStep3)) return;
  // A failed allocation adds no entry, so CleanTickGroups can release entries without a null test.
  if (VekQoTickGroup* group = new (std::nothrow) VekQoTickGroup(QoExecutionStep3)) _tickGroups[QoExecutionStep3] = group;
}

void VekQoSceneController::CleanTickGroups() {
  for (auto& entry : _tickGroups) entry.second->Release();
  _tickGroups.clear();
}

HRESULT VekQoSceneController::DestroyPhysicsWorld() {
  if (_pPhysicsWorld) {
    VekQoPhysicsWorld* world = _pPhysicsWorld;
    // Cleared before the release; a later PhysicsWorld() call makes a new world.
    _pPhysicsWorld = nullptr;
    world->Release();
  }
  return S_OK;
}

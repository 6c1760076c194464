#include "VekQoTickGroup.h"

#include "VekQoClassMacros.h"
#include "VekQoManipulatorComponent.h"
#include "VekSysWeakRef.h"

VekQoImplementClass(VekQoTickGroup, 1, VekBaseUnknown, "VekNull")

VekQoTickGroup::VekQoTickGroup(const VekQoSceneController::QoExecutionStep& step) : _step(step) {}

VekQoTickGroup::~VekQoTickGroup() {
  for (VekSysWeakRef* weak : _components)
    if (weak) weak->Release();
  _components.clear();
}

HRESULT VekQoTickGroup::Add(VekQoManipulatorComponent* component) {
  if (!component) return E_FAIL;
  VekSysWeakRef* weak = component->GetComponentWeakRef();
  if (!weak) return E_FAIL;
  _components.push_back(weak);
  return S_OK;
}

void VekQoTickGroup::ExecuteTick(float dt) {
  // One pass that ticks the live entries and closes the gaps of the dead ones
  // behind it. Walked by index with the end re-read after every entry: a Tick
  // may append to the list (which may move its storage), and nothing is held
  // across a Tick. An entry moved down leaves null behind, so that no weak
  // reference is ever held twice.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _components.size(); ++i) {
    VekSysWeakRef* weak = _components[i];
    VekBaseUnknown* target = weak ? weak->GetComponent() : nullptr;
    if (!target) {
      _components[i] = nullptr;
      if (weak) weak->Release();
      continue;
    }
    if (kept != i) {
      _components[kept] = weak;
      _components[i] = nullptr;
    }
    ++kept;
    VekQoManipulatorComponent* component = static_cast<VekQoManipulatorComponent*>(target);
    // Kept alive for the time of its own Tick only.
    component->AddRef();
    component->Tick(dt, _step);
    component->Release();
  }
  _components.resize(kept);
}

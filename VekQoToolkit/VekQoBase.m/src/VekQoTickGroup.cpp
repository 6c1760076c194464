#include "VekQoTickGroup.h"

#include "VekQoClassMacros.h"
#include "VekQoManipulatorComponent.h"
#include "VekSysWeakRef.h"

VekQoImplementClass(VekQoTickGroup, 1, VekBaseUnknown, "VekNull")

VekQoTickGroup::VekQoTickGroup(const VekQoSceneController::QoExecutionStep& step) : _step(step) {}

VekQoTickGroup::~VekQoTickGroup() {
  for (VekSysWeakRef* weak : _components) weak->Release();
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
  // Walked by index with the end re-read after every entry: a Tick may append
  // to the list (which may move its storage), and nothing is held across a Tick.
  std::size_t i = 0;
  while (i < _components.size()) {
    VekSysWeakRef* weak = _components[i];
    VekBaseUnknown* target = weak ? weak->GetComponent() : nullptr;
    if (!target) {
      _components.erase(_components.begin() + static_cast<std::ptrdiff_t>(i));
      if (weak) weak->Release();
      continue;  // the next entry has moved into place i
    }
    VekQoManipulatorComponent* component = static_cast<VekQoManipulatorComponent*>(target);
    // Kept alive for the time of its own Tick only.
    component->AddRef();
    component->Tick(dt, _step);
    component->Release();
    ++i;
  }
}

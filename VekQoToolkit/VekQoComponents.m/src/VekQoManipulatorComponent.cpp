/*
 * Gives manipulator components their shared state: a name, an active flag and a weak reference to
 * the owning manipulator. Derived classes subscribe to execution steps through the session's scene
 * controller and override Tick, which does nothing here. The owner is reached through Owner(),
 * which can give null, so callers check it on each use.
 */
#include "VekQoManipulatorComponent.h"

#include "VekImmersiveSessionController.h"
#include "VekQoClassMacros.h"
#include "VekQoManipulator.h"

VekQoImplementClass(VekQoManipulatorComponent, 1, VekIVBaseCmd, "VekNull")

int VekQoManipulatorComponent::__manipulatorComponentCount = 0;

// The count goes in front of the name: the third component built, named "Anchor", gets the unique
// name "3Anchor". SetName later leaves it unchanged.
VekQoManipulatorComponent::VekQoManipulatorComponent(const VekUnicodeString& name)
    : VekIVBaseCmd(VekString(name.ConvertToChar()), 0, 3), _name(name) {
  // Wraps like a 32-bit counter instead of overflowing.
  __manipulatorComponentCount = static_cast<int>(static_cast<unsigned int>(__manipulatorComponentCount) + 1u);
  VekUnicodeString digits;
  digits.BuildFromNum(__manipulatorComponentCount);
  _uniqueName = digits + name;
}

VekQoManipulatorComponent::~VekQoManipulatorComponent() {
  if (_pOwner) _pOwner->Release();
}

HRESULT VekQoManipulatorComponent::SetName(VekUnicodeString name) {
  _name = name;
  return S_OK;
}

HRESULT VekQoManipulatorComponent::Activate() {
  _active = 1;
  return S_OK;
}

HRESULT VekQoManipulatorComponent::Deactivate() {
  _active = 0;
  return S_OK;
}

HRESULT VekQoManipulatorComponent::GetActivationState(unsigned char& active) const {
  active = _active;
  return S_OK;
}

VekQoManipulator* VekQoManipulatorComponent::Owner() const {
  return static_cast<VekQoManipulator*>(_pOwner ? _pOwner->GetComponent() : nullptr);
}

HRESULT VekQoManipulatorComponent::SetOwner(VekQoManipulator* owner) {
  // Null drops the reference held and still returns S_FALSE, as does setting the same owner again.
  // S_OK means that a new owner was taken.
  if (!owner || owner == Owner()) {
    if (!owner && _pOwner) {
      _pOwner->Release();
      _pOwner = nullptr;
    }
    return S_FALSE;
  }
  if (_pOwner) _pOwner->Release();
  _pOwner = owner->GetComponentWeakRef();
  return S_OK;
}

void VekQoManipulatorComponent::Tick(float, const VekQoSceneController::QoExecutionStep&) {}

namespace {
VekQoSceneController* SessionSceneController() {
  VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(1);
  return session ? session->SceneController() : nullptr;
}
}  // namespace

HRESULT VekQoManipulatorComponent::Subscribe(const VekQoSceneController::QoExecutionStep& step) {
  VekQoSceneController* scene = SessionSceneController();
  // Without a session or scene controller nothing is subscribed, and no later attempt is made
  // here.
  return scene ? scene->Subscribe(this, step) : E_FAIL;
}

HRESULT VekQoManipulatorComponent::Subscribe(const std::vector<VekQoSceneController::QoExecutionStep>& steps) {
  VekQoSceneController* scene = SessionSceneController();
  return scene ? scene->Subscribe(this, steps) : E_FAIL;
}
